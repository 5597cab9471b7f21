/*
 * Turns calls on a source into voices of the engine's AudioSystem and keeps only the little state
 * a voice can't hold. The main clip is remembered by voice id, not by pointer, so once that voice
 * has ended lookups find nothing and fall back to clip and startFrame_. One-shots are started
 * without keeping their id and are reached only through the source as a whole. Pausing just sets a
 * flag, which the system reads at each mix step.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Starting a sound passes true; queries, Stop and Seek pass false, so they don't bring a system
// into being.
AudioSystem* AudioSource::System(bool create) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    return create ? &e->GetService<AudioSystem>() : e->FindService<AudioSystem>();
}

bool AudioSource::CanPlay(const char* what) const {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '{0}': {1} ignored, the source is not active and enabled.",
                     GetGameObject().GetName(), what);
        return false;
    }
    // Makes the system if needed, which is why callers may dereference System(true) once this
    // check has passed.
    if (!System(true)) {
        Log::Error("AudioSource on '{0}': {1} needs an engine.", GetGameObject().GetName(), what);
        return false;
    }
    return true;
}

// A sounding voice keeps the clip it started with, so its times must be converted with that clip's
// frequency even if clip has since been replaced.
const AudioClip* AudioSource::MainClip() const {
    if (const AudioSystem* sys = System(false))
        if (const AudioSystem::Voice* v = sys->FindVoice(mainVoice_)) return v->clip.get();
    return clip.get();
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip) {
        Log::Warning("AudioSource on '{0}': Play ignored, there is no clip.", GetGameObject().GetName());
        return;
    }
    if (!CanPlay("Play")) return;
    AudioSystem& sys = *System(true);
    // Ends the old main voice first, so that there is one at most; an id whose voice is already
    // gone matches nothing.
    sys.StopVoice(mainVoice_);
    const double delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0;
    mainVoice_ = sys.StartVoice(*this, clip, startFrame_, delay, 1.0f, false);
    // The start position serves one Play only; the next one begins at 0 unless it is set again.
    startFrame_ = 0.0;
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource on '{0}': PlayOneShot ignored, the clip is null.", GetGameObject().GetName());
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    const float scale = std::isfinite(volumeScale) ? volumeScale : 0.0f;
    // This leaves paused_ alone, so a one-shot started on a paused source waits for UnPause.
    System(true)->StartVoice(*this, std::move(oneShotClip), 0.0, 0.0, scale, true);
}

void AudioSource::Stop() {
    if (AudioSystem* sys = System(false)) sys->StopVoices(*this);
    mainVoice_ = 0;
    startFrame_ = 0.0;
    paused_ = false;
}

void AudioSource::Pause() {
    // A source with nothing to hold is not marked paused, or its next one-shot would be held at
    // once.
    if (const AudioSystem* sys = System(false); sys && sys->HasVoices(*this)) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* sys = System(false);
    return !paused_ && sys && sys->HasVoices(*this);
}

double AudioSource::MainFrame() const {
    if (const AudioSystem* sys = System(false))
        if (const AudioSystem::Voice* v = sys->FindVoice(mainVoice_)) return v->cursor.position;
    return startFrame_;
}

float AudioSource::GetTime() const {
    const AudioClip* c = MainClip();
    return c ? static_cast<float>(MainFrame() / c->GetFrequency()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* c = MainClip();
    Seek(c ? static_cast<double>(seconds) * c->GetFrequency() : 0.0, "SetTime");
}

int AudioSource::GetTimeSamples() const {
    const AudioClip* c = MainClip();
    // startFrame_ may have been set for a longer clip than the present one, hence the limit.
    return c ? std::min(static_cast<int>(MainFrame()), c->GetSamples()) : 0;
}

void AudioSource::SetTimeSamples(int samples) {
    Seek(samples, "SetTimeSamples");
}

void AudioSource::Seek(double frame, const char* what) {
    const AudioClip* c = MainClip();
    if (!c) {
        Log::Warning("AudioSource on '{0}': {1} ignored, there is no clip.", GetGameObject().GetName(), what);
        return;
    }
    // The limit is the last frame, not the end, so there is still something to play. In a clip of
    // 100 frames, 99.6 becomes 99 without a warning, while 100 becomes 99 with one.
    const double last = c->GetSamples() - 1;
    const double limited = std::isnan(frame) ? 0.0 : std::clamp(std::floor(frame), 0.0, last);
    if (std::isnan(frame) || frame < 0.0 || frame >= c->GetSamples()) // a fraction of a frame is no error
        Log::Warning("AudioSource on '{0}': {1} to frame {2} is outside clip '{3}' (0..{4}); using {5}.",
                     GetGameObject().GetName(), what, frame, c->name, last, limited);
    AudioSystem* sys = System(false);
    if (sys && sys->FindVoice(mainVoice_))
        sys->SeekVoice(mainVoice_, limited);
    else
        startFrame_ = limited;
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume) {
    if (!clip) {
        Log::Warning("AudioSource::PlayClipAtPoint ignored: the clip is null.");
        return;
    }
    // Checked before the object is created, so a call without an engine leaves no stray object
    // behind.
    AudioSystem* sys = System(true);
    if (!sys) {
        Log::Error("AudioSource::PlayClipAtPoint needs an engine.");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->GetTransform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>(); // no clip yet, so its playOnAwake does nothing
    source->clip = std::move(clip);
    source->volume = volume;
    source->spatialBlend = 1.0f;
    source->Play();
    sys->DestroyWhenSilent(*source);
}

void AudioSource::OnEnable() {
    const bool first = !enabledBefore_;
    // Set even when nothing is played, so a clip assigned later does not start by itself at a
    // later enable.
    enabledBefore_ = true;
    if (first && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// Covers the public settings; playback state such as mainVoice_ and paused_ is not registered.
void AudioSource::RegisterType() {
    TESS_REGISTER_ENUM(AudioRolloffMode, Logarithmic, Linear);
    auto t = TESS_REGISTER_TYPE(AudioSource, Behaviour, engine);
    TESS_FIELD(t, clip);
    TESS_FIELD(t, volume);
    TESS_FIELD(t, pitch);
    TESS_FIELD(t, loop);
    TESS_FIELD(t, mute);
    TESS_FIELD(t, playOnAwake);
    TESS_FIELD(t, spatialBlend);
    TESS_FIELD(t, minDistance);
    TESS_FIELD(t, maxDistance);
    TESS_FIELD(t, rolloff);
    TESS_FIELD(t, ignoreListenerPause);
}

} // namespace engine
