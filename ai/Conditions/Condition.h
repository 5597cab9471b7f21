#pragma once
// A condition of a transition: a small designer-chosen test (health, damage, arrival, bullets, delay, distance).
// Its owner (the controller) initializes it once and enables and disables it with its behaviour.

#include "platform/core/Handle.h"

#include <cstdint>

namespace VeloranFPSRuntime::AIModules {
class AIController;
}

namespace VeloranFPSRuntime::AIModules::Conditions {

/// How a condition compares its measured value with the designer's.
enum class Comparison : std::int32_t {
    Equal = 0,
    NotEqual = 1,
    Greater = 2,
    Less = 3,
    GreaterOrEqual = 4,
    LessOrEqual = 5
};

/// `measured` compared with `value` by `comparison`; Equal and NotEqual compare exactly.
bool Compare(float measured, Comparison comparison, float value);

class Condition {
public:
    /// A muted condition is skipped by its transition.
    bool mute = false;

    virtual ~Condition() = default;

    /// True when the condition holds now.
    virtual bool IsExecuted() = 0;
    virtual bool IsMuted() const { return mute; }
    void Mute(bool value) { mute = value; }

    /// The controller that initialized the condition, or nullptr (before that, or once it is destroyed).
    AIController* GetOwner() const;

    void Internal_Initialize(AIController& controller) { OnInitialize(controller); }
    void Internal_Enable() { OnEnable(); }
    void Internal_Disable() { OnDisable(); }

    static void RegisterType();

protected:
    /// Stores the owner; derived conditions take the owner's components here, once.
    virtual void OnInitialize(AIController& controller);
    /// Its behaviour became active.
    virtual void OnEnable() {}
    /// Its behaviour stopped being active.
    virtual void OnDisable() {}

    engine::Handle<AIController> owner;
};

} // namespace VeloranFPSRuntime::AIModules::Conditions
