#pragma once
// Registration of the animation facility's types with the type registry.

namespace engine {

/// Registers StateMachineBehaviour and Animator (with its designer-set fields), so scene files and controllers
/// can name them. Safe to call more than once; call it after RegisterPlatformTypes (Animator's base is Behaviour)
/// and before registering game behaviour types.
void RegisterAnimationTypes();

} // namespace engine
