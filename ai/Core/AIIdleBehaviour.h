#pragma once
// The behaviour that does nothing: an enemy standing still until a transition takes it elsewhere.

#include "ai/Core/AIBehaviour.h"

namespace VeloranFPSRuntime::AIModules::Behaviour {

class AIIdleBehaviour : public AIBehaviour {
public:
    static void RegisterType();

protected:
    void Update() override {}
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
