#pragma once
// Scalar maths shared by the whole engine: constants, interpolation, angle helpers, damping and 2D noise.
//
// Angles are in degrees unless a function says radians (the trigonometric wrappers take radians, like the
// standard functions they forward to). Every function is pure and thread-safe.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::Mathf {

/// The ratio of a circle's circumference to its diameter.
inline constexpr float Pi = 3.14159265358979323846f;
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = Pi / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / Pi;
/// The gap between 1 and the next float (about 1.19e-7); the absolute floor of Approximately is 8 times this.
inline constexpr float Epsilon = std::numeric_limits<float>::epsilon();
/// Positive infinity, e.g. "no speed limit" for SmoothDamp.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// |v|.
constexpr float Abs(float v) {
    return v < 0.0f ? -v : v;
}
/// |v| for integers.
constexpr int Abs(int v) {
    return v < 0 ? -v : v;
}
/// The smaller of a and b.
constexpr float Min(float a, float b) {
    return a < b ? a : b;
}
/// The larger of a and b.
constexpr float Max(float a, float b) {
    return a > b ? a : b;
}
/// The smaller of a and b.
constexpr int Min(int a, int b) {
    return a < b ? a : b;
}
/// The larger of a and b.
constexpr int Max(int a, int b) {
    return a > b ? a : b;
}

/// -1 for negative values, otherwise 1 (zero counts as positive, so the result can always scale a direction).
constexpr float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

/// v limited to [min, max].
constexpr float Clamp(float v, float min, float max) {
    return v < min ? min : (v > max ? max : v);
}
/// v limited to [min, max].
constexpr int Clamp(int v, int min, int max) {
    return v < min ? min : (v > max ? max : v);
}
/// v limited to [0, 1].
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

/// a + (b - a) * t with t limited to [0, 1].
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
/// a + (b - a) * t for any t (extrapolates outside [0, 1]).
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where v lies between a and b as a fraction in [0, 1]; 0 when a == b (there is no meaningful fraction).
constexpr float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

/// Hermite ease between from and to: zero slope at both ends. t is limited to [0, 1].
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

/// Moves current toward target by at most maxDelta, never past it. A negative maxDelta moves away.
constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

/// sqrt(v); NaN for negative v.
inline float Sqrt(float v) {
    return std::sqrt(v);
}
/// v raised to p.
inline float Pow(float v, float p) {
    return std::pow(v, p);
}
/// e raised to v.
inline float Exp(float v) {
    return std::exp(v);
}
/// Natural logarithm of v.
inline float Log(float v) {
    return std::log(v);
}
/// Sine of an angle in radians.
inline float Sin(float radians) {
    return std::sin(radians);
}
/// Cosine of an angle in radians.
inline float Cos(float radians) {
    return std::cos(radians);
}
/// Tangent of an angle in radians.
inline float Tan(float radians) {
    return std::tan(radians);
}
/// Arc-sine in radians, in [-Pi/2, Pi/2].
inline float Asin(float v) {
    return std::asin(v);
}
/// Arc-cosine in radians, in [0, Pi].
inline float Acos(float v) {
    return std::acos(v);
}
/// Arc-tangent in radians, in [-Pi/2, Pi/2].
inline float Atan(float v) {
    return std::atan(v);
}
/// Angle in radians of the point (x, y) from the +x axis, in [-Pi, Pi].
inline float Atan2(float y, float x) {
    return std::atan2(y, x);
}

/// Nearest integer value; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4) so repeated rounding has no bias.
inline float Round(float v) {
    return std::nearbyint(v);
}
/// Largest integer value not above v.
inline float Floor(float v) {
    return std::floor(v);
}
/// Smallest integer value not below v.
inline float Ceil(float v) {
    return std::ceil(v);
}
/// Round(v) as an int. v must be within the range of int.
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
/// Floor(v) as an int. v must be within the range of int.
inline int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
/// Ceil(v) as an int. v must be within the range of int.
inline int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

/// The loose equality the engine uses for floats: |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
/// Relative for large values, absolute (about 1e-6) near zero.
constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

/// t wrapped into [0, length): Repeat(7, 5) = 2, Repeat(-1, 5) = 4. length must be positive.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

/// t bounced back and forth between 0 and length: PingPong(7, 5) = 3. length must be positive.
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

/// The shortest signed difference from current to target in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

/// Lerp between two angles in degrees along the shortest way round; t limited to [0, 1].
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

/// MoveTowards for angles in degrees: takes the shortest way round and lands exactly on target when within reach.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

/// Critically damped spring toward target that never overshoots it.
///   velocity   current rate of change in units per second; read and updated, keep it between calls.
///   smoothTime roughly the time in seconds to reach the target (values below 1e-4 are treated as 1e-4).
///   maxSpeed   cap on the speed in units per second (pass Infinity for none).
///   deltaTime  seconds since the last call; a non-positive step returns current and leaves velocity alone.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// SmoothDamp for angles in degrees, taking the shortest way round. Arguments as SmoothDamp.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

/// True for 1, 2, 4, 8, ...; false for zero and negative values.
constexpr bool IsPowerOfTwo(int v) {
    return v > 0 && std::has_single_bit(static_cast<unsigned>(v));
}

/// The smallest power of two >= v; 1 for v <= 1. Values above 2^30 have no int answer and give 0.
constexpr int NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    if (v > (1 << 30)) return 0;
    return static_cast<int>(std::bit_ceil(static_cast<unsigned>(v)));
}

/// Smooth, deterministic 2D gradient noise in [0, 1]. Continuous in x and y; exactly 0.5 at integer lattice
/// points; repeats every 256 units on each axis.
float PerlinNoise(float x, float y);

} // namespace engine::Mathf
