/*
 * Chooses cover points for enemies and frees them again. The three public picks share one search
 * that skips unusable points, and choosing a point does not mark it, so two callers can get the
 * same one until it is occupied. Returned pointers lead into the coverPoints vector and stop being
 * valid if it reallocates.
 */
#include "ai/Maps/CoverMap.h"

#include "foundation/Mathematics/Math.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

namespace VeloranFPSRuntime::AIModules {

using CoreModules::Mathematics::Math;

CoverPoint* CoverMap::PickPoint(const engine::Transform& owner, const engine::Transform& threat, Pick pick) {
    CoverPoint* best = nullptr;
    float bestDistance = 0.0f;
    for (CoverPoint& candidate : coverPoints) {
        const engine::Transform* at = candidate.GetPoint();
        // The null test comes first because the distance below reads the point's position.
        if (!at || candidate.IsOccupied() || !candidate.IsCover(threat)) continue;
        // Returns before any distance is measured, so the owner's position plays no part in this
        // pick.
        if (pick == Pick::First) return &candidate;
        const float d = Math::Distance2D(owner.GetPosition(), at->GetPosition());
        // The test on best accepts the first candidate; without it, Nearest could never beat the
        // initial 0. Strict comparisons keep the earlier point on ties: for distances 4, 2, 2,
        // Nearest returns the second point and Distant the first.
        if (!best || (pick == Pick::Nearest ? d < bestDistance : d > bestDistance)) {
            best = &candidate;
            bestDistance = d;
        }
    }
    return best;
}

CoverPoint* CoverMap::TryGetFirstAvailablePoint(const engine::Transform& owner, const engine::Transform& threat) {
    return PickPoint(owner, threat, Pick::First);
}

CoverPoint* CoverMap::TryGetNearestPoint(const engine::Transform& owner, const engine::Transform& threat) {
    return PickPoint(owner, threat, Pick::Nearest);
}

CoverPoint* CoverMap::TryGetDistantPoint(const engine::Transform& owner, const engine::Transform& threat) {
    return PickPoint(owner, threat, Pick::Distant);
}

bool CoverMap::ReleasePoint(const engine::Transform& point) {
    for (CoverPoint& candidate : coverPoints) {
        // Compares transform addresses, not positions, and passes over free entries, so one call
        // frees a single occupied point.
        if (candidate.GetPoint() != &point || !candidate.isOccupied) continue;
        candidate.IsOccupied(false);
        return true;
    }
    return false;
}

int CoverMap::ReleaseHeldBy(const engine::GameObject& holder) {
    int released = 0;
    for (CoverPoint& candidate : coverPoints) {
        // The loop does not stop at a match, since one holder may have taken several points.
        if (!candidate.IsHeldBy(holder)) continue;
        candidate.IsOccupied(false);
        ++released;
    }
    return released;
}

int CoverMap::ReleaseEverywhere(const engine::GameObject& holder) {
    int released = 0;
    for (CoverMap* map : engine::GameObject::FindObjectsOfType<CoverMap>(true))
        released += map->ReleaseHeldBy(holder);
    return released;
}

CoverPoint* CoverMap::TryGetStrafpoint() {
    // Keeps index 2 valid. Unlike the other picks, this one tests neither occupation nor cover.
    if (coverPoints.size() < 3) return nullptr;
    return &coverPoints[static_cast<std::size_t>(engine::Random::Range(1, 3))];
}

void CoverMap::RegisterType() {
    CoverPoint::RegisterType();
    auto t = TESS_REGISTER_TYPE(CoverMap, engine::Behaviour, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, coverPoints);
}

} // namespace VeloranFPSRuntime::AIModules
