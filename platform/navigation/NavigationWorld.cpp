/*
 * Moves the registered agents with a Detour crowd: each frame Step pushes changed agent settings
 * into it, advances it once, and AfterStep copies path state, position and heading back. agents_
 * is the lasting list and holds pointers it does not own; the crowd is rebuilt from it when the
 * mesh changes or the slots run out. A negative crowdIndex_ marks an agent without a slot, and it
 * must be checked before the crowd is asked about that agent. An agent has to be unregistered
 * before it dies, since every step follows its pointer.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
/// Metres: the smallest stopping distance, since the crowd only creeps the last centimetres.
constexpr float kArrivalTolerance = 0.05f;
/// Metres per second below which an agent keeps its heading.
constexpr float kTurnSpeed = 0.01f;

Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

/// A field value the crowd can use: negative or non-finite values become `fallback`, with an error naming the
/// agent, the field and the value.
float Checked(const NavMeshAgent& agent, const char* field, float value, float fallback) {
    // NaN fails the first test and infinity the second.
    if (value >= 0.0f && std::isfinite(value)) return value;
    Log::Error("NavMeshAgent on '{0}': {1} is {2}; it must be 0 or more, using {3}", agent.GetGameObject().GetName(),
               field, value, fallback);
    return fallback;
}

// Translates an agent's fields into crowd parameters, replacing unusable values rather than
// passing them on.
dtCrowdAgentParams MakeParams(const NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = Checked(agent, "radius", agent.radius, 0.0f);
    // Keeps the height above zero even when the field is 0 or was refused.
    p.height = std::max(Checked(agent, "height", agent.height, 0.0f), 0.01f);
    p.maxAcceleration = Checked(agent, "acceleration", agent.acceleration, 0.0f);
    // A stopped agent gets a top speed of 0 but keeps its target, so clearing isStopped lets it
    // carry on.
    p.maxSpeed = agent.isStopped ? 0.0f : Checked(agent, "speed", agent.speed, 0.0f);
    // Both ranges scale with the radius: 0.5 gives 6 and 15 metres. The minimum of 0.05 still
    // leaves an agent of radius 0 with 0.6 and 1.5.
    const float reach = std::max(p.radius, 0.05f);
    p.collisionQueryRange = reach * 12.0f;
    p.pathOptimizationRange = reach * 30.0f;
    // No separation force: it pushes over the whole query range and holds agents off destinations near others;
    // velocity avoidance and the crowd's overlap resolution keep agents apart.
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A stopped agent has no speed to sample avoidance velocities from.
    if (!agent.isStopped) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

/// Metres along the agent's corners when the path's end is among them; infinity when it lies beyond.
float RemainingAlongCorners(const dtCrowdAgent& ag) {
    // With no corners to follow, the straight distance to the target is used.
    if (ag.ncorners == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
    // The crowd keeps only the next few corners; without the end flag the path goes on past them,
    // and infinity keeps the agent from counting as arrived.
    if ((ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) return Mathf::Infinity;
    // Starts with the leg from the agent to its first corner: 2 metres there and 3 to the next
    // make 5.
    float sum = dtVdist(ag.npos, &ag.cornerVerts[0]);
    for (int i = 1; i < ag.ncorners; ++i)
        sum += dtVdist(&ag.cornerVerts[(i - 1) * 3], &ag.cornerVerts[i * 3]);
    return sum;
}
} // namespace

void NavigationWorld::FreeCrowd::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

// The hook and the debug line list both hold on to this object, so the destructor has to take it
// out of both.
NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine), debugLines_(engine.GetService<DebugLineSources>()) {
    debugLines_.Add(*this);
    hook_ = engine_.AddHook(FrameHook::Navigation, [this] { Step(engine_.GetTime().deltaTime); });
}

NavigationWorld::~NavigationWorld() {
    debugLines_.Remove(*this);
    engine_.RemoveHook(hook_);
    // Agents may outlive the world; clearing these keeps them from using a destroyed one.
    for (NavMeshAgent* a : agents_) {
        a->world_ = nullptr;
        a->crowdIndex_ = -1;
    }
}

void NavigationWorld::SetNavMesh(std::shared_ptr<NavMeshData> data) {
    // The old mesh stays alive until the rebuild has read the agents' positions out of the old crowd.
    const std::shared_ptr<NavMeshData> previous = std::move(data_);
    data_ = std::move(data);
    // The query and debug lines are replaced before the crowd, because RebuildCrowd snaps agents
    // through query_.
    query_ = data_ ? std::make_unique<NavMeshQuery>(data_) : nullptr;
    meshLines_ = data_ ? data_->DebugEdges() : std::vector<NavDebugLine>{};
    int capacity = kInitialCapacity;
    // Doubles until every registered agent fits, including those that had no slot while there was
    // no mesh.
    while (capacity < static_cast<int>(agents_.size()))
        capacity *= 2;
    RebuildCrowd(capacity);
}

// Makes a new crowd of `capacity` slots and moves every agent into it. Positions are collected
// before the old crowd goes; after that, old indices mean nothing and are all reset.
void NavigationWorld::RebuildCrowd(int capacity) {
    std::vector<Vector3> positions;
    positions.reserve(agents_.size());
    for (NavMeshAgent* a : agents_)
        positions.push_back(a->GetNextPosition());
    crowd_.reset();
    for (NavMeshAgent* a : agents_)
        a->crowdIndex_ = -1;
    capacity_ = 0;
    // Without a mesh the agents stay registered but lose their paths, and a later SetNavMesh gives
    // them slots again.
    if (!data_) {
        for (NavMeshAgent* a : agents_)
            a->ClearPath();
        return;
    }
    // The crowd sizes its neighbour grid from the largest radius it is told to expect, so every
    // agent is taken into account.
    float maxRadius = std::max(data_->GetSettings().agentRadius, 0.5f);
    for (const NavMeshAgent* a : agents_)
        maxRadius = std::max(maxRadius, a->radius);
    crowd_.reset(dtAllocCrowd());
    if (!crowd_->init(capacity, maxRadius, &data_->Detour())) {
        Log::Error("NavigationWorld: the crowd could not be set up for {0} agents", capacity);
        crowd_.reset();
        return;
    }
    capacity_ = capacity;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        NavMeshAgent& a = *agents_[i];
        Join(a, positions[i]);
        if (!a.hasDestination_ && !a.hasPath_ && !a.pending_) continue;
        // The new crowd knows nothing of the old paths: ask again (an agent that had arrived arrives again at once).
        const auto snapped = query_->Snap(a.destination_, query_->GetSnapExtents());
        // The zeros are never requested, since the condition below tests `snapped` first.
        const float target[3] = {snapped ? snapped->position.x : 0.0f, snapped ? snapped->position.y : 0.0f,
                                 snapped ? snapped->position.z : 0.0f};
        if (snapped && a.IsOnNavMesh() &&
            crowd_->requestMoveTarget(a.crowdIndex_, static_cast<dtPolyRef>(snapped->polygon), target)) {
            a.destination_ = snapped->position;
            a.hasDestination_ = true;
        } else {
            a.ClearPath();
        }
    }
}

// Needs crowd_ and query_ in place. A position too far from the mesh to snap is passed on
// unchanged.
void NavigationWorld::Join(NavMeshAgent& agent, const Vector3& position) {
    Vector3 p = position;
    if (const auto snapped = query_->Snap(position, query_->GetSnapExtents())) p = snapped->position;
    const dtCrowdAgentParams params = MakeParams(agent);
    const float at[3] = {p.x, p.y, p.z};
    agent.crowdIndex_ = crowd_->addAgent(at, &params);
    // Records the raw fields just sent, so the next Step sees no change and does not send them
    // again.
    agent.pushed_ = {agent.radius, agent.height, agent.acceleration, agent.speed, agent.isStopped};
    agent.cornersStep_ = ~0ull;
    if (agent.crowdIndex_ < 0)
        Log::Error("NavigationWorld: the crowd refused the agent on '{0}'", agent.GetGameObject().GetName());
}

// Moves an agent elsewhere by giving it a new slot, so its index may change. The new slot has no
// move target, and the agent's own path fields are not touched here.
bool NavigationWorld::Replace(NavMeshAgent& agent, const Vector3& position) {
    if (!crowd_ || agent.crowdIndex_ < 0) return false;
    crowd_->removeAgent(agent.crowdIndex_);
    Join(agent, position);
    return agent.crowdIndex_ >= 0;
}

void NavigationWorld::Register(NavMeshAgent& agent) {
    agent.world_ = this;
    agent.crowdIndex_ = -1;
    // Must come before the rebuild below, which gives slots only to agents in this list.
    agents_.push_back(&agent);
    if (!crowd_) return;
    // With 64 slots all in use, the next agent triggers a rebuild with 128, which also joins it.
    if (CrowdAgentCount() >= capacity_)
        RebuildCrowd(capacity_ * 2);
    else
        Join(agent, agent.GetTransform().GetPosition());
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
    // The slot is freed first, while the index is still known.
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.ClearPath();
    agent.world_ = nullptr;
    std::erase(agents_, &agent);
}

// Counts occupied slots rather than agents_, so agents the crowd refused are left out.
int NavigationWorld::CrowdAgentCount() const {
    if (!crowd_) return 0;
    int n = 0;
    for (int i = 0; i < capacity_; ++i)
        if (crowd_->getAgent(i)->active) ++n;
    return n;
}

void NavigationWorld::Step(float deltaTime) {
    // Also skips frames of zero or NaN length, so agents stand still while time does.
    if (!crowd_ || !(deltaTime > 0.0f)) return;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const NavMeshAgent::Pushed now{a->radius, a->height, a->acceleration, a->speed, a->isStopped};
        const NavMeshAgent::Pushed& was = a->pushed_;
        // Compares raw fields, not corrected ones, so a negative speed is reported when it is set
        // rather than on each frame.
        if (now.radius != was.radius || now.height != was.height || now.acceleration != was.acceleration ||
            now.speed != was.speed || now.stopped != was.stopped) {
            const dtCrowdAgentParams params = MakeParams(*a);
            crowd_->updateAgentParameters(a->crowdIndex_, &params);
            a->pushed_ = now;
        }
    }
    crowd_->update(deltaTime, nullptr);
    ++steps_;
    // Runs as a second pass because the crowd moves all agents together in the update above.
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) AfterStep(*a, deltaTime);
}

// Copies one agent's result out of the crowd. While a path request is still in progress neither
// target state below matches, and the agent's path fields stay as they are.
void NavigationWorld::AfterStep(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent& ag = *crowd_->getAgent(agent.crowdIndex_);
    if (agent.hasDestination_) {
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
            agent.pending_ = false;
            agent.hasPath_ = true;
            agent.status_ = ag.partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
            agent.pathEnd_ = ToVector(ag.corridor.getTarget());
            // A stoppingDistance of 0 still counts as arrived within 0.05 metres.
            if (RemainingAlongCorners(ag) <= std::max(agent.stoppingDistance, kArrivalTolerance)) {
                // Arrival drops the target but leaves hasPath_ set, which is why RebuildCrowd
                // tests that flag as well.
                crowd_->resetMoveTarget(agent.crowdIndex_);
                agent.hasDestination_ = false;
            }
        } else if (ag.targetState == DT_CROWDAGENT_TARGET_FAILED) {
            crowd_->resetMoveTarget(agent.crowdIndex_);
            agent.ClearPath();
        }
    }
    Transform& t = agent.GetTransform();
    if (agent.updatePosition) t.SetPosition(ToVector(ag.npos));
    if (agent.updateRotation) {
        // Vertical speed is dropped so that agents stay upright on slopes.
        const Vector3 heading{ag.vel[0], 0.0f, ag.vel[2]};
        // Compares squares to avoid a root: 0.01 metres per second becomes 0.0001. It also keeps a
        // zero vector from being normalized.
        if (heading.SqrMagnitude() > kTurnSpeed * kTurnSpeed) {
            const Quaternion target = Quaternion::LookRotation(heading.Normalized());
            // Limits the turn per step: an angularSpeed of 120 over 0.02 seconds allows 2.4.
            t.SetRotation(Quaternion::RotateTowards(t.GetRotation(), target, agent.angularSpeed * deltaTime));
        }
    }
}

// Starts from a copy of the edges cached by SetNavMesh, then adds one line per pair of
// neighbouring corners, so a path of 4 corners adds 3.
std::vector<NavDebugLine> NavigationWorld::DebugLines() const {
    std::vector<NavDebugLine> lines = meshLines_;
    for (const NavMeshAgent* a : agents_) {
        const NavMeshPath path = a->GetPath();
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            lines.push_back({path.corners[i - 1], path.corners[i], NavDebugLineKind::AgentPath});
    }
    return lines;
}

// Adds to `out` without clearing it, so lines already there are kept.
void NavigationWorld::AppendDebugLines(std::vector<DebugLine>& out) const {
    for (const NavDebugLine& l : DebugLines())
        out.push_back({l.from, l.to, NavDebugColor(l.kind)});
}

} // namespace engine
