#pragma once
// Base of the line and trail renderers: a ribbon through a list of points, with a width and a colour that change from
// its start (t = 0) to its end (t = 1), built as a triangle strip that faces a viewer.

#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Gradient.h"
#include "platform/render/mesh/Renderer.h"

#include <vector>

namespace engine {

/// One vertex of a built ribbon: world position, colour, and texture coordinates (u along the ribbon 0..1, v across
/// it 0..1).
struct StripVertex {
    /// World position, metres.
    Vector3 position;
    /// Vertex colour.
    Color color;
    /// Texture coordinates.
    Vector2 uv;
};

/// A ribbon ready to draw: two vertices per point (v = 0 then v = 1) and two triangles per segment, wound clockwise as
/// seen from the viewer it was built for.
struct VertexStrip {
    /// Two per point.
    std::vector<StripVertex> vertices;
    /// Three per triangle, into vertices.
    std::vector<int> indices;
};

class StripRenderer : public Renderer {
public:
    /// Width at the start, metres; used with endWidth when widthCurve has no keys.
    float startWidth = 0.1f;
    /// Width at the end, metres.
    float endWidth = 0.1f;
    /// Width in metres over t = 0..1; when it has keys it replaces startWidth / endWidth.
    AnimationCurve widthCurve;
    /// Colour at the start; used with endColor when colorGradient has no keys.
    Color startColor = Color::White();
    /// Colour at the end.
    Color endColor = Color::White();
    /// Colour over t = 0..1; when it has keys it replaces startColor / endColor.
    Gradient colorGradient;

    /// Width at t (0..1), metres; never negative.
    float WidthAt(float t) const;
    /// Colour at t (0..1).
    Color ColorAt(float t) const;

    /// The ribbon through `points` (world space, in order from t = 0 to t = 1), turned to face `viewPosition`. t
    /// follows the distance along the points (their index when they all coincide).
    VertexStrip BuildStripThrough(const std::vector<Vector3>& points, const Vector3& viewPosition) const;
    /// This renderer's ribbon facing `viewPosition`.
    virtual VertexStrip BuildStrip(const Vector3& viewPosition) const = 0;

    /// Registers StripRenderer for files; called by RegisterRenderTypes.
    static void RegisterType();

protected:
    StripRenderer() = default;
    /// Box around `points` grown by the widest part of the ribbon.
    Bounds BoundsOf(const std::vector<Vector3>& points) const;
};

} // namespace engine
