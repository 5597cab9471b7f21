/*
 * Stores a line's points and hands them on in world space. The count is set first, then points are
 * written by index; BuildStrip and GetBounds both start from GetWorldPositions, so they agree on
 * where the line is.
 */
#include "platform/render/lines/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("LineRenderer '{0}': positionCount {1} is negative; it stays {2}.", GetGameObject().GetName(), count,
                   positions_.size());
        return;
    }
    // Points that remain keep their values: growing from 2 to 4 appends two zeros, shrinking drops
    // points from the end.
    positions_.resize(static_cast<std::size_t>(count), Vector3::Zero());
}

Vector3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition this logs nothing, so a zero result can also be a real point.
    if (index < 0 || index >= GetPositionCount()) return Vector3::Zero();
    return positions_[static_cast<std::size_t>(index)];
}

bool LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= GetPositionCount()) {
        Log::Error("LineRenderer '{0}': SetPosition index {1} is outside 0..{2} (set positionCount first).",
                   GetGameObject().GetName(), index, GetPositionCount() - 1);
        return false;
    }
    positions_[static_cast<std::size_t>(index)] = position;
    return true;
}

std::vector<Vector3> LineRenderer::GetWorldPositions() const {
    // Returns a copy in both cases, so changing the result does not move the line.
    if (useWorldSpace) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    const Matrix4x4& m = GetTransform().GetLocalToWorldMatrix();
    for (const Vector3& p : positions_)
        out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

VertexStrip LineRenderer::BuildStrip(const Vector3& viewPosition) const {
    return BuildStripThrough(GetWorldPositions(), viewPosition);
}

Bounds LineRenderer::GetBounds() const {
    return BoundsOf(GetWorldPositions());
}

void LineRenderer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(LineRenderer, StripRenderer, engine);
    TESS_FIELD(t, useWorldSpace);
    // Registered by explicit name because the member is called positions_.
    t.Field("positions", &LineRenderer::positions_);
}

} // namespace engine
