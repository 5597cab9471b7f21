/*
 * Steers one agent through its slot in the Detour crowd held by NavigationWorld. SetDestination
 * gives the crowd a target and marks it pending; the getters then read position, velocity and path
 * from the crowd agent. The flags pending_, hasPath_ and hasDestination_ tell the stages apart: a
 * path without a destination means the agent has arrived. A negative crowdIndex_ means there is no
 * slot, and the getters then fall back to neutral values.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <limits>

namespace engine {

namespace {
Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}
} // namespace

void NavMeshAgent::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetService<NavigationWorld>().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void NavMeshAgent::ClearPath() {
    hasDestination_ = false;
    pending_ = false;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    // The largest step number serves as "no step", so the next GetPath with a path rebuilds the
    // corners instead of returning cached ones.
    cornersStep_ = ~0ull;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!IsOnNavMesh()) return false;
    const NavMeshQuery& query = *world_->GetQuery();
    const auto snapped = query.Snap(target, query.GetSnapExtents());
    // Agent state changes only after both the snap and the crowd request succeed, so a refused
    // target leaves the previous destination in place.
    if (!snapped) return false;
    const float at[3] = {snapped->position.x, snapped->position.y, snapped->position.z};
    if (!world_->Crowd()->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(snapped->polygon), at)) return false;
    destination_ = snapped->position;
    hasDestination_ = true;
    pending_ = true;
    hasPath_ = false;
    status_ = NavMeshPathStatus::PathInvalid;
    cornersStep_ = ~0ull;
    return true;
}

Vector3 NavMeshAgent::GetDestination() const {
    // Any one flag keeps the stored destination meaningful, even after arrival; otherwise the
    // agent's own position is returned.
    return hasDestination_ || hasPath_ || pending_ ? destination_ : GetNextPosition();
}

void NavMeshAgent::ResetPath() {
    if (world_ && world_->Crowd() && crowdIndex_ >= 0) world_->Crowd()->resetMoveTarget(crowdIndex_);
    ClearPath();
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!world_ || !world_->GetQuery() || crowdIndex_ < 0) return false;
    const NavMeshQuery& query = *world_->GetQuery();
    const auto snapped = query.Snap(position, query.GetSnapExtents());
    // The path is cleared only once the agent has been placed anew, so a failed warp keeps the
    // current one.
    if (!snapped || !world_->Replace(*this, snapped->position)) return false;
    ClearPath();
    if (updatePosition) GetTransform().SetPosition(snapped->position);
    return true;
}

float NavMeshAgent::GetRemainingDistance() const {
    // Infinity keeps a test such as "remaining <= stoppingDistance" from passing before the path
    // is known.
    if (pending_) return std::numeric_limits<float>::infinity();
    if (!hasPath_ || !world_ || !world_->Crowd() || crowdIndex_ < 0) return 0.0f;
    const dtCrowdAgent& ag = *world_->Crowd()->getAgent(crowdIndex_);
    if (!hasDestination_) // arrived: the crowd keeps no path for a parked agent
        return Vector3::Distance(ToVector(ag.npos), pathEnd_);
    // The crowd agent holds only the next few corners, so their sum is the whole distance only
    // when the last is flagged as the path's end. Legs of 3 m and 4 m then give 7; otherwise the
    // full path is measured.
    if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0) {
        float sum = dtVdist(ag.npos, &ag.cornerVerts[0]);
        for (int i = 1; i < ag.ncorners; ++i)
            sum += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
        return sum;
    }
    return GetPath().Length();
}

NavMeshPath NavMeshAgent::GetPath() const {
    NavMeshPath path;
    if (!hasPath_ || pending_ || !world_ || !world_->Crowd() || crowdIndex_ < 0) return path;
    path.status = status_;
    const dtCrowdAgent& ag = *world_->Crowd()->getAgent(crowdIndex_);
    if (!hasDestination_) { // arrived, within stopping distance: what is left is a straight line
        path.corners = {ToVector(ag.npos), pathEnd_};
        return path;
    }
    // Corners are rebuilt at most once per step; a failed search leaves them empty until the next
    // step.
    if (cornersStep_ != world_->StepCount()) {
        const dtPathCorridor& corridor = ag.corridor;
        // Room for the corners grows with the corridor: 3 polygons give 8 corners, or 24 floats.
        const int maxCorners = corridor.getPathCount() * 2 + 2;
        std::vector<float> verts(static_cast<std::size_t>(maxCorners) * 3);
        int count = 0;
        corners_.clear();
        if (dtStatusSucceed(world_->Crowd()->getNavMeshQuery()->findStraightPath(
                ag.npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(), verts.data(), nullptr,
                nullptr, &count, maxCorners)))
            for (int i = 0; i < count; ++i)
                corners_.push_back(ToVector(&verts[static_cast<std::size_t>(i) * 3]));
        cornersStep_ = world_->StepCount();
    }
    path.corners = corners_;
    return path;
}

Vector3 NavMeshAgent::GetVelocity() const {
    if (!world_ || !world_->Crowd() || crowdIndex_ < 0) return Vector3::Zero();
    return ToVector(world_->Crowd()->getAgent(crowdIndex_)->vel);
}

Vector3 NavMeshAgent::GetDesiredVelocity() const {
    if (!world_ || !world_->Crowd() || crowdIndex_ < 0) return Vector3::Zero();
    // This is the velocity wanted before the crowd's obstacle avoidance, so it can differ from
    // GetVelocity.
    return ToVector(world_->Crowd()->getAgent(crowdIndex_)->dvel);
}

Vector3 NavMeshAgent::GetNextPosition() const {
    if (!world_ || !world_->Crowd() || crowdIndex_ < 0) return GetTransform().GetPosition();
    return ToVector(world_->Crowd()->getAgent(crowdIndex_)->npos);
}

bool NavMeshAgent::IsOnNavMesh() const {
    // Only the walking state counts: an agent crossing an off-mesh connection gives false, and
    // SetDestination refuses it.
    return world_ && world_->Crowd() && crowdIndex_ >= 0 &&
           world_->Crowd()->getAgent(crowdIndex_)->state == DT_CROWDAGENT_STATE_WALKING;
}

void NavMeshAgent::RegisterType() {
    // Only the settings are registered; path flags and the crowd slot are runtime state.
    auto t = TESS_REGISTER_TYPE(NavMeshAgent, Behaviour, engine);
    TESS_FIELD(t, speed);
    TESS_FIELD(t, acceleration);
    TESS_FIELD(t, angularSpeed);
    TESS_FIELD(t, stoppingDistance);
    TESS_FIELD(t, radius);
    TESS_FIELD(t, height);
    TESS_FIELD(t, updatePosition);
    TESS_FIELD(t, updateRotation);
}

} // namespace engine
