#pragma once
// Plays sounds for animation events of a first-person object: on the object's own audio source, or at its
// position on a source of their own that outlives the object.

#include "platform/audio/AudioClipAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <memory>

namespace VeloranFPSRuntime::WeaponModules {

class AudioEvent : public engine::Behaviour {
public:
    /// Takes the audio source on the same object.
    void Awake() override;
    /// Plays the clip once on the object's source (nothing without one, or for no clip). Animation events name
    /// the sound file as the event's object.
    void PlaySound(engine::AudioClipAsset* clip);
    /// Plays the clip at the object's world position, independently of the object.
    void PlayIndependentSound(engine::AudioClipAsset* clip);

    static void RegisterType();

private:
    engine::Handle<engine::AudioSource> audioSource;
};

} // namespace VeloranFPSRuntime::WeaponModules
