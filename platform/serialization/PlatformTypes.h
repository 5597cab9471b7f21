#pragma once
// Registration of the serialization facility's types, so that data files can name them and game types can derive
// from them.

namespace engine {

/// Registers the core's types (RegisterCoreTypes) and DataAsset, the bases game types register against. Safe to
/// call more than once; call it before the game's registrations.
void RegisterPlatformTypes();

} // namespace engine
