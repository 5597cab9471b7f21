#pragma once
// Look-ups on an animator's controller.

#include <string_view>

namespace engine {
class Animator;
}

namespace VeloranFPSRuntime::CoreModules {

class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;

    /// Seconds of the first clip of the animator's controller named exactly `name`; 0 when there is no such clip
    /// or no animator.
    static float GetAnimationClipLength(const engine::Animator* animator, std::string_view name);
};

} // namespace VeloranFPSRuntime::CoreModules
