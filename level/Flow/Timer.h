#pragma once
// The short countdown before play: the player's controls stay off until it ends.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class Timer : public engine::Behaviour {
public:
    // Designer-set references.
    engine::Handle<engine::Text> remainingTimeText;     ///< the whole seconds left
    engine::Handle<engine::GameObject> FulImage;        ///< hidden at the end
    engine::Handle<engine::GameObject> TimerObject;     ///< hidden at the end
    engine::Handle<engine::GameObject> playerControl;   ///< off during the countdown, on at the end
    engine::Handle<engine::GameObject> touchControlRig; ///< shown at the end
    engine::Handle<engine::GameObject> StartSfx;        ///< shown (and so played) at the end
    engine::Handle<engine::Image> timerCircle;          ///< radial fill of the time left

    float timeRemaining = 10.0f; ///< not used by the countdown
    std::int32_t current = 0;    ///< not used
    std::int32_t timerValue = 0; ///< the countdown's length in whole seconds (designer-set)

    // Run-time state.
    std::int32_t timerInt = 0;     ///< the next whole number to show
    float timerFloat = 0.0f;       ///< seconds left
    engine::RoutineHandle routine; ///< the countdown routine

    /// Shows timerValue, switches playerControl off and starts CountDown.
    void Start() override;
    /// Starts the countdown routine again (bound to a button).
    void StartCountDown();
    /// Stops the routine, hides FulImage and TimerObject, shows playerControl, touchControlRig and StartSfx.
    void EndCountDown();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    /// Waits 1 s, then counts timerFloat down once per frame in scaled time; each whole second passed shows the
    /// next lower number (timerValue 3 shows 3, 2, 1, never 0); below 0 the countdown ends.
    engine::Routine CountDown();
};
