/*
 * Turns a list of points into a ribbon that faces the viewer, and works out the box around it.
 * BuildStripThrough first has Parameters place each point at a t between 0 and 1, then asks Side
 * for the direction across the ribbon and WidthAt and ColorAt for its look at that t. BoundsOf
 * pads its box from the same widths. Nothing is cached, so a changed field shows in the next
 * build.
 */
#include "platform/render/lines/StripRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

float StripRenderer::WidthAt(float t) const {
    t = Mathf::Clamp01(t);
    const float w = widthCurve.Length() > 0 ? widthCurve.Evaluate(t) : Mathf::Lerp(startWidth, endWidth, t);
    // A curve may dip below zero; a negative width would swap the ribbon's two edges and reverse
    // its winding.
    return Mathf::Max(w, 0.0f);
}

Color StripRenderer::ColorAt(float t) const {
    t = Mathf::Clamp01(t);
    return colorGradient.IsEmpty() ? Color::Lerp(startColor, endColor, t) : colorGradient.Evaluate(t);
}

namespace {

/// Where each point sits along the ribbon, 0..1.
std::vector<float> Parameters(const std::vector<Vector3>& points) {
    // Holds running distances first, then fractions of the total: points at x = 0, 1 and 4 give 0,
    // 1, 4 and end as 0, 0.25, 1.
    std::vector<float> t(points.size(), 0.0f);
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += Vector3::Distance(points[i - 1], points[i]);
        t[i] = total;
    }
    // With a total of 0 the division would give NaN, so the index is used: three coinciding points
    // get 0, 0.5 and 1.
    for (std::size_t i = 0; i < points.size(); ++i)
        t[i] = total > 0.0f
                   ? t[i] / total
                   : (points.size() > 1 ? static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0.0f);
    return t;
}

/// The direction across the ribbon at point i: perpendicular to the line there and to the way to the viewer.
Vector3 Side(const std::vector<Vector3>& points, std::size_t i, const Vector3& viewPosition) {
    // Inner points take the line between both neighbours, so the two segments meeting there share
    // one edge; the end points use their single segment.
    const std::size_t prev = i > 0 ? i - 1 : i;
    const std::size_t next = i + 1 < points.size() ? i + 1 : i;
    const Vector3 tangent = (points[next] - points[prev]).Normalized();
    Vector3 side = Vector3::Cross(tangent, (viewPosition - points[i]).Normalized()).Normalized();
    if (side == Vector3::Zero()) // seen end-on: any perpendicular will do
        side = Vector3::Cross(tangent, Vector3::Up()).Normalized();
    // A vertical tangent is parallel to Up and gives zero again, so Right is tried.
    if (side == Vector3::Zero()) side = Vector3::Cross(tangent, Vector3::Right()).Normalized();
    // Coinciding neighbours leave no tangent and every cross product zero; a fixed direction still
    // gives the ribbon its width.
    if (side == Vector3::Zero()) side = Vector3::Up();
    return side;
}

} // namespace

VertexStrip StripRenderer::BuildStripThrough(const std::vector<Vector3>& points, const Vector3& viewPosition) const {
    VertexStrip strip;
    if (points.size() < 2) return strip;
    const std::vector<float> t = Parameters(points);
    strip.vertices.reserve(points.size() * 2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 half = Side(points, i, viewPosition) * (WidthAt(t[i]) * 0.5f);
        const Color c = ColorAt(t[i]);
        strip.vertices.push_back({points[i] - half, c, {t[i], 0.0f}});
        strip.vertices.push_back({points[i] + half, c, {t[i], 1.0f}});
    }
    strip.indices.reserve((points.size() - 1) * 6);
    // Neighbouring segments share the vertices of their common point. For i = 1 the corners are 2,
    // 3, 4, 5 and the triangles 2-3-5 and 2-5-4.
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        const int a = 2 * i; // this point, v = 0
        const int b = a + 1; // this point, v = 1
        const int c = a + 2; // next point, v = 0
        const int d = a + 3; // next point, v = 1
        strip.indices.insert(strip.indices.end(), {a, b, d, a, d, c});
    }
    return strip;
}

Bounds StripRenderer::BoundsOf(const std::vector<Vector3>& points) const {
    Bounds b;
    if (points.empty()) {
        b.center = GetTransform().GetPosition();
        return b;
    }
    // Starting at a real point keeps the default centre from being pulled into the box.
    b.center = points.front();
    for (const Vector3& p : points)
        b.Encapsulate(p);
    // The ends alone would miss a bulge: a curve with 0.1 at both ends and a key of 0.5 between
    // them needs 0.5.
    float widest = Mathf::Max(WidthAt(0.0f), WidthAt(1.0f));
    for (const Keyframe& k : widthCurve.GetKeys())
        widest = Mathf::Max(widest, k.value);
    b.Expand(widest);
    return b;
}

void StripRenderer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(StripRenderer, Renderer, engine);
    TESS_FIELD(t, startWidth);
    TESS_FIELD(t, endWidth);
    TESS_FIELD(t, widthCurve);
    TESS_FIELD(t, startColor);
    TESS_FIELD(t, endColor);
    TESS_FIELD(t, colorGradient);
}

} // namespace engine
