/*
 * Edits and searches an ordered list of handles to way points. Each index look-up goes through one
 * bounds check that throws, while the two searches walk the list, skip destroyed points and answer
 * with indices. Those indices are places in the current list, so removing an entry shifts the ones
 * behind it.
 */
#include "ai/Maps/WayPointMap.h"

#include "foundation/Mathematics/Math.h"

#include "platform/core/TypeRegistry.h"

#include <stdexcept>

namespace VeloranFPSRuntime::AIModules {

using CoreModules::Mathematics::Math;

namespace {
std::size_t Checked(std::int32_t index, std::size_t count) {
    // The bound itself is outside: with 3 points, 0 to 2 pass and 3 throws, and an empty list
    // rejects every index.
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw std::out_of_range("WayPointMap: index " + std::to_string(index) + " is outside the " +
                                std::to_string(count) + " way points");
    return static_cast<std::size_t>(index);
}
} // namespace

bool WayPointMap::Remove(const engine::Transform& point) {
    for (auto it = wayPoints.begin(); it != wayPoints.end(); ++it) {
        if (it->Get() != &point) continue;
        // Erasing invalidates the iterator, so the loop must end here; a second entry of the same
        // point stays.
        wayPoints.erase(it);
        return true;
    }
    return false;
}

void WayPointMap::Remove(std::int32_t index) {
    wayPoints.erase(wayPoints.begin() + static_cast<std::ptrdiff_t>(Checked(index, wayPoints.size())));
}

engine::Transform* WayPointMap::GetPoint(std::int32_t index) const {
    return wayPoints[Checked(index, wayPoints.size())].Get();
}

void WayPointMap::SetPoint(std::int32_t index, engine::Transform* point) {
    wayPoints[Checked(index, wayPoints.size())] = engine::Handle<engine::Transform>(point);
}

engine::Vector3 WayPointMap::GetPointPosition(std::int32_t index) const {
    const engine::Transform* point = GetPoint(index);
    // The index is valid here, but the handle may have outlived its transform.
    if (!point) throw std::out_of_range("WayPointMap: way point " + std::to_string(index) + " no longer exists");
    return point->GetPosition();
}

std::int32_t WayPointMap::GetNearestIndex(const engine::Vector3& from, float maxDistance) const {
    std::int32_t best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < wayPoints.size(); ++i) {
        const engine::Transform* point = wayPoints[i].Get();
        // A destroyed point is passed over but still counts in i, so the result fits GetPoint.
        if (!point) continue;
        const float d = Math::Distance2D(from, point->GetPosition());
        // Distances 5, 3, 3 with a maximum of 4: index 0 is too far, 1 is taken, and 2 is skipped
        // because a tie is not nearer, so the answer is 1.
        if (d > maxDistance || (best >= 0 && !(d < bestDistance))) continue;
        best = static_cast<std::int32_t>(i);
        bestDistance = d;
    }
    return best;
}

std::vector<std::int32_t> WayPointMap::GetIndicesWithin(const engine::Vector3& from, float radius) const {
    std::vector<std::int32_t> found;
    for (std::size_t i = 0; i < wayPoints.size(); ++i)
        if (const engine::Transform* point = wayPoints[i].Get();
            point && Math::Distance2D(from, point->GetPosition()) <= radius)
            found.push_back(static_cast<std::int32_t>(i));
    return found;
}

void WayPointMap::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WayPointMap, engine::Behaviour, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, wayPoints);
    TESS_FIELD(t, Visualize);
}

} // namespace VeloranFPSRuntime::AIModules
