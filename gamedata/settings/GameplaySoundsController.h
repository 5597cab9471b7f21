#pragma once
// The gameplay scene's sound owner: when the level starts it reads the settings file into the live record and
// silences the sources whose switches are off (master off silences both), plays the level's effects by index and
// mirrors the preference "AutoFireEnabled" into the settings and statistics records.

#include "gamedata/records/JsonDataSaverObject.h"
#include "gamedata/settings/SoundSettingsOwner.h"

#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"

#include <cstdint>

class GameplaySoundsController : public Quorvane::SoundSettingsOwner {
public:
    /// The instance others use: the first one to start in the current engine.
    static inline engine::PerEngine<engine::Handle<GameplaySoundsController>> Instance;

    engine::Handle<engine::AudioSource> backgroundMusicAudioSource; ///< the level's music (designer)
    engine::Handle<engine::AudioSource> sfxAudioSource;             ///< the level's effects (designer)
    std::vector<std::shared_ptr<engine::AudioClip>> sfxAudioClips;  ///< effects by index (designer)
    Quorvane::JsonDataSaverObject saverObject;                      ///< the statistics record
    bool autoFire = true;                                           ///< auto fire as last mirrored

    /// Takes Instance when it is empty, reads the settings file and switches off the silenced sources; the
    /// listener and the sources get the stored volumes.
    void Start() override;

    /// Plays sfxAudioClips[index] once on the effect source; an index outside them is an error and plays nothing.
    void PlaySpecificSfx(std::int32_t index);
    /// Does nothing: the music source plays on its own.
    void PlayBackgroundSound() {}
    /// Copies the preference "AutoFireEnabled" (1: on) into autoFire, the record's AutoFire and the statistics
    /// record's iSAutoFireEnabled. The argument is ignored: the preference is what the player controller obeys.
    void SetAutoFire(bool ignored);

    engine::AudioSource* MusicSource() const override { return backgroundMusicAudioSource.Get(); }
    engine::AudioSource* EffectSource() const override { return sfxAudioSource.Get(); }

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};
