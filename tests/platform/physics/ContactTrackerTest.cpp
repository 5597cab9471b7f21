// Who the contact reports go to: components that take them (known from their overrides), pairs tracked only while
// someone listens, and a settled scene full of listeners that allocates nothing per step.

#include "tests/platform/physics/PhysicsFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
/// Every allocation through operator new in this test program.
std::atomic<std::size_t> gAllocations{0};
} // namespace

// The counting operator new takes its memory from malloc, so the matching deletes give it back with free.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace engine::test {
namespace {

class ContactTrackerTest : public PhysicsTest {};

class Plain : public Behaviour {};
class HearsStay : public Behaviour {
public:
    void OnCollisionStay(const Collision&) override {}
};
class InheritsStay : public HearsStay {};
class HearsTriggerExit : public Behaviour {
public:
    void OnTriggerExit(Collider&) override {}
};

/// Counts its reports and reads every point of each, without allocating.
class PointReader : public Behaviour {
public:
    int reports = 0;
    int triggers = 0;
    float depth = 0.0f;
    void OnCollisionEnter(const Collision& c) override { Read(c); }
    void OnCollisionStay(const Collision& c) override { Read(c); }
    void OnTriggerStay(Collider&) override { ++triggers; }

private:
    void Read(const Collision& c) {
        ++reports;
        for (const ContactPoint& p : c.contacts)
            depth += p.separation;
    }
};

TEST_F(ContactTrackerTest, AComponentTakesTheNotificationsItOverrides) {
    constexpr unsigned kBoth = kTakesCollisions | kTakesTriggers;
    EXPECT_EQ(StepFlagsOf<Plain>() & kBoth, 0u);
    EXPECT_EQ(StepFlagsOf<HearsStay>() & kBoth, kTakesCollisions);
    EXPECT_EQ(StepFlagsOf<InheritsStay>() & kBoth, kTakesCollisions) << "an inherited override counts";
    EXPECT_EQ(StepFlagsOf<HearsTriggerExit>() & kBoth, kTakesTriggers);
    EXPECT_EQ(StepFlagsOf<ContactRecorder>() & kBoth, kBoth);

    // The object knows what its components take, also after one of them goes.
    GameObject* go = GameObject::Create("Listener");
    go->AddComponent<Plain>();
    EXPECT_EQ(go->GetComponentFlags() & kBoth, 0u);
    auto* stay = go->AddComponent<InheritsStay>();
    go->AddComponent<HearsTriggerExit>();
    EXPECT_EQ(go->GetComponentFlags() & kBoth, kBoth);
    Object::Destroy(stay);
    Steps(1);
    EXPECT_EQ(go->GetComponentFlags() & kBoth, kTakesTriggers);
}

TEST_F(ContactTrackerTest, AListenerAddedToATouchingPairStartsWithAnEnter) {
    Floor();
    Rigidbody* crate = Crate("Crate", {0.0f, 0.5f, 0.0f});
    Steps(20); // resting, nobody listening
    ContactRecorder* recorder = Record(crate->GetGameObject(), "crate");
    Steps(3);
    EXPECT_EQ(journal.With("crate:"),
              (std::vector<std::string>{"crate:CollisionEnter:Floor", "crate:CollisionStay:Floor",
                                        "crate:CollisionStay:Floor"}));
    // Without a listener the pair is no longer followed: a new listener hears it from its enter again.
    Object::Destroy(recorder);
    Steps(3);
    journal.lines.clear();
    Record(crate->GetGameObject(), "again");
    Steps(1);
    EXPECT_EQ(journal.With("again:"), (std::vector<std::string>{"again:CollisionEnter:Floor"}));
}

TEST_F(ContactTrackerTest, ASettledSceneWithListenersAllocatesNothingPerStep) {
    Floor();
    std::vector<PointReader*> readers;
    for (int column = 0; column < 3; ++column) {
        for (int level = 0; level < 3; ++level) {
            Rigidbody* rb = Crate("Crate", {static_cast<float>(column) * 2.0f, 0.5f + static_cast<float>(level), 0.0f});
            readers.push_back(rb->GetGameObject().AddComponent<PointReader>());
        }
    }
    GameObject* zone = Box("Zone", {-3.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 2.0f});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneReader = zone->AddComponent<PointReader>();
    Ball("Ball", {-3.0f, 0.3f, 0.0f}, 0.3f);
    Steps(120);
    const int reportsBefore = readers[2]->reports; // the top crate of a column: one pair
    const int triggersBefore = zoneReader->triggers;

    const std::size_t before = gAllocations.load();
    for (int i = 0; i < 30; ++i)
        World().Step(Dt());
    EXPECT_EQ(gAllocations.load() - before, 0u);
    EXPECT_EQ(readers[2]->reports - reportsBefore, 30) << "the stacks still report every step";
    EXPECT_EQ(zoneReader->triggers - triggersBefore, 30);
}

} // namespace
} // namespace engine::test
