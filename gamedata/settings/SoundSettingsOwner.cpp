/*
 * Links the live record in the settings asset with the engine's audio and the settings file. A
 * setter limits a volume, applies it to the listener or source and then stores it, while
 * ApplyVolumes goes the other way, from the record to the audio. Derived classes supply the
 * sources, and a null source or record is skipped. Setters change memory only; SaveSettings writes
 * the file and ReadSettingsFile replaces the whole live record.
 */
#include "gamedata/settings/SoundSettingsOwner.h"

#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Quorvane {

namespace {
/// The volume a setter stores: limited to 0..1; nothing for a value that is not a number.
std::optional<float> Volume(float volume, const char* setter) {
    // Tested first because std::clamp would return a NaN unchanged. Ordinary values are limited:
    // 1.7 becomes 1.0 and -0.2 becomes 0.0.
    if (std::isnan(volume)) {
        engine::Log::Error("{0}: the volume is not a number; the setting stays as it was", setter);
        return std::nullopt;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}
} // namespace

// The pointer leads into the asset itself, so a write through it is seen by everything that uses
// the same asset.
GameData* SoundSettingsOwner::LiveSettings() const {
    GlobalGameData* asset = settings.Get();
    return asset ? &asset->GlobalData : nullptr;
}

void SoundSettingsOwner::SetMasterLevel(float volume) {
    const std::optional<float> v = Volume(volume, "SetMasterLevel");
    if (!v) return;
    // The sound changes even without a settings asset; only the storing is skipped then. The other
    // two setters work the same way.
    engine::AudioListener::SetVolume(*v);
    if (GameData* data = LiveSettings()) data->MasterVolume = *v;
}

void SoundSettingsOwner::SetSFXLevel(float volume) {
    const std::optional<float> v = Volume(volume, "SetSFXLevel");
    if (!v) return;
    if (engine::AudioSource* source = EffectSource()) source->volume = *v;
    if (GameData* data = LiveSettings()) data->SFXVolume = *v;
}

void SoundSettingsOwner::SetBackgroundMusicLevel(float volume) {
    const std::optional<float> v = Volume(volume, "SetBackgroundMusicLevel");
    if (!v) return;
    if (engine::AudioSource* source = MusicSource()) source->volume = *v;
    if (GameData* data = LiveSettings()) data->MusicVolume = *v;
}

// These three read the on/off flags, whose names differ only in case from the levels: masterVolume
// is the switch, MasterVolume the loudness.
bool SoundSettingsOwner::initializeMasterVolumeToggle() const {
    const GameData* data = LiveSettings();
    return data && data->masterVolume;
}
bool SoundSettingsOwner::initializeMusicVolumeToggle() const {
    const GameData* data = LiveSettings();
    return data && data->musicVolume;
}
bool SoundSettingsOwner::initializeSfxVolumeToggle() const {
    const GameData* data = LiveSettings();
    return data && data->sfxVolume;
}

GameData SoundSettingsOwner::GetGameSettings() const {
    const GameData* data = LiveSettings();
    return data ? *data : GameData{};
}

bool SoundSettingsOwner::SaveSettings() const {
    const GameData* data = LiveSettings();
    return data && PlayerDataManager::SetSettings(*data);
}

SoundSettingsOwner::SettingsRead SoundSettingsOwner::ReadSettingsFile() {
    GameData* live = LiveSettings();
    if (!live) {
        engine::Log::Warning("{0}: no settings asset; the settings file is not read", GetGameObject().GetName());
        return SettingsRead::NoSettings;
    }
    std::optional<GameData> stored;
    // Stays FromFile unless the missing-file branch below changes it.
    SettingsRead how = SettingsRead::FromFile;
    try {
        stored = PlayerDataManager::GetSettings();
    } catch (const std::filesystem::filesystem_error& missing) {
        // Only a missing file may lead to a write. Any other error, such as denied access, returns
        // here, before SetSettings could replace what is on disk.
        if (missing.code() != std::errc::no_such_file_or_directory) {
            engine::Log::Error("{0}: {1}; the designer's settings stay in force", GetGameObject().GetName(),
                               missing.what());
            return SettingsRead::Kept;
        }
        // First run, or the file was deleted: the designer's values become the file.
        if (!PlayerDataManager::SetSettings(*live)) return SettingsRead::Kept;
        stored = PlayerDataManager::GetSettings();
        how = SettingsRead::Written;
    }
    // Without a decoded record the live one must not be touched; it is replaced only as a whole,
    // never field by field.
    if (!stored) return SettingsRead::Kept;
    *live = *stored;
    return how;
}

void SoundSettingsOwner::ApplyVolumes() const {
    const GameData* data = LiveSettings();
    if (!data) return;
    // Limited again because a record from the file or the asset need not have passed through a
    // setter. The record is not corrected: a stored 1.5 plays at 1.0 and stays 1.5.
    engine::AudioListener::SetVolume(std::clamp(data->MasterVolume, 0.0f, 1.0f));
    if (engine::AudioSource* music = MusicSource()) music->volume = std::clamp(data->MusicVolume, 0.0f, 1.0f);
    if (engine::AudioSource* effects = EffectSource()) effects->volume = std::clamp(data->SFXVolume, 0.0f, 1.0f);
}

void SoundSettingsOwner::StoreAutoFireInStatistics(bool enabled) {
    // Loaded first because Save takes a whole record; saving a new one would lose the stored kill,
    // win, death and headshot totals.
    JsonDataSaverObject record = SaveManager::Load();
    record.iSAutoFireEnabled = enabled;
    SaveManager::Save(record);
}

void SoundSettingsOwner::PlayEffect(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::int32_t index,
                                    const char* what) const {
    // With 3 clips the indexes 0 to 2 pass, while -1 and 3 are logged; with an empty list every
    // index is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        engine::Log::Error("{0}: {1} {2} is outside the {3} clips; nothing is played", GetGameObject().GetName(), what,
                           index, clips.size());
        return;
    }
    engine::AudioSource* source = EffectSource();
    // An empty clip slot or a missing source is passed over without a log entry, unlike a bad
    // index.
    if (source && clips[static_cast<std::size_t>(index)]) source->PlayOneShot(clips[static_cast<std::size_t>(index)]);
}

void SoundSettingsOwner::RegisterType() {
    auto t = TESS_REGISTER_TYPE(SoundSettingsOwner, engine::Behaviour, Quorvane);
    TESS_FIELD(t, settings);
    TESS_METHOD(t, SetMasterLevel);
    TESS_METHOD(t, SetSFXLevel);
    TESS_METHOD(t, SetBackgroundMusicLevel);
    TESS_METHOD(t, initializeMasterVolumeToggle);
    TESS_METHOD(t, initializeMusicVolumeToggle);
    TESS_METHOD(t, initializeSfxVolumeToggle);
}

} // namespace Quorvane
