#pragma once
// The draw and put-away contract between the inventory's flows and a first-person object's animator driver.

namespace VeloranFPSRuntime::InventoryModules {

class IEquippableAnimation {
public:
    virtual ~IEquippableAnimation() = default;
    /// Draws the object.
    virtual void PlayPullAnimation() = 0;
    /// Puts the object away.
    virtual void PlayPushAnimation() = 0;
};

} // namespace VeloranFPSRuntime::InventoryModules
