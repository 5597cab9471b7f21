/*
 * Plays clips passed in by the caller, through methods exposed to reflection, either on the
 * object's own audio source or at its position in the world.
 */
#include "weapons/Animation/AudioEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::WeaponModules {

void AudioEvent::Awake() {
    audioSource = GetGameObject().GetComponent<engine::AudioSource>();
}

void AudioEvent::PlaySound(engine::AudioClipAsset* clip) {
    // Does nothing when Awake found no source, when the source is gone, or when the clip is null.
    if (engine::AudioSource* source = audioSource.Get(); source && clip) source->PlayOneShot(clip->GetClip());
}

void AudioEvent::PlayIndependentSound(engine::AudioClipAsset* clip) {
    // Needs no audio source on this object; the position is read at the moment of the call.
    if (clip) engine::AudioSource::PlayClipAtPoint(clip->GetClip(), GetTransform().GetPosition());
}

void AudioEvent::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AudioEvent, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_METHOD(t, PlaySound);
    TESS_METHOD(t, PlayIndependentSound);
}

} // namespace VeloranFPSRuntime::WeaponModules
