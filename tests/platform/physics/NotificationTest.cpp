// Contact and trigger reports: enter, stay and exit in order on both sides, the contact data, the rule that a
// trigger needs a moving body, reports to a body's object for colliders on children, and game code that disables
// or destroys objects while it is being told.

#include "tests/platform/physics/PhysicsFixture.h"

#include <algorithm>
#include <stdexcept>

namespace engine::test {
namespace {

class NotificationTest : public PhysicsTest {
protected:
    /// The journal's lines for one tag with consecutive repeats folded: "a:Stay", "a:Stay" -> "a:Stay*".
    std::vector<std::string> Folded(const std::string& tag) const {
        std::vector<std::string> out;
        // The colon ends the tag, so a tag is not confused with a longer one that begins the same
        // way.
        for (const std::string& line : journal.With(tag + ":")) {
            // The last line kept is either plain or already starred. Enter, Stay, Stay, Stay, Exit
            // folds to Enter, Stay*, Exit: the second Stay adds the star and the third matches the
            // starred form. A lone Stay gets no star, so expecting one demands at least two
            // reports.
            if (!out.empty() && (out.back() == line || out.back() == line + "*")) {
                out.back() = line + "*";
                continue;
            }
            out.push_back(line);
        }
        return out;
    }
};

/// Destroys (or deactivates) its own object when a report of the chosen kind arrives.
class SelfRemover : public Behaviour {
public:
    bool deactivate = false;
    int calls = 0;
    void OnCollisionEnter(const Collision&) override { Remove(); }
    void OnTriggerEnter(Collider&) override { Remove(); }

private:
    // The two ways differ in timing. Destroy leaves the object in place until the end of the
    // frame, while SetActive(false) acts at once, even with further reports of the same step still
    // to come. Calls are counted first, so the count includes the report that caused the removal.
    void Remove() {
        ++calls;
        if (deactivate)
            GetGameObject().SetActive(false);
        else
            Object::Destroy(&GetGameObject());
    }
};

// Fails inside the callback, to show that one receiver's exception stays its own.
class Thrower : public Behaviour {
public:
    void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
};

TEST_F(NotificationTest, ContactEntersStaysAndExitsOnBothSides) {
    GameObject* floor = Floor();
    // The crate falls 0.3 m, about 0.25 s, which leaves well over half of the 40 steps for stay
    // reports.
    Rigidbody* crate = Crate("Crate", {0.0f, 0.8f, 0.0f});
    Record(*floor, "floor");
    Record(crate->GetGameObject(), "crate");
    Steps(40);
    // Lift it clear: the next step ends the contact.
    crate->SetPosition({0.0f, 5.0f, 0.0f});
    // The speed is cleared along with the move, and three steps are far too few to fall back from
    // 5 m, so no second enter can follow the exit.
    crate->SetVelocity(Vector3::Zero());
    Steps(3);
    EXPECT_EQ(Folded("crate"), (std::vector<std::string>{"crate:CollisionEnter:Floor", "crate:CollisionStay:Floor*",
                                                         "crate:CollisionExit:Floor"}));
    EXPECT_EQ(Folded("floor"), (std::vector<std::string>{"floor:CollisionEnter:Crate", "floor:CollisionStay:Crate*",
                                                         "floor:CollisionExit:Crate"}));
    // Each side hears the enter in the same step, crate first (it was made later: higher id, listed second).
    const auto& all = journal.lines;
    // This check wants the crate's line directly after the floor's, so nothing may be reported
    // between the two sides of one contact.
    const auto firstFloor = std::find(all.begin(), all.end(), "floor:CollisionEnter:Crate");
    ASSERT_NE(firstFloor, all.end());
    EXPECT_EQ(*(firstFloor + 1), "crate:CollisionEnter:Floor");
}

TEST_F(NotificationTest, CollisionCarriesContactsImpulseAndRelativeVelocity) {
    GameObject* floor = Floor();
    Rigidbody* crate = Crate("Crate", {0.0f, 2.0f, 0.0f}, Vector3::One(), 2.0f);
    ContactRecorder* onFloor = Record(*floor, "floor");
    ContactRecorder* onCrate = Record(crate->GetGameObject(), "crate");
    Steps(50);
    ASSERT_EQ(onCrate->enters.size(), 1u);
    ASSERT_EQ(onFloor->enters.size(), 1u);
    const Collision& c = onCrate->enters[0];
    EXPECT_EQ(c.gameObject, floor);
    // The floor has a collider but no body, so the crate hears a null rigidbody along with a valid
    // object and transform.
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.transform, &floor->GetTransform());
    ASSERT_FALSE(c.contacts.empty());
    for (const ContactPoint& p : c.contacts) {
        // The normal points from the other side towards the receiver, so the crate sees it
        // pointing up.
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "the crate is pushed up";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, crate->GetComponent<BoxCollider>());
        EXPECT_EQ(p.otherCollider, floor->GetComponent<BoxCollider>());
    }
    // Dropped 1.5 m: it meets the floor at about 5.4 m/s.
    EXPECT_NEAR(c.relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 1.5f), 0.4f);
    // Seen from the crate, the impulse is the push it received, upwards, while the relative
    // velocity is its own minus the floor's and so points down.
    EXPECT_GT(c.impulse.y, 0.0f);

    const Collision& f = onFloor->enters[0];
    EXPECT_EQ(f.rigidbody, crate);
    EXPECT_EQ(f.transform, &crate->GetTransform());
    ASSERT_FALSE(f.contacts.empty());
    // The floor's report mirrors the crate's: normal, relative velocity and impulse keep their
    // size and change sign.
    EXPECT_NEAR(f.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(f.relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(f.impulse.y, -c.impulse.y, 1e-4f);
}

TEST_F(NotificationTest, TriggerEntersStaysAndExitsOnBothSides) {
    Floor();
    // The zone spans y from 2.5 to 3.5. The ball starts above it at 5 and ends below it at 0.25,
    // so it has to enter and leave exactly once.
    GameObject* zone = Box("Zone", {0.0f, 3.0f, 0.0f}, {4.0f, 1.0f, 4.0f});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* ball = Ball("Ball", {0.0f, 5.0f, 0.0f}, 0.25f);
    Record(*zone, "zone");
    Record(ball->GetGameObject(), "ball");
    Steps(100); // falls through the zone and comes to rest on the floor
    EXPECT_EQ(Folded("zone"),
              (std::vector<std::string>{"zone:TriggerEnter:Ball", "zone:TriggerStay:Ball*", "zone:TriggerExit:Ball"}));
    const auto ballLines = Folded("ball");
    // The ball also hears its collision with the floor, so it has more lines than the zone and
    // only the first three are compared.
    ASSERT_GE(ballLines.size(), 3u);
    EXPECT_EQ(ballLines[0], "ball:TriggerEnter:Zone");
    EXPECT_EQ(ballLines[1], "ball:TriggerStay:Zone*");
    EXPECT_EQ(ballLines[2], "ball:TriggerExit:Zone");
    // A trigger blocks nothing: the ball went on to the floor.
    EXPECT_NEAR(ball->GetPosition().y, 0.25f, 0.02f);
    EXPECT_EQ(journal.With("zone:Collision").size(), 0u);
}

TEST_F(NotificationTest, TriggersNeedARigidbodyOrControllerOnOneSide) {
    struct Case {
        const char* label;
        bool bodyOnVisitor;
        bool kinematic;
        bool expectReports;
    };
    const Case cases[] = {
        {"two static colliders", false, false, false},
        {"a kinematic body", true, true, true},
        {"a dynamic body", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases run in the fixture's one engine and journal, so lines from the previous case
        // have to go first.
        journal.lines.clear();
        GameObject* zone = Box("Zone", {50.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        Record(*zone, "zone");
        // The visitor starts inside the zone and does not move, so an overlap that exists from the
        // outset must also count as an enter.
        GameObject* visitor = Box("Visitor", {50.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        if (c.bodyOnVisitor) {
            auto* rb = visitor->AddComponent<Rigidbody>();
            rb->isKinematic = c.kinematic;
            // Without gravity the dynamic body stays in the zone just as the kinematic one does.
            rb->useGravity = false;
        }
        Steps(3);
        EXPECT_EQ(!journal.With("zone:TriggerEnter:Visitor").empty(), c.expectReports);
        Object::Destroy(zone);
        Object::Destroy(visitor);
        // The step completes the two Destroy calls, so the next case's zone does not overlap
        // leftovers of this one.
        Steps(1);
    }
}

TEST_F(NotificationTest, ReportsReachTheBodyObjectForCollidersOnChildren) {
    Floor();
    GameObject* body = GameObject::Create("Body");
    body->GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    GameObject* foot = Box("Foot", {0.0f, 1.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    // The foot keeps its world position when it is parented, which puts it 0.5 m below the body.
    // At rest its centre is at 0.25, so the body ends at 0.75, the height checked below.
    foot->GetTransform().SetParent(&body->GetTransform());
    body->AddComponent<Rigidbody>(); // after the collider: the body takes it over
    Record(*body, "body");
    Record(*foot, "foot");
    Steps(40);
    // One contact is heard once on the body's object and once on the child that owns the collider.
    EXPECT_EQ(journal.With("body:CollisionEnter:Floor").size(), 1u);
    EXPECT_EQ(journal.With("foot:CollisionEnter:Floor").size(), 1u);
    EXPECT_NEAR(body->GetTransform().GetPosition().y, 0.75f, 0.02f) << "the child's box holds the body up";
}

TEST_F(NotificationTest, DestroyingInsideOnCollisionEnterIsSafe) {
    GameObject* floor = Floor();
    Record(*floor, "floor");
    std::vector<Handle<GameObject>> crates;
    for (int i = 0; i < 4; ++i) {
        // The crates are 2 m apart and 1 m wide, so they do not touch and the floor is their only
        // contact.
        Rigidbody* rb = Crate("Crate" + std::to_string(i), {static_cast<float>(i) * 2.0f, 0.6f, 0.0f});
        Record(rb->GetGameObject(), "crate" + std::to_string(i));
        rb->GetGameObject().AddComponent<SelfRemover>();
        // Handles are kept instead of pointers, because the crates are gone by the time they are
        // checked.
        crates.emplace_back(&rb->GetGameObject());
    }
    Steps(10);
    for (const auto& h : crates)
        EXPECT_FALSE(h) << "destroyed at the end of the frame";
    for (int i = 0; i < 4; ++i) {
        const std::string tag = "crate" + std::to_string(i);
        // The single line is the enter itself: no stay follows, although the crate was resting on
        // the floor when it was destroyed.
        EXPECT_EQ(journal.With(tag + ":").size(), 1u) << "a destroyed object hears nothing more";
    }
    EXPECT_EQ(journal.With("floor:CollisionEnter").size(), 4u);
    EXPECT_EQ(journal.With("floor:CollisionExit").size(), 0u) << "no exit for a collider that left the world";
    Steps(5);
    // The total is still four, one enter per crate, so the floor hears neither a stay nor a late
    // exit afterwards.
    EXPECT_EQ(journal.With("floor:").size(), 4u);
}

TEST_F(NotificationTest, DeactivatingInsideOnTriggerEnterEndsTheReports) {
    GameObject* zone = Box("Zone", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    Record(*zone, "zone");
    // Both balls are inside the zone from the start, so two enters fall due in the same step and
    // the first one removes the receiver of the second.
    Rigidbody* a = Ball("A", {0.0f, 1.0f, 0.0f}, 0.3f);
    Rigidbody* b = Ball("B", {1.0f, 1.0f, 0.0f}, 0.3f);
    for (Rigidbody* rb : {a, b})
        rb->useGravity = false;
    auto* remover = zone->AddComponent<SelfRemover>();
    remover->deactivate = true;
    Steps(5);
    // The first report deactivated the zone: the second ball's report is not delivered, nor anything after.
    EXPECT_EQ(remover->calls, 1);
    // The recorder on the same object still gets the first report, though the remover deactivates
    // the zone in answer to it.
    EXPECT_EQ(journal.With("zone:TriggerEnter").size(), 1u);
    EXPECT_EQ(journal.With("zone:TriggerExit").size(), 0u);
    EXPECT_FALSE(zone->GetComponent<BoxCollider>()->IsInWorld());
    zone->SetActive(true);
    Steps(2);
    // The balls never left, yet coming back into the world counts as a new overlap, so the enter
    // is sent again and the remover acts as before.
    EXPECT_FALSE(zone->GetActiveSelf()) << "back in the world, it hears the enters again and deactivates";
}

TEST_F(NotificationTest, IgnoredLayersAndPairsPassThrough) {
    struct Case {
        const char* label;
        bool ignoreLayers;
        bool ignorePair;
        bool fallsThrough;
    };
    const Case cases[] = {
        {"nothing ignored", false, false, false},
        {"layers ignored", true, false, true},
        {"pair ignored", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Ignore settings belong to the engine: the third case expects its layers not to be
        // ignored right after the second case ignored them.
        Engine fresh(EngineConfig{true, 1.0f / 60.0f, 1});
        GameObject* floor = Floor();
        Rigidbody* crate = Crate("Crate", {0.0f, 1.0f, 0.0f});
        crate->GetGameObject().SetLayer(12);
        Record(crate->GetGameObject(), "crate");
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(0, 12);
        if (c.ignorePair)
            Physics::IgnoreCollision(*floor->GetComponent<BoxCollider>(), *crate->GetComponent<BoxCollider>());
        // The layers are asked for in the opposite order to the one they were set in, so the rule
        // must be symmetric. The case that ignores a pair also shows that this leaves the layers
        // alone.
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(12, 0), c.ignoreLayers);
        journal.lines.clear();
        for (int i = 0; i < 50; ++i)
            fresh.StepWithFixedSteps(1);
        // A crate that is held rests at 0.5, while one that falls for all 50 steps is far below
        // -1. An ignored pair must be silent too, so the journal is empty in exactly the cases
        // where the crate falls.
        EXPECT_EQ(crate->GetPosition().y < -1.0f, c.fallsThrough);
        EXPECT_EQ(journal.lines.empty(), c.fallsThrough);
    }
}

TEST_F(NotificationTest, IgnoringALayerPairLetsATouchingBodyGo) {
    Floor();
    // The crate starts resting on the floor, so the rule has to act on a contact that already
    // exists rather than prevent a new one.
    Rigidbody* crate = Crate("Crate", {0.0f, 0.5f, 0.0f});
    crate->GetGameObject().SetLayer(3);
    Steps(20);
    EXPECT_NEAR(crate->GetPosition().y, 0.5f, 0.02f);
    Physics::IgnoreLayerCollision(3, 0);
    // The resting crate may be asleep, and a sleeping body would stay where it is without the
    // floor's support.
    crate->WakeUp();
    Steps(30);
    EXPECT_LT(crate->GetPosition().y, 0.0f);
    // Passing false removes the rule again, here with the layers in the same order as when it was
    // set.
    Physics::IgnoreLayerCollision(3, 0, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 0));
}

TEST_F(NotificationTest, AThrowingReceiverIsLoggedAndOthersStillHear) {
    GameObject* floor = Floor();
    floor->AddComponent<Thrower>();
    // The recorder sits on the same object, added after the thrower, so the exception must not
    // stop the delivery to the object's remaining behaviours.
    Record(*floor, "floor");
    Rigidbody* crate = Crate("Crate", {0.0f, 0.6f, 0.0f});
    Record(crate->GetGameObject(), "crate");
    Steps(15);
    EXPECT_EQ(journal.With("floor:CollisionEnter").size(), 1u);
    EXPECT_EQ(journal.With("crate:CollisionEnter").size(), 1u);
    const auto errors = log.Messages(LogType::Exception);
    // The contact lasts for several steps but its enter is sent once, so one exception is logged.
    // The message names the callback, the object and the exception's own text.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnCollisionEnter of 'Floor' failed: boom"), std::string::npos);
}

} // namespace
} // namespace engine::test
