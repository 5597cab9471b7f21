#pragma once
// Registration of the audio facility's types with the type registry.

namespace engine {

/// Registers AudioRolloffMode, AudioSource and AudioListener, so scene files can name them and Instantiate copies
/// them. Safe to call more than once; call it after RegisterPlatformTypes.
void RegisterAudioTypes();

} // namespace engine
