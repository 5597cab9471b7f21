#pragma once
// One damage-direction arrow's fade: each time its object is switched on, the arrow's alpha falls from 1 to 0 over
// 1 s of game time, and then the object switches itself off.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

namespace engine {
class Image;
}

namespace Quorvane {

class DamageIndicatorFade : public engine::Behaviour {
public:
    /// Seconds of fade left (1 when switched on).
    float indicatorFadeTime = 1.0f;
    /// The arrow image (the object's first child's image when not set).
    engine::Handle<engine::Image> indicatorRot;
    /// The arrow's colour as found when switched on; its alpha is what fades.
    engine::Color imgColor;

    /// Resets the fade time, takes the arrow's colour and starts the fade.
    void OnEnable() override;
    /// Stops the fade.
    void OnDisable() override;

    /// Once per frame: lower the time by the frame time and set the alpha to it; at 0 or less, switch off.
    engine::Routine FadeIndicator();

    static void RegisterType();

private:
    engine::RoutineHandle fadeCoroutine;
};

} // namespace Quorvane
