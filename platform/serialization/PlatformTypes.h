#pragma once
// Registration of the engine's own types, so that data files can name them and game types can derive from them.

namespace engine {

/// Registers Component, Behaviour and DataAsset (the bases game types register against) and the engine's
/// components. Safe to call more than once; call it before the game's registrations.
void RegisterPlatformTypes();

} // namespace engine
