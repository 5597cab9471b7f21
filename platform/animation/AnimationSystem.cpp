/*
 * Steps the registered animators from a frame hook in two passes: all are sampled first, then IK
 * is solved, so each IK solve runs after every animator's sampling for that frame. The list holds
 * raw pointers, so an animator must be removed before it is destroyed.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace engine {

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(FrameHook::Animators, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() {
    // The hook captures `this` and must not outlive the system.
    engine_.RemoveHook(hook_);
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    const auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // During a step the slot is only emptied, since erasing would shift later animators and make
    // the loops skip one or run past the end.
    if (stepping_)
        *it = nullptr;
    else
        animators_.erase(it);
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Step() {
    const TimeState& time = engine_.GetTime();
    stepping_ = true;
    // By index and up to the count at the start: animators enabled during the stage wait for the next frame.
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i])
            a->Sample(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    // Slots are read again, as sampling may have removed an animator.
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* a = animators_[i]) a->SolveIK();
    stepping_ = false;
    std::erase(animators_, nullptr);
}

} // namespace engine
