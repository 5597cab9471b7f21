/*
 * Runs a countdown that keeps the player's controls off and then hands play over. Start sets the
 * two counters and launches the routine; CountDown lowers the seconds frame by frame, and
 * EndCountDown swaps the objects. timerFloat measures the time, while timerInt tracks which number
 * the text gets next.
 */
#include "level/Flow/Timer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/HandleSetters.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <string>

void Timer::Start() {
    timerInt = timerValue;
    timerFloat = static_cast<float>(timerValue);
    if (engine::Text* text = remainingTimeText.Get()) text->SetText(std::to_string(timerValue));
    SetActive(playerControl, false);
    routine = StartRoutine(CountDown());
}

void Timer::StartCountDown() {
    // The old routine must go first, or two would subtract from timerFloat in the same frames. The
    // counters are not reset: counting resumes from the time left after a new one-second wait.
    StopRoutine(routine);
    routine = StartRoutine(CountDown());
}

engine::Routine Timer::CountDown() {
    co_await engine::WaitForSeconds(1.0f);
    while (timerFloat >= 0.0f) {
        timerFloat -= engine::Time::DeltaTime();
        // The length test keeps a timerValue of 0 from dividing by zero. With a timerValue of 3,
        // 1.5 s left gives a fill of 0.5.
        if (engine::Image* circle = timerCircle.Get(); circle && timerValue > 0)
            circle->SetFillAmount(timerFloat / static_cast<float>(timerValue));
        // A whole second has passed: the number shown steps down (so 0 itself is never shown).
        if (static_cast<std::int32_t>(timerFloat) < timerInt) {
            // The number is drawn before it is lowered. With timerValue 3, falling below 3, 2 and
            // 1 draws 3, 2 and 1; with the opening second the whole countdown takes about 4 s.
            if (engine::Text* text = remainingTimeText.Get()) text->SetText(std::to_string(timerInt));
            --timerInt;
        }
        if (timerFloat < 0.0f) break;
        co_await engine::NextFrame();
    }
    EndCountDown();
}

void Timer::EndCountDown() {
    StopRoutine(routine);
    SetActive(FulImage, false);
    SetActive(TimerObject, false);
    SetActive(playerControl, true);
    SetActive(touchControlRig, true);
    SetActive(StartSfx, true);
}

void Timer::RegisterType() {
    // A class of the global namespace: its qualified name is its simple name.
    auto t = engine::TypeRegistry::Register<Timer, engine::Behaviour>(engine::detail::RegisteredName("Timer"), "Timer");
    TESS_FIELD(t, remainingTimeText);
    TESS_FIELD(t, timeRemaining);
    TESS_FIELD(t, current);
    TESS_FIELD(t, FulImage);
    TESS_FIELD(t, TimerObject);
    TESS_FIELD(t, playerControl);
    TESS_FIELD(t, touchControlRig);
    TESS_FIELD(t, StartSfx);
    TESS_FIELD(t, timerCircle);
    TESS_FIELD(t, timerValue);
    TESS_METHOD(t, StartCountDown);
    TESS_METHOD(t, EndCountDown);
}
