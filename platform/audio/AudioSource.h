#pragma once
// A component that plays clips from its object's position: one main clip (Play, PlayDelayed, Stop, Pause, looping)
// and any number of overlapping one-shots (PlayOneShot). The sound itself is kept and mixed by the engine's
// AudioSystem; see there for how time is kept.
//
// Play restarts the main clip and leaves one-shots sounding; Stop and Pause act on the main clip and the one-shots
// alike. Switching the component or its object off stops everything.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace engine {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    /// The main clip. A change is heard at the next Play; a sounding clip plays on to its end.
    std::shared_ptr<AudioClip> clip;
    /// Level 0..1 (values outside are limited when mixed); applies to the main clip and the one-shots, at once.
    float volume = 1.0f;
    /// Playback speed and pitch factor (2: an octave up, in half the time). 0 holds the sound; below 0 counts as 0.
    float pitch = 1.0f;
    /// The main clip starts again at its end instead of stopping. One-shots never loop.
    bool loop = false;
    /// Silences the source while it keeps playing and keeping time.
    bool mute = false;
    /// Plays the main clip when the source is first switched on (its first OnEnable, not later ones).
    bool playOnAwake = true;
    /// 0: a 2D sound, the same at every position; 1: a 3D sound, faded by distance and panned by direction from the
    /// listener. Between the two, both are blended. Limited to 0..1.
    float spatialBlend = 0.0f;
    /// Metres within which a 3D sound is at full level.
    float minDistance = 1.0f;
    /// Metres beyond which a 3D sound fades no further (Logarithmic) or is silent (Linear).
    float maxDistance = 500.0f;
    /// How a 3D sound fades between minDistance and maxDistance.
    AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
    /// Keeps playing while AudioListener::pause holds every other source (menu sounds in a paused game).
    bool ignoreListenerPause = false;

    /// Plays the main clip from the start (or from where SetTime put it), restarting it if it was sounding, and
    /// un-pauses the source. Refused with a warning when there is no clip or the source is not active and enabled.
    void Play();
    /// Play, after `seconds` of unscaled time (negative counts as 0). isPlaying is true from this call on; time
    /// stays at the start position until the delay has passed.
    void PlayDelayed(float seconds);
    /// Plays `oneShotClip` once at `volumeScale` x volume (0 or more), over whatever else the source plays. Follows
    /// the source's pitch, position, mute and pause; Play does not stop it, Stop does.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);
    /// Ends the main clip and every one-shot, and forgets a pause.
    void Stop();
    /// Holds the main clip and the one-shots where they are, until UnPause, Play or Stop.
    void Pause();
    /// Lets a paused source go on from where it was held.
    void UnPause();
    /// True while the main clip or a one-shot sounds (or waits for PlayDelayed), unless the source is paused. A source
    /// held by the listener's pause still counts as playing: it goes on when the pause ends.
    bool IsPlaying() const;
    /// True between Pause and UnPause, Play or Stop.
    bool IsPaused() const { return paused_; }

    /// Seconds into the main clip: where it is while it sounds or is paused, else where the next Play starts.
    float GetTime() const;
    /// Moves the main clip to `seconds` (0..its length; other values are limited, with a warning). When the main
    /// clip is not sounding this sets where the next Play starts.
    void SetTime(float seconds);
    /// GetTime in sample frames of the clip.
    int GetTimeSamples() const;
    /// SetTime in sample frames of the clip.
    void SetTimeSamples(int samples);

    /// Plays `clip` once as a 3D sound at `position` (metres) and `volume` (0..1), from a temporary object named
    /// "One shot audio" that destroys itself at the end of the frame in which the sound ends.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vector3& position, float volume = 1.0f);

    /// Plays the main clip at the first enable when playOnAwake is set and there is a clip.
    void OnEnable() override;
    /// Stops everything the source plays.
    void OnDisable() override;

    /// Registers the type, its fields and AudioRolloffMode (RegisterAudioTypes calls it).
    static void RegisterType();

private:
    /// The current engine's audio system: made when `create`, else only when it exists.
    static AudioSystem* System(bool create);
    /// Whether the source may start a sound now; warns (naming `what` and the object) when not.
    bool CanPlay(const char* what) const;
    /// The main clip: the sounding one, else `clip`.
    const AudioClip* MainClip() const;
    /// Where the main clip is, clip frames.
    double MainFrame() const;
    /// Moves the main clip (or the next Play) to `frame`, limited to the clip with a warning naming `what`.
    void Seek(double frame, const char* what);

    std::uint64_t mainVoice_ = 0; // 0: none
    double startFrame_ = 0.0;     // where the next Play starts, clip frames
    bool paused_ = false;
    bool enabledBefore_ = false;
};

} // namespace engine
