/*
 * Answers nearest-point, ray, path and random-point questions by driving one Detour query object
 * with one polygon filter. Questions about a position first go through Snap, which turns it into a
 * polygon reference plus a point on that polygon, the pair Detour's searches start from. Failures
 * come back as an empty optional, an invalid path or a blocked hit, so callers must look at the
 * result. Random draws reach Detour through a thread-local pointer that has to stay set for the
 * whole Detour call.
 */
#include "platform/navigation/NavMeshQuery.h"

#include "platform/log/Log.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {
// Bounds both the path search and the ray. A route through more polygons is cut short, so its last
// polygon is not the destination's and CalculatePath reports it as partial.
constexpr int kMaxPathPolygons = 2048;
constexpr int kCircleTries = 8;

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// Leaves out y, so a climb adds nothing: from (0, 0, 0) to (3, 9, 4) is 5 metres.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Detour draws random numbers through a plain function pointer; the source in use is kept here for that call.
thread_local RandomSource* currentRandom = nullptr;
// Call only while a RandomScope is alive, because currentRandom is dereferenced unchecked. The cap
// is the largest float below 1, so a draw of exactly 1 moves by the least possible amount.
float DrawRandom() {
    // Detour wants [0, 1); the source gives [0, 1].
    return std::min(currentRandom->Value(), 0.99999994f);
}
// Installs a source for the current thread and puts the previous one back on destruction, so
// scopes may nest. It is not copyable because a copy's destructor would restore the pointer a
// second time.
class RandomScope {
public:
    explicit RandomScope(RandomSource& r) : previous_(currentRandom) { currentRandom = &r; }
    ~RandomScope() { currentRandom = previous_; }
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

private:
    RandomSource* previous_;
};
} // namespace

// Sums full 3D distances, so slopes count; fewer than two corners give 0.
float NavMeshPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

// Detour allocated the query with its own allocator, so it must go back through Detour's free
// function, not delete.
void NavMeshQuery::FreeQuery::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

// `data` must not be null, since its Detour mesh is used at once. data_ is declared before query_,
// so the query is destroyed first, while the mesh it points into is still held.
NavMeshQuery::NavMeshQuery(std::shared_ptr<NavMeshData> data, int maxNodes)
    : data_(std::move(data)), query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {
    if (dtStatusFailed(query_->init(&data_->Detour(), maxNodes)))
        Log::Error("NavMeshQuery: Detour could not set up a query of {0} nodes", maxNodes);
    filter_->setIncludeFlags(kNavPolyFlagWalk);
    filter_->setExcludeFlags(0);
    const NavMeshBuildSettings& s = data_->GetSettings();
    // The two-cell minimum keeps the search box usable for thin agents: radius 0.5 with cells of
    // 0.3 gives 1.0, while radius 0 still gives 0.6.
    const float side = std::max(2.0f * s.agentRadius, 2.0f * s.cellSize);
    snapExtents_ = {side, s.agentHeight, side};
}

// Defined here because the header only forward-declares dtQueryFilter, and deleting it needs the
// full type.
NavMeshQuery::~NavMeshQuery() = default;

std::optional<NavMeshPoint> NavMeshQuery::Snap(const Vector3& point, const Vector3& halfExtents) const {
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    dtPolyRef ref = 0;
    float nearest[3] = {};
    // Detour reports success even when the box holds no polygon and then leaves the reference at
    // 0, so both must be tested.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, filter_.get(), &ref, nearest)) || ref == 0)
        return std::nullopt;
    // Detour clamps the box into each tile's bounds first, so a box wholly above or below a tile still finds its
    // polygons: keep only points inside the box asked for.
    const Vector3 found = ToVector(nearest);
    const Vector3 d = found - point;
    // With a half height of 2, a point at y = 10 whose nearest polygon lies at y = 3 is off by 7
    // and is refused.
    if (std::abs(d.x) > halfExtents.x || std::abs(d.y) > halfExtents.y || std::abs(d.z) > halfExtents.z)
        return std::nullopt;
    return NavMeshPoint{ref, found};
}

std::optional<NavMeshHit> NavMeshQuery::SamplePosition(const Vector3& point, float maxDistance) const {
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    const auto snapped = Snap(point, {maxDistance, maxDistance, maxDistance});
    if (!snapped) return std::nullopt;
    const float distance = Vector3::Distance(point, snapped->position);
    // The search used a cube, whose corners reach beyond the sphere: for maxDistance 1, a mesh
    // point offset by 0.9 in both x and z passes Snap but is about 1.27 away.
    if (distance > maxDistance) return std::nullopt;
    NavMeshHit hit;
    hit.position = snapped->position;
    hit.distance = distance;
    hit.hit = true;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(data_->Detour().getTileAndPolyByRef(static_cast<dtPolyRef>(snapped->polygon), &tile, &poly)))
        hit.area = poly->getArea();
    return hit;
}

