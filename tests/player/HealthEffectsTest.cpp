/*
 * Tests how a character heals after a hit, returns after death and runs the events tied to dying,
 * by advancing a headless engine and reading health, callbacks and engine time. A test builds the
 * character inactive, attaches its effect or event objects and then wakes it, because the effects
 * are initialised at that point. Damage sets the behaviour off, and frames are run where it needs
 * time. Frame limits are easiest to read at about 60 frames per second of engine time, as 180
 * frames make up a 3 s delay.
 */
#include "HealthTestSupport.h"

#include "player/Health/CharacterDeathEvent.h"
#include "player/Health/CharacterHealth.h"
#include "player/Health/CharacterRespawnEvent.h"
#include "player/Health/HealthEffect.h"

#include "foundation/UI/ScreenFadeHandler.h"

#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using namespace VeloranFPSRuntime::SystemModules::HealthModules;
using health_test::HealthTest;

/// Counts the frames of the delay it is told about.
class CountingRespawn : public RespawnSceneEvent {
public:
    int counted = 0;
    void OnDelayCounter(float) override { ++counted; }
};

class HealthEffectsTest : public HealthTest {
protected:
    /// A character made inactive, so that its pluggable objects are in place before it wakes.
    CharacterHealth* MakeCharacter() {
        auto* object = engine::GameObject::Create("Character");
        object->SetActive(false);
        auto* character = object->AddComponent<CharacterHealth>();
        return character;
    }
    void Wake(CharacterHealth& c) {
        c.GetGameObject().SetActive(true);
        engine.RunFrames(1); // Start initialises the effects
    }
    /// Engine time of each heal until `seconds` have passed.
    std::vector<float> HealTimes(CharacterHealth& c, float seconds) {
        // Times are measured from `start`, not from this call, so a test must set `start` first.
        // Health is compared once per frame, so a time is exact only to a frame, and two heals
        // within one frame would count as one.
        std::vector<float> times;
        float last = c.GetHealth();
        const double end = engine::Time::ScaledTime() + seconds;
        while (engine::Time::ScaledTime() < end) {
            engine.RunFrames(1);
            if (c.GetHealth() > last) times.push_back(static_cast<float>(engine::Time::ScaledTime() - start));
            last = c.GetHealth();
        }
        return times;
    }
    double start = 0.0;
};

TEST_F(HealthEffectsTest, RegenerationWaitsAfterEachHitThenHealsStepByStepUntilFull) {
    CharacterHealth* c = MakeCharacter();
    auto regeneration = std::make_unique<RegenerationEffect>();
    regeneration->delayTime = 2.0f;
    regeneration->rateTime = 1.0f;
    c->healthEffect.push_back(std::move(regeneration));
    Wake(*c);

    start = engine::Time::ScaledTime();
    c->TakeDamage(5);
    // The 2.5 s window holds the heal at 2.0 s but ends before the one due at 3.0 s, so health
    // goes from 95 to 96.
    std::vector<float> heals = HealTimes(*c, 2.5f);
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_NEAR(heals[0], 2.0f, 0.05f);
    c->TakeDamage(1); // at 2.5 s: the wait starts over
    // The hit took 96 back to 95, so five heals are due, at 4.5, 5.5, 6.5, 7.5 and 8.5 s; the
    // window runs on to 9.5 s.
    heals = HealTimes(*c, 7.0f);
    ASSERT_EQ(heals.size(), 5u); // 95 -> 100, one point a second, then it stops
    EXPECT_NEAR(heals[0], 4.5f, 0.05f);
    EXPECT_NEAR(heals[4], 8.5f, 0.05f);
    EXPECT_EQ(c->GetHealth(), 100.0f);
    // At the cap of 100 further heals would not show in the health, so the effect's own state is
    // checked too.
    EXPECT_FALSE(static_cast<RegenerationEffect&>(*c->healthEffect[0]).IsRegenerating());
}

TEST_F(HealthEffectsTest, AKillingHitStartsNoRegeneration) {
    CharacterHealth* c = MakeCharacter();
    c->healthEffect.push_back(std::make_unique<RegenerationEffect>());
    Wake(*c);
    c->TakeDamage(100);
    engine.RunFrames(120);
    EXPECT_EQ(c->GetHealth(), 0.0f);
    EXPECT_FALSE(static_cast<RegenerationEffect&>(*c->healthEffect[0]).IsRegenerating());
}

