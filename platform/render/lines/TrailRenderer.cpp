/*
 * Records where an object has been and draws that record as a ribbon. Sample keeps points_ in
 * order of time, and RibbonPoints turns it round and puts the live position in front. BuildStrip
 * and GetBounds both take their points from there, so the ribbon and its box agree.
 */
#include "platform/render/lines/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void TrailRenderer::Sample(double now) {
    const double life = Mathf::Max(time, 0.0f);
    std::erase_if(points_, [&](const Point& p) { return now - p.time > life; });
    // Ageing has already run by here, so a trail that stopped emitting still shrinks away.
    if (!emitting) return;
    const Vector3 here = GetTransform().GetPosition();
    // The empty test must come first, as back() needs a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, now});
}

std::vector<Vector3> TrailRenderer::RibbonPoints() const {
    std::vector<Vector3> out;
    out.reserve(points_.size() + 1);
    if (emitting) {
        const Vector3 here = GetTransform().GetPosition();
        // Repeating the newest point would add a segment of no length.
        if (points_.empty() || !(points_.back().position == here))
            out.push_back(here); // the head follows the object between added points
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        out.push_back(it->position);
    return out;
}

VertexStrip TrailRenderer::BuildStrip(const Vector3& viewPosition) const {
    return BuildStripThrough(RibbonPoints(), viewPosition);
}

Bounds TrailRenderer::GetBounds() const {
    return BoundsOf(RibbonPoints());
}

void TrailRenderer::OnEnable() {
    // Cleared before joining the RenderWorld, so the old points are gone by the time it knows this
    // trail.
    points_.clear();
    StripRenderer::OnEnable();
    RenderWorld::Current().Add<TrailRenderer>(*this);
}

void TrailRenderer::OnDisable() {
    RenderWorld::Current().Remove<TrailRenderer>(*this);
    StripRenderer::OnDisable();
}

void TrailRenderer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TrailRenderer, StripRenderer, engine);
    TESS_FIELD(t, time);
    TESS_FIELD(t, minVertexDistance);
    TESS_FIELD(t, emitting);
}

} // namespace engine
