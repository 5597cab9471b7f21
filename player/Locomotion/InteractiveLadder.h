#pragma once
// Marks an object as a ladder the ladder component can climb (data only).

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class InteractiveLadder : public engine::Behaviour {
public:
    /// Added to the climb target, metres.
    engine::Vector3 centerOffset;
    /// Euler degrees applied to the ladder's facing direction.
    engine::Vector3 rotationOffset;

    static void RegisterType();
};
