#pragma once
// What the world keeps for one registered collider: its Bullet shape, its own collision object when it has one,
// and where it sits when it is part of a rigid body.

#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ShapeKey.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

#include <memory>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::detail {

struct BodyState;
struct WorldCore;

/// Tags in btCollisionObject::getUserIndex() saying what getUserPointer() points at.
enum ObjectKind : int {
    kKindCollider = 1, ///< a ColliderState: a static collider, a trigger that follows a body, or a controller
    kKindBody = 2,     ///< a BodyState: a rigid body whose compound shape holds its solid colliders
};

/// A material's values as the contact points read them, clamped to their ranges.
struct SurfaceValues {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

enum class ColliderRole {
    Static,      ///< its own static object, moved only when its transform moves
    BodyChild,   ///< a child shape of its rigid body's compound
    BodyTrigger, ///< a trigger on a rigid body: its own kinematic object placed at the body each step
    Controller,  ///< a character controller's kinematic capsule
};

struct ColliderState {
    Collider* owner = nullptr;
    WorldCore* core = nullptr;
    ColliderRole role = ColliderRole::Static;
    std::unique_ptr<btCollisionShape> shape;
    /// Data a shape points into: triangle arrays, height samples.
    std::unique_ptr<btStridingMeshInterface> mesh;
    std::vector<float> vertexData;
    std::vector<int> indexData;
    std::vector<float> heightData;
    /// Own object (Static, BodyTrigger, Controller); null for BodyChild.
    std::unique_ptr<btCollisionObject> object;
    /// The rigid body this collider moves with (BodyChild, BodyTrigger).
    BodyState* body = nullptr;
    /// Index in the body's compound (BodyChild).
    int childIndex = -1;
    /// The shape's pose in its body's object frame (BodyChild, BodyTrigger).
    Pose poseInBody;

    int layer = 0;
    bool isTrigger = false;
    ShapeKey builtKey;
    Vector3 builtScale;
    /// World pose of the shape at the last sync.
    Pose pose;
    /// The collider's material as last synced. One made in code is kept alive here, so that a contact in progress
    /// never reads a material the game just dropped; an asset is its database's, and reads as none once it is gone.
    PhysicMaterialRef material;

    /// The material's values as of the last sync: a change of the material applies from the next step.
    SurfaceValues surface;
    /// Which notifications (kTakesCollisions, kTakesTriggers) the receivers of this collider's reports take: the
    /// components of its object and of its rigid body's object, as of the last sync.
    unsigned listens = 0;

    const PhysicMaterial& Material() const { return material ? *material : PhysicMaterial::Default(); }
};

/// The collider a collision object (and, for a body, the compound child `childIndex`) stands for, or nullptr.
/// Inline: the contact code asks this for every manifold of every step.
inline ColliderState* StateOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kKindCollider) return static_cast<ColliderState*>(object->getUserPointer());
    if (object->getUserIndex() == kKindBody) {
        const auto* body = static_cast<const BodyState*>(object->getUserPointer());
        if (body->direct) return body->children.front();
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size())
            return body->children[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

/// The rigid body state of a collision object: the body itself, or the body a trigger follows; else nullptr.
inline BodyState* BodyOf(const btCollisionObject* object) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kKindBody) return static_cast<BodyState*>(object->getUserPointer());
    if (object->getUserIndex() == kKindCollider) return static_cast<ColliderState*>(object->getUserPointer())->body;
    return nullptr;
}

/// A rigid body with several solid colliders: its manifold points name the compound child. Every other object
/// stands for one collider, whatever its points say.
inline bool UsesChildIndex(const btCollisionObject* object) {
    return object->getUserIndex() == kKindBody && !static_cast<const BodyState*>(object->getUserPointer())->direct;
}

} // namespace engine::detail
