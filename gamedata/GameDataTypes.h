#pragma once
// Registration of the game data types, so that scene and asset files can name them and the data files can write
// and read them.

namespace Quorvane {

/// Registers every record, data asset and component of the game data (and, first, the engine bases they derive
/// from and the render types their fields hold). Safe to call more than once.
void RegisterGameDataTypes();

} // namespace Quorvane
