#pragma once
// What the two owners of the live settings record share (the menu's SettingsManager and the level's
// GameplaySoundsController): the record in the shared GlobalGameData asset, the volume setters and switch queries,
// reading and writing the settings file, and their music and effect sources, which the settings panels switch.

#include "gamedata/records/GameData.h"
#include "gamedata/records/GlobalGameData.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvane {

class SoundSettingsOwner : public engine::Behaviour {
public:
    /// The shared settings asset (designer); its GlobalData is the live record.
    engine::AssetRef<GlobalGameData> settings;

    /// The master volume (0..1): the listener's volume and the record's MasterVolume. A value outside 0..1 is
    /// limited to it; a value that is not a number changes nothing (the record must stay writable as JSON).
    void SetMasterLevel(float volume);
    /// The effects volume (0..1): the effect source's volume and the record's SFXVolume; limited as above.
    void SetSFXLevel(float volume);
    /// The music volume (0..1): the music source's volume and the record's MusicVolume; limited as above.
    void SetBackgroundMusicLevel(float volume);
    /// The record's switches: masterVolume, musicVolume, sfxVolume (false without a settings asset).
    bool initializeMasterVolumeToggle() const;
    bool initializeMusicVolumeToggle() const;
    bool initializeSfxVolumeToggle() const;
    /// A copy of the live record (the defaults without a settings asset).
    GameData GetGameSettings() const;

    /// The live record, or nullptr without a settings asset.
    GameData* LiveSettings() const;
    /// The music source, or nullptr.
    virtual engine::AudioSource* MusicSource() const = 0;
    /// The effect source, or nullptr.
    virtual engine::AudioSource* EffectSource() const = 0;
    /// Writes the live record to the settings file. False when there is no record or the write failed.
    bool SaveSettings() const;

protected:
    /// How reading the settings file went.
    enum class SettingsRead {
        FromFile,   ///< the file's record is now the live one
        Written,    ///< there was no file: the live record was written and read back
        Kept,       ///< the file is empty, undecodable or unreadable: the live record stays as it was
        NoSettings, ///< no settings asset
    };
    /// Reads the settings file into the live record: a missing file is first written from the live record and
    /// then read back; an empty or undecodable one (or a folder in its place) leaves the live record alone.
    SettingsRead ReadSettingsFile();
    /// Gives the listener and both sources the record's volumes.
    void ApplyVolumes() const;
    /// Stores `enabled` as the statistics record's iSAutoFireEnabled, keeping its other fields as stored.
    static void StoreAutoFireInStatistics(bool enabled);
    /// Plays clips[index] once on the effect source; an index outside the clips is an error naming `what` and
    /// nothing is played.
    void PlayEffect(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::int32_t index,
                    const char* what) const;

public:
    /// Registers the shared field and methods callable by name.
    static void RegisterType();
};

} // namespace Quorvane
