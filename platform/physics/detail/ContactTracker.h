#pragma once
// Contact and trigger reports: after each step the pairs touching now are compared with the pairs of the step
// before, giving enter, stay and exit reports, which are then delivered to the components of both sides (and of
// each side's rigid body object when the collider sits on a child).
//
// Delivery works from a list made before the first call, and checks before every call that both colliders and the
// receiving component still live and are in the world, so a component may disable or destroy anything while it is
// being told. A pair that ends because one of its colliders left the world (disabled, deactivated, destroyed)
// sends no exit report.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

struct WorldCore;

class ContactTracker {
public:
    /// Reads Bullet's contact manifolds after a step and lists the reports, in a stable order.
    void Collect(WorldCore& core);
    /// Sends the reports of the last Collect.
    void Deliver();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Point {
        Vector3 position;
        Vector3 normalOnA; ///< from b toward a
        float separation;
        float impulse;
    };
    struct Pair {
        Handle<Collider> a;
        Handle<Collider> b;
        bool trigger = false;
        std::vector<Point> points;
        Vector3 velocityA;
        Vector3 velocityB;
    };
    struct Report {
        Phase phase;
        Pair pair;
    };
    using Key = std::pair<std::int64_t, std::int64_t>;

    void DeliverSide(const Report& report, bool sideA);

    std::map<Key, Pair> previous_;
    std::vector<Report> reports_;
};

} // namespace engine::detail