NavMeshHit NavMeshQuery::Raycast(const Vector3& from, const Vector3& to) const {
    NavMeshHit result;
    const auto start = Snap(from, snapExtents_);
    // Without a starting polygon there is nothing to walk on, so the hit stays at `from` with zero
    // distance and normal.
    if (!start) {
        result.position = from;
        result.hit = true;
        return result;
    }
    const float a[3] = {start->position.x, start->position.y, start->position.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef visited[kMaxPathPolygons];
    dtRaycastHit rh{};
    rh.path = visited;
    rh.maxPath = kMaxPathPolygons;
    query_->raycast(static_cast<dtPolyRef>(start->polygon), a, b, filter_.get(), 0, &rh);
    // Detour leaves t at FLT_MAX when the ray reaches its end; otherwise t is the fraction
    // covered. From x = 0 to x = 8, t = 0.25 stops at x = 2.
    const bool blocked = rh.t != FLT_MAX;
    const float t = blocked ? rh.t : 1.0f;
    Vector3 end = Vector3::LerpUnclamped(start->position, to, t);
    // The last polygon crossed holds the end point, and both the height and the area are read from
    // it.
    dtPolyRef last = rh.pathCount > 0 ? visited[rh.pathCount - 1] : static_cast<dtPolyRef>(start->polygon);
    float height = end.y;
    const float p[3] = {end.x, end.y, end.z};
    // The ray ignores height, so y so far is only interpolated toward `to`; the surface height
    // replaces it when Detour can give one.
    if (dtStatusSucceed(query_->getPolyHeight(last, p, &height))) end.y = height;
    result.position = end;
    result.normal = blocked ? ToVector(rh.hitNormal) : Vector3::Zero();
    result.distance = HorizontalDistance(start->position, end);
    result.hit = blocked;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusSucceed(data_->Detour().getTileAndPolyByRef(last, &tile, &poly))) result.area = poly->getArea();
    return result;
}

NavMeshPath NavMeshQuery::CalculatePath(const Vector3& from, const Vector3& to) const {
    NavMeshPath path;
    const auto start = Snap(from, snapExtents_);
    const auto end = Snap(to, snapExtents_);
    if (!start || !end) return path;
    const float a[3] = {start->position.x, start->position.y, start->position.z};
    float b[3] = {end->position.x, end->position.y, end->position.z};
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    const dtStatus status =
        query_->findPath(static_cast<dtPolyRef>(start->polygon), static_cast<dtPolyRef>(end->polygon), a, b,
                         filter_.get(), polys.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return path;
    // The last polygon is compared too, since a search can succeed and still stop short of the
    // destination.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != end->polygon;
    if (partial) {
        float nearest[3];
        // The destination lies outside the reached polygons, so the path must end at the closest
        // point of the last one instead.
        if (dtStatusFailed(query_->closestPointOnPoly(polys[count - 1], b, nearest, nullptr))) return path;
        dtVcopy(b, nearest);
    }
    // Room for two corners per polygon plus both ends: 3 polygons give 8 corners, or 24 floats.
    const int maxCorners = count * 2 + 2;
    std::vector<float> corners(static_cast<std::size_t>(maxCorners) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(a, b, polys.data(), count, corners.data(), nullptr, nullptr,
                                                &cornerCount, maxCorners)))
        return path;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVector(&corners[static_cast<std::size_t>(i) * 3]));
    // Set last, so each early return above leaves PathInvalid with no corners.
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

std::optional<Vector3> NavMeshQuery::RandomPoint(RandomSource& random) const {
    // Must outlive the Detour call below, which draws through it.
    RandomScope scope(random);
    dtPolyRef ref = 0;
    float p[3];
    if (dtStatusFailed(query_->findRandomPoint(filter_.get(), &DrawRandom, &ref, p)) || ref == 0) return std::nullopt;
    return ToVector(p);
}

std::optional<Vector3> NavMeshQuery::RandomPointInCircle(const Vector3& centre, float radius,
                                                         RandomSource& random) const {
    const auto start = Snap(centre, snapExtents_);
    if (!start) return std::nullopt;
    RandomScope scope(random);
    const float c[3] = {start->position.x, start->position.y, start->position.z};
    const auto startRef = static_cast<dtPolyRef>(start->polygon);
    // Detour picks among the polygons the circle reaches, so a point may lie outside it: draw again a few times,
    // then fall back to walking from the centre toward a point of the disc, which stays inside by construction.
    for (int i = 0; i < kCircleTries; ++i) {
        dtPolyRef ref = 0;
        float p[3];
        if (dtStatusFailed(
                query_->findRandomPointAroundCircle(startRef, c, radius, filter_.get(), &DrawRandom, &ref, p)))
            break;
        // Measured from the snapped start, not from `centre`, which may lie a little off the mesh.
        if (HorizontalDistance(ToVector(p), start->position) <= radius) return ToVector(p);
    }
    // The disc's y becomes world z: with radius 4, a draw of (0.5, -0.25) aims 2 metres along x
    // and -1 along z.
    const Vector2 d = random.InsideUnitCircle() * radius;
    const float target[3] = {c[0] + d.x, c[1], c[2] + d.y};
    float reached[3];
    dtPolyRef visited[64];
    int visitedCount = 0;
    // Slides along walls instead of leaving the mesh. If even that fails, the snapped centre is a
    // valid answer.
    if (dtStatusFailed(
            query_->moveAlongSurface(startRef, c, target, filter_.get(), reached, visited, &visitedCount, 64)))
        return start->position;
    Vector3 result = ToVector(reached);
    // moveAlongSurface does not fit its result to the surface height, so y is taken from the last
    // polygon visited.
    float height = result.y;
    if (visitedCount > 0 && dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], reached, &height)))
        result.y = height;
    return result;
}

} // namespace engine
