#pragma once
// The scene's terrain surfaces: one TerrainTextureDetector per active terrain (less those named in
// excludingTerrains), built once when the service is created. Footsteps and impact marks ask it which texture lies
// under a point of a terrain they hit.

#include "player/Footsteps/TerrainTextureDetector.h"

#include "foundation/Pattern/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {

class TerrainManager : public CoreModules::Pattern::Singleton<TerrainManager> {
public:
    /// Names (whole, case-sensitive) of terrains to leave out.
    std::vector<std::string> excludingTerrains;

    /// The singleton's creation, then the cache.
    void Awake() override;
    /// Caches every active terrain whose name is not in `excluding` (none: all); a terrain without data gets an
    /// empty entry.
    void CacheAllTerrains(const std::vector<std::string>* excluding);
    /// Caches every active terrain that has data.
    void CacheAllTerrains();

    /// The detector of the terrain whose transform is `transform`, or none.
    const TerrainTextureDetector* FindDetector(const engine::Transform* transform) const;

    const std::vector<TerrainTextureDetector>& GetTerrainTextureDetectors() const;
    void SetTerrainTextureDetectors(std::vector<TerrainTextureDetector> value) { terrainTextureDetectors = value; }
    /// A copy of an entry; an empty one out of range.
    TerrainTextureDetector GetTerrainTextureDetector(int index) const;
    void SetTerrainTextureDetector(int index, const TerrainTextureDetector& value);
    const std::vector<std::string>& GetExcludingTerrains() const { return excludingTerrains; }
    void SetExcludingTerrains(std::vector<std::string> value) { excludingTerrains = std::move(value); }
    std::string GetExcludingTerrain(int index) const;
    void SetExcludingTerrain(int index, std::string name);
    /// 0 while the cache is not built.
    int GetTerrainTextureDetectorsLength() const;
    bool HasTerrainTextureDetectors() const { return terrainTextureDetectors.has_value(); }

    static void RegisterType();

private:
    std::optional<std::vector<TerrainTextureDetector>> terrainTextureDetectors;
};

} // namespace VeloranFPSRuntime::SystemModules
