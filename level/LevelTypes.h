#pragma once
// Registration of the level's components and data assets, so that scene, prefab and data files can name them.

namespace Quorvane {

/// Registers every enum, record and component of the level layer (after the enemies' and everything below).
/// Safe to call more than once.
void RegisterLevelTypes();

} // namespace Quorvane
