#pragma once
// The record an animation event hands to the method it calls.

#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Object.h"

#include <string>

namespace engine {

class AnimationClip;

/// The clip an event came from and the weight that clip had in its layer when the event fired (a state's weight
/// times its blend-tree share; during a cross-fade the fading state's clip has less than 1).
struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;
};

/// Passed to event methods that take `const AnimationEvent*`. Each animator owns one and refills it for every event;
/// it is valid only during the call (keep copies of the fields, not the pointer).
class AnimationEvent : public Object {
public:
    AnimationEvent() : Object("AnimationEvent") {}

    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    /// The event's object argument (a sound, a data asset, ...), or null: none, or gone since the clip was read.
    Object* objectReferenceParameter = nullptr;
    /// Seconds from the clip's start.
    float time = 0.0f;
    AnimatorClipInfo animatorClipInfo;
    /// The state that played the clip.
    AnimatorStateInfo animatorStateInfo;
};

} // namespace engine
