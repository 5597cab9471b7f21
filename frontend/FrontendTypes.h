#pragma once
// Registration of the menus' components and data assets, so that scene, prefab and data files can name them.

namespace Quorvane {

/// Registers every enum, record and component of the menu layer (after the level's and everything below). Safe
/// to call more than once.
void RegisterFrontendTypes();

} // namespace Quorvane
