#pragma once
// Navigation queries on the active mesh of the current engine's navigation service. Without an engine or an
// active mesh they find nothing: no sample, a ray blocked at its start, an invalid path, no random point.

#include "platform/math/Random.h"
#include "platform/navigation/NavMeshQuery.h"

#include <optional>

namespace engine {

class NavMesh {
public:
    NavMesh() = delete;

    /// See NavMeshQuery::SamplePosition: the nearest mesh point within `maxDistance` metres.
    static std::optional<NavMeshHit> SamplePosition(const Vector3& point, float maxDistance);
    /// See NavMeshQuery::Raycast: a line walked over the mesh; `hit` when an edge blocked it.
    static NavMeshHit Raycast(const Vector3& from, const Vector3& to);
    /// See NavMeshQuery::CalculatePath: the shortest path's corners and status.
    static NavMeshPath CalculatePath(const Vector3& from, const Vector3& to);
    /// A random mesh point, polygons weighted by area, drawn from `random`.
    static std::optional<Vector3> RandomPointOnMesh(RandomSource& random = Random::GetSource());
    /// A random mesh point within `radius` metres of `centre` that can be walked to from it.
    static std::optional<Vector3> RandomPointInCircle(const Vector3& centre, float radius,
                                                      RandomSource& random = Random::GetSource());
};

} // namespace engine
