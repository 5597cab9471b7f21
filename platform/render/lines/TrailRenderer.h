#pragma once
// A ribbon left behind a moving object: bullet tracers, grenade paths. Each frame (in the Render stage, after
// LateUpdate) it ages out points older than `time` and, while emitting, adds the object's position once it is at
// least minVertexDistance from the newest point. Ages use scaled time.
//
// Width and colour run from the object (t = 0, startWidth / startColor) to the oldest point (t = 1). Switching the
// renderer on again starts a fresh trail, so a pooled object does not draw a streak from where it was last used.

#include "platform/render/lines/StripRenderer.h"

#include <vector>

namespace engine {

class TrailRenderer : public StripRenderer {
public:
    /// Seconds a point lives; more than 0.
    float time = 5.0f;
    /// Metres the object must move from the newest point before another is added.
    float minVertexDistance = 0.1f;
    /// Whether new points are added; old ones age out either way.
    bool emitting = true;

    /// A point of the trail and the scaled time it was added at.
    struct Point {
        Vector3 position;
        double time;
    };
    /// The points, oldest first.
    const std::vector<Point>& GetPoints() const { return points_; }
    /// Number of points.
    int GetPositionCount() const { return static_cast<int>(points_.size()); }
    /// Removes every point.
    void Clear() { points_.clear(); }

    /// The ribbon from the object's current position (while emitting) through the points, newest to oldest.
    VertexStrip BuildStrip(const Vector3& viewPosition) const override;
    Bounds GetBounds() const override;

    /// Starts a fresh trail and joins the RenderWorld.
    void OnEnable() override;
    /// Leaves the RenderWorld (the points stay until switched on again).
    void OnDisable() override;

    /// Registers TrailRenderer for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    friend class RenderWorld;
    /// Ages out old points and adds the current position; `now` is the scaled time in seconds.
    void Sample(double now);
    std::vector<Vector3> RibbonPoints() const;

    std::vector<Point> points_;
};

} // namespace engine
