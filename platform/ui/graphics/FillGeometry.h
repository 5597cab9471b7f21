#pragma once
// The part of a rectangle a filled Image shows, as a polygon the window layer can draw directly.

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where a Horizontal fill starts.
enum class OriginHorizontal { Left, Right };
/// Where a Vertical fill starts.
enum class OriginVertical { Bottom, Top };
/// The corner a Radial90 fill turns about.
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
/// The edge whose middle a Radial180 fill turns about.
enum class Origin180 { Bottom, Left, Top, Right };
/// The direction, from the centre, a Radial360 fill starts at.
enum class Origin360 { Bottom, Right, Top, Left };

class FillGeometry {
public:
    /// Number of origins `method` has (2 for the linear fills, 4 for the radial ones).
    static int OriginCount(FillMethod method);

    /// The filled part of `rect`, counter-clockwise; empty for amount 0, the whole rect for amount 1.
    /// `amount` is limited to [0, 1] and `origin` must be below OriginCount(method) (else 0 is used).
    /// Radial fills turn about a corner (90), the middle of an edge (180) or the centre (360); clockwise fills
    /// sweep the way a clock's hand goes, starting at the end of the quarter or half that a clockwise sweep
    /// starts from, or at the origin's direction for 360.
    static std::vector<Vector2> Polygon(const Rect& rect, FillMethod method, float amount, int origin, bool clockwise);
};

} // namespace engine
