#include "platform/math/Mathf.h"

#include <array>

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(1e-4f, smoothTime);
    // Critically damped spring with angular frequency omega; the exponential decay exp(-omega * dt) is replaced by
    // a cubic Pade-style approximation that stays stable for large steps.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // The approximation can step past the target on large steps; land on it and stop instead. Starting on the
    // target counts as arrived, so leftover velocity cannot push the value off it.
    const float toTarget = originalTarget - current;
    if (toTarget == 0.0f || (toTarget > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

namespace {

// 256 entries shuffled once by a fixed generator, repeated so that p[i + 1] never needs wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> base{};
    for (int i = 0; i < 256; ++i)
        base[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t t = base[static_cast<std::size_t>(i)];
        base[static_cast<std::size_t>(i)] = base[j];
        base[j] = t;
    }
    std::array<std::uint8_t, 512> p{};
    for (std::size_t i = 0; i < 512; ++i)
        p[i] = base[i & 255u];
    return p;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Eight unit gradients; with unit gradients 2D gradient noise stays within +-sqrt(2)/2.
constexpr float kDiag = 0.70710678f;
constexpr std::array<float, 16> kGradients = {1.0f,  0.0f,  -1.0f,  0.0f,  0.0f,  1.0f,   0.0f,   -1.0f,
                                              kDiag, kDiag, -kDiag, kDiag, kDiag, -kDiag, -kDiag, -kDiag};

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float GradientDot(std::uint8_t hash, float dx, float dy) {
    const std::size_t g = (hash & 7u) * 2u;
    return kGradients[g] * dx + kGradients[g + 1] * dy;
}

struct LatticeCoordinate {
    std::size_t cell; // 0..255
    float fraction;   // position inside the cell, 0..1
};

// Reduces v into [0, 256) first so the lattice index always fits an int, whatever the magnitude of v.
LatticeCoordinate SplitCoordinate(float v) {
    const float reduced = v - 256.0f * std::floor(v / 256.0f);
    const float cellFloor = std::floor(reduced);
    return {static_cast<std::size_t>(static_cast<int>(cellFloor) & 255), reduced - cellFloor};
}

} // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const LatticeCoordinate cx = SplitCoordinate(x);
    const LatticeCoordinate cy = SplitCoordinate(y);
    const float xf = cx.fraction;
    const float yf = cy.fraction;
    const std::size_t ux = cx.cell;
    const std::size_t uy = cy.cell;

    const auto& p = kPermutation;
    const std::uint8_t h00 = p[p[ux] + uy];
    const std::uint8_t h10 = p[p[ux + 1] + uy];
    const std::uint8_t h01 = p[p[ux] + uy + 1];
    const std::uint8_t h11 = p[p[ux + 1] + uy + 1];

    const float u = Fade(xf);
    const float v = Fade(yf);
    const float bottom = LerpUnclamped(GradientDot(h00, xf, yf), GradientDot(h10, xf - 1.0f, yf), u);
    const float top = LerpUnclamped(GradientDot(h01, xf, yf - 1.0f), GradientDot(h11, xf - 1.0f, yf - 1.0f), u);
    const float n = LerpUnclamped(bottom, top, v);
    return Clamp01(0.5f + n * kDiag);
}

} // namespace engine::Mathf
