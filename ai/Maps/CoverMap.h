#pragma once
// A level's cover points. Picks look for a free point that shields against the threat; the caller marks the point
// it takes (Occupy) and releases it when it leaves it or dies (ReleasePoint, ReleaseHeldBy).

#include "ai/Maps/CoverPoint.h"

#include "platform/core/Behaviour.h"

#include <vector>

namespace VeloranFPSRuntime::AIModules {

class CoverMap : public engine::Behaviour {
public:
    /// Designer data, in a fixed order.
    std::vector<CoverPoint> coverPoints;

    /// The first point in order that is free and covers from `threat`; nullptr when none does.
    CoverPoint* TryGetFirstAvailablePoint(const engine::Transform& owner, const engine::Transform& threat);
    /// The qualifying point nearest to `owner` on the ground plane, the first on ties; nullptr when none.
    CoverPoint* TryGetNearestPoint(const engine::Transform& owner, const engine::Transform& threat);
    /// The qualifying point farthest from `owner` on the ground plane, the first on ties; nullptr when none.
    CoverPoint* TryGetDistantPoint(const engine::Transform& owner, const engine::Transform& threat);
    /// Clears the first occupied point standing at `point`; false when there is none.
    bool ReleasePoint(const engine::Transform& point);
    /// Clears every point `holder` took; returns how many.
    int ReleaseHeldBy(const engine::GameObject& holder);
    /// ReleaseHeldBy on every cover map of the current engine (an enemy that dies frees its cover at once).
    static int ReleaseEverywhere(const engine::GameObject& holder);
    /// The point at index 1 or 2, drawn uniformly; nullptr when the map has fewer than 3 points.
    CoverPoint* TryGetStrafpoint();

    std::vector<CoverPoint>& GetCoverPoints() { return coverPoints; }

    static void RegisterType();

private:
    enum class Pick { First, Nearest, Distant };
    CoverPoint* PickPoint(const engine::Transform& owner, const engine::Transform& threat, Pick pick);
};

} // namespace VeloranFPSRuntime::AIModules
