#pragma once
// An ordered list of way points in a level, for patrols and reload points. Index look-ups outside the list throw
// std::out_of_range; the searches answer -1 for an empty list, so no caller needs to guard them.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace VeloranFPSRuntime::AIModules {

class WayPointMap : public engine::Behaviour {
public:
    /// Designer data, in order.
    std::vector<engine::Handle<engine::Transform>> wayPoints;
    /// Editor drawing only.
    bool Visualize = true;

    void Add(engine::Transform& point) { wayPoints.emplace_back(&point); }
    /// Removes the first entry of `point`; false when it is not in the list.
    bool Remove(const engine::Transform& point);
    /// Removes the entry at `index`; throws std::out_of_range outside the list.
    void Remove(std::int32_t index);
    std::vector<engine::Handle<engine::Transform>>& GetPoints() { return wayPoints; }
    void SetPoints(std::vector<engine::Handle<engine::Transform>> points) { wayPoints = std::move(points); }
    /// The point at `index` (nullptr once destroyed); throws std::out_of_range outside the list.
    engine::Transform* GetPoint(std::int32_t index) const;
    void SetPoint(std::int32_t index, engine::Transform* point);
    /// World position of the point at `index`; throws std::out_of_range outside the list or for a destroyed point.
    engine::Vector3 GetPointPosition(std::int32_t index) const;
    std::int32_t GetPointCount() const { return static_cast<std::int32_t>(wayPoints.size()); }

    /// Index of the live point nearest to `from` on the ground plane (the first on ties) within `maxDistance`
    /// (inclusive); -1 when there is none.
    std::int32_t GetNearestIndex(const engine::Vector3& from,
                                 float maxDistance = std::numeric_limits<float>::infinity()) const;
    /// Indices of every live point within `radius` (inclusive) of `from` on the ground plane, in order.
    std::vector<std::int32_t> GetIndicesWithin(const engine::Vector3& from, float radius) const;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules
