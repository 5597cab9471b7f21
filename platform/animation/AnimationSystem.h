#pragma once
// The engine service that evaluates animators: keeps the list of enabled animators and, in the frame's Animation
// stage, samples all of them and then runs the IK pass of all of them (so IK can reach toward other characters'
// sampled poses).

#include "platform/core/Engine.h"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimationSystem {
public:
    /// Made by Engine::GetService; hooks itself into FrameStage::Animation.
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// Starts evaluating `animator` every frame (its OnEnable calls this); adding twice is harmless.
    void Add(Animator& animator);
    /// Stops evaluating it (its OnDisable calls this).
    void Remove(Animator& animator);
    /// Number of animators evaluated each frame.
    std::size_t Count() const;

    /// One Animation stage: sampling for every animator with its frame time, then the IK passes.
    void Step();

private:
    Engine& engine_;
    Engine::HookId hook_ = 0;
    std::vector<Animator*> animators_; // nullptr: removed while stepping, compacted afterwards
    bool stepping_ = false;
};

} // namespace engine
