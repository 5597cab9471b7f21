#pragma once
// Which colliders may touch: the layer matrix, pairs the game asked to ignore, and the rules that keep Bullet from
// working on pairs nobody needs (static against static, kinematic against static without a trigger, a body
// against its own triggers).

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace engine {
class Collider;
}

namespace engine::detail {

struct ColliderState;

class CollisionFilter {
public:
    CollisionFilter() { masks_.fill(0xFFFFFFFFu); }

    bool LayersCollide(int a, int b) const { return (masks_[static_cast<unsigned>(a)] >> b) & 1u; }
    /// The layers that `layer` collides with, as a mask.
    std::uint32_t MaskOf(int layer) const { return masks_[static_cast<unsigned>(layer)]; }
    void SetLayersIgnored(int a, int b, bool ignore);

    bool IsIgnored(const Collider& a, const Collider& b) const;
    void SetIgnored(const Collider& a, const Collider& b, bool ignore);
    /// Drops every ignored pair with this collider (it is being destroyed).
    void Forget(const Collider& c);

    /// Layers, ignored pairs and one body's own colliders, for two registered colliders.
    bool ShouldCollide(const ColliderState& a, const ColliderState& b) const;

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    static Key KeyOf(const Collider& a, const Collider& b);
    std::array<std::uint32_t, 32> masks_{};
    std::set<Key> ignored_;
};

/// A dispatcher that asks the filter before Bullet runs the narrow phase of a pair.
class FilteringDispatcher : public btCollisionDispatcher {
public:
    explicit FilteringDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {}
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

/// Installs the filter for the child shapes of compound (rigid body) shapes. Bullet keeps it in a global, so it
/// finds its world through the shapes' states; installing it again is harmless.
void InstallCompoundChildFilter();

} // namespace engine::detail
