#pragma once
// A 1D curve through keyframes, evaluated with cubic Hermite segments: recoil patterns, falloff by distance, fades.
//
// Between keys k0 and k1 (dt = k1.time - k0.time) the curve is the Hermite cubic from k0.value to k1.value with end
// slopes m0 = k0.outTangent * dt and m1 = k1.inTangent * dt in the segment's unit parameter, i.e. tangents are in
// value units per time unit. An infinite tangent on either side makes the segment a step that holds k0.value.
// Outside the key range the wrap modes apply: Clamp holds the end value, Loop repeats the key range, PingPong
// mirrors it back and forth.
//
// A default-constructed curve has no keys and evaluates to 0 everywhere, with both wrap modes Clamp.

#include <initializer_list>
#include <vector>

namespace engine {

/// How a curve continues before its first key or after its last.
enum class WrapMode { Clamp, Loop, PingPong };

struct Keyframe {
    /// Position on the curve's time axis (usually seconds).
    float time = 0.0f;
    float value = 0.0f;
    /// Slope arriving at this key, value units per time unit.
    float inTangent = 0.0f;
    /// Slope leaving this key, value units per time unit.
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    /// A key with flat tangents unless given.
    constexpr Keyframe(float t, float v, float inSlope = 0.0f, float outSlope = 0.0f)
        : time(t), value(v), inTangent(inSlope), outTangent(outSlope) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    /// How the curve continues before the first key.
    WrapMode preWrapMode = WrapMode::Clamp;
    /// How the curve continues after the last key.
    WrapMode postWrapMode = WrapMode::Clamp;

    /// No keys: evaluates to 0.
    AnimationCurve() = default;
    /// The given keys, sorted by time; a key whose time is already taken is dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// The value at time t.
    float Evaluate(float t) const;

    /// Adds a key keeping the keys sorted; returns its index, or -1 (curve unchanged) when a key already has that
    /// exact time.
    int AddKey(const Keyframe& key);
    /// AddKey({time, value}) with flat tangents.
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    /// Replaces key `index` with `key` and re-sorts; returns the key's new index. Returns -1 (curve unchanged)
    /// when index is out of range or another key already has key.time.
    int MoveKey(int index, const Keyframe& key);
    /// Removes key `index`; false (curve unchanged) when index is out of range.
    bool RemoveKey(int index);
    /// Number of keys.
    int Length() const { return static_cast<int>(keys_.size()); }
    /// The keys, sorted by time.
    const std::vector<Keyframe>& GetKeys() const { return keys_; }
    /// Replaces all keys (sorted here; a key whose time is already taken is dropped).
    void SetKeys(const std::vector<Keyframe>& keys);

    /// A straight line from (t0, v0) to (t1, v1), extended by the wrap modes; t0 == t1 gives the single key
    /// (t0, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    /// An S-shaped ease from (t0, v0) to (t1, v1): two keys with flat tangents.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// EaseInOut(0, 0, 1, 1), the curve new designer-set curve fields start with.
    static AnimationCurve DefaultEaseInOut() { return EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

private:
    float WrapTime(float t) const;
    std::vector<Keyframe> keys_;
};

} // namespace engine
