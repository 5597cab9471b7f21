#pragma once
// Registration of the level table, the objective texts, the objective manager and the objective panels.

namespace Quorvane {

/// Registers the enums, records, assets and components of the objectives (after the UI and game data types).
void RegisterObjectiveTypes();

} // namespace Quorvane
