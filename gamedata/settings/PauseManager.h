#pragma once
// The in-level pause panel: game time stands still while it is enabled. It offers the sound settings of the
// level's GameplaySoundsController, the auto-fire switch (the preference "AutoFireEnabled" that the player
// controller obeys), four switches of their own preferences, and skipping the level through a rewarded
// advertisement.

#include "gamedata/settings/SoundSettingsPanel.h"

#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <string>
#include <string_view>

class PauseManager : public Quorvane::SoundSettingsPanel {
public:
    engine::Handle<engine::Text> skipButtonText;
    engine::Handle<engine::Image> masterVolumeOnToggle, masterVolumeOffToggle;
    engine::Handle<engine::Image> musicOnToggle, musicOffToggle;
    engine::Handle<engine::Image> autoShootOnToggle, autoShootOffToggle;
    engine::Handle<engine::Image> autoAimOnToggle, autoAimOffToggle;

    /// Shows the in-level owner's settings, when one exists.
    void Awake() override;
    /// Names the skip ("SKIP LEVEL n+1 TO LEVEL n+2") when the level's progress is known, stops game time (time
    /// scale 0) and shows the settings again.
    void OnEnable() override;
    /// Game time runs again (time scale 1); the settings file is written.
    void OnDisable() override;

    /// As the menu's, with all three switches and the auto-fire switch painted from the record; master off keeps
    /// both sources off, as the level's owner left them.
    void SetDefaultSettings() override;
    /// Flips the preference "AutoFireEnabled" by the record's AutoFire, paints the switch and has the in-level
    /// owner copy the preference into the records.
    void SetAutoFire() override;
    /// Asks for a rewarded advertisement; when it closes, the game manager skips the level.
    void SkipLevel();
    /// Each flips its own preference ("AutoFire", "AutoAim", "Music", "MasterVolume") between 0 and 1 and shows
    /// its on or off image.
    void ToggleAutoShoot();
    void ToggleAutoAim();
    void ToggleMusic();
    void ToggleMasterVolume();

    /// The skip button's text for the 0-based level index.
    static std::string SkipText(std::int32_t levelIndex);

    /// Registers the component.
    static void RegisterType();

protected:
    Quorvane::SoundSettingsOwner* Owner() const override;

private:
    void Toggle(std::string_view key, const engine::Handle<engine::Image>& onImage,
                const engine::Handle<engine::Image>& offImage);
};
