#include "platform/animation/AnimationTypes.h"

#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

void RegisterAnimationTypes() {
    StateMachineBehaviour::RegisterType();
    Animator::RegisterType();
}

} // namespace engine
