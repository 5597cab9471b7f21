/*
 * Polls the reference image's alpha each frame and turns its crossings of 1 into single fades of
 * the control images. The flag fadOut remembers which way the last fade went. Hiding and showing
 * the canvases is separate: it touches neither the image alphas nor that flag.
 */
#include "level/Effects/ControlsFader.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"

namespace Quorvane {

void ControlsFader::Awake() {
    if (!Instance->Get()) Instance = engine::Handle<ControlsFader>(this);
}

void ControlsFader::Update() {
    const engine::Image* reference = referenceImage.Get();
    if (!reference) return;
    referenceImageAlpha = reference->color.a;
    // The flag lets one fade start per crossing: for alphas 1, 0.8, 0.3, 0.6, 1 the fade out
    // starts at 0.8 and the fade in at the last 1. Without it a new tween would start every frame.
    if (referenceImageAlpha < 1.0f && fadOut) {
        FadeControls(0.0f);
        fadOut = false;
    } else if (referenceImageAlpha >= 1.0f && !fadOut) {
        FadeControls(1.0f);
        fadOut = true;
    }
}

void ControlsFader::FadeControls(float alpha) {
    for (const engine::Handle<engine::Image>& control : controllsToFade)
        if (engine::Image* image = control.Get()) engine::Tweens::Fade(*image, alpha, kFadeSeconds);
}

void ControlsFader::DeactivateAllControllss() {
    if (engine::Canvas* joystick = joystickCanvas.Get()) joystick->GetGameObject().SetActive(false);
    // Only the canvas component is disabled here, so the object it sits on stays active, unlike
    // the joystick's.
    if (engine::Canvas* controls = controlsCanvas.Get()) controls->SetEnabled(false);
}

void ControlsFader::ActivateAllControlls() {
    if (engine::Canvas* joystick = joystickCanvas.Get()) joystick->GetGameObject().SetActive(true);
    if (engine::Canvas* controls = controlsCanvas.Get()) controls->SetEnabled(true);
}

void ControlsFader::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ControlsFader, engine::Behaviour, Quorvane);
    TESS_FIELD(t, referenceImage);
    TESS_FIELD(t, referenceImageAlpha);
    TESS_FIELD(t, controllsToFade);
    TESS_FIELD(t, controlsCanvas);
    TESS_FIELD(t, joystickCanvas);
    TESS_FIELD(t, fadOut);
    TESS_METHOD(t, DeactivateAllControllss);
    TESS_METHOD(t, ActivateAllControlls);
}

} // namespace Quorvane
