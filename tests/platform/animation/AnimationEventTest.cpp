// Animation events: when they fire, what they carry, and who receives them.

#include "AnimationTestSupport.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/core/Reflection.h"

namespace engine::test {
namespace {

// A power of two, so repeated steps add up exactly in a float and the state lands right on times
// such as 0.25 and 0.5.
constexpr float kStep = 0.125f;

// One recorded call. The -1 in `weight` and `time` marks methods that were not given the event
// itself and so cannot know them.
struct Received {
    std::string method;
    float floatValue = 0.0f;
    int intValue = 0;
    std::string text;
    float weight = -1.0f;
    float time = -1.0f;
    bool fromA = false;
};

/// Receives events through methods registered for calls by name.
class EventReceiver : public Behaviour {
public:
    std::vector<Received> calls;

    // Copies what it needs out of the event during the call and does not keep the pointer.
    void Step(const AnimationEvent* e) {
        calls.push_back({"Step", e->floatParameter, e->intParameter, e->stringParameter, e->animatorClipInfo.weight,
                         e->time, e->animatorStateInfo.IsName("A")});
    }
    void Shot(float value) { calls.push_back({"Shot", value, 0, {}, -1.0f, -1.0f, false}); }
    void Count(int value) { calls.push_back({"Count", 0.0f, value, {}, -1.0f, -1.0f, false}); }
    void Say(const std::string& text) { calls.push_back({"Say", 0.0f, 0, text, -1.0f, -1.0f, false}); }
    void Ping() { calls.push_back({"Ping", 0.0f, 0, {}, -1.0f, -1.0f, false}); }
    void Boom() { throw std::runtime_error("kaboom"); }

    int CountOf(const std::string& method) const {
        int n = 0;
        for (const Received& r : calls)
            n += r.method == method;
        return n;
    }

    static void RegisterType() {
        auto t = TypeRegistry::Register<EventReceiver, Behaviour>("EventReceiver", "test.EventReceiver");
        TESS_METHOD(t, Step);
        TESS_METHOD(t, Shot);
        TESS_METHOD(t, Count);
        TESS_METHOD(t, Say);
        TESS_METHOD(t, Ping);
        TESS_METHOD(t, Boom);
    }
};

class AnimationEventTest : public AnimationTest {
protected:
    AnimationEventTest() { EventReceiver::RegisterType(); }

    /// State A plays `clip`; state B holds still. The receiver sits beside the animator.
    Animator* Make(std::shared_ptr<const AnimationClip> clip) {
        // Both states share layer 0, and A is the one entered at the start. B's clip has no
        // events, so every recorded call comes from A.
        auto controller = BuildController([&](AnimatorController& c) {
            c.layers[0].states = {State("A", clip), State("B", HoldClip("B", 1.0f, "", {}))};
        });
        Animator* a = MakeAnimator(controller);
        receiver = a->GetGameObject().AddComponent<EventReceiver>();
        return a;
    }

    static std::shared_ptr<AnimationClip> ClipWith(std::vector<AnimationClipEvent> events, bool loop = true,
                                                   float length = 1.0f) {
        auto clip = HoldClip("A", length, "", {}, loop);
        for (auto& e : events)
            clip->AddEvent(std::move(e));
        return clip;
    }

    static AnimationClipEvent Event(float time, const std::string& function) {
        AnimationClipEvent e;
        e.time = time;
        e.functionName = function;
        return e;
    }

