#pragma once
// A character-controller player whose velocity and movement flags a test sets, for the components that read them
// (remote bodies, footsteps).

#include "player/Controller/FPCharacterController.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Vector3.h"

namespace player_test {

class ScriptedController : public VeloranFPSRuntime::SystemModules::ControllerModules::FPCharacterController {
public:
    engine::Vector3 velocity;
    bool moving = false, jumped = false;
    engine::Vector3 GetVelocity() const override { return velocity; }
    bool IsMoving() const override { return moving; }
    bool IsJumped() const override { return jumped; }
    static void RegisterType() {
        engine::TypeRegistry::Register<ScriptedController,
                                       VeloranFPSRuntime::SystemModules::ControllerModules::FPCharacterController>(
            "ScriptedController", "PlayerTests.ScriptedController");
    }
};

} // namespace player_test
