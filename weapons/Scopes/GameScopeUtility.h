#pragma once
// The game's scope (the global ScopeUtility): follows the camera control of the FPCharacterController above it.
// It subscribes once at creation, and only when the camera control and both quads' materials exist; from then on
// it fades with every zoom change, also while disabled. Enabling it while the camera zooms fades it in; disabling
// it hides the scope and stops a running fade.

#include "weapons/Scopes/ScopeSight.h"

class ScopeUtility : public VeloranFPSRuntime::WeaponModules::ScopeSight {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// True once the component found what it follows and subscribed.
    bool IsSetUp() const { return setUp; }

    static void RegisterType();

private:
    bool setUp = false;
};
