#include "EngineFixture.h"

#include "platform/core/Event.h"

#include <stdexcept>

namespace engine::test {

using Lines = std::vector<std::string>;

namespace {
/// A component that listens to events and writes down what it heard.
class Listener : public Behaviour {
public:
    Lines* heard = nullptr;
    std::string tag;
    void OnShot(int rounds) { heard->push_back(tag + ":" + std::to_string(rounds)); }
    bool Allows(int rounds) const {
        heard->push_back(tag + "?");
        return rounds > 0;
    }
};
} // namespace

TEST(EventTest, HandlersRunInSubscriptionOrderAndEachGetsTheSameArguments) {
    Event<std::string, int> e;
    Lines out;
    // By-value string arguments: a handler that moved its argument must not empty it for the next handler.
    const SubscriptionId a =
        e.Add([&](std::string s, int n) { out.push_back("a:" + std::move(s) + std::to_string(n)); });
    const SubscriptionId b =
        e.Add([&](std::string s, int n) { out.push_back("b:" + std::move(s) + std::to_string(n)); });
    e.Add([&](const std::string& s, int n) { out.push_back("c:" + s + std::to_string(n)); });
    e.Raise("ammo", 3);
    EXPECT_EQ(out, (Lines{"a:ammo3", "b:ammo3", "c:ammo3"}));

    EXPECT_NE(a, b);
    EXPECT_TRUE(e.Remove(b));
    EXPECT_FALSE(e.Remove(b));     // already gone
    EXPECT_FALSE(e.Remove(12345)); // never issued
    EXPECT_EQ(e.Count(), 2u);
    out.clear();
    e("x", 1); // operator() raises too
    EXPECT_EQ(out, (Lines{"a:x1", "c:x1"}));

    e.Clear();
    EXPECT_EQ(e.Count(), 0u);
    e.Raise("y", 2);
    EXPECT_EQ(out.size(), 2u);
}

// Changes made by handlers while the event is being raised. Three handlers a, b, c are subscribed in that order;
// `act` runs inside one of them, in the first raise only.
TEST(EventTest, ChangesDuringARaise) {
    struct Case {
        const char* name;
        char actor; // the handler that acts
        std::function<void(Event<>& e, SubscriptionId ids[3], Lines& out)> act;
        Lines first, second;
    };
    const std::vector<Case> cases = {
        {"removes itself",
         'b',
         [](Event<>& e, SubscriptionId ids[3], Lines&) { e.Remove(ids[1]); },
         {"a", "b", "c"},
         {"a", "c"}},
        {"earlier removes a later one: not called in this raise",
         'a',
         [](Event<>& e, SubscriptionId ids[3], Lines&) { e.Remove(ids[2]); },
         {"a", "b"},
         {"a", "b"}},
        {"later removes an earlier one: it already ran",
         'c',
         [](Event<>& e, SubscriptionId ids[3], Lines&) { e.Remove(ids[0]); },
         {"a", "b", "c"},
         {"b", "c"}},
        {"adds one: not called before the next raise",
         'a',
         [](Event<>& e, SubscriptionId*, Lines& out) { e.Add([&out] { out.push_back("new"); }); },
         {"a", "b", "c"},
         {"a", "b", "c", "new"}},
        {"clears: the rest of this raise is skipped",
         'a',
         [](Event<>& e, SubscriptionId*, Lines&) { e.Clear(); },
         {"a"},
         {}},
        {"removes itself and adds many (the list grows under the running handler)",
         'a',
         [](Event<>& e, SubscriptionId ids[3], Lines& out) {
             e.Remove(ids[0]);
             for (int i = 0; i < 64; ++i)
                 e.Add([&out, i] {
                     if (i == 63) out.push_back("new63");
                 });
         },
         {"a", "b", "c"},
         {"b", "c", "new63"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> e;
        Lines out;
        SubscriptionId ids[3] = {};
        bool acted = false;
        for (int i = 0; i < 3; ++i) {
            const char self = static_cast<char>('a' + i);
            ids[i] = e.Add([&, self] {
                out.push_back(std::string(1, self));
                if (self == c.actor && !acted) {
                    acted = true;
                    c.act(e, ids, out);
                }
            });
        }
        e.Raise();
        EXPECT_EQ(out, c.first);
        out.clear();
        e.Raise();
        EXPECT_EQ(out, c.second);
    }
}

TEST(EventTest, ReentrantRaiseSeesRemovalsMadeInsideIt) {
    Event<int> e;
    Lines out;
    SubscriptionId second = 0;
    e.Add([&](int depth) {
        out.push_back("a" + std::to_string(depth));
        if (depth == 0) e.Raise(1);
    });
    second = e.Add([&](int depth) {
        out.push_back("b" + std::to_string(depth));
        e.Remove(second); // removed inside the inner raise: the outer one must not call it any more
    });
    e.Raise(0);
    EXPECT_EQ(out, (Lines{"a0", "a1", "b1"}));
    out.clear();
    e.Raise(5);
    EXPECT_EQ(out, (Lines{"a5"}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EngineTest, OwnedSubscriptionsNeverRunOnADestroyedComponent) {
    Lines heard;
    auto* gone = GameObject::Create("Gone")->AddComponent<Listener>();
    auto* kept = GameObject::Create("Kept")->AddComponent<Listener>();
    gone->heard = kept->heard = &heard;
    gone->tag = "gone";
    kept->tag = "kept";

    Event<int> shot;
    shot.Add(*gone, &Listener::OnShot);
    shot.Add(*gone, [gone](int n) { gone->tag += std::to_string(n); }); // touches the component: ASan would see it
    shot.Add(*kept, &Listener::OnShot);
    EXPECT_EQ(shot.Count(), 3u);

    Object::Destroy(gone);
    shot.Raise(1); // destroy is only requested: the owner lives until the frame ends
    EXPECT_EQ(heard, (Lines{"gone:1", "kept:1"}));

    engine.RunFrames(1);
    EXPECT_EQ(shot.Count(), 1u);
    heard.clear();
    shot.Raise(2);
    EXPECT_EQ(heard, (Lines{"kept:2"}));

    shot.Add([&](int) { heard.push_back("free"); });
    EXPECT_EQ(shot.RemoveAll(*kept), 1u); // only the owner's subscriptions go
    heard.clear();
    shot.Raise(3);
    EXPECT_EQ(heard, (Lines{"free"}));
}

TEST_F(EngineTest, AThrowingHandlerIsLoggedAndTheRestRun) {
    Event<> e;
    int ran = 0;
    e.Add([] { throw std::runtime_error("magazine jammed"); });
    e.Add([] { throw 7; });
    e.Add([&] { ++ran; });
    e.Raise();
    EXPECT_EQ(ran, 1);
    const auto errors = log.Messages(LogType::Exception);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("magazine jammed"), std::string::npos);

    e.Raise(); // the throwing handlers stay subscribed and the event keeps working
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(e.Add(std::function<void()>()), 0u); // an empty handler is refused
    EXPECT_EQ(e.Count(), 3u);
    EXPECT_TRUE(log.Contains(LogType::Error, "empty"));
}

TEST_F(EngineTest, PredicateStopsAtTheFirstVeto) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        bool expected;
        std::size_t asked; // handlers run: none after the first false
    };
    const std::vector<Case> cases = {
        {"no handlers", {}, true, 0},
        {"all allow", {true, true, true}, true, 3},
        {"first vetoes", {false, true, true}, false, 1},
        {"middle vetoes", {true, false, true}, false, 2},
        {"last vetoes", {true, true, false}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Predicate<int> canFire;
        std::size_t asked = 0;
        for (bool answer : c.answers)
            canFire.Add([&asked, answer](int) {
                ++asked;
                return answer;
            });
        EXPECT_EQ(canFire.Evaluate(1), c.expected);
        EXPECT_EQ(asked, c.asked);
    }

    // A member predicate reads the arguments; a throwing one gives no answer and the next is asked.
    Lines heard;
    auto* l = GameObject::Create("L")->AddComponent<Listener>();
    l->heard = &heard;
    l->tag = "l";
    Predicate<int> canFire;
    canFire.Add([](int) -> bool { throw std::runtime_error("sensor offline"); });
    canFire.Add(*l, &Listener::Allows);
    EXPECT_TRUE(canFire.Evaluate(3));
    EXPECT_FALSE(canFire.Evaluate(0));
    EXPECT_EQ(heard, (Lines{"l?", "l?"}));
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 2u);
}

} // namespace engine::test
