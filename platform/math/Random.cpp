#include "platform/math/Random.h"

#include "platform/math/Mathf.h"

#include <bit>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// splitmix64 step: spreads any seed, including 0 and small integers, over the whole state.
std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr float kTwoPi = 2.0f * Mathf::Pi;

constinit RandomSource* currentSource = nullptr;

RandomSource& DefaultSource() {
    static RandomSource source;
    return source;
}

} // namespace

void RandomSource::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    state_ = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32), static_cast<std::uint32_t>(b),
              static_cast<std::uint32_t>(b >> 32)};
    // The all-zero state is the generator's only fixed point.
    if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0) state_[0] = 1;
}

std::uint32_t RandomSource::NextUInt() {
    // xoshiro128**
    const std::uint32_t result = std::rotl(state_[1] * 5u, 7) * 9u;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 11);
    return result;
}

float RandomSource::Value() {
    // The top 24 bits fit a float exactly; dividing by 2^24 - 1 rather than 2^24 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomSource::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    const float t = Value();
    // Weighted sum rather than min + (max - min) * t: exact at both ends and no overflow for huge spans.
    return Mathf::Clamp(min * (1.0f - t) + max * t, min, max);
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-and-shift with rejection of the few low products that would bias the result (Lemire's method).
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    if (static_cast<std::uint32_t>(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(product) < threshold)
            product = static_cast<std::uint64_t>(NextUInt()) * span;
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

Vector3 RandomSource::InsideUnitSphere() {
    // Rejection from the enclosing cube: uniform, and on average fewer than two tries.
    for (;;) {
        const Vector3 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Value() * 2.0f - 1.0f, Value() * 2.0f - 1.0f};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 RandomSource::OnUnitSphere() {
    // Uniform height and uniform longitude give a uniform point on the sphere (Archimedes' hat-box theorem).
    const float z = Value() * 2.0f - 1.0f;
    const float longitude = Value() * kTwoPi;
    const float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return Vector3{r * std::cos(longitude), r * std::sin(longitude), z}.Normalized();
}

Quaternion RandomSource::Rotation() {
    // Shoemake's subgroup algorithm: uniform over the rotation group.
    const float u1 = Value();
    const float u2 = Value() * kTwoPi;
    const float u3 = Value() * kTwoPi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

void Random::SetSource(RandomSource* source) {
    currentSource = source;
}

RandomSource& Random::GetSource() {
    return currentSource != nullptr ? *currentSource : DefaultSource();
}

} // namespace engine
