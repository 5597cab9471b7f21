#include "EngineFixture.h"

#include "platform/core/FrameOrder.h"
#include "platform/core/Time.h"

#include <limits>
#include <string>
#include <vector>

namespace engine::test {

TEST_F(EngineTest, FacilityHooksRunInTheTablesOrderWhateverOrderTheyWereAddedIn) {
    // Added last row first, so an order that followed creation would come out reversed.
    for (auto it = kFrameHooks.rbegin(); it != kFrameHooks.rend(); ++it) {
        const std::string name(it->name);
        engine.AddHook(it->hook, [this, name] { journal.Add(name); });
    }
    engine.StepWithFixedSteps(1);
    std::vector<std::string> expected;
    for (const FrameHookSlot& slot : kFrameHooks)
        expected.emplace_back(slot.name);
    EXPECT_EQ(journal.lines, expected);
}

TEST_F(EngineTest, TheTimeScaleTakesZeroToItsLimitAndRefusesTheRest) {
    struct Case {
        float scale;
        bool taken;
    };
    const Case cases[] = {
        {0.0f, true},
        {0.5f, true},
        {Time::kMaxTimeScale, true},
        {-0.5f, false},
        {Time::kMaxTimeScale * 1.01f, false},
        {1e30f, false},
        {std::numeric_limits<float>::infinity(), false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        ASSERT_TRUE(Time::SetTimeScale(2.0f));
        log.Clear();
        EXPECT_EQ(Time::SetTimeScale(c.scale), c.taken);
        EXPECT_EQ(Time::TimeScale(), c.taken ? c.scale : 2.0f);
        EXPECT_EQ(log.Contains(LogType::Error, "the time scale is a number from 0 to 100"), !c.taken);
    }
}

TEST_F(EngineTest, AFrameRunsABoundedNumberOfFixedStepsWhateverTheScaleAndDropsTheRest) {
    // The fastest scale over a long frame: its scaled time is capped, so it runs the cap's worth of steps.
    ASSERT_TRUE(Time::SetTimeScale(Time::kMaxTimeScale));
    engine.Step(1.0f);
    const float cap = Time::MaximumDeltaTime();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), cap);
    EXPECT_EQ(engine.GetTime().fixedStepCount, static_cast<std::uint64_t>(cap / Time::FixedDeltaTime()));

    // Steps so short and a cap so high that the frame would need far more steps than it may run.
    Time::SetFixedDeltaTime(0.0001f);
    Time::SetMaximumDeltaTime(1000.0f);
    const std::uint64_t before = engine.GetTime().fixedStepCount;
    engine.Step(1.0f);
    EXPECT_EQ(engine.GetTime().fixedStepCount - before, static_cast<std::uint64_t>(Time::kMaxFixedStepsPerFrame));
    // What was left over is gone: the next short frame runs only its own steps.
    ASSERT_TRUE(Time::SetTimeScale(1.0f));
    const std::uint64_t next = engine.GetTime().fixedStepCount;
    engine.StepWithFixedSteps(3);
    EXPECT_EQ(engine.GetTime().fixedStepCount - next, 3u);
}

} // namespace engine::test
