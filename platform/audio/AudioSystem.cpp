/*
 * Keeps the list of sounding voices and, once per frame, mixes them into a stereo buffer for the
 * device. Sources add, seek and remove voices between mixes; Step then reads each source's current
 * settings, moves its voices on, drops those that have ended and submits the result. Time comes
 * from the engine's unscaled frame time, not from the device, so voices advance and end in the
 * same way when no device is open. Listeners are kept in the order they were enabled, and the
 * first live one supplies the ear.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// The constructor reads this once, so a later UseDevice does not change a system that already
// exists.
PerEngine<bool> deviceChosen{false};
// Longer delays are taken as this (about 115 days), which keeps the frame count far inside 64 bits.
constexpr double kMaxDelaySeconds = 1e7;
} // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    // Hooked before the device is considered, so mixing goes on without one.
    hook_ = engine_.AddHook(FrameHook::AudioMix, [this] { Step(); });
    if (!deviceChosen.Get(engine_.GetContext())) return;
    try {
        device_ = AudioDevice::Open(kOutputRate, kOutputChannels);
    } catch (const std::exception& e) {
        Log::Warning("Audio: {0}; sound is mixed but not played (silent back end).", e.what());
    }
}

AudioSystem::~AudioSystem() {
    // The hook captures this, so it must not outlive the system.
    engine_.RemoveHook(hook_);
}

void AudioSystem::UseDevice(bool use) {
    deviceChosen = use;
}

bool AudioSystem::IsDeviceChosen() {
    return deviceChosen;
}

AudioSystem& AudioSystem::Current() {
    Engine* e = Engine::Current();
    if (!e) throw std::logic_error("AudioSystem::Current: there is no engine");
    return e->GetService<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindService<AudioSystem>() : nullptr;
}

void AudioSystem::SetMasterVolume(float volume) {
    const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // NaN differs from every number, so it is warned about here too.
    if (v != volume) Log::Warning("AudioListener::volume {0} is outside 0..1; using {1}.", volume, v);
    masterVolume_ = v;
}

AudioListener* AudioSystem::GetListener() const {
    for (const auto& l : listeners_)
        if (AudioListener* listener = l.Get()) return listener;
    return nullptr;
}

// ---------------------------------------------------------------- voices

AudioSystem::VoiceId AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip,
                                             double startFrame, double delaySeconds, float volumeScale, bool oneShot) {
    Voice v;
    v.id = nextVoice_++;
    v.source = &source;
    // Must read the clip before it is moved into the voice below.
    v.cursor.position = std::clamp(startFrame, 0.0, static_cast<double>(clip->GetSamples()));
    v.cursor.delayFrames =
        static_cast<std::int64_t>(std::llround(std::clamp(delaySeconds, 0.0, kMaxDelaySeconds) * kOutputRate));
    v.clip = std::move(clip);
    v.volumeScale = std::max(volumeScale, 0.0f);
    v.oneShot = oneShot;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::StopVoice(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopVoices(const AudioSource& source) {
    const ObjectId sid = source.GetId();
    std::erase_if(voices_, [sid](const Voice& v) { return v.source.Id() == sid; });
}

bool AudioSystem::HasVoices(const AudioSource& source) const {
    const ObjectId sid = source.GetId();
    return std::any_of(voices_.begin(), voices_.end(), [sid](const Voice& v) { return v.source.Id() == sid; });
}

// The result points into voices_, so use it before a voice is started or stopped.
const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioSystem::SeekVoice(VoiceId id, double frame) {
    for (Voice& v : voices_)
        if (v.id == id) v.cursor.position = std::clamp(frame, 0.0, static_cast<double>(v.clip->GetSamples()));
}

void AudioSystem::DestroyWhenSilent(AudioSource& source) {
    temporaries_.emplace_back(&source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    // A listener already in the list keeps its place, and with it its turn to be heard.
    if (std::find(listeners_.begin(), listeners_.end(), Handle<AudioListener>(&listener)) != listeners_.end()) return;
    listeners_.emplace_back(&listener);
    if (AudioListener* heard = GetListener(); heard && heard != &listener)
        Log::Warning("There are two enabled AudioListeners, on '{0}' and '{1}'; only the one on '{0}' is heard.",
                     heard->GetGameObject().GetName(), listener.GetGameObject().GetName());
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    const ObjectId id = listener.GetId();
    // Also clears out handles whose listener no longer exists.
    std::erase_if(listeners_, [id](const Handle<AudioListener>& l) { return l.Id() == id || !l; });
}

// ---------------------------------------------------------------- the mix

VoiceMix AudioSystem::MixFor(const AudioSource& source, const Voice& voice, const Ear& ear) const {
    VoiceMix m;
    const double pitch = std::isnan(source.pitch) ? 1.0 : std::max(static_cast<double>(source.pitch), 0.0);
    // If the output rate were 44100, a 22050 Hz clip at pitch 2 would step 1.0 clip frames per
    // output frame, and 0.25 at pitch 0.5.
    m.step = static_cast<double>(voice.clip->GetFrequency()) / kOutputRate * pitch;
    m.loop = !voice.oneShot && source.loop;
    float gain = 0.0f;
    float pan = 0.0f;
    // Without an ear, or when muted, only the gain stays 0; step and loop are already set, so the
    // voice keeps time.
    if (ear.present && !source.mute) {
        gain = std::clamp(source.volume, 0.0f, 1.0f) * voice.volumeScale * masterVolume_;
        const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
        if (blend > 0.0f) {
            const Vector3 offset = source.GetTransform().GetPosition() - ear.position;
            const float distance = offset.Magnitude();
            const float fade =
                AudioMixer::Attenuation(source.rolloff, distance, source.minDistance, source.maxDistance);
            // Blends between full level and the faded level: a fade of 0.25 at blend 0.5 gives 1 -
            // 0.75 x 0.5 = 0.625.
            gain *= 1.0f + (fade - 1.0f) * blend;
            // With a unit right vector, a sound directly to the right at blend 0.5 pans to 0.5,
            // giving gains of 0.5 left and 1 right.
            pan = blend * Vector3::Dot(offset.Normalized(), ear.right);
        }
    }
    const StereoGain g = AudioMixer::Pan(pan);
    m.left = gain * g.left;
    m.right = gain * g.right;
    return m;
}

void AudioSystem::Step() {
    const double seconds = std::max(static_cast<double>(engine_.GetTime().unscaledDeltaTime), 0.0);
    // The fraction of a frame is carried over so that rounding does not make sound drift from game
    // time: steps of 100.4 frames yield 100, 100, then 101.
    frameCarry_ += seconds * kOutputRate;
    const auto total = static_cast<std::int64_t>(frameCarry_);
    frameCarry_ -= static_cast<double>(total);
    // After a long frame only the last kMaxMixFrames are mixed. The earlier part is skipped in
    // every voice that isn't held, which keeps positions right while bounding the work.
    const std::int64_t mixed = std::min(total, kMaxMixFrames);
    const std::int64_t skipped = total - mixed;
    mix_.assign(static_cast<std::size_t>(mixed) * kOutputChannels, 0.0f);

    Ear ear;
    if (const AudioListener* listener = GetListener()) {
        const Transform& t = listener->GetTransform();
        ear = {true, t.GetPosition(), t.GetRight()};
    }
    // Ids are collected and erased after the loop, because erasing inside it would upset the
    // iteration.
    std::vector<VoiceId> ended;
    for (Voice& v : voices_) {
        const AudioSource* source = v.source.Get();
        if (!source) {
            ended.push_back(v.id);
            continue;
        }
        // Held voices are left before any advance, so both their position and their remaining
        // delay stand still.
        if (source->IsPaused() || (paused_ && !source->ignoreListenerPause)) continue;
        if (!ear.present && !warnedNoListener_) {
            warnedNoListener_ = true;
            Log::Warning("Audio: no AudioListener is enabled, so nothing is heard; sounds still keep time.");
        }
        const VoiceMix m = MixFor(*source, v, ear);
        // Skipped frames come first in time, so the cursor passes them before mixing; a voice that
        // ends within them adds nothing to the buffer.
        bool done = AudioMixer::Advance(*v.clip, v.cursor, m.step, m.loop, skipped);
        if (!done && mixed > 0) done = AudioMixer::MixVoice(*v.clip, v.cursor, m, mix_);
        if (done) ended.push_back(v.id);
    }
    std::erase_if(voices_,
                  [&ended](const Voice& v) { return std::find(ended.begin(), ended.end(), v.id) != ended.end(); });
    // Runs after the erase, so a temporary source whose last voice ended in this step is destroyed
    // now.
    DestroyFinishedTemporaries();
    // Limited once, after all voices are summed, since the sum can exceed 1 even when each voice
    // does not.
    AudioMixer::Limit(mix_);
    if (device_) device_->Submit(mix_);
}

void AudioSystem::DestroyFinishedTemporaries() {
    std::erase_if(temporaries_, [this](const Handle<AudioSource>& h) {
        AudioSource* s = h.Get();
        if (!s) return true;
        // A paused voice still counts, so its object stays. A source whose Play was refused has
        // none and goes at the next step.
        if (HasVoices(*s)) return false;
        Object::Destroy(&s->GetGameObject());
        return true;
    });
}

} // namespace engine
