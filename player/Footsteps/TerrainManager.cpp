/*
 * Keeps one list of terrain detectors so that surface lookups need not read the splat maps again.
 * Awake fills it, and either CacheAllTerrains overload replaces it whole; a terrain activated
 * later is absent until then. The list is optional, which tells a cache not yet built from one
 * built but empty, and the getters give empty results in both cases.
 */
#include "player/Footsteps/TerrainManager.h"

#include <algorithm>

namespace VeloranFPSRuntime::SystemModules {

void TerrainManager::Awake() {
    Singleton<TerrainManager>::Awake();
    CacheAllTerrains(&excludingTerrains);
}

void TerrainManager::CacheAllTerrains(const std::vector<std::string>* excluding) {
    std::vector<TerrainTextureDetector> detectors;
    for (engine::Terrain* terrain : engine::Terrain::GetActiveTerrains()) {
        const std::string& name = terrain->GetGameObject().GetName();
        if (excluding && std::find(excluding->begin(), excluding->end(), name) != excluding->end()) continue;
        // A terrain without data still takes a slot here. Of three terrains with the second
        // lacking data, this overload stores three entries and the other one two.
        detectors.push_back(terrain->terrainData.Get() ? TerrainTextureDetector(terrain) : TerrainTextureDetector());
    }
    // Replacing the list invalidates pointers from FindDetector and references to its entries, so
    // do not hold them across a rebuild.
    terrainTextureDetectors = std::move(detectors);
}

void TerrainManager::CacheAllTerrains() {
    std::vector<TerrainTextureDetector> detectors;
    // This overload does not consult excludingTerrains.
    for (engine::Terrain* terrain : engine::Terrain::GetActiveTerrains())
        if (terrain->terrainData.Get()) detectors.emplace_back(terrain);
    terrainTextureDetectors = std::move(detectors);
}

const TerrainTextureDetector* TerrainManager::FindDetector(const engine::Transform* transform) const {
    if (!transform || !terrainTextureDetectors) return nullptr;
    for (const TerrainTextureDetector& d : *terrainTextureDetectors)
        if (const engine::Terrain* t = d.GetTerrain(); t && &t->GetTransform() == transform) return &d;
    return nullptr;
}

const std::vector<TerrainTextureDetector>& TerrainManager::GetTerrainTextureDetectors() const {
    // A shared empty list lets the method return a reference even before the cache is built.
    static const std::vector<TerrainTextureDetector> kNone;
    return terrainTextureDetectors ? *terrainTextureDetectors : kNone;
}

TerrainTextureDetector TerrainManager::GetTerrainTextureDetector(int index) const {
    const auto& all = GetTerrainTextureDetectors();
    // The sign is tested before the cast, since -1 as an unsigned size would become a huge index.
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)]
                                                              : TerrainTextureDetector();
}

void TerrainManager::SetTerrainTextureDetector(int index, const TerrainTextureDetector& value) {
    // Only existing entries can be replaced; the list never grows here, and other indices are
    // ignored.
    if (!terrainTextureDetectors || index < 0 || index >= static_cast<int>(terrainTextureDetectors->size())) return;
    (*terrainTextureDetectors)[static_cast<std::size_t>(index)] = value;
}

std::string TerrainManager::GetExcludingTerrain(int index) const {
    return index >= 0 && index < static_cast<int>(excludingTerrains.size())
               ? excludingTerrains[static_cast<std::size_t>(index)]
               : std::string();
}

void TerrainManager::SetExcludingTerrain(int index, std::string name) {
    if (index >= 0 && index < static_cast<int>(excludingTerrains.size()))
        excludingTerrains[static_cast<std::size_t>(index)] = std::move(name);
}

int TerrainManager::GetTerrainTextureDetectorsLength() const {
    return terrainTextureDetectors ? static_cast<int>(terrainTextureDetectors->size()) : 0;
}

void TerrainManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TerrainManager, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, excludingTerrains);
}

} // namespace VeloranFPSRuntime::SystemModules
