#pragma once
// Child weights of a two-parameter blend tree by gradient band interpolation.
//
// Every child i gets an influence h_i(p) = max(0, min over the other children j of 1 - (v_ip . v_ij) / |v_ij|^2),
// where v_ij runs from child i to child j and v_ip from child i to the point p; the weights are the influences
// divided by their sum. So a child plays alone at its own position, two children share the segment between them
// linearly when no other child is near, and the weights change continuously everywhere.
//
// Cartesian trees take v_ij = p_j - p_i and v_ip = p - p_i in the parameters' plane.
//
// Directional trees take the vectors in polar form, so that children in different directions blend by angle and
// children along one direction by magnitude: with m the mean of |p_i| and |p_j|,
//   v_ij = ((|p_j| - |p_i|) / m, 2 * angle(p_i, p_j)),   v_ip = ((|p| - |p_i|) / m, 2 * angle(p_i, p)),
// angles in radians, signed, in (-pi, pi]. The angle term is doubled so a quarter turn weighs like doubling the
// magnitude. Where p_i or p_j is the origin both angles count as 0 (only magnitude separates a centre child from
// the others), and where p is the origin its angle from any child counts as 0.

#include "platform/animation/AnimatorController.h"
#include "platform/math/Vector2.h"

#include <span>

namespace engine {

/// Writes into `weights` (one per position, same order) the weights of a 2D tree of `type` at `point`: each in
/// [0, 1], summing to 1. Positions must differ. Should rounding leave every influence at 0, the nearest child
/// plays alone.
void BlendTree2DWeights(BlendTreeType type, std::span<const Vector2> positions, Vector2 point,
                        std::span<float> weights);

} // namespace engine
