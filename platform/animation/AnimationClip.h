#pragma once
// A clip: keyframed local poses of bones (addressed by their path under the animator's object), animated float
// values, and events at times along the clip. Clips are immutable once a controller holds them and are shared by
// every animator that plays that controller.

#include "platform/animation/AnimationEventObjects.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A bone's local pose: position (metres), rotation and scale, relative to its parent.
struct BonePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One();
};

/// How a track stores its rotation curves.
enum class RotationCurveMode {
    None,       ///< the track does not animate rotation
    Quaternion, ///< four curves x, y, z, w; the sampled value is normalised
    Euler       ///< three curves of Euler angles in degrees, applied Z, then X, then Y
};

/// The curves of one bone. Any channel may be absent; an absent channel leaves the bone's own value.
struct BoneTrack {
    /// Path of names below the animator's object, "/"-separated ("Hips/Spine"); "" is the object itself.
    std::string path;
    bool hasPosition = false;
    std::array<AnimationCurve, 3> position;
    RotationCurveMode rotationMode = RotationCurveMode::None;
    /// Quaternion mode: x, y, z, w; Euler mode: x, y, z in degrees (the fourth is unused).
    std::array<AnimationCurve, 4> rotation;
    bool hasScale = false;
    std::array<AnimationCurve, 3> scale;

    /// Replaces the position curves with straight segments through (time seconds, local position) keys.
    void SetPositionKeys(const std::vector<std::pair<float, Vector3>>& keys);
    /// Replaces the rotation curves with quaternion keys, interpolated componentwise along the shorter arc.
    void SetRotationKeys(const std::vector<std::pair<float, Quaternion>>& keys);
    /// Replaces the rotation curves with Euler keys in degrees, interpolated per angle.
    void SetEulerKeys(const std::vector<std::pair<float, Vector3>>& keys);
    /// Replaces the scale curves with straight segments through the keys.
    void SetScaleKeys(const std::vector<std::pair<float, Vector3>>& keys);

    /// Samples the channels at `seconds` (clip time, already wrapped), starting from `fallback` for the channels
    /// this track does not animate.
    BonePose Sample(float seconds, const BonePose& fallback) const;
};

/// An animated float: drives the controller's Float parameter of the same name while the clip plays.
struct FloatTrack {
    std::string attribute;
    AnimationCurve curve;
};

/// An event placed on a clip: when playback passes `time`, the method `functionName` is called on the components
/// of the animator's object.
struct AnimationClipEvent {
    float time = 0.0f; ///< seconds from the clip's start
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
    /// The object argument as the file names it (see AnimationEventObjects); empty for none.
    std::string objectReferenceParameter;
    /// What objectReferenceParameter resolved to when the clip was read.
    AnimationEventObject objectParameter;
};

class AnimationClip {
public:
    std::string name;
    /// The file the clip was loaded from; empty for a clip made in code.
    std::string source;
    /// Seconds; positive.
    float length = 1.0f;
    /// Frames per second the clip was authored at (informational; sampling is continuous).
    float frameRate = 30.0f;
    /// Looping clips repeat; others hold their last pose once played through.
    bool loop = false;
    std::vector<BoneTrack> tracks;
    std::vector<FloatTrack> floatTracks;
    /// Sorted by time (AddEvent keeps them so).
    std::vector<AnimationClipEvent> events;

    /// The track of `path`, made when missing.
    BoneTrack& Track(std::string_view path);
    /// Index of the track of `path`, or -1.
    int FindTrack(std::string_view path) const;
    /// Adds a float curve for the parameter `attribute`.
    void AddFloatTrack(std::string attribute, AnimationCurve curve);
    /// Inserts an event keeping the list sorted by time (events at equal times keep their insertion order).
    void AddEvent(AnimationClipEvent event);

    /// Clip seconds for a playback position in seconds: wrapped into [0, length) when looping, else limited to
    /// [0, length].
    float WrapTime(float seconds) const;

    /// Problems that make the clip unusable, each naming the field and the value; empty when the clip is valid.
    std::vector<std::string> Validate() const;
};

} // namespace engine
