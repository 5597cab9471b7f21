#pragma once
// The terrains of one engine: the list of those switched on, in the order they were switched on, and the step that
// keeps their objects' terrain colliders in line with their data. One instance per engine:
// engine.GetService<TerrainWorld>(). Terrains join in OnEnable and leave in OnDisable.
//
// Frame stage used:
//   PhysicsStep  TerrainColliders  terrain colliders take heights that changed since the last step, before the
//                                  physics world brings its shapes up to date and steps

#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class Terrain;

class TerrainWorld {
public:
    /// Adds the collider update to the engine's PhysicsStep stage.
    explicit TerrainWorld(Engine& engine);
    /// Removes it.
    ~TerrainWorld();
    TerrainWorld(const TerrainWorld&) = delete;
    TerrainWorld& operator=(const TerrainWorld&) = delete;

    /// The current engine's world, made on first use. Throws std::logic_error when there is no engine.
    static TerrainWorld& Current();
    /// The current engine's world when it exists already, else nullptr.
    static TerrainWorld* Find();

    /// The switched-on terrains, in the order they were switched on. The pointers are valid until the terrain is
    /// switched off.
    const std::vector<Terrain*>& GetTerrains() const { return terrains_; }
    /// Adds a terrain (once); called from its OnEnable.
    void Add(Terrain& terrain);
    /// Takes a terrain off the list, keeping the order of the others; called from its OnDisable.
    void Remove(Terrain& terrain);
    /// Feeds every listed terrain's collider whose data changed; the PhysicsStep hook calls it.
    void SyncColliders();

private:
    Engine& engine_;
    std::uint64_t hook_ = 0;
    std::vector<Terrain*> terrains_;
};

} // namespace engine
