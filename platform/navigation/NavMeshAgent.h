#pragma once
// A character that walks the navigation mesh: give it a destination and the navigation service's crowd finds the
// path, steers round walls and other agents, and (by default) moves and turns the object's Transform.
//
// The agent stands with its feet at its position. An enabled agent joins the crowd in OnEnable and leaves it in
// OnDisable (so also before OnDestroy); while no mesh is active it waits and joins when one becomes active.
// Movement happens once per frame in the navigation step (see NavigationWorld), with the frame's scaled time.
//
// Path states, in order: SetDestination → IsPathPending (the crowd searches over the next steps; short paths
// settle in the first one) → HasPath with GetPathStatus Complete or Partial → the agent walks and
// GetRemainingDistance falls → within stoppingDistance it stops: velocity runs down to zero at `acceleration`,
// and the path and its status stay until ResetPath, Warp or the next destination.

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavMeshQuery.h"

#include <cstdint>
#include <vector>

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Behaviour {
public:
    /// Metres per second at full pace.
    float speed = 3.5f;
    /// Metres per second squared, for speeding up, slowing down and turning the velocity.
    float acceleration = 8.0f;
    /// Degrees per second at which the Transform turns toward the velocity (with updateRotation).
    float angularSpeed = 120.0f;
    /// Metres: the agent stops once its remaining distance is this short.
    float stoppingDistance = 0.0f;
    /// Metres: the agent's size for avoiding other agents.
    float radius = 0.5f;
    /// Metres: the agent's height for avoiding other agents.
    float height = 2.0f;
    /// When set, the navigation step writes the agent's position to its Transform.
    bool updatePosition = true;
    /// When set, the navigation step turns the Transform about +Y toward the velocity at angularSpeed.
    bool updateRotation = true;
    /// While set the agent slows to a stop (at `acceleration`) and keeps its path; clearing it walks on.
    bool isStopped = false;

    /// Asks for a path to `target` snapped onto the mesh within the query's snap box. False, keeping the current
    /// path and destination, when `target` is off the mesh, the agent is not on the mesh, or there is no mesh.
    bool SetDestination(const Vector3& target);
    /// The snapped destination last taken (the agent's position when none was).
    Vector3 GetDestination() const;
    /// Drops the path: the agent slows to a stop where it is.
    void ResetPath();
    /// Puts the agent at `position` snapped onto the mesh, with no path and no velocity, and moves the Transform
    /// there (with updatePosition). False, changing nothing, when `position` is off the mesh or there is no mesh.
    bool Warp(const Vector3& position);

    /// A destination was taken and its path is still being searched.
    bool IsPathPending() const { return pending_; }
    /// The agent has a found path (also once it has arrived).
    bool HasPath() const { return hasPath_; }
    /// The state of the current path; PathInvalid without one or while it is pending.
    NavMeshPathStatus GetPathStatus() const { return status_; }
    /// Metres along the path from the agent to its end: infinity while pending, 0 without a path.
    float GetRemainingDistance() const;
    /// The path from the agent's position through its corners to the end; PathInvalid and no corners without one.
    NavMeshPath GetPath() const;

    /// Metres per second: the actual velocity.
    Vector3 GetVelocity() const;
    /// Metres per second: the velocity the path asks for before avoidance and acceleration limits.
    Vector3 GetDesiredVelocity() const;
    /// The simulated position (written to the Transform with updatePosition); the Transform's while not in a crowd.
    Vector3 GetNextPosition() const;
    /// In the crowd and standing on a mesh polygon.
    bool IsOnNavMesh() const;
    /// Index in the crowd, -1 when not in one.
    int GetCrowdIndex() const { return crowdIndex_; }

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterType();

private:
    friend class NavigationWorld;
    /// The crowd parameters last handed over, to notice field changes.
    struct Pushed {
        float radius = -1.0f, height = -1.0f, acceleration = -1.0f, speed = -1.0f;
        bool stopped = false;
    };
    void ClearPath();
    /// Hands the destination to the crowd; false when the crowd refuses it.
    bool Request();

    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    Pushed pushed_;
    bool hasDestination_ = false; // a destination is being walked to (cleared on arrival)
    Vector3 destination_;
    Vector3 pathEnd_; // where the found path ends: the destination, or the nearest reachable point
    bool pending_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    mutable std::uint64_t cornersStep_ = ~0ull;
    mutable std::vector<Vector3> corners_;
};

} // namespace engine
