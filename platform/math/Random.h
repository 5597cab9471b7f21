#pragma once
// Seeded, deterministic pseudo-random numbers (xoshiro128** seeded through splitmix64) and the engine-wide facade.
//
// RandomSource is a self-contained generator: copy it to fork a sequence, seed it to replay one. Random forwards to
// one current source, which the game can replace (tests inject their own). The built-in default source starts
// from a fixed seed so headless runs are reproducible until someone calls Random::InitState.
// Neither is thread-safe: use one RandomSource per thread, and the facade from the main thread only.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace engine {

class RandomSource {
public:
    /// The seed the default source (and a default-constructed RandomSource) starts from.
    static constexpr std::uint64_t kDefaultSeed = 0x5EEDC0DEull;

    /// Seeded with kDefaultSeed.
    RandomSource() { Seed(kDefaultSeed); }
    /// Seeded with seed.
    explicit RandomSource(std::uint64_t seed) { Seed(seed); }
    virtual ~RandomSource() = default;
    RandomSource(const RandomSource&) = default;
    RandomSource& operator=(const RandomSource&) = default;

    /// Restarts the sequence: equal seeds give equal sequences. Every seed, 0 included, is valid.
    void Seed(std::uint64_t seed);

    /// The next 32 uniformly distributed bits; every other draw is built on this. Virtual so a test can pin the
    /// extremes of the derived values with a crafted source.
    virtual std::uint32_t NextUInt();

    /// Uniform float in [0, 1], both ends included (1 is as likely as any other of the 2^24 steps).
    float Value();
    /// Uniform float in [min, max], both ends included (the bounds may be given in either order).
    float Range(float min, float max);
    /// Uniform int in [min, max): max is never returned; min is returned when max <= min.
    int Range(int min, int max);
    /// Uniform point inside the unit sphere (length <= 1).
    Vector3 InsideUnitSphere();
    /// Uniform point inside the unit circle (length <= 1).
    Vector2 InsideUnitCircle();
    /// Uniform direction: a point on the unit sphere (length 1).
    Vector3 OnUnitSphere();
    /// Uniformly distributed rotation (unit quaternion).
    Quaternion Rotation();
    /// Same distribution as Rotation, for callers that want the uniformity spelled out.
    Quaternion RotationUniform() { return Rotation(); }

private:
    std::array<std::uint32_t, 4> state_{};
};

/// The engine-wide random numbers: static calls forwarded to the current RandomSource.
class Random {
public:
    Random() = delete;

    /// Makes `source` the current source; nullptr restores the built-in default source. The caller keeps
    /// ownership and must keep the source alive while it is current.
    static void SetSource(RandomSource* source);
    /// The current source (never null).
    static RandomSource& GetSource();
    /// Reseeds the current source.
    static void InitState(std::uint64_t seed) { GetSource().Seed(seed); }

    /// See RandomSource::Value: [0, 1] inclusive.
    static float Value() { return GetSource().Value(); }
    /// See RandomSource::Range(float, float): [min, max] inclusive.
    static float Range(float min, float max) { return GetSource().Range(min, max); }
    /// See RandomSource::Range(int, int): [min, max), min when max <= min.
    static int Range(int min, int max) { return GetSource().Range(min, max); }
    static Vector3 InsideUnitSphere() { return GetSource().InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return GetSource().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return GetSource().OnUnitSphere(); }
    static Quaternion Rotation() { return GetSource().Rotation(); }
    static Quaternion RotationUniform() { return GetSource().RotationUniform(); }
};

} // namespace engine
