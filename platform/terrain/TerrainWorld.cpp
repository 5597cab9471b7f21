/*
 * Keeps a list of borrowed Terrain pointers and, through a hook that lives as long as this object,
 * has each listed terrain sync its collider when the engine runs that hook. Add and Remove only
 * edit the list. A terrain must leave it before it is destroyed, because SyncColliders
 * dereferences every entry.
 */
#include "platform/terrain/TerrainWorld.h"

#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

TerrainWorld::TerrainWorld(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameHook::TerrainColliders, [this] { SyncColliders(); });
}

TerrainWorld::~TerrainWorld() {
    engine_.RemoveHook(hook_);
}

TerrainWorld& TerrainWorld::Current() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("TerrainWorld::Current: there is no engine");
    return e->GetService<TerrainWorld>();
}

TerrainWorld* TerrainWorld::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<TerrainWorld>() : nullptr;
}

void TerrainWorld::Add(Terrain& terrain) {
    // Without the search, a terrain added twice would be synced twice per step.
    if (std::find(terrains_.begin(), terrains_.end(), &terrain) == terrains_.end()) terrains_.push_back(&terrain);
}

void TerrainWorld::Remove(Terrain& terrain) {
    std::erase(terrains_, &terrain);
}

void TerrainWorld::SyncColliders() {
    // Feeding a collider switches nothing on or off, so the list cannot change under the loop.
    for (Terrain* t : terrains_)
        t->SyncCollider();
}

} // namespace engine
