#pragma once
// What the statistics overlay reads from the player's and the enemies' controllers. The overlay sits in the
// developer tools, below the player and the enemy layers, so it finds these on objects (GetComponent and
// FindObjectOfType find a component by any base); the controllers of the higher layers implement them.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <string>

namespace VeloranFPSRuntime::GameContract {

/// One frame's readouts of the player's controller.
struct ControllerReadout {
    float speed = 0.0f;       ///< the current speed limit, m/s
    engine::Vector2 input{};  ///< the movement input
    engine::Vector3 velocity; ///< m/s
    std::string state;        ///< the state's name (set flags joined by ", " when several are set)
    bool grounded = false;
    bool moving = false;
    bool crouched = false;
};

/// The player's controller, as the overlay reads it.
class IControllerReadout {
public:
    virtual ~IControllerReadout() = default;
    virtual ControllerReadout GetControllerReadout() const = 0;
};

/// One frame's readouts of an enemy's controller.
struct EnemyControllerReadout {
    engine::Vector3 velocity; ///< m/s
    std::string behaviour;    ///< the active behaviour's name; empty while none is active
};

/// An enemy's controller, as the overlay reads it.
class IEnemyControllerReadout {
public:
    virtual ~IEnemyControllerReadout() = default;
    virtual EnemyControllerReadout GetEnemyControllerReadout() const = 0;
};

} // namespace VeloranFPSRuntime::GameContract
