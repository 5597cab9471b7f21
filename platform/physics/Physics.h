#pragma once
// Game-facing access to the physics world of the current engine: gravity, the layer matrix and the queries.
// Every call goes to Engine::Current()'s PhysicsWorld (made on first use); without a current engine the queries
// find nothing and the setters do nothing. See PhysicsWorld for what each query reports.

#include "platform/core/EngineContext.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
public:
    /// An unbounded query distance.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// The layer mask with every layer.
    static constexpr std::uint32_t AllLayers = LayerMask::kAll;

    /// Whether queries asked with QueryTriggerInteraction::UseGlobal report trigger colliders. Kept per engine;
    /// true by default.
    static inline engine::PerEngine<bool> queriesHitTriggers{true};

    /// The current engine's world, or nullptr without a current engine.
    static PhysicsWorld* World();

    /// Metres per second squared.
    static Vector3 GetGravity();
    /// Metres per second squared; wakes every body.
    static void SetGravity(const Vector3& gravity);

    /// Whether colliders on the two layers pass through each other. Layers 0 to 31; other values are refused with
    /// an error.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when the two layers pass through each other.
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Whether two colliders pass through each other, until one of them is destroyed.
    static void IgnoreCollision(const Collider& collider1, const Collider& collider2, bool ignore = true);
    /// True when the pair was set to pass through each other.
    static bool GetIgnoreCollision(const Collider& collider1, const Collider& collider2);

    /// PhysicsWorld::Raycast in the current engine's world.

    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = kInfinity, std::uint32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// PhysicsWorld::RaycastAll in the current engine's world.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, std::uint32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A ray from `start` to `end`: the first collider between them.
    static std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                              std::uint32_t layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// PhysicsWorld::SphereCast in the current engine's world.
    static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = kInfinity, std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// PhysicsWorld::CapsuleCast in the current engine's world.
    static std::optional<RaycastHit> CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                                 const Vector3& direction, float maxDistance = kInfinity,
                                                 std::uint32_t layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// PhysicsWorld::OverlapSphere in the current engine's world. The pointers are valid until the end of the frame.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// PhysicsWorld::OverlapBox in the current engine's world.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& rotation = Quaternion::Identity(),
                                             std::uint32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// PhysicsWorld::CheckSphere in the current engine's world.
    static bool CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace engine
