#include "weapons/Decals/Decal.h"

#include "foundation/Constants/TNC.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"
#include "platform/terrain/TerrainLayer.h"

#include <cmath>

namespace VeloranFPSRuntime::WeaponModules {

using SystemModules::PoolObject;

engine::TerrainLayer* Decal::DominantTerrainLayer(const engine::Collider& other, const engine::Vector3& point) {
    for (engine::Terrain* terrain : engine::Terrain::GetActiveTerrains()) {
        if (&terrain->GetGameObject() != &other.GetGameObject()) continue;
        const engine::TerrainData* data = terrain->terrainData.Get();
        if (!data || data->terrainLayers.empty()) return nullptr;
        const engine::Vector3 corner = terrain->GetTransform().GetPosition();
        const engine::Vector3 size = data->GetSize();
        if (!(size.x > 0.0f) || !(size.z > 0.0f)) return nullptr;
        const int x = static_cast<int>(std::floor((point.x - corner.x) / size.x * data->GetAlphamapWidth()));
        const int y = static_cast<int>(std::floor((point.z - corner.z) / size.z * data->GetAlphamapHeight()));
        if (x < 0 || y < 0 || x >= data->GetAlphamapWidth() || y >= data->GetAlphamapHeight()) return nullptr;
        const engine::Alphamap sample = data->GetAlphamaps(x, y, 1, 1);
        int best = -1;
        for (int layer = 0; layer < sample.layers && layer < static_cast<int>(data->terrainLayers.size()); ++layer)
            if (best < 0 ||
                sample.weights[static_cast<std::size_t>(layer)] > sample.weights[static_cast<std::size_t>(best)])
                best = layer;
        return best < 0 ? nullptr : data->terrainLayers[static_cast<std::size_t>(best)].Get();
    }
    return nullptr;
}

const std::vector<engine::Handle<PoolObject>>*
Decal::TryGetDecals(const DecalMapping* mapping, const engine::Collider& other, const engine::Vector3& point) {
    if (!mapping) return nullptr;
    engine::DataAsset* key = nullptr;
    if (other.GetGameObject().CompareTag(CoreModules::TNC::Terrain) && !engine::Terrain::GetActiveTerrains().empty())
        key = DominantTerrainLayer(other, point); // the physic material is not consulted on terrain
    else
        key = other.sharedMaterial.Get();
    if (!key) return nullptr;
    const PoolObjectStorage* storage = mapping->TryGetValue(engine::AssetRef<engine::DataAsset>(key));
    if (!storage || storage->storageData.empty()) return nullptr;
    return &storage->storageData;
}

PoolObject* Decal::TryGetDecal(const DecalMapping* mapping, const engine::Collider& other,
                               const engine::Vector3& point) {
    const std::vector<engine::Handle<PoolObject>>* list = TryGetDecals(mapping, other, point);
    if (!list) return nullptr;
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
    return pool->CreateOrPop(decal, point, engine::Quaternion::LookRotation(normal),
                             parent ? parent : &other->GetTransform());
}

PoolObject* Decal::Spawn(const DecalMapping* mapping, const engine::RaycastHit& hit) {
    return Place(mapping, hit.collider.Get(), hit.transform.Get(), hit.point, hit.normal);
}

PoolObject* Decal::Spawn(const DecalMapping* mapping, const engine::ContactPoint& contact) {
    return Place(mapping, contact.otherCollider.Get(), nullptr, contact.point, contact.normal);
}

} // namespace VeloranFPSRuntime::WeaponModules