    // Set by Make and null before it. It points at the receiver of the latest animator, which
    // belongs to that game object.
    EventReceiver* receiver = nullptr;
};

TEST_F(AnimationEventTest, FiresOncePerPassAndAgainOnEveryLoop) {
    Make(ClipWith({Event(0.5f, "Ping")}));
    struct Row {
        int frames;
        int calls;
    };
    // The state enters on the first frame, then moves 0.125 per frame; 0.5 is passed at 4 and at 12 frames.
    const Row rows[] = {{1, 0}, {3, 0}, {1, 1}, {7, 1}, {1, 2}, {8, 3}};
    // The frames of a row are added to those before it, giving totals of 1, 4, 5, 12, 13 and 21.
    // After n frames the state is at (n - 1) * 0.125: 5 frames give 0.5 and the first call, 13
    // give 1.5 and the second, 21 give 2.5 and the third.
    for (const Row& r : rows) {
        for (int i = 0; i < r.frames; ++i)
            Frame(kStep);
        EXPECT_EQ(receiver->CountOf("Ping"), r.calls) << "after " << Time::FrameCount() << " frames";
    }
}

TEST_F(AnimationEventTest, ALongStepFiresOncePerLoopItCovers) {
    struct Case {
        float step;
        int calls;
    };
    // From 0.95 with an event at 0.1 of a one-second loop.
    for (const Case& c : {Case{0.1f, 0}, Case{0.2f, 1}, Case{1.0f, 1}, Case{2.5f, 3}}) {
        // Each case gets a new animator and receiver, so the counts start from zero.
        Animator* a = Make(ClipWith({Event(0.1f, "Ping")}));
        a->Play("A", 0, 0.95f);
        a->Evaluate(0.0f); // starts at the requested time
        ASSERT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.95f);
        // The end times are 1.05, 1.15, 1.95 and 3.45. The event comes round at 1.1, 2.1 and 3.1,
        // which gives 0, 1, 1 and 3 calls. The 0 also shows that starting at 0.95 does not fire
        // the event that already lies behind it.
        a->Evaluate(c.step);
        EXPECT_EQ(receiver->CountOf("Ping"), c.calls) << "step " << c.step;
        Object::Destroy(&a->GetGameObject());
        Frame(kStep);
    }
}

TEST_F(AnimationEventTest, EventsAtTheEdgesOfAClipFireOnce) {
    Make(ClipWith({Event(0.0f, "Ping"), Event(1.0f, "Shot")}, /*loop=*/false));
    Frame(kStep);
    EXPECT_EQ(receiver->CountOf("Ping"), 1) << "an event at 0 fires as the state starts";
    // The end at 1.0 is reached after 8 of these 20 steps. The other 12 run past it with the last
    // pose held, where a repeated event would show up.
    for (int i = 0; i < 20; ++i)
        Frame(kStep);
    EXPECT_EQ(receiver->CountOf("Ping"), 1);
    EXPECT_EQ(receiver->CountOf("Shot"), 1) << "an event at the end fires once and not again while the pose holds";
}

TEST_F(AnimationEventTest, TheMethodGetsTheParameterItsSignatureAsksFor) {
    AnimationClipEvent step = Event(0.25f, "Step");
    step.floatParameter = 1.5f;
    step.intParameter = 7;
    step.stringParameter = "left foot";
    AnimationClipEvent shot = Event(0.25f, "Shot");
    shot.floatParameter = 2.5f;
    AnimationClipEvent count = Event(0.25f, "Count");
    count.intParameter = 42;
    AnimationClipEvent say = Event(0.25f, "Say");
    say.stringParameter = "reloading";
    // All five events share the time 0.25, which the third frame reaches. They are called in the
    // order in which they were added to the clip, and the indices below rely on that.
    Make(ClipWith({step, shot, count, say, Event(0.25f, "Ping")}));
    for (int i = 0; i < 3; ++i)
        Frame(kStep);
    // Stops the test here if a call is missing, since the checks below index into the list.
    ASSERT_EQ(receiver->calls.size(), 5u);
    const Received& r = receiver->calls[0];
    EXPECT_EQ(r.method, "Step");
    EXPECT_FLOAT_EQ(r.floatValue, 1.5f);
    EXPECT_EQ(r.intValue, 7);
    EXPECT_EQ(r.text, "left foot");
    EXPECT_FLOAT_EQ(r.time, 0.25f);
    EXPECT_FLOAT_EQ(r.weight, 1.0f);
    EXPECT_TRUE(r.fromA);
    EXPECT_FLOAT_EQ(receiver->calls[1].floatValue, 2.5f);
    EXPECT_EQ(receiver->calls[2].intValue, 42);
    EXPECT_EQ(receiver->calls[3].text, "reloading");
    EXPECT_EQ(receiver->calls[4].method, "Ping");
}

TEST_F(AnimationEventTest, AFadingStateStillFiresWithItsCurrentWeight) {
    Animator* a = Make(ClipWith({Event(0.5f, "Step")}));
    Frame(kStep);
    Frame(kStep);
    Frame(kStep); // A at 0.25
    // The request takes effect in the next frame, and A does not move on in that one. After that
    // each frame adds 0.125 / 0.5 = 0.25 to the fade. A reaches its event two steps later, with 1
    // - 0.5 = 0.5 of its weight left.
    a->CrossFadeInFixedTime("B", 0.5f);
    Frame(kStep); // applied
    Frame(kStep); // A 0.375, fade 0.25
    EXPECT_EQ(receiver->CountOf("Step"), 0);
    Frame(kStep); // A 0.5, fade 0.5
    ASSERT_EQ(receiver->CountOf("Step"), 1);
    EXPECT_FLOAT_EQ(receiver->calls[0].weight, 0.5f) << "the clip's weight in its layer at that frame";
    EXPECT_TRUE(receiver->calls[0].fromA);
}

TEST_F(AnimationEventTest, FireEventsOffSilencesThem) {
    Animator* a = Make(ClipWith({Event(0.0f, "Ping"), Event(0.5f, "Ping")}));
    a->fireEvents = false;
    for (int i = 0; i < 20; ++i)
        Frame(kStep);
    EXPECT_TRUE(receiver->calls.empty());
    a->fireEvents = true;
    // The state stands at 19 * 0.125 = 2.375 when events come back on, and 8 more frames take it
    // to 3.375. That covers the event at 2.5 and the one at 3.0. Those passed while events were
    // off are not made up for.
    for (int i = 0; i < 8; ++i)
        Frame(kStep);
    EXPECT_EQ(receiver->CountOf("Ping"), 2) << "back on: one pass, both events";
}

TEST_F(AnimationEventTest, EveryComponentWithTheMethodIsCalledAndAMissingOneIsReportedOnce) {
    Animator* a = Make(ClipWith({Event(0.5f, "Ping"), Event(0.5f, "Missing")}));
    EventReceiver* second = a->GetGameObject().AddComponent<EventReceiver>();
    // 40 frames reach 39 * 0.125 = 4.875, so the event time 0.5 is passed in five loops. The
    // missing method is met just as often but logged once, with the method's name and the
    // object's.
    for (int i = 0; i < 40; ++i)
        Frame(kStep);
    EXPECT_EQ(receiver->CountOf("Ping"), 5);
    EXPECT_EQ(second->CountOf("Ping"), 5);
    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << "one error for the name, not one per pass";
    EXPECT_NE(errors[0].find("'Missing'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Animated'"), std::string::npos) << errors[0];
}

TEST_F(AnimationEventTest, AThrowingMethodIsLoggedAndTheFrameGoesOn) {
    // Boom comes first at the same time as Ping, so the Ping call shows that an exception does not
    // stop the events after it.
    Make(ClipWith({Event(0.25f, "Boom"), Event(0.25f, "Ping")}));
    for (int i = 0; i < 3; ++i)
        Frame(kStep);
    EXPECT_EQ(receiver->CountOf("Ping"), 1);
    EXPECT_TRUE(log.Contains(LogType::Exception, "kaboom"));
}

} // namespace
} // namespace engine::test
