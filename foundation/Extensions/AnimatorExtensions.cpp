/*
 * Scans the controller's clips in order and stops at the first match, skipping empty entries
 * before their name is read.
 */
#include "foundation/Extensions/AnimatorExtensions.h"

#include "platform/animation/Animator.h"

namespace VeloranFPSRuntime::CoreModules {

float AnimatorExtensions::GetAnimationClipLength(const engine::Animator* animator, std::string_view name) {
    if (!animator) return 0.0f;
    for (const auto& clip : animator->GetClips())
        if (clip && clip->name == name) return clip->length;
    return 0.0f;
}

} // namespace VeloranFPSRuntime::CoreModules
