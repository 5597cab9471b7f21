#pragma once
// Impact marks chosen by the surface hit. On a collider tagged "Terrain", once the scene's TerrainManager has
// detectors, the key is the texture of the terrain layer that dominates under the point on the collider's terrain
// (the physic material is then not consulted); elsewhere, and while no terrain is known, it is the collider's
// physic material. One template of the surface's
// list is drawn uniformly and taken from the pool, placed at the point looking along the normal, under the object hit.

#include "weapons/Decals/DecalMapping.h"

#include "foundation/Pool/PoolObject.h"

#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

#include <vector>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::WeaponModules {

class Decal {
public:
    Decal() = delete;

    /// A mark for a ray hit; nullptr for no mapping, an unmapped surface or an empty list or entry.
    static SystemModules::PoolObject* Spawn(const DecalMapping* mapping, const engine::RaycastHit& hit);
    /// A mark for a contact (its other collider, point and normal).
    static SystemModules::PoolObject* Spawn(const DecalMapping* mapping, const engine::ContactPoint& contact);
    /// One template for the surface of `other` at `point`, or nullptr.
    static SystemModules::PoolObject* TryGetDecal(const DecalMapping* mapping, const engine::Collider& other,
                                                  const engine::Vector3& point);
    /// The whole list of templates for that surface, or nullptr.
    static const std::vector<engine::Handle<SystemModules::PoolObject>>*
    TryGetDecals(const DecalMapping* mapping, const engine::Collider& other, const engine::Vector3& point);

private:
    /// The chosen template's copy at `point` looking along `normal`, under `parent` (none: `other`'s transform).
    static SystemModules::PoolObject* Place(const DecalMapping* mapping, const engine::Collider* other,
                                            engine::Transform* parent, const engine::Vector3& point,
                                            const engine::Vector3& normal);
};

} // namespace VeloranFPSRuntime::WeaponModules
