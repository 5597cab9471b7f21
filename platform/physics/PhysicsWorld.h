#pragma once
// The physics world of one engine: a Bullet world stepped at the engine's fixed step, the colliders, bodies,
// controllers and joints in it, the layer matrix, the queries and the contact and trigger reports.
//
// Made on first use with engine.GetService<PhysicsWorld>() (a collider or body does so when it is enabled). Each
// fixed step, in the PhysicsStep stage of the frame: colliders and bodies are brought up to date with their
// components and Transforms, Bullet steps, poses are written back, broken joints are reported, then contact and
// trigger reports are delivered. Single-threaded and deterministic: the same scene and inputs give the same poses.
//
// Queries see the world as of the last step (or as the game last placed a body with its setters); a static
// collider whose Transform was moved since follows at the next step.
//
// Reports: a solid pair reports OnCollisionEnter / Stay / Exit when at least one side is a dynamic (not kinematic)
// body; a pair with a trigger reports OnTriggerEnter / Stay / Exit when at least one side is a rigid body (kinematic
// or not) or a character controller. Both sides hear them, and so does each side's rigid body object when the
// collider sits on a child. Only components that override a notification of the kind (see StepFlags), enabled and
// on active objects not being destroyed, are told; a pair with no such component on either side is not followed at
// all, so one that gains its first listener while touching starts with an enter report. A collider that leaves the
// world (disabled, deactivated, destroyed) ends its pairs without exit reports. Sleeping pairs keep reporting Stay.

#include "platform/core/DebugLines.h"
#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Joint;
class RaycastBatch;
class Rigidbody;

namespace detail {
class ContactTracker;
struct WorldCore;
} // namespace detail

/// Colours of the debug wireframes, by what the collider is.
struct DebugColors {
    /// Colliders without a rigid body.
    static constexpr Color kStatic{0.5f, 1.0f, 0.5f, 1.0f};
    /// Triggers, static or not.
    static constexpr Color kTrigger{0.3f, 0.8f, 1.0f, 1.0f};
    /// Dynamic bodies that are awake.
    static constexpr Color kAwake{1.0f, 0.85f, 0.3f, 1.0f};
    /// Dynamic bodies that sleep.
    static constexpr Color kSleeping{0.6f, 0.6f, 0.6f, 1.0f};
    /// Kinematic bodies and character controllers.
    static constexpr Color kKinematic{0.7f, 0.5f, 1.0f, 1.0f};
};

class PhysicsWorld : public DebugLineSource {
public:
    /// Made by engine.GetService<PhysicsWorld>(); hooks itself into the engine's PhysicsStep and FrameEnd stages.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// An unbounded query distance.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Metres per second squared; (0, -9.81, 0) at first.
    Vector3 GetGravity() const;
    /// Metres per second squared; wakes every body.
    void SetGravity(const Vector3& gravity);

    /// Whether colliders on the two layers (0 to 31) pass through each other. Queries are not affected.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    /// True when the two layers pass through each other; false for layers out of range.
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    /// Whether two colliders pass through each other (also for a character controller's moves). Kept until one
    /// of them is destroyed.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    /// True when the pair was set to pass through each other.
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    /// The nearest collider hit by the ray within `maxDistance` metres. A ray that starts inside a collider does
    /// not hit that collider (mesh and terrain colliders have no inside: they are hit from either side).
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                      std::uint32_t layerMask = LayerMask::kAll,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// Every collider the ray hits (each once, at its nearest hit), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                       std::uint32_t layerMask = LayerMask::kAll,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// A sphere of `radius` moved along the ray: the first collider it touches; the hit point lies on that
    /// collider's surface and the distance is how far the sphere's centre went. Colliders the sphere overlaps
    /// at the start are not hit.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = kInfinity, std::uint32_t layerMask = LayerMask::kAll,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// A capsule (the segment point1-point2 swept by `radius`) moved along `direction`, as SphereCast.
    std::optional<RaycastHit> CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                          const Vector3& direction, float maxDistance = kInfinity,
                                          std::uint32_t layerMask = LayerMask::kAll,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    /// The colliders touching or inside the sphere.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = LayerMask::kAll,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The colliders touching or inside the box (half sizes in metres, turned by `rotation`).
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion::Identity(),
                                      std::uint32_t layerMask = LayerMask::kAll,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches the sphere.
    bool CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask = LayerMask::kAll,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// The wireframes of every collider in the world, coloured as DebugColors says.
    std::vector<DebugLine> DebugLines() const;
    /// Appends DebugLines() for the window's wireframe view.
    void AppendDebugLines(std::vector<DebugLine>& out) const override;

    /// One simulation step of `seconds`; the PhysicsStep hook calls it with the fixed step.
    void Step(float seconds);
    /// Runs the commands every RaycastBatch collected this frame; the FrameEnd hook calls it.
    void RunRaycastBatches();

    // --- used by the physics components ---
    /// Puts an enabled collider into the world: into the nearest rigid body above it, or on its own as static.
    void AddCollider(Collider& collider);
    /// Takes a collider out of the world at once.
    void RemoveCollider(Collider& collider);
    /// The collider is being destroyed: its ignored pairs go.
    void ForgetCollider(const Collider& collider);
    /// Puts a body into the world, taking in the colliders under it that have no nearer body.
    void AddBody(Rigidbody& body);
    /// Takes a body out; its joints stop acting and its colliders become static (or join a body further up).
    void RemoveBody(Rigidbody& body);
    /// Registers a joint; its constraint is made at the next step both bodies are in the world.
    void AddJoint(Joint& joint);
    /// Takes a joint's constraint out at once.
    void RemoveJoint(Joint& joint);
    /// Registers a batch (not owned) to be run at each frame's end.
    void AddBatch(RaycastBatch& batch);
    /// Stops running a batch.
    void RemoveBatch(RaycastBatch& batch);
    /// The Bullet objects of this world (owned by it).
    detail::WorldCore& GetCore() const { return *core_; }
    /// The engine this world belongs to.
    Engine& GetEngine() const { return engine_; }

private:
    /// The nearest registered rigid body on the collider's object or a parent.
    Rigidbody* FindBody(const Collider& collider) const;
    void Replace(Collider& collider);
    void DropColliderState(Collider& collider);
    void DeliverJointBreaks(std::vector<std::pair<ObjectId, float>> breaks);

    Engine& engine_;
    DebugLineSources& debugLines_;
    std::unique_ptr<detail::WorldCore> core_;
    std::unique_ptr<detail::ContactTracker> contacts_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<RaycastBatch*> batches_;
    Engine::HookId stepHook_ = 0;
    Engine::HookId frameEndHook_ = 0;
};

} // namespace engine
