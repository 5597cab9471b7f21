/*
 * Computes how much each child of a two-parameter blend tree plays at a given point. Each child is
 * tested against every other child and keeps its smallest influence, and the influences are then
 * scaled to sum to 1. The result depends only on the arguments.
 */
#include "platform/animation/BlendTree2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kAngleWeight = 2.0f;

/// Signed angle in radians turning `from` to `to`; 0 when either is the origin.
float SignedAngle(const Vector2& from, const Vector2& to) {
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return 0.0f;
    const float cross = from.x * to.y - from.y * to.x;
    const float dot = Vector2::Dot(from, to);
    float a = std::atan2(cross, dot);
    if (a <= -Mathf::Pi) a = Mathf::Pi; // one value for a half turn, whichever side rounding put it
    return a;
}

/// 1 - (v_ip . v_ij) / |v_ij|^2 for the pair (i, j).
float PairInfluence(BlendTreeType type, const Vector2& pi, const Vector2& pj, const Vector2& p) {
    Vector2 ij;
    Vector2 ip;
    if (type == BlendTreeType::FreeformDirectional2D) {
        const float mi = pi.Magnitude();
        const float mj = pj.Magnitude();
        const float mean = 0.5f * (mi + mj);
        // A child at the origin has no direction. With children at magnitudes 0 and 1 the mean is
        // 0.5 and ij is (2, 0); a point at 0.5 gives ip (1, 0) and an influence of 1 - 2/4 = 0.5.
        const bool centre = mi == 0.0f || mj == 0.0f;
        ij = {(mj - mi) / mean, centre ? 0.0f : kAngleWeight * SignedAngle(pi, pj)};
        ip = {(p.Magnitude() - mi) / mean, centre ? 0.0f : kAngleWeight * SignedAngle(pi, p)};
    } else {
        ij = pj - pi;
        ip = p - pi;
    }
    return 1.0f - Vector2::Dot(ip, ij) / ij.SqrMagnitude();
}

} // namespace

void BlendTree2DWeights(BlendTreeType type, std::span<const Vector2> positions, Vector2 point,
                        std::span<float> weights) {
    const std::size_t n = std::min(positions.size(), weights.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float h = std::numeric_limits<float>::max();
        // The minimum can only fall, so the search ends once it reaches 0.
        for (std::size_t j = 0; j < n && h > 0.0f; ++j)
            if (j != i) h = std::min(h, PairInfluence(type, positions[i], positions[j], point));
        // A lone child meets no other in the loop and would keep the float maximum.
        if (n == 1) h = 1.0f;
        weights[i] = std::max(0.0f, h);
        total += weights[i];
    }
    if (total > 0.0f && std::isfinite(total)) {
        for (std::size_t i = 0; i < n; ++i)
            weights[i] /= total;
        return;
    }
    // On a tie the lower index wins, since only a strictly smaller distance replaces it.
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        weights[i] = 0.0f;
        if ((positions[i] - point).SqrMagnitude() < (positions[nearest] - point).SqrMagnitude()) nearest = i;
    }
    if (n > 0) weights[nearest] = 1.0f;
}

} // namespace engine
