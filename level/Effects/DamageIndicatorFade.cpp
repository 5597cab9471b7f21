/*
 * Ties the fade to the object's active state: enabling it starts the routine, and the routine ends
 * by deactivating the object, which makes it ready for DamageIndicatorSystem to switch on again.
 */
#include "level/Effects/DamageIndicatorFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"

namespace Quorvane {

void DamageIndicatorFade::OnEnable() {
    if (!indicatorRot.Get())
        if (const engine::Transform* arrow = GetTransform().GetChild(0))
            indicatorRot = engine::Handle<engine::Image>(arrow->GetGameObject().GetComponent<engine::Image>());
    indicatorFadeTime = 1.0f;
    // After an earlier fade this colour has an alpha near 0, which does no harm because
    // FadeIndicator replaces the alpha and keeps only the red, green and blue.
    if (const engine::Image* image = indicatorRot.Get()) imgColor = image->color;
    // Must come last: the routine's first step already uses the time and colour set above.
    fadeCoroutine = StartRoutine(FadeIndicator());
}

void DamageIndicatorFade::OnDisable() {
    StopRoutine(fadeCoroutine);
    fadeCoroutine = {};
}

engine::Routine DamageIndicatorFade::FadeIndicator() {
    // The first step runs in the frame the arrow is switched on.
    for (;;) {
        indicatorFadeTime -= engine::Time::DeltaTime();
        if (engine::Image* image = indicatorRot.Get()) {
            engine::Color faded = imgColor;
            faded.a = indicatorFadeTime;
            image->color = faded;
        }
        if (indicatorFadeTime <= 0.0f) {
            GetGameObject().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void DamageIndicatorFade::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DamageIndicatorFade, engine::Behaviour, Quorvane);
    TESS_FIELD(t, indicatorFadeTime);
    TESS_FIELD(t, indicatorRot);
}

} // namespace Quorvane
