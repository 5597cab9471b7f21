/*
 * Forwards each query to the active mesh of the current engine's NavigationWorld. The mesh is
 * looked up again on every call and no pointer is kept, so a changed mesh or engine takes effect
 * at the next query.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationWorld.h"

namespace engine {

namespace {
// Null when the engine, the service or its query is absent, so callers test one pointer for all
// three cases.
const NavMeshQuery* ActiveQuery() {
    const Engine* engine = Engine::Current();
    const NavigationWorld* world = engine ? engine->FindService<NavigationWorld>() : nullptr;
    return world ? world->GetQuery() : nullptr;
}
} // namespace

std::optional<NavMeshHit> NavMesh::SamplePosition(const Vector3& point, float maxDistance) {
    const NavMeshQuery* q = ActiveQuery();
    return q ? q->SamplePosition(point, maxDistance) : std::nullopt;
}

NavMeshHit NavMesh::Raycast(const Vector3& from, const Vector3& to) {
    if (const NavMeshQuery* q = ActiveQuery()) return q->Raycast(from, to);
    // Blocked at the start, so a caller that moves to the returned position stays where it is.
    NavMeshHit blocked;
    blocked.position = from;
    blocked.hit = true;
    return blocked;
}

NavMeshPath NavMesh::CalculatePath(const Vector3& from, const Vector3& to) {
    const NavMeshQuery* q = ActiveQuery();
    return q ? q->CalculatePath(from, to) : NavMeshPath{};
}

std::optional<Vector3> NavMesh::RandomPointOnMesh(RandomSource& random) {
    const NavMeshQuery* q = ActiveQuery();
    return q ? q->RandomPoint(random) : std::nullopt;
}

std::optional<Vector3> NavMesh::RandomPointInCircle(const Vector3& centre, float radius, RandomSource& random) {
    const NavMeshQuery* q = ActiveQuery();
    return q ? q->RandomPointInCircle(centre, radius, random) : std::nullopt;
}

} // namespace engine
