/*
 * Fades the screen by recolouring one Image step by step in a coroutine. FadeIn passes its
 * arguments to fadeProcessing, which runs Fade; FadeOut is a FadeIn towards the clear colour, and
 * Fade picks the event to raise from the colour it ends on. Awake has to run first, because it
 * finds the image and makes fadeProcessing.
 */
#include "foundation/UI/ScreenFadeHandler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/RectTransform.h"

namespace VeloranFPSRuntime::UIModules {

namespace {
// High, so that the fade draws over overlay canvases with a lower sorting order.
constexpr int kCanvasSortingOrder = 9999;
}

void ScreenFadeHandler::Awake() {
    image = GetComponent<engine::Image>();
    // The routine handle is still made without an image; a fade then ends in its first step and
    // raises neither event.
    if (!image)
        engine::Log::Warning("ScreenFadeHandler on '{0}': the object has no Image, so nothing will fade.",
                             GetGameObject().GetName());
    fadeProcessing = std::make_unique<FadeRoutine>(*this);
}

void ScreenFadeHandler::OnDisable() {
    if (fadeProcessing) fadeProcessing->Stop();
}

void ScreenFadeHandler::FadeIn(float duration, const engine::AnimationCurve& curve, const engine::Color& color) {
    if (!fadeProcessing) return; // not awake yet: the object has never been active
    fadeProcessing->Start(
        [this](float d, engine::AnimationCurve c, engine::Color target) { return Fade(d, c, target); }, duration, curve,
        color, true);
}

void ScreenFadeHandler::FadeOut(float duration, const engine::AnimationCurve& curve) {
    FadeIn(duration, curve, engine::Color::Clear());
}

// The curve and colour are taken by value because the coroutine outlives the call that started it,
// and references could dangle after the first wait.
engine::Routine ScreenFadeHandler::Fade(float duration, engine::AnimationCurve curve, engine::Color color) {
    const float speed = duration > 0.0f ? 1.0f / duration : kInstantSpeed;
    float t = 0.0f;
    do {
        t += engine::Time::DeltaTime() * speed;
        engine::Image* target = image.Get();
        if (!target) co_return; // the image was removed: there is nothing left to fade
        // Blending from the current colour compounds: with a linear curve and t rising by 0.25,
        // the share of the difference left is 0.75, 0.375, 0.09375, then 0. On the last step t may
        // pass 1; the curve's result is clamped, not its input.
        target->color = engine::Color::Lerp(target->color, color, engine::Mathf::Clamp01(curve.Evaluate(t)));
        co_await engine::WaitForEndOfFrame();
    } while (t < 1.0f);

    const engine::Image* target = image.Get();
    // The test looks at the colour reached, not at which method was called, so a FadeIn to the
    // clear colour also counts as a fade out.
    if (target && target->color == engine::Color::Clear()) {
        engine::Log::Message("Fade Out");
        OnFadeOutCallback.Raise();
    } else {
        OnFadeInCallback.Raise();
    }
}

ScreenFadeHandler* ScreenFadeHandler::Create() {
    engine::GameObject* root = engine::GameObject::Create("Screen Fade Depth Canvas");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->sortingOrder = kCanvasSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(1.0f);

    engine::GameObject* imageObject = engine::GameObject::Create("Image");
    auto* rect = imageObject->AddComponent<engine::RectTransform>();
    imageObject->GetTransform().SetParent(&root->GetTransform(), false);
    // Anchors at opposite corners with no size added make the image follow the canvas size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    auto* fadeImage = imageObject->AddComponent<engine::Image>();
    fadeImage->SetSprite({});
    fadeImage->color = engine::Color::Clear();
    fadeImage->raycastTarget = false;
    // Added last, because Awake looks for the Image on this same object and warns when there is
    // none.
    return imageObject->AddComponent<ScreenFadeHandler>();
}

void ScreenFadeHandler::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ScreenFadeHandler, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_EVENT(t, OnFadeInCallback);
    TESS_EVENT(t, OnFadeOutCallback);
}

} // namespace VeloranFPSRuntime::UIModules
