/*
 * Builds, samples and checks the keyframe data of a clip. The key setters of a track turn their
 * keys into a time with four components and pass them to one helper, which gives each component
 * its own curve with tangents chosen for straight segments. Sampling evaluates those curves over a
 * fallback pose and expects a time that WrapTime has already brought into the clip. Tracks are
 * found by linear search on their path, and events are put in time order as they are inserted.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace engine {

namespace {

/// One curve per component through the keys, with each key's tangents set to the slopes of its neighbouring
/// segments, so that the Hermite segments are exactly straight lines.
template <std::size_t N, class Get>
void SetLinear(std::array<AnimationCurve, N>& curves, std::size_t components, std::size_t count, Get get) {
    // Only the first `components` curves are replaced. With no keys, each of them is given an
    // empty key list.
    for (std::size_t c = 0; c < components; ++c) {
        std::vector<Keyframe> keys(count);
        for (std::size_t i = 0; i < count; ++i)
            keys[i] = Keyframe(get(i).first, get(i).second[c]);
        // A second pass, because an outgoing tangent needs the value of the following key. For
        // keys (0 s, 0), (0.5 s, 1), (1.5 s, 0) the middle key gets an incoming slope of 2 and an
        // outgoing slope of -1.
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) {
                const float dt = keys[i].time - keys[i - 1].time;
                // Keys at equal or descending times get slope 0 instead of a division by zero or a
                // slope taken backwards in time.
                keys[i].inTangent = dt > 0.0f ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
            }
            if (i + 1 < count) {
                const float dt = keys[i + 1].time - keys[i].time;
                keys[i].outTangent = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
            }
        }
        curves[c].SetKeys(keys);
    }
}

// Uses the stream's default of six significant digits, so 0.1 reads as "0.1" in messages, without
// trailing zeros.
std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

struct Vec4 {
    float v[4];
    float operator[](std::size_t i) const { return v[i]; }
};

} // namespace

void BoneTrack::SetPositionKeys(const std::vector<std::pair<float, Vector3>>& keys) {
    hasPosition = !keys.empty();
    SetLinear(position, 3, keys.size(), [&](std::size_t i) {
        return std::pair{keys[i].first, Vec4{{keys[i].second.x, keys[i].second.y, keys[i].second.z, 0.0f}}};
    });
}

void BoneTrack::SetRotationKeys(const std::vector<std::pair<float, Quaternion>>& keys) {
    rotationMode = keys.empty() ? RotationCurveMode::None : RotationCurveMode::Quaternion;
    // q and -q are the same rotation; keep each key in the hemisphere of the one before so that componentwise
    // interpolation takes the shorter arc.
    std::vector<Quaternion> aligned(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Quaternion q = keys[i].second.Normalized();
        // The comparison is with the previous key as already aligned, so a flip carries forward:
        // for q, -q, -q the second key becomes q, and the third is then flipped as well.
        if (i > 0 && Quaternion::Dot(q, aligned[i - 1]) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
        aligned[i] = q;
    }
    SetLinear(rotation, 4, keys.size(), [&](std::size_t i) {
        return std::pair{keys[i].first, Vec4{{aligned[i].x, aligned[i].y, aligned[i].z, aligned[i].w}}};
    });
}

void BoneTrack::SetEulerKeys(const std::vector<std::pair<float, Vector3>>& keys) {
    rotationMode = keys.empty() ? RotationCurveMode::None : RotationCurveMode::Euler;
    // The angles are not brought to the nearer turn: halfway between keys at 350 and 10 degrees
    // the curve gives 180, not 0. The fourth rotation curve keeps its old content, which Sample
    // does not read in Euler mode.
    SetLinear(rotation, 3, keys.size(), [&](std::size_t i) {
        return std::pair{keys[i].first, Vec4{{keys[i].second.x, keys[i].second.y, keys[i].second.z, 0.0f}}};
    });
}

void BoneTrack::SetScaleKeys(const std::vector<std::pair<float, Vector3>>& keys) {
    hasScale = !keys.empty();
    SetLinear(scale, 3, keys.size(), [&](std::size_t i) {
        return std::pair{keys[i].first, Vec4{{keys[i].second.x, keys[i].second.y, keys[i].second.z, 0.0f}}};
    });
}

BonePose BoneTrack::Sample(float seconds, const BonePose& fallback) const {
    BonePose pose = fallback;
    if (hasPosition)
        pose.position = {position[0].Evaluate(seconds), position[1].Evaluate(seconds), position[2].Evaluate(seconds)};
    if (rotationMode == RotationCurveMode::Quaternion) {
        // Componentwise interpolation shortens the quaternion between keys: midway between two
        // rotations 90 degrees apart its length is about 0.92, so it is normalised before use.
        pose.rotation = Quaternion(rotation[0].Evaluate(seconds), rotation[1].Evaluate(seconds),
                                   rotation[2].Evaluate(seconds), rotation[3].Evaluate(seconds))
                            .Normalized();
    } else if (rotationMode == RotationCurveMode::Euler) {
        pose.rotation = Quaternion::Euler(rotation[0].Evaluate(seconds), rotation[1].Evaluate(seconds),
                                          rotation[2].Evaluate(seconds));
    }
    if (hasScale) pose.scale = {scale[0].Evaluate(seconds), scale[1].Evaluate(seconds), scale[2].Evaluate(seconds)};
    return pose;
}

// The reference points into `tracks`; adding another track can move the elements and leave it
// dangling, so finish with one track before asking for the next.
BoneTrack& AnimationClip::Track(std::string_view path) {
    const int i = FindTrack(path);
    if (i >= 0) return tracks[static_cast<std::size_t>(i)];
    tracks.push_back({});
    tracks.back().path = std::string(path);
    return tracks.back();
}

int AnimationClip::FindTrack(std::string_view path) const {
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].path == path) return static_cast<int>(i);
    return -1;
}

void AnimationClip::AddFloatTrack(std::string attribute, AnimationCurve curve) {
    floatTracks.push_back({std::move(attribute), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationClipEvent event) {
    // Finds the first event strictly later than the new one, so a new event at 0.5 s goes behind
    // those already at 0.5 s. The search relies on `events` being sorted beforehand.
    const auto at = std::upper_bound(events.begin(), events.end(), event.time,
                                     [](float t, const AnimationClipEvent& e) { return t < e.time; });
    events.insert(at, std::move(event));
}

float AnimationClip::WrapTime(float seconds) const {
    // A clip without a positive length has no range to wrap or clamp into, so every position maps
    // to its start.
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        const float t = Mathf::Repeat(seconds, length);
        // Should Repeat yield the length itself, for example through rounding, the start is used,
        // which keeps the looping range half-open. With length 2, position 5 gives 1 and position
        // 2 gives 0, while a clip that does not loop gives 2 for both.
        return t >= length ? 0.0f : t;
    }
    return Mathf::Clamp(seconds, 0.0f, length);
}

std::vector<std::string> AnimationClip::Validate() const {
    std::vector<std::string> problems;
    const std::string who = "clip '" + name + "'";
    // Written as a negated comparison so that NaN fails too; the second test catches infinity.
    if (!(length > 0.0f) || !std::isfinite(length))
        problems.push_back(who + ": length must be a positive number of seconds, not " + Num(length));
    if (!(frameRate > 0.0f) || !std::isfinite(frameRate))
        problems.push_back(who + ": frameRate must be positive, not " + Num(frameRate));
    // Each pair is compared once, so two tracks with one path give one message and three give
    // three.
    for (std::size_t i = 0; i < tracks.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (tracks[i].path == tracks[j].path)
                problems.push_back(who + ": bone path '" + tracks[i].path + "' has two tracks");
    for (const AnimationClipEvent& e : events) {
        if (e.functionName.empty()) problems.push_back(who + ": an event at " + Num(e.time) + " s has no functionName");
        // Both ends are allowed: in a 2 s clip, events at 0 and 2 pass and one at 2.1 is reported.
        // A NaN time fails the negated test as well.
        if (!(e.time >= 0.0f && e.time <= length))
            problems.push_back(who + ": event '" + e.functionName + "' at " + Num(e.time) +
                               " s lies outside the clip (0 to " + Num(length) + " s)");
    }
    return problems;
}

} // namespace engine
