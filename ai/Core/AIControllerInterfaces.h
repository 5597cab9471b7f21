#pragma once
// The small capability interfaces of an enemy controller: what behaviours and conditions ask of its movement layer
// and of its behaviour collection.

#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace VeloranFPSRuntime::AIModules {

namespace Behaviour {
class AIBehaviour;
}

class IControllerVelocity {
public:
    virtual ~IControllerVelocity() = default;
    /// World velocity, metres per second.
    virtual engine::Vector3 GetVelocity() const = 0;
};

class IControllerOrientation {
public:
    virtual ~IControllerOrientation() = default;
    /// Whether the movement layer turns the body toward its direction of travel.
    virtual void UpdateOrientation(bool value) = 0;
};

class IControllerDestination {
public:
    virtual ~IControllerDestination() = default;
    /// Sends the body toward `position` (world, metres).
    virtual void SetDestination(const engine::Vector3& position) = 0;
    /// True once the body has arrived within the movement layer's stopping distance of its destination.
    virtual bool IsReachDestination() const = 0;
};

/// The enemy's own movement switch (not the player controllers' interface of the same short name).
class IControllerMovement {
public:
    virtual ~IControllerMovement() = default;
    /// True lets the body move, false holds it in place.
    virtual void IsMoving(bool value) = 0;
};

class IBehaviourCollections {
public:
    virtual ~IBehaviourCollections() = default;
    /// The behaviours' names, in dictionary order.
    virtual std::vector<std::string> GetBehaviourNames() const = 0;
    /// The behaviours, in dictionary order (owned by the controller).
    virtual std::vector<Behaviour::AIBehaviour*> GetBehaviours() const = 0;
};

} // namespace VeloranFPSRuntime::AIModules
