/*
 * Plays a data-asset animation on a UI element and, in loop mode, chains each completion into the
 * next pass. CustomButtonAnimation finds its element in Awake, subscribes in OnEnable and passes
 * the element to the asset's Animate in OnClick. The completion raises completeAction; in loop
 * mode RepeatAction listens to it, puts the element back at its start and calls OnClick again.
 * OnDisable cuts that chain by dropping the listener, while a tween already under way is left to
 * run.
 */
#include "frontend/UIAnimation/AnimationUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tweens.h"

#include <utility>

namespace UICustomAnimations {
namespace {

/// Runs `fn` when it is set.
std::function<void()> Guarded(std::function<void()> fn) {
    // Calling an empty std::function throws, so the test is made here once for every animation.
    return [fn = std::move(fn)] {
        if (fn) fn();
    };
}

} // namespace

void ScaleAnimationUI::Animate(engine::RectTransform& image, float duration, std::function<void()> onCompleteEvent) {
    // Each of the two legs takes the full duration, so 0.2 s completes after 0.4 s.
    engine::Tweens::Scale(image.GetGameObject().GetTransform(), engine::Vector3(scaleFactor, scaleFactor, scaleFactor),
                          duration)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(Guarded(std::move(onCompleteEvent)));
}

void SlideAnimationUI::Animate(engine::RectTransform& image, float duration, std::function<void()> onCompleteEvent) {
    const engine::Vector2 start = image.GetAnchoredPosition();
    // The offset counts from where the element stands now: from (200, 40), an offset of (100, 0)
    // ends at (300, 40).
    const engine::Vector2 end(start.x + _rectPosition.HorizontalPosition, start.y + _rectPosition.VerticalPosition);
    tween = engine::Tweens::AnchoredMove(image, end, duration);
    tween.SetDelay(1.0f).OnComplete(Guarded(std::move(onCompleteEvent)));
    if (isSetLoop) tween.SetLoops(2, engine::LoopType::Yoyo);
}

void TurnRotateAnimationUI::Animate(engine::RectTransform& image, float duration,
                                    std::function<void()> onCompleteEvent) {
    engine::Transform& transform = image.GetGameObject().GetTransform();
    const engine::Handle<engine::Transform> target(&transform);
    // Here both legs share the duration: 0.2 s gives 0.1 s out and 0.1 s back.
    engine::Tweens::LocalRotate(transform, engine::Vector3(0.0f, 0.0f, angle), duration / 2.0f)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([target, done = Guarded(std::move(onCompleteEvent))] {
            // The reset comes before done(), because done() may start the next pass at once and a
            // later reset would disturb it. A rotation the element had before the animation is not
            // restored.
            if (engine::Transform* t = target.Get()) t->SetLocalRotation(engine::Quaternion::Identity());
            done();
        });
}

void CustomButtonAnimation::Awake() {
    _buttonImage = GetComponent<engine::RectTransform>();
    if (isButtonClick) {
        _button = GetComponent<engine::Button>();
    } else if (engine::RectTransform* rect = _buttonImage.Get()) {
        const engine::Vector2 at = rect->GetAnchoredPosition();
        // Read once, before a pass has moved the element: a designed position of (300, 40) gives a
        // start of (200, 40), so a slide by (100, 0) ends where the element was designed to be.
        _rectPosition = {at.x - 100.0f, at.y};
    }
}

void CustomButtonAnimation::OnEnable() {
    if (isButtonClick) {
        if (engine::Button* button = _button.Get()) clickListener_ = button->onClick.Add(*this, [this] { OnClick(); });
        return;
    }
    if (engine::RectTransform* rect = _buttonImage.Get())
        rect->SetAnchoredPosition({_rectPosition.HorizontalPosition, _rectPosition.VerticalPosition});
    // Subscribed before the first OnClick, so that even a pass completing at once is followed by
    // another.
    repeatListener_ = completeAction.Add(*this, [this] { RepeatAction(); });
    OnClick();
}

void CustomButtonAnimation::OnDisable() {
    // The mode picks which subscription is dropped, so isButtonClick must not change while the
    // component is enabled.
    if (isButtonClick) {
        if (engine::Button* button = _button.Get()) button->onClick.Remove(clickListener_);
    } else {
        completeAction.Remove(repeatListener_);
    }
}

void CustomButtonAnimation::OnClick() {
    AnimationUIBase* animation = animationUI.Get();
    engine::RectTransform* rect = _buttonImage.Get();
    // Returning here also ends a loop, since no completion will come to start another pass.
    if (!animation || !rect) {
        engine::Log::Warning("CustomButtonAnimation on '{0}': {1} is not set; nothing is animated.",
                             GetGameObject().GetName(), animation ? "the element's RectTransform" : "animationUI");
        return;
    }
    // The animation may end after this component is gone: the completion reaches it through a weak handle.
    const engine::Handle<CustomButtonAnimation> self(this);
    animation->Animate(*rect, duration, [self] {
        if (CustomButtonAnimation* owner = self.Get()) owner->completeAction.Raise();
    });
}

void CustomButtonAnimation::RepeatAction() {
    // Without this step a one-way slide would begin each pass where the last one ended and drift
    // away.
    if (engine::RectTransform* rect = _buttonImage.Get())
        rect->SetAnchoredPosition({_rectPosition.HorizontalPosition, _rectPosition.VerticalPosition});
    OnClick();
}

void RectPosition::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RectPosition, engine::NoBase, UICustomAnimations);
    TESS_FIELD(t, HorizontalPosition);
    TESS_FIELD(t, VerticalPosition);
}

void AnimationUIBase::RegisterType() {
    TESS_REGISTER_TYPE(AnimationUIBase, engine::DataAsset, UICustomAnimations);
}

void ScaleAnimationUI::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ScaleAnimationUI, AnimationUIBase, UICustomAnimations);
    TESS_FIELD(t, scaleFactor);
}

void SlideAnimationUI::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SlideAnimationUI, AnimationUIBase, UICustomAnimations);
    TESS_FIELD(t, _rectPosition);
    TESS_FIELD(t, isSetLoop);
}

void TurnRotateAnimationUI::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TurnRotateAnimationUI, AnimationUIBase, UICustomAnimations);
    TESS_FIELD(t, angle);
}

void CustomButtonAnimation::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CustomButtonAnimation, engine::Behaviour, UICustomAnimations);
    TESS_FIELD(t, animationUI);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, isButtonClick);
    TESS_METHOD(t, OnClick);
    TESS_METHOD(t, RepeatAction);
}

} // namespace UICustomAnimations
