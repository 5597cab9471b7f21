#pragma once
// The menu's settings panel: volume sliders and the auto-fire, master, music and effects switches, working on the
// run's SettingsManager. Without a settings owner it does nothing.

#include "gamedata/settings/SoundSettingsPanel.h"

namespace Quorvane {

class SettingsUIHandler : public SoundSettingsPanel {
public:
    /// Shows the owner's settings, when an owner exists.
    void Awake() override;
    /// Writes the settings file, so that the next level reads what the player chose here.
    void OnDisable() override;

    /// Sliders from the record; the auto-fire switch painted from the stored statistics record; then the master,
    /// effects and music switches, each source ending enabled exactly when its own flag is on.
    void SetDefaultSettings() override;
    /// Flips auto fire by the record's AutoFire through the owner's SetAutoFire.
    void SetAutoFire() override;

    /// Registers the component.
    static void RegisterType();

protected:
    SoundSettingsOwner* Owner() const override;
};

} // namespace Quorvane
