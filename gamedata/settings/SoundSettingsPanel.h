#pragma once
// What the menu's settings panel (SettingsUIHandler) and the level's pause panel (PauseManager) share: the
// layout of their designer fields, the volume sliders, and the master, music and effects switches that switch
// their sound owner's sources. Each switch has a button and two indicators, high (on) and low (off); painting it on
// gives the high indicator's image selectedColor and the low one's nonselectedColor, painting it off the reverse.

#include "gamedata/records/GameData.h"
#include "gamedata/records/GlobalGameData.h"
#include "gamedata/settings/SoundSettingsOwner.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/serialization/AssetRef.h"
#include "platform/ui/controls/Slider.h"

namespace Quorvane {

class SoundSettingsPanel : public engine::Behaviour {
public:
    engine::Handle<engine::Slider> masterSlider, musicSlider, sfxSlider;
    engine::Handle<engine::GameObject> autofireButton, autoFireHigh, autoFireLow;
    engine::Handle<engine::GameObject> masterButton, masterHigh, masterLow;
    engine::Handle<engine::GameObject> musicButton, musicHigh, musicLow;
    engine::Handle<engine::GameObject> sfxButton, sfxHigh, sfxLow;
    engine::Color selectedColor = engine::Color::White();
    engine::Color nonselectedColor = engine::Color::Gray();
    /// The settings asset whose live record the panel shows (its owner's), taken when the panel is set up; the
    /// panel reads the record through it, so it always shows the record as it is now.
    engine::AssetRef<GlobalGameData> settingsData;

    /// The record shown, or nullptr before the panel is set up.
    GameData* SettingsData() const;

    /// Slider callbacks: the owner's SetMasterLevel, SetBackgroundMusicLevel and SetSFXLevel.
    void SetMasterVolume(float value);
    void SetMusicLevel(float value);
    void SetSFXVolume(float value);
    /// Master switch (only with an owner): on turns it and both owner sources off and masterVolume false; off turns
    /// them on and it true.
    void SetMaster();
    /// Music switch: the same for the music source and musicVolume.
    void SetMusic();
    /// Effects switch: the same for the effect source and sfxVolume.
    void SetSFX();
    /// The sliders take the record's volumes, then the switches are painted from it and the sources set.
    virtual void SetDefaultSettings() = 0;
    /// The auto-fire switch.
    virtual void SetAutoFire() = 0;

protected:
    /// The sound owner the panel works on, or nullptr when none exists.
    virtual SoundSettingsOwner* Owner() const = 0;
    /// Takes the owner's settings and shows them (nothing without an owner).
    void SetUp();
    /// Sliders from the record's volumes; master, effects and music switches painted from its flags, each source
    /// enabled when its flag is on. With `masterSilences`, master off also keeps both sources off.
    void ShowSoundSettings(bool masterSilences);
    /// Paints a switch on or off.
    void Paint(const engine::Handle<engine::GameObject>& high, const engine::Handle<engine::GameObject>& low,
               bool on) const;

public:
    /// Registers the shared fields and the methods the panel's controls are bound to.
    static void RegisterType();
};

} // namespace Quorvane
