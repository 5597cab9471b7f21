#include "gamedata/settings/GameplaySoundsController.h"

#include "gamedata/PreferenceKeys.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"

using Quorvane::GameData;

void GameplaySoundsController::Start() {
    if (!Instance.Get()) Instance = engine::Handle<GameplaySoundsController>(this);
    ReadSettingsFile();
    ApplyVolumes();
    const GameData* data = LiveSettings();
    if (!data) return;
    // Only switched off here: a source on while its flag is off would play, one off while its flag is on stays
    // off, so master off silences both.
    engine::AudioSource* music = MusicSource();
    engine::AudioSource* effects = EffectSource();
    if (!data->masterVolume) {
        if (music) music->SetEnabled(false);
        if (effects) effects->SetEnabled(false);
    }
    if (!data->musicVolume && music) music->SetEnabled(false);
    if (!data->sfxVolume && effects) effects->SetEnabled(false);
}

void GameplaySoundsController::PlaySpecificSfx(std::int32_t index) {
    PlayEffect(sfxAudioClips, index, "effect");
}

void GameplaySoundsController::SetAutoFire(bool /*ignored*/) {
    const bool enabled = engine::Preferences::GetInt(Quorvane::PreferenceKeys::AutoFireEnabled) == 1;
    autoFire = enabled;
    if (GameData* data = LiveSettings()) data->AutoFire = enabled;
    StoreAutoFireInStatistics(enabled);
}

void GameplaySoundsController::RegisterType() {
    // A class of the global namespace: its qualified name is its simple name.
    auto t = engine::TypeRegistry::Register<GameplaySoundsController, Quorvane::SoundSettingsOwner>(
        engine::detail::RegisteredName("GameplaySoundsController"), "GameplaySoundsController");
    TESS_FIELD(t, backgroundMusicAudioSource);
    TESS_FIELD(t, sfxAudioSource);
    TESS_FIELD(t, sfxAudioClips);
    TESS_FIELD(t, autoFire);
    TESS_METHOD(t, PlaySpecificSfx);
    TESS_METHOD(t, PlayBackgroundSound);
    TESS_METHOD(t, SetAutoFire);
}
