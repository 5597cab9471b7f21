#pragma once
// Registration of the menu flow's and the level select's components and data assets.

namespace Quorvane {

/// Registers every enum, record, asset and component of the menu flow and the level select. Safe to call more
/// than once.
void RegisterMenuTypes();

} // namespace Quorvane
