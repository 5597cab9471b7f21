#pragma once
// Navigation agent settings a behaviour puts on the agent for one phase of its work (fighting, moving to cover,
// walking to a reload point). A value of 0 stands for "the agent's own", filled in at initialization where the
// behaviour says so.

namespace VeloranFPSRuntime::AIModules::Behaviour {

struct AgentData {
    /// Metres.
    float AgentStopingDistance = 0.0f;
    /// Metres per second.
    float AgentSpeed = 0.0f;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::AIModules::Behaviour
