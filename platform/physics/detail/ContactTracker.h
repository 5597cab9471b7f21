#pragma once
// Contact and trigger reports: after each step the pairs touching now are compared with the pairs of the step
// before, giving enter, stay and exit reports, which are then delivered to the components of both sides (and of
// each side's rigid body object when the collider sits on a child) that take that kind of notification.
//
// Only pairs with a listener on either side are tracked: any other pair costs one look at its manifold. The pair
// table lives across steps, ordered by the two colliders' instance ids (which fixes the order of the reports), and
// its entries keep their point storage when reused, so a steady scene allocates nothing per step. A pair that
// gains its first listener while touching starts with an enter report.
//
// Delivery works from the reports made before the first call, and checks before every call that both colliders and
// the receiving component still live and are in the world, so a component may disable or destroy anything while it
// is being told. A pair that ends because one of its colliders left the world (disabled, deactivated, destroyed)
// sends no exit report.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"

#include <cstdint>
#include <utility>
#include <vector>

class btPersistentManifold;

namespace engine {
class Collider;
class Component;
} // namespace engine

namespace engine::detail {

struct ColliderState;
struct WorldCore;

class ContactTracker {
public:
    /// Reads Bullet's contact manifolds after a step and lists the reports, in a stable order.
    void Collect(WorldCore& core);
    /// Sends the reports of the last Collect.
    void Deliver();

private:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    using Key = std::pair<std::int64_t, std::int64_t>;
    struct Pair {
        Key key;
        Handle<Collider> a; ///< the collider with the lower instance id
        Handle<Collider> b;
        bool trigger = false;
        /// Whether each side has a receiver for this kind of pair (as of this step's start).
        bool hearA = false;
        bool hearB = false;
        /// The step that last touched it; a pair not touched in a step has ended.
        std::uint64_t seen = 0;
        Phase phase = Phase::Enter;
        /// This step's points (solid pairs); cleared, not freed, between steps.
        std::vector<PairPoint> points;
        Vector3 velocityA;
        Vector3 velocityB;
    };
    struct Entry {
        Key key;
        std::uint32_t slot;
    };
    struct Report {
        std::uint32_t slot;
        Phase phase;
    };

    /// The pair of two touching colliders (sa's id below sb's), made on first touch in this step.
    Pair& Touch(const ColliderState& sa, const ColliderState& sb, bool trigger);
    /// Points first to end of manifold `m`, all between the colliders s0 (the manifold's first body) and s1.
    void CollectPoints(const btPersistentManifold& m, int first, int end, const ColliderState& s0,
                       const ColliderState& s1);
    std::uint32_t NewSlot();
    void DeliverSide(const Pair& pair, Phase phase, bool sideA);
    void CallReceivers(Component& receiver, const Pair& pair, Phase phase, bool sideA);

    std::vector<Pair> slots_;
    std::vector<std::uint32_t> freeSlots_;
    /// Ended pairs whose slots are freed once their exit reports are delivered.
    std::vector<std::uint32_t> endedSlots_;
    /// The tracked pairs, ordered by key.
    std::vector<Entry> table_;
    /// Pairs first touched in this step, merged into the table after the manifolds are read.
    std::vector<Entry> added_;
    /// The table and the added pairs merged; swapped with the table, so both keep their capacity.
    std::vector<Entry> merged_;
    std::vector<Report> reports_;
    /// Receivers of one side, reused between deliveries: the component and its id, to find it again after a call.
    std::vector<std::pair<Component*, ObjectId>> receivers_;
    std::uint64_t step_ = 0;
    std::uint32_t lastSlot_ = 0;
    bool haveLast_ = false;
};

} // namespace engine::detail
