#pragma once
// A headless engine whose frames can be any length, so a test can jump to the time it checks.

#include "tests/platform/core/EngineFixture.h"

#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

class TweenTest : public EngineTest {
protected:
    TweenTest() { Time::SetMaximumDeltaTime(1000.0f); } // no cap on a frame's scaled time

    /// One frame of `seconds`.
    void Advance(float seconds) { engine.Step(seconds); }

    /// A linear tween of `value` to `end`.
    Tween Linear(float& value, float end, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    TweenManager& Manager() { return engine.GetService<TweenManager>(); }
};

} // namespace engine::test
