#pragma once
// An axis-aligned 2D rectangle: position (x, y) of the minimum corner plus width and height, e.g. screen regions in
// pixels. A negative width or height is allowed and describes the same area extending the other way.

#include "platform/math/Vector2.h"

#include <string>

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    /// The empty rectangle at the origin.
    constexpr Rect() = default;
    /// The rectangle from corner (x, y) extending width and height.
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    /// The rectangle from corner `position` extending `size`.
    constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}
    /// The rectangle spanning [xMin, xMax] x [yMin, yMax].
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    /// Smallest x covered (x, or x + width for a negative width).
    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    /// Largest x covered.
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    /// Smallest y covered.
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    /// Largest y covered.
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    /// (XMin, YMin).
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    /// (XMax, YMax).
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    /// (x, y), the corner the rectangle extends from.
    constexpr Vector2 Position() const { return {x, y}; }
    /// (width, height).
    constexpr Vector2 Size() const { return {width, height}; }
    /// The middle point.
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// True when point lies inside: minimum edges included, maximum edges excluded, so rectangles that tile a
    /// plane claim every point exactly once.
    constexpr bool Contains(const Vector2& point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }
    /// True when the two rectangles share some area (touching edges do not count).
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }

    /// Exact equality of the four fields.
    constexpr bool operator==(const Rect&) const = default;
    /// Text such as "(x:1.00, y:2.00, width:3.00, height:4.00)".
    std::string ToString() const;
};

} // namespace engine
