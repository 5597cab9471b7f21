#pragma once
// A 2D affine map (rotation, scale and translation) between the frames of UI elements.

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

#include <optional>

namespace engine {

/// x' = a x + c y + tx, y' = b x + d y + ty. Composes like matrices: (A * B).Apply(p) = A.Apply(B.Apply(p)).
struct Affine2D {
    float a = 1.0f;  ///< x from x
    float b = 0.0f;  ///< y from x
    float c = 0.0f;  ///< x from y
    float d = 1.0f;  ///< y from y
    float tx = 0.0f; ///< shift along x
    float ty = 0.0f; ///< shift along y

    /// A shift by `t`.
    static Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    /// Scale by `scale` first, then a counter-clockwise turn of `degrees` (+X toward +Y), then a shift by `t`.
    static Affine2D TranslateRotateScale(Vector2 t, float degrees, Vector2 scale) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = Mathf::Cos(r);
        const float sn = Mathf::Sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, t.x, t.y};
    }

    /// The image of point `p`.
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// This map after `o`.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    /// The inverse map; nothing when the map is degenerate (a zero scale on some axis).
    std::optional<Affine2D> Inverse() const {
        const float det = a * d - b * c;
        if (Mathf::Abs(det) < 1e-12f) return std::nullopt;
        const float ia = d / det;
        const float ib = -b / det;
        const float ic = -c / det;
        const float id = a / det;
        return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

} // namespace engine
