/*
 * Makes code called by the engine throw, then checks that the failure becomes an Exception log
 * entry and that the rest of the frame still runs. The integer 42 is thrown where the catch must
 * not depend on std::exception, and the log then carries a fixed reason instead of a what() text.
 * The guard helpers are tried alone first, then a table of throwing places is run, each in its own
 * engine, and last a scene whose builder and loaded handler both throw.
 */
#include "EngineFixture.h"

#include "platform/core/Event.h"
#include "platform/core/Guard.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>

namespace engine::test {

namespace {

/// Runs `update` in its Update; counts its LateUpdates, so a test sees that the frame went on.
class Thrower : public Behaviour {
public:
    std::function<void(Thrower&)> update;
    int lateUpdates = 0;
    void Update() override {
        // Calling an empty std::function throws std::bad_function_call, which would add a failure
        // that the case did not arrange.
        if (update) update(*this);
    }
    void LateUpdate() override { ++lateUpdates; }
};

Routine ThrowNow() {
    // The wait comes first, so the throw happens when a frame resumes the routine.
    co_await NextFrame();
    throw 42;
}

Routine WaitOnAThrowingCondition() {
    // Here the condition throws while it is being polled, not the routine's own body, so the
    // engine reports it with a different message.
    co_await WaitUntil([]() -> bool { throw 42; });
}

} // namespace

class GuardTest : public EngineTest {
protected:
    /// The exception entries whose message holds `text`.
    std::size_t ExceptionsWith(const std::string& text) const {
        // Counts entries, not occurrences: a message holding the text twice adds one.
        std::size_t n = 0;
        for (const std::string& m : log.Messages(LogType::Exception))
            if (m.find(text) != std::string::npos) ++n;
        return n;
    }
};

TEST(GuardHelperTest, WhateverIsThrownIsCaughtWithItsReason) {
    const LogCapture log;
    EXPECT_EQ(Attempt([] {}), std::nullopt);
    EXPECT_EQ(Attempt([] { throw std::runtime_error("bad value"); }), "bad value");
    EXPECT_EQ(Attempt([] { throw 42; }), "an exception that is not a std::exception");

    bool described = false;
    // Guarded returns true when the call threw. Its description may be a callable, so the cost of
    // building the text is paid on failure alone.
    EXPECT_FALSE(Guarded(
        [&] {
            described = true;
            return std::string("never");
        },
        [] {}));
    EXPECT_FALSE(described) << "the description is only made on failure";
    EXPECT_TRUE(Guarded("Loading 'x'", [] { throw 42; }));
    EXPECT_TRUE(log.Contains(LogType::Exception, "Loading 'x' failed: an exception that is not a std::exception"));
}

TEST_F(GuardTest, ANonStandardExceptionInEachGuardedPlaceIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* place;
        std::function<void(Engine&, Thrower&)> arrange;
        const char* logged;
    };
    const Case cases[] = {
        {"a notification", [](Engine&, Thrower& t) { t.update = [](Thrower&) { throw 42; }; },
         "Update of 'Host' failed"},
        {"a bare hook", [](Engine& e, Thrower&) { e.AddHook(FrameStage::Animation, [] { throw 42; }); },
         "A hook in Animation failed"},
        {"a facility hook", [](Engine& e, Thrower&) { e.AddHook(FrameHook::Tweens, [] { throw 42; }); },
         "The hook 'tweens' in Animation failed"},
        {"a timed call",
         [](Engine&, Thrower& t) {
             t.Invoke(
                 "Boom", [] { throw 42; }, 0.0f);
         },
         "Invoked method 'Boom' failed"},
        {"a routine", [](Engine&, Thrower& t) { t.StartRoutine(ThrowNow()); },
         "Routine on 'Host' failed and was ended"},
        {"a routine's wait", [](Engine&, Thrower& t) { t.StartRoutine(WaitOnAThrowingCondition()); },
         "Wait of a routine on 'Host'"},
        {"an event handler",
         [](Engine&, Thrower& t) {
             // The lambda stored in update shares ownership, because the event must outlive this
             // arrange call and still exist when the frames raise it.
             auto event = std::make_shared<Event<>>();
             event->Add([] { throw 42; });
             t.update = [event](Thrower&) { event->Raise(); };
         },
         "An event handler failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        Engine local{EngineConfig{true, 1.0f / 60.0f, 1}}; // a hook or a wait of one case must not reach the next
        // Created after the local engine, whose frames are the ones that drive this object.
        Thrower* thrower = GameObject::Create("Host")->AddComponent<Thrower>();
        c.arrange(local, *thrower);
        int frameEnds = 0;
        local.AddHook(FrameStage::FrameEnd, [&frameEnds] { ++frameEnds; });
        // Drops anything logged while arranging, so the entries counted below come from the three
        // frames.
        log.Clear();
        local.RunFrames(3);
        const std::string expected = std::string(c.logged);
        // At least one, not exactly one: the throwing Update fails in each of the three frames,
        // while the timed call and the routines fail once.
        EXPECT_GE(ExceptionsWith(expected), 1u) << "nothing logged with '" << expected << "'";
        EXPECT_GE(ExceptionsWith("an exception that is not a std::exception"), 1u);
        EXPECT_EQ(thrower->lateUpdates, 3) << "the frames went on past the failure";
        EXPECT_EQ(frameEnds, 3);
    }
}

TEST_F(GuardTest, ASceneThatThrowsWhileBuiltIsLoggedAndItsBatchClosed) {
    SceneManager& scenes = engine.GetSceneManager();
    scenes.AddScene("Broken", std::make_shared<FunctionSceneSource>([this](Scene&) {
                        GameObject::Create("Built")->AddComponent<Recorder>(journal, "built", false);
                        throw 42;
                    }));
    int loaded = 0;
    scenes.sceneLoaded = [&loaded](Scene&) {
        ++loaded;
        throw 42;
    };
    // Loading still counts as done when the builder throws: the call returns true and sceneLoaded
    // is raised once.
    ASSERT_TRUE(scenes.LoadSceneNow("Broken"));
    EXPECT_TRUE(
        log.Contains(LogType::Exception, "Building scene 'Broken' failed: an exception that is not a std::exception"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "A sceneLoaded handler failed"));
    EXPECT_EQ(loaded, 1);
    // What the scene made before it threw woke up, and so does what is made after: no batch was left open.
    EXPECT_EQ(journal.With("built:Awake").size(), 1u);
    GameObject::Create("Later")->AddComponent<Recorder>(journal, "later", false);
    EXPECT_EQ(journal.With("later:Awake").size(), 1u);
    engine.RunFrames(1);
    EXPECT_EQ(journal.With("built:Start").size(), 1u);
}

} // namespace engine::test
