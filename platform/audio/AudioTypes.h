#pragma once
// Registration of the audio facility's types with the type registry.

namespace engine {

/// Registers AudioRolloffMode, AudioSource and AudioListener, so scene files can name them and Instantiate copies
/// them, after the core's types (their bases). Safe to call more than once.
void RegisterAudioTypes();

} // namespace engine
