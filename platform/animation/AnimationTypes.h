#pragma once
// Registration of the animation facility's types with the type registry.

namespace engine {

/// Registers StateMachineBehaviour and Animator (with its designer-set fields), so scene files and controllers
/// can name them, after the core's types (Animator's base is Behaviour). Safe to call more than once; call it before
/// registering game behaviour types.
void RegisterAnimationTypes();

} // namespace engine
