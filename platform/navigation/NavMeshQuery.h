#pragma once
// Questions about a navigation mesh: the nearest point on it, a walk-through ray along it, paths between points
// and random points. One query object answers one question at a time (it keeps search state between calls), so
// give each thread its own.

#include "platform/math/Random.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// Polygon flag that marks walkable polygons; the queries and crowds look only at polygons with it.
inline constexpr unsigned short kNavPolyFlagWalk = 1;

enum class NavMeshPathStatus {
    PathComplete, ///< the path reaches the destination
    PathPartial,  ///< the destination cannot be reached; the path ends at the nearest point that can
    PathInvalid,  ///< there is no path (an end is off the mesh, or nothing was asked)
};

/// The answer of SamplePosition and Raycast.
struct NavMeshHit {
    /// Metres: the nearest mesh point (SamplePosition) or where the ray stopped (Raycast).
    Vector3 position;
    /// Raycast: the horizontal normal of the edge that blocked the ray; zero otherwise.
    Vector3 normal;
    /// Metres from the query point (SamplePosition) or along the ray (Raycast).
    float distance = 0.0f;
    /// Area id of the polygon at `position` (see NavMeshGeometry).
    int area = 0;
    /// Raycast: true when the ray was blocked before its end. SamplePosition: always true.
    bool hit = false;
};

/// A path as the corners an agent walks through, from the start to the end.
struct NavMeshPath {
    /// World positions, metres; the first is the start, the last the end. Empty for an invalid path.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    /// Metres along the corners.
    float Length() const;
};

/// A point snapped onto the mesh.
struct NavMeshPoint {
    /// Detour polygon reference of the polygon the point lies on.
    std::uint64_t polygon = 0;
    /// Metres, on the polygon's surface.
    Vector3 position;
};

class NavMeshQuery {
public:
    /// A query over `data`, which it keeps alive. `maxNodes` bounds the polygons one path search may visit.
    explicit NavMeshQuery(std::shared_ptr<NavMeshData> data, int maxNodes = 4096);
    ~NavMeshQuery();
    NavMeshQuery(const NavMeshQuery&) = delete;
    NavMeshQuery& operator=(const NavMeshQuery&) = delete;

    const std::shared_ptr<NavMeshData>& GetData() const { return data_; }

    /// Half size of the box (metres) searched around a point that must be snapped onto the mesh, such as a path's
    /// ends or an agent's destination: twice the agent radius sideways and the agent height up and down.
    Vector3 GetSnapExtents() const { return snapExtents_; }

    /// The mesh point nearest `point` within `maxDistance` metres; nothing when there is none.
    std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance) const;
    /// Walks a straight line over the mesh from `from` (snapped within GetSnapExtents) toward `to`, seen from
    /// above; `hit` tells whether an edge of the walkable surface stopped it, and `position` where. A start off
    /// the mesh is blocked at once.
    NavMeshHit Raycast(const Vector3& from, const Vector3& to) const;
    /// The shortest path from `from` to `to`, both snapped within GetSnapExtents.
    NavMeshPath CalculatePath(const Vector3& from, const Vector3& to) const;
    /// A random mesh point, each polygon weighted by its area; nothing on an empty mesh.
    std::optional<Vector3> RandomPoint(RandomSource& random) const;
    /// A random mesh point within `radius` metres of `centre` (seen from above) that can be walked to from it;
    /// nothing when `centre` is off the mesh.
    std::optional<Vector3> RandomPointInCircle(const Vector3& centre, float radius, RandomSource& random) const;

    /// The mesh point nearest `point` within a box of half size `halfExtents`; nothing when there is none.
    std::optional<NavMeshPoint> Snap(const Vector3& point, const Vector3& halfExtents) const;

    /// The Detour query and the polygon filter, for this facility's crowd code.
    dtNavMeshQuery& Detour() const { return *query_; }
    const dtQueryFilter& Filter() const { return *filter_; }

private:
    struct FreeQuery {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::shared_ptr<NavMeshData> data_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    Vector3 snapExtents_;
};

} // namespace engine
