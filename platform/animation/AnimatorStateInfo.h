#pragma once
// What an animator reports about a state it plays.

#include "platform/animation/AnimatorHash.h"

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    /// Hash of "Layer.State".
    int fullPathHash = 0;
    /// Hash of the state's name.
    int shortNameHash = 0;
    /// 1 per play-through; the integer part counts completed loops.
    float normalizedTime = 0.0f;
    /// Seconds per play-through (the blended length for a blend tree).
    float length = 0.0f;
    /// The state's speed.
    float speed = 0.0f;
    /// The value of the state's speed parameter (1 without one).
    float speedMultiplier = 1.0f;
    int tagHash = 0;
    /// Whether the state's (first) clip loops.
    bool loop = false;

    /// True when `name` is the state's name or its "Layer.State" path.
    bool IsName(std::string_view name) const {
        const int h = AnimatorNameHash(name);
        return h == fullPathHash || h == shortNameHash;
    }
    /// True when the state carries this tag.
    bool IsTag(std::string_view tag) const { return AnimatorNameHash(tag) == tagHash; }
};

} // namespace engine
