#pragma once
// Registration of the level's spawning: the level manager, the enemies container, the spawner asset and the two
// stand-alone spawners.

namespace Quorvane {

/// Registers the spawning types (after the level table's).
void RegisterSpawningTypes();

} // namespace Quorvane
