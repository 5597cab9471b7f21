/*
 * Works out the visible polygon of a partly filled rectangle. Linear fills come out as a smaller
 * rectangle. Radial fills are built by Fan: the turning point, the border points that Exit finds
 * at both end angles, and the rectangle's corners between them in order of angle. Sweep direction
 * only decides which end of the arc stays fixed, not the order of the points.
 */
#include "platform/ui/graphics/FillGeometry.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

std::vector<Vector2> Corners(const Rect& r) {
    return {{r.XMin(), r.YMin()}, {r.XMax(), r.YMin()}, {r.XMax(), r.YMax()}, {r.XMin(), r.YMax()}};
}

/// Where the ray from `c` (inside or on the edge of `r`) at `degrees` leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 c, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const Vector2 d(Mathf::Cos(rad), Mathf::Sin(rad));
    // Takes the nearest side the ray meets. In a 100 by 50 rectangle, from its lower left corner
    // at 45 degrees, the right side is about 141 away and the top about 70.7, so the ray leaves at
    // (50, 50).
    float t = Mathf::Infinity;
    const float eps = 1e-6f;
    if (d.x > eps)
        t = Mathf::Min(t, (r.XMax() - c.x) / d.x);
    else if (d.x < -eps)
        t = Mathf::Min(t, (r.XMin() - c.x) / d.x);
    if (d.y > eps)
        t = Mathf::Min(t, (r.YMax() - c.y) / d.y);
    else if (d.y < -eps)
        t = Mathf::Min(t, (r.YMin() - c.y) / d.y);
    // The negated test also catches NaN; the result is then `c` itself.
    if (!(t < Mathf::Infinity)) t = 0.0f;
    return c + d * t;
}

/// The part of `r` between the angles `from` and `to` (counter-clockwise, degrees) as seen from `c`.
std::vector<Vector2> Fan(const Rect& r, Vector2 c, float from, float to) {
    std::vector<Vector2> out{c, Exit(r, c, from)};
    std::vector<std::pair<float, Vector2>> inside;
    for (const Vector2& corner : Corners(r)) {
        const Vector2 v = corner - c;
        if (v.SqrMagnitude() < 1e-12f) continue; // the corner the fan turns about
        float a = Mathf::Atan2(v.y, v.x) * Mathf::Rad2Deg;
        // Brings the angle into one turn starting at `from`, so it can be compared with `to`: with
        // `from` at 90, a corner at -135 becomes 225.
        while (a < from)
            a += 360.0f;
        while (a >= from + 360.0f)
            a -= 360.0f;
        // Corners on either end ray are left out, because Exit already supplies that point.
        if (a > from + 1e-4f && a < to - 1e-4f) inside.emplace_back(a, corner);
    }
    std::sort(inside.begin(), inside.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [a, corner] : inside)
        out.push_back(corner);
    out.push_back(Exit(r, c, to));
    return out;
}

} // namespace

int FillGeometry::OriginCount(FillMethod method) {
    return method == FillMethod::Horizontal || method == FillMethod::Vertical ? 2 : 4;
}

std::vector<Vector2> FillGeometry::Polygon(const Rect& rect, FillMethod method, float amount, int origin,
                                           bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (origin < 0 || origin >= OriginCount(method)) origin = 0;
    if (amount <= 0.0f) return {};
    // Returning here also keeps a full turn away from Fan, where both end rays would coincide.
    if (amount >= 1.0f) return Corners(rect);
    const float x0 = rect.XMin(), x1 = rect.XMax(), y0 = rect.YMin(), y1 = rect.YMax();
    switch (method) {
    case FillMethod::Horizontal: {
        const float w = (x1 - x0) * amount;
        return Corners(origin == 0 ? Rect::MinMaxRect(x0, y0, x0 + w, y1) : Rect::MinMaxRect(x1 - w, y0, x1, y1));
    }
    case FillMethod::Vertical: {
        const float h = (y1 - y0) * amount;
        return Corners(origin == 0 ? Rect::MinMaxRect(x0, y0, x1, y0 + h) : Rect::MinMaxRect(x0, y1 - h, x1, y1));
    }
    case FillMethod::Radial90:
    case FillMethod::Radial180: {
        // Where the arc each origin can fill begins, counter-clockwise; it spans 90 or 180 degrees from there.
        // Both kinds happen to start at the same angles for the same origin index.
        static constexpr float arcStart[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        const bool quarter = method == FillMethod::Radial90;
        const Vector2 centres90[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const Vector2 centres180[4] = {
            {(x0 + x1) * 0.5f, y0}, {x0, (y0 + y1) * 0.5f}, {(x0 + x1) * 0.5f, y1}, {x1, (y0 + y1) * 0.5f}};
        const float span = quarter ? 90.0f : 180.0f;
        const float lo = arcStart[origin];
        const float sweep = span * amount;
        const Vector2 c = quarter ? centres90[origin] : centres180[origin];
        // For Radial90 at origin 0 and amount 0.25 the sweep is 22.5 degrees: 0 to 22.5
        // counter-clockwise, 67.5 to 90 clockwise.
        return clockwise ? Fan(rect, c, lo + span - sweep, lo + span) : Fan(rect, c, lo, lo + sweep);
    }
    case FillMethod::Radial360: {
        static constexpr float start[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        const float sweep = 360.0f * amount;
        const Vector2 c((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
        const float s = start[origin];
        // At origin 0 and amount 0.25, clockwise covers -180 to -90, the lower left quarter.
        return clockwise ? Fan(rect, c, s - sweep, s) : Fan(rect, c, s, s + sweep);
    }
    }
    // Reached only by a value outside the enum.
    return Corners(rect);
}

} // namespace engine
