#pragma once
// The settings owners and screens over the game data fixture: a preference store of the engine's own, the shared
// settings asset with designer values, and helpers that build an owner or a panel with its sources and indicators.

#include "GameDataFixture.h"

#include "gamedata/managers/SaveManager.h"
#include "gamedata/settings/GameplaySoundsController.h"
#include "gamedata/settings/SettingsManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/graphics/Image.h"

#include <string>

namespace Quorvane::test {

/// A switch's two indicators.
struct Indicators {
    engine::Image* high = nullptr;
    engine::Image* low = nullptr;
};

class SettingsTest : public GameDataTest {
protected:
    static constexpr const char* kSettings = "/Settings.dat";

    SettingsTest() {
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        designer.MasterVolume = 0.8f;
        designer.MusicVolume = 0.6f;
        designer.SFXVolume = 0.4f;
        designer.AutoFire = false;
        designer.masterVolume = true;
        designer.musicVolume = true;
        designer.sfxVolume = true;
        asset.GlobalData = designer;
    }

    /// A source on its own object.
    static engine::AudioSource* MakeSource(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    }
    /// A clip of `seconds` of silence at 1000 Hz.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.5f) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
    }
    /// One-shots sounding on `source`.
    static int OneShots(const engine::AudioSource& source) {
        int count = 0;
        for (const auto& voice : engine::AudioSystem::Current().Voices())
            if (voice.oneShot && voice.source.Get() == &source) ++count;
        return count;
    }

    /// A settings owner on the shared asset, with its two sources and two click sounds; woken on return.
    SettingsManager* MakeSettingsManager(const std::string& name = "Settings") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* owner = go->AddComponent<SettingsManager>();
        owner->settings = engine::AssetRef<GlobalGameData>(&asset);
        owner->equippedWeapon = engine::AssetRef<InventoryEquippedWeapon>(&equipped);
        owner->backgroundMusicSource = menuMusic;
        owner->sFXSoundSource = menuEffects;
        owner->audioClips = {Clip("Click"), Clip("Back")};
        go->SetActive(true);
        return owner;
    }
    /// The level's sound owner on the shared asset; started after one frame.
    GameplaySoundsController* MakeLevelOwner(const std::string& name = "Level sounds") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        auto* owner = go->AddComponent<GameplaySoundsController>();
        owner->settings = engine::AssetRef<GlobalGameData>(&asset);
        owner->backgroundMusicAudioSource = levelMusic;
        owner->sfxAudioSource = levelEffects;
        owner->sfxAudioClips = {Clip("Shot"), Clip("Pickup"), Clip("Win")};
        go->SetActive(true);
        return owner;
    }

    /// Two indicator images under `parent`'s object.
    static Indicators MakeIndicators(const std::string& name) {
        return {engine::GameObject::Create(name + " high")->AddComponent<engine::Image>(),
                engine::GameObject::Create(name + " low")->AddComponent<engine::Image>()};
    }
    /// The switch is painted on (true) or off (false); fails when neither.
    template <class Panel> static std::optional<bool> Painted(const Panel& panel, const Indicators& ind) {
        if (ind.high->color == panel.selectedColor && ind.low->color == panel.nonselectedColor) return true;
        if (ind.high->color == panel.nonselectedColor && ind.low->color == panel.selectedColor) return false;
        return std::nullopt;
    }

    /// The settings file's record; nothing when it does not decode.
    static std::optional<GameData> StoredSettings() { return PlayerDataManager::GetSettings(); }

    GameData designer;
    GlobalGameData asset;
    InventoryEquippedWeapon equipped;
    engine::AudioSource* menuMusic = MakeSource("Menu music");
    engine::AudioSource* menuEffects = MakeSource("Menu effects");
    engine::AudioSource* levelMusic = MakeSource("Level music");
    engine::AudioSource* levelEffects = MakeSource("Level effects");
};

} // namespace Quorvane::test
