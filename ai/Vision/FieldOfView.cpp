/*
 * Runs a repeating visibility check and answers queries from its latest result. Awake builds the
 * coroutine object, OnEnable starts the routine on it, and each pass of the routine calls Check,
 * which asks the derived class for candidates and rebuilds the visible list. The picks by first,
 * nearest or farthest read that list without casting again, so they can be up to one search
 * interval old.
 */
#include "ai/Vision/FieldOfView.h"

#include "foundation/Mathematics/Math.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Physics.h"

namespace VeloranFPSRuntime::AIModules {

using CoreModules::Mathematics::Math;

namespace {
/// The live entry with the smallest (or, with `farthest`, the largest) ground-plane distance from `from`; the
/// first on ties.
engine::Transform* PickByDistance(const std::vector<engine::Handle<engine::Transform>>& targets,
                                  const engine::Vector3& from, bool farthest) {
    engine::Transform* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& handle : targets) {
        engine::Transform* t = handle.Get();
        if (!t) continue;
        const float d = Math::Distance2D(from, t->GetPosition());
        // Strict comparisons keep the first on ties: for distances 4, 7, 7 the nearest is the
        // first entry and the farthest is the second.
        if (!best || (farthest ? d > bestDistance : d < bestDistance)) {
            best = t;
            bestDistance = d;
        }
    }
    return best;
}
} // namespace

engine::Transform* FieldOfView::GetFirstTarget() const {
    for (const auto& handle : VisibleTargets)
        if (engine::Transform* t = handle.Get()) return t;
    return nullptr;
}

engine::Transform* FieldOfView::GetNearestTarget() const {
    return PickByDistance(VisibleTargets, GetTransform().GetPosition(), false);
}

engine::Transform* FieldOfView::GetDistantTarget() const {
    return PickByDistance(VisibleTargets, GetTransform().GetPosition(), true);
}

engine::Transform* FieldOfView::GetTarget(TargetSelection selection) const {
    switch (selection) {
    case TargetSelection::First:
        return GetFirstTarget();
    case TargetSelection::Distant:
        return GetDistantTarget();
    case TargetSelection::Nearest:
    case TargetSelection::NearestRadius:
        return GetNearestTarget();
    }
    // Reached only by a value outside the enumerators.
    return nullptr;
}

engine::Vector3 FieldOfView::GetOriginPosition() const {
    const engine::Transform& t = GetTransform();
    engine::Vector3 eye = t.GetPosition();
    if (heightOffset > 0.0f) eye += t.GetUp() * heightOffset;
    return eye;
}

bool FieldOfView::CanSee(const engine::Vector3& point) const {
    const engine::Vector3 eye = GetOriginPosition();
    const engine::Vector3 toPoint = point - eye;
    const engine::Vector3 direction = toPoint.Normalized();
    // With the default 120 degrees, a direction must be less than 60 degrees off the forward axis.
    // Points outside the cone return before the ray cast is made.
    if (!(engine::Vector3::Angle(GetTransform().GetForward(), direction) < viewAngle / 2.0f)) return false;
    const float distance = toPoint.Magnitude();
    // The cast ends at the point, so an obstacle behind it does not hide it.
    return !engine::Physics::Raycast(eye, direction, distance, obstacleLayer).has_value();
}

void FieldOfView::Check() {
    // The list is rebuilt from nothing at each check, so a handler called in the loop below sees
    // only the targets found so far.
    VisibleTargets.clear();
    candidates_.clear();
    GatherCandidates(candidates_);
    for (const Candidate& candidate : candidates_) {
        if (!candidate.transform || !CanSee(candidate.position)) continue;
        engine::Handle<engine::Transform> target(candidate.transform);
        // Stored before the event is raised, so a handler already finds this target in the list.
        VisibleTargets.push_back(target);
        seen_ = true;
        OnTargetBecomeVisible(candidate.transform);
    }
    // The flag makes the loss a single report: after a check that saw something, the first empty
    // one raises it and later empty ones stay silent until a target is seen again.
    if (seen_ && VisibleTargets.empty()) {
        seen_ = false;
        OnTargetsBecomeInvisible();
    }
}

engine::Routine FieldOfView::SearchRoutine() {
    // Set anew whenever the routine begins, so what was seen before a disable does not carry over.
    seen_ = StartsSeen();
    while (true) {
        Check();
        if (searchRate > 0.0f)
            co_await engine::WaitForSeconds(searchRate);
        else
            co_await engine::NextFrame(); // no rate (or a negative one): once a frame
    }
}

void FieldOfView::Awake() {
    // A derived class that overrides Awake must call this one, or OnEnable finds no coroutine
    // object and no checks run.
    searchCoroutine = std::make_unique<CoreModules::Coroutines::CoroutineObject<>>(*this);
}

void FieldOfView::OnEnable() {
    if (searchCoroutine) searchCoroutine->Start([this] { return SearchRoutine(); }, true);
}

void FieldOfView::OnDisable() {
    if (searchCoroutine) searchCoroutine->Stop();
}

void FieldOfView::RegisterType() {
    TESS_REGISTER_ENUM(TargetSelection, First, Nearest, Distant, NearestRadius);
    auto t = TESS_REGISTER_TYPE(FieldOfView, engine::Behaviour, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, viewAngle);
    TESS_FIELD(t, viewRadius);
    TESS_FIELD(t, obstacleLayer);
    TESS_FIELD(t, heightOffset);
    TESS_FIELD(t, searchRate);
    TESS_EVENT(t, OnTargetBecomeVisible);
    TESS_EVENT(t, OnTargetsBecomeInvisible);
}

} // namespace VeloranFPSRuntime::AIModules
