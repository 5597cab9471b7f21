#pragma once
// The engine's mixer: every sounding voice (a source's clip or one of its one-shots), the enabled listeners, the
// master volume and pause, and the back end the mix goes to. One instance per engine:
// engine.GetService<AudioSystem>() or AudioSystem::Current().
//
// Frame hook: AudioMix in the Render stage, once per frame: after Update and LateUpdate, so that sounds started there
// and the poses of sources and listener are heard in the same frame, and before the frame's destroys, so that an object
// whose sound ends (PlayClipAtPoint) goes at the end of that frame.
//
// Time: each step mixes the frame's unscaled time, as whole output frames at kOutputRate (the fraction is carried),
// and moves every voice on by exactly what it mixed. So sounds keep playing while the time scale is 0, and isPlaying,
// time and timeSamples come out the same with or without a device. Delays (PlayDelayed) count unscaled time too.
// A paused source, and while the listener is paused every source without ignoreListenerPause, is held where it is.
//
// Back ends, chosen when the service is made: the silent one (the default: tests and headless runs) mixes and keeps
// time and drops the sound; the device one (UseDevice(true) before the engine first uses audio) also plays it. When
// no device can be opened the silent one is used, with one warning.

#include "platform/audio/AudioMixer.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioClip;
class AudioDevice;
class AudioListener;
class AudioSource;
class Engine;

enum class AudioBackendKind { Silent, Device };

class AudioSystem {
public:
    /// Output frames per second.
    static constexpr int kOutputRate = 48000;
    /// Output channels: left, right.
    static constexpr int kOutputChannels = 2;
    /// Most output frames one step mixes; a longer frame (a hitch) moves the voices past the excess unheard.
    static constexpr std::int64_t kMaxMixFrames = kOutputRate;

    using VoiceId = std::uint64_t;

    /// One sounding clip of a source.
    struct Voice {
        VoiceId id = 0;
        Handle<AudioSource> source;
        std::shared_ptr<const AudioClip> clip; ///< kept alive while it sounds
        VoiceCursor cursor;
        float volumeScale = 1.0f; ///< the one-shot's scale; 1 for the main clip
        bool oneShot = false;
    };

    /// Adds the mix to the Render stage and opens the back end chosen with UseDevice.
    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Chooses the back end of audio systems made from now on: true for the device, false (the default) for the silent
    /// one. Kept per engine; the executable sets it at start-up, and headless runs leave it false.
    static void UseDevice(bool use);
    /// What UseDevice last chose.
    static bool IsDeviceChosen();
    /// The current engine's system, made on first use. Throws std::logic_error when there is no engine.
    static AudioSystem& Current();
    /// The current engine's system when it exists already, else nullptr.
    static AudioSystem* Find();

    /// The back end in use: Device only when a device really opened.
    AudioBackendKind GetBackend() const { return device_ ? AudioBackendKind::Device : AudioBackendKind::Silent; }

    /// Master volume 0..1 (AudioListener::volume); other values are limited, with a warning.
    float GetMasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    /// Holds every source except those with ignoreListenerPause (AudioListener::pause).
    bool IsPaused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

    /// The last step's mix: interleaved left/right floats in -1..1, one frame per output frame of that step.
    std::span<const float> MixedSamples() const { return mix_; }
    /// What is sounding (or waiting for its delay, or paused), oldest first.
    const std::vector<Voice>& Voices() const { return voices_; }
    /// The listener that is heard: the first enabled of those enabled; nullptr when there is none.
    AudioListener* GetListener() const;

    // --- used by AudioSource and AudioListener ---
    /// Starts `clip` on `source` at clip frame `startFrame` after `delaySeconds` (unscaled). Returns the voice's id.
    VoiceId StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, double startFrame,
                       double delaySeconds, float volumeScale, bool oneShot);
    /// Ends one voice; unknown ids are ignored.
    void StopVoice(VoiceId id);
    /// Ends every voice of `source`.
    void StopVoices(const AudioSource& source);
    /// True while `source` has a voice (sounding, waiting or paused).
    bool HasVoices(const AudioSource& source) const;
    /// The voice with this id, or nullptr once it has ended.
    const Voice* FindVoice(VoiceId id) const;
    /// Moves a voice to clip frame `frame`.
    void SeekVoice(VoiceId id, double frame);
    /// Destroys the source's object once it has no voice left (PlayClipAtPoint).
    void DestroyWhenSilent(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    struct Ear {
        bool present = false;
        Vector3 position;
        Vector3 right;
    };

    void Step();
    VoiceMix MixFor(const AudioSource& source, const Voice& voice, const Ear& ear) const;
    void DestroyFinishedTemporaries();

    Engine& engine_;
    std::uint64_t hook_ = 0;
    std::unique_ptr<AudioDevice> device_;
    std::vector<Voice> voices_;
    std::vector<Handle<AudioListener>> listeners_;
    std::vector<Handle<AudioSource>> temporaries_;
    std::vector<float> mix_;
    double frameCarry_ = 0.0; // output frames owed from earlier steps, below one
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    bool warnedNoListener_ = false;
};

} // namespace engine
