/*
 * Forwards the static volume and pause calls to the current engine's AudioSystem, and adds or
 * removes the listener there as it is enabled or disabled. Without an engine, the static calls log
 * an error and the getters fall back to full volume and not paused, while enabling and disabling
 * do nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
AudioSystem* System(const char* what) {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("AudioListener::{0} needs an engine.", what);
        return nullptr;
    }
    return &e->GetService<AudioSystem>();
}
} // namespace

float AudioListener::GetVolume() {
    const AudioSystem* sys = System("GetVolume");
    return sys ? sys->GetMasterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* sys = System("SetVolume")) sys->SetMasterVolume(volume);
}

bool AudioListener::GetPause() {
    const AudioSystem* sys = System("GetPause");
    return sys && sys->IsPaused();
}

void AudioListener::SetPause(bool pause) {
    if (AudioSystem* sys = System("SetPause")) sys->SetPaused(pause);
}

void AudioListener::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetService<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
    // Uses FindService and accepts a null result, so disabling does not depend on the audio system
    // being present.
    if (Engine* e = Engine::Current())
        if (AudioSystem* sys = e->FindService<AudioSystem>()) sys->RemoveListener(*this);
}

void AudioListener::RegisterType() {
    TESS_REGISTER_TYPE(AudioListener, Behaviour, engine);
}

} // namespace engine
