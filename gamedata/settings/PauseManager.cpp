#include "gamedata/settings/PauseManager.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/settings/GameLinks.h"
#include "gamedata/settings/GameplaySoundsController.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"

using Quorvane::GameLinks;
namespace Keys = Quorvane::PreferenceKeys;

Quorvane::SoundSettingsOwner* PauseManager::Owner() const {
    return GameplaySoundsController::Instance.Get().Get();
}

void PauseManager::Awake() {
    SetUp();
}

std::string PauseManager::SkipText(std::int32_t levelIndex) {
    const auto level = static_cast<std::int64_t>(levelIndex);
    return "SKIP LEVEL " + std::to_string(level + 1) + " TO LEVEL " + std::to_string(level + 2);
}

void PauseManager::OnEnable() {
    if (const Quorvane::ILevelProgress* progress = GameLinks::Find<Quorvane::ILevelProgress>())
        if (engine::Text* text = skipButtonText.Get()) text->SetText(SkipText(progress->GetCurrentLevelIndex()));
    engine::Time::SetTimeScale(0.0f);
    SetUp();
}

void PauseManager::OnDisable() {
    engine::Time::SetTimeScale(1.0f);
    // The level's owner reads the settings file when each level starts: what was chosen here must be in it.
    if (Quorvane::SoundSettingsOwner* owner = Owner()) owner->SaveSettings();
}

void PauseManager::SetDefaultSettings() {
    ShowSoundSettings(true);
    // The switch shows the record's AutoFire, which is what a press flips: the level copies the preference into
    // the record when it starts and at each press of its own toggle, so this is the auto fire the player has.
    if (const Quorvane::GameData* data = SettingsData()) Paint(autoFireHigh, autoFireLow, data->AutoFire);
}

void PauseManager::SetAutoFire() {
    const Quorvane::GameData* data = SettingsData();
    if (!data) return;
    const bool on = !data->AutoFire;
    engine::Preferences::SetInt(Keys::AutoFireEnabled, on ? 1 : 0);
    Paint(autoFireHigh, autoFireLow, on);
    if (GameplaySoundsController* owner = GameplaySoundsController::Instance.Get().Get()) owner->SetAutoFire(on);
}

void PauseManager::SkipLevel() {
    Quorvane::IRewardedAds* ads = GameLinks::Find<Quorvane::IRewardedAds>();
    if (!ads) return;
    // The game manager is looked up when the advertisement closes: the panel may be gone by then.
    ads->ShowRewardedAd([] {
        if (Quorvane::ILevelSkip* game = GameLinks::Find<Quorvane::ILevelSkip>()) game->LevelSkip();
    });
}

void PauseManager::Toggle(std::string_view key, const engine::Handle<engine::Image>& onImage,
                          const engine::Handle<engine::Image>& offImage) {
    const bool on = engine::Preferences::GetInt(key) == 0;
    engine::Preferences::SetInt(key, on ? 1 : 0);
    if (engine::Image* off = offImage.Get()) off->SetEnabled(!on);
    if (engine::Image* image = onImage.Get()) image->SetEnabled(on);
}

void PauseManager::ToggleAutoShoot() {
    Toggle(Keys::AutoFire, autoShootOnToggle, autoShootOffToggle);
}
void PauseManager::ToggleAutoAim() {
    Toggle(Keys::AutoAim, autoAimOnToggle, autoAimOffToggle);
}
void PauseManager::ToggleMusic() {
    Toggle(Keys::Music, musicOnToggle, musicOffToggle);
}
void PauseManager::ToggleMasterVolume() {
    Toggle(Keys::MasterVolume, masterVolumeOnToggle, masterVolumeOffToggle);
}

void PauseManager::RegisterType() {
    // A class of the global namespace: its qualified name is its simple name.
    auto t = engine::TypeRegistry::Register<PauseManager, Quorvane::SoundSettingsPanel>(
        engine::detail::RegisteredName("PauseManager"), "PauseManager");
    TESS_FIELD(t, skipButtonText);
    TESS_FIELD(t, masterVolumeOnToggle);
    TESS_FIELD(t, masterVolumeOffToggle);
    TESS_FIELD(t, musicOnToggle);
    TESS_FIELD(t, musicOffToggle);
    TESS_FIELD(t, autoShootOnToggle);
    TESS_FIELD(t, autoShootOffToggle);
    TESS_FIELD(t, autoAimOnToggle);
    TESS_FIELD(t, autoAimOffToggle);
    TESS_METHOD(t, SkipLevel);
    TESS_METHOD(t, ToggleAutoShoot);
    TESS_METHOD(t, ToggleAutoAim);
    TESS_METHOD(t, ToggleMusic);
    TESS_METHOD(t, ToggleMasterVolume);
}