TEST_F(HealthEffectsTest, RespawnRevivesAfterItsDelayWhereTheEventSays) {
    for (const bool moveIt : {true, false}) {
        SCOPED_TRACE(moveIt);
        CharacterHealth* c = MakeCharacter();
        c->GetTransform().SetPosition({7, 0, 7});
        auto respawn = std::make_unique<CountingRespawn>();
        respawn->position = {1, 2, 3};
        respawn->rotation = {0, 90, 0};
        respawn->overrideTransformation = moveIt;
        int revived = 0;
        respawn->revive.AddListener([&] { ++revived; });
        // The character takes over ownership of the event, so this plain pointer is only for
        // reading the counter and is good only while the character holds the event.
        CountingRespawn* event = respawn.get();
        c->characterRespawnEvent = std::move(respawn);
        int reviveCallbacks = 0;
        c->OnReviveCallback.Add([&] { ++reviveCallbacks; });
        Wake(*c);

        c->TakeDamage(150);
        EXPECT_TRUE(c->IsWaitingToRespawn());
        const double died = engine::Time::ScaledTime();
        ASSERT_TRUE(engine.RunUntil([&] { return c->IsAlive(); }, 400));
        EXPECT_NEAR(engine::Time::ScaledTime() - died, 3.0, 0.05);
        EXPECT_NEAR(event->counted, 180, 2); // one call per frame of the delay
        EXPECT_EQ(c->GetHealth(), 100.0f);
        EXPECT_EQ(revived, 1);
        EXPECT_EQ(reviveCallbacks, 1);
        EXPECT_FALSE(c->IsWaitingToRespawn());
        EXPECT_EQ(c->GetTransform().GetPosition(), moveIt ? engine::Vector3(1, 2, 3) : engine::Vector3(7, 0, 7));
        // Destruction takes effect during the next frame. The character has to go before the pass
        // ends, because its listeners hold references to `revived` and `reviveCallbacks`.
        engine::Object::Destroy(&c->GetGameObject());
        engine.RunFrames(1);
    }
}

TEST_F(HealthEffectsTest, ARespawnWithoutDelayRevivesInTheDeathsFrameAndAReviveByHandStopsTheDelay) {
    CharacterHealth* c = MakeCharacter();
    auto respawn = std::make_unique<RespawnSceneEvent>();
    respawn->delay = 0.0f;
    respawn->health = 40.0f;
    c->characterRespawnEvent = std::move(respawn);
    Wake(*c);
    c->TakeDamage(100);
    // No frame has run since the hit, so the revival happened inside TakeDamage, with the event's
    // health of 40 instead of the full 100.
    EXPECT_EQ(c->GetHealth(), 40.0f);

    c->characterRespawnEvent->delay = 3.0f;
    c->TakeDamage(40);
    EXPECT_TRUE(c->IsWaitingToRespawn());
    c->ApplyHealth(10); // an aid kit revives before the delay is out
    EXPECT_FALSE(c->IsWaitingToRespawn());
    // 240 frames are about 4 s, past the 3 s delay. A delay still running would have revived with
    // the event's 40 instead of leaving 10.
    engine.RunFrames(240);
    EXPECT_EQ(c->GetHealth(), 10.0f);
}

TEST_F(HealthEffectsTest, WithoutARespawnEventTheCharacterStaysDead) {
    CharacterHealth* c = MakeCharacter();
    Wake(*c);
    c->TakeDamage(100);
    engine.RunFrames(300);
    EXPECT_FALSE(c->IsAlive());
    // Unlike a plain ObjectHealth, the character does not destroy its object when it dies.
    EXPECT_NE(engine::GameObject::Find("Character"), nullptr);
}

TEST_F(HealthEffectsTest, DeathEventsRunTheirListsAndTheFadeRunsTheLastOneWhenItEnds) {
    CharacterHealth* c = MakeCharacter();
    auto switcher = std::make_unique<SwitcherEvent>();
    switcher->eventCallback.AddListener([&] { events.push_back("switch"); });
    c->characterDeathEvent = std::move(switcher);
    Wake(*c);
    c->TakeDamage(100);
    EXPECT_EQ(events, (std::vector<std::string>{"switch"}));

    auto* fader = VeloranFPSRuntime::UIModules::ScreenFadeHandler::Create();
    CharacterHealth* other = MakeCharacter();
    auto fade = std::make_unique<FadeInSwitcher>();
    fade->screenFadeHandler = fader;
    fade->bEventCallback.AddListener([&] { events.push_back("before"); });
    fade->aEventCallback.AddListener([&] { events.push_back("after"); });
    other->characterDeathEvent = std::move(fade);
    Wake(*other);
    events.clear();
    other->TakeDamage(100);
    // Only the first list runs inside the hit; the second waits for the fade, which needs frames
    // to advance.
    EXPECT_EQ(events, (std::vector<std::string>{"before"}));
    EXPECT_TRUE(fader->IsFading());
    ASSERT_TRUE(engine.RunUntil([&] { return !fader->IsFading(); }, 120));
    EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(fader->GetImage()->color.a, 1.0f);
}

TEST_F(HealthEffectsTest, AFadeWithoutAFaderIsReportedAndTheDeathGoesOn) {
    CharacterHealth* c = MakeCharacter();
    c->characterDeathEvent = std::make_unique<FadeInSwitcher>();
    Wake(*c);
    // The error is logged on waking, before any damage is dealt.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "screenFadeHandler"));
    c->TakeDamage(100);
    EXPECT_FALSE(c->IsAlive());
}

} // namespace
