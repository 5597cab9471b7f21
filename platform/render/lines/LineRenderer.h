#pragma once
// A ribbon through points the game sets: laser sights, tracer lines, aiming arcs.

#include "platform/render/lines/StripRenderer.h"

#include <vector>

namespace engine {

class LineRenderer : public StripRenderer {
public:
    /// Points are in world space; otherwise in the object's own space (they move with it).
    bool useWorldSpace = true;

    /// Number of points.
    int GetPositionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows (new points at the origin) or shrinks the list; negative counts are refused with an error.
    void SetPositionCount(int count);
    /// Point `index`; the origin for an index out of range.
    Vector3 GetPosition(int index) const;
    /// Sets point `index`; refused (error, false) out of range.
    bool SetPosition(int index, const Vector3& position);
    /// Replaces every point (and so the count).
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    /// The points as set.
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    /// The points in world space.
    std::vector<Vector3> GetWorldPositions() const;

    /// The ribbon through the points, from the first (t = 0) to the last (t = 1).
    VertexStrip BuildStrip(const Vector3& viewPosition) const override;
    Bounds GetBounds() const override;

    /// Registers LineRenderer for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    std::vector<Vector3> positions_;
};

} // namespace engine
