/*
 * Turns a hit into a pooled mark in three steps: TryGetDecals finds the surface's list,
 * TryGetDecal picks one entry, and Place asks the pool for a copy. Both Spawn overloads only
 * unpack their hit type for Place. A step that finds nothing returns nullptr, which ends the chain
 * without a mark.
 */
#include "weapons/Decals/Decal.h"

#include "foundation/Constants/TNC.h"
#include "foundation/Pool/PoolManager.h"
#include "player/Footsteps/TerrainManager.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/terrain/Terrain.h"

#include <memory>

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::PoolObject;

// The result points at the storage's own vector, not a copy, so it must not be kept past a change
// to that storage.
const std::vector<engine::Handle<PoolObject>>*
Decal::TryGetDecals(const DecalMapping* mapping, const engine::Collider& other, const engine::Vector3& point) {
    if (!mapping) return nullptr;
    // An empty list counts as no entry, so a caller never gets a list of size zero.
    const auto listOf = [mapping](const engine::SurfaceKey& key) -> const std::vector<engine::Handle<PoolObject>>* {
        const PoolObjectStorage* storage = mapping->TryGetValue(key);
        return storage && !storage->storageData.empty() ? &storage->storageData : nullptr;
    };
    if (other.GetGameObject().CompareTag(CoreModules::TNC::Terrain)) {
        const SystemModules::TerrainManager* terrains = SystemModules::TerrainManager::GetRuntimeInstance();
        if (terrains && terrains->GetTerrainTextureDetectorsLength() > 0) {
            // The physic material is not consulted on terrain.
            for (const SystemModules::TerrainTextureDetector& detector : terrains->GetTerrainTextureDetectors()) {
                const engine::Terrain* terrain = detector.GetTerrain();
                // Compares object addresses: the detector's terrain must sit on the very object
                // that holds the collider.
                if (!terrain || &terrain->GetGameObject() != &other.GetGameObject()) continue;
                std::shared_ptr<engine::Texture2D> texture = detector.GetActiveTexture(point);
                if (!texture) continue;
                // A texture without marks does not end the search; a later detector for the same
                // terrain may still match.
                if (const auto* list = listOf(engine::SurfaceKey::OfTexture(std::move(texture)))) return list;
            }
            return nullptr;
        }
    }
    if (!other.sharedMaterial) return nullptr;
    return listOf(engine::SurfaceKey::OfMaterial(other.sharedMaterial));
}

PoolObject* Decal::TryGetDecal(const DecalMapping* mapping, const engine::Collider& other,
                               const engine::Vector3& point) {
    const std::vector<engine::Handle<PoolObject>>* list = TryGetDecals(mapping, other, point);
    if (!list) return nullptr;
    // The list has at least one entry here. For three entries the call is Range(0, 3), and the
    // index relies on the upper end being excluded.
    const int index = engine::Random::Range(0, static_cast<int>(list->size()));
    return (*list)[static_cast<std::size_t>(index)].Get();
}

PoolObject* Decal::Place(const DecalMapping* mapping, const engine::Collider* other, engine::Transform* parent,
                         const engine::Vector3& point, const engine::Vector3& normal) {
    if (!other) return nullptr;
    PoolObject* decal = TryGetDecal(mapping, *other, point);
    if (!decal) return nullptr;
    SystemModules::PoolManager* pool = SystemModules::PoolManager::GetRuntimeInstance();
    if (!pool) return nullptr;
    // The template is passed with its pose and parent; a null parent falls back to the transform
    // of the collider hit.
    return pool->CreateOrPop(decal, point, engine::Quaternion::LookRotation(normal),
                             parent ? parent : &other->GetTransform());
}

PoolObject* Decal::Spawn(const DecalMapping* mapping, const engine::RaycastHit& hit) {
    // The hit's own transform, when set, takes precedence over the collider's.
    return Place(mapping, hit.collider.Get(), hit.transform.Get(), hit.point, hit.normal);
}

PoolObject* Decal::Spawn(const DecalMapping* mapping, const engine::ContactPoint& contact) {
    // Passes no parent, so the mark goes under the other collider's transform; without that
    // collider Place returns nullptr.
    return Place(mapping, contact.otherCollider.Get(), nullptr, contact.point, contact.normal);
}

} // namespace VeloranFPSRuntime::WeaponModules
