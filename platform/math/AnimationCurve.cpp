/*
 * Keeps keyframes sorted by strictly increasing time and blends between the two that surround a
 * requested time. The constructor, SetKeys and MoveKey insert through AddKey, which refuses a time
 * already present. Evaluate needs that order for its binary search, and distinct times so that no
 * segment has zero length. Times outside the keys pass through WrapTime first.
 */
#include "platform/math/AnimationCurve.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool EarlierTime(const Keyframe& key, float time) {
    return key.time < time;
}

} // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys)
        AddKey(key);
}

void AnimationCurve::SetKeys(const std::vector<Keyframe>& keys) {
    keys_.clear();
    for (const Keyframe& key : keys)
        AddKey(key);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time, EarlierTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin(); // taken before inserting, which may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

// The clash test comes before the erase because AddKey would refuse a duplicate time once the old
// key was gone. A match at index itself is allowed, so a key can change value in place. With times
// 0, 1, 2, moving key 0 to 1.5 returns 1.
int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    const auto clash = std::find_if(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == key.time; });
    if (clash != keys_.end() && clash - keys_.begin() != index) return -1;
    keys_.erase(keys_.begin() + index);
    return AddKey(key);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

// Needs two keys or more, which Evaluate ensures, so length is above zero. With keys at 1 and 3, t
// = 4.5 becomes 2.5 under Loop and 1.5 under PingPong.
float AnimationCurve::WrapTime(float t) const {
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    const float length = last - first;
    const WrapMode mode = t < first ? preWrapMode : postWrapMode;
    switch (mode) {
    case WrapMode::Loop:
        return first + Mathf::Repeat(t - first, length);
    case WrapMode::PingPong:
        return first + Mathf::PingPong(t - first, length);
    case WrapMode::Clamp:
        break;
    }
    return Mathf::Clamp(t, first, last);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    if (t < keys_.front().time || t > keys_.back().time) t = WrapTime(t);

    // The segment whose end key is the first key strictly after t.
    const auto end = std::upper_bound(keys_.begin(), keys_.end(), t,
                                      [](float time, const Keyframe& key) { return time < key.time; });
    // A t equal to the last key's time ends here, as no key lies after it.
    if (end == keys_.end()) return keys_.back().value;
    if (end == keys_.begin()) return keys_.front().value;
    const Keyframe& k0 = *(end - 1);
    const Keyframe& k1 = *end;

    const float dt = k1.time - k0.time;
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // Leaves before the blend, where an infinite slope times a zero weight would give NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 + (-2.0f * s3 + 3.0f * s2) * k1.value +
           (s3 - s2) * m1;
}

// Equal slopes at both ends reduce the cubic to a straight line.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v)};
    return AnimationCurve{Keyframe(t0, v), Keyframe(t1, v)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe(t0, v1)};
    return AnimationCurve{Keyframe(t0, v0), Keyframe(t1, v1)};
}

} // namespace engine
