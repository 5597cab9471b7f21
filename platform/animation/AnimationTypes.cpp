/*
 * Registers the core types first, then state machine behaviours, then the animator, whose base
 * must already be known.
 */
#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/CoreTypes.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterCoreTypes(); // Animator's base, Behaviour
    StateMachineBehaviour::RegisterType();
    Animator::RegisterType();
}

} // namespace engine
