#pragma once
// The toolkit's scope: follows the camera control of the Controller above it while enabled (see ScopeSight).
// Enabled while the camera already zooms, it shows the scope and fades it in at once; disabled, it hides the
// scope and stops a running fade.

#include "weapons/Scopes/ScopeSight.h"

#include "platform/core/Event.h"

namespace VeloranFPSRuntime::WeaponModules {

class ScopeUtility : public ScopeSight {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Fades the scope in.
    void ScopeEaseIn() { Fade(true); }
    /// Fades the scope out (and hides it at the end).
    void ScopeEaseOut() { Fade(false); }
    /// The fade routine.
    engine::Routine ScopeSwitcherProcessing(bool value) { return SightEaseInOut(value); }

    static void RegisterType();

private:
    engine::SubscriptionId startZoom = 0;
    engine::SubscriptionId stopZoom = 0;
};

} // namespace VeloranFPSRuntime::WeaponModules
