#pragma once
// Plays a TimelineAsset: moves its playhead with game time (stepped by the RenderWorld in the Animation stage, before
// the animators sample) and applies its tracks.
//
// States: Stopped (tracks not applied, time 0), Playing, Paused (tracks applied at the held time). At the end of the
// timeline extrapolationMode decides: Hold stays at the end (still Playing), Loop starts again from 0, None stops.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/render/timeline/TimelineAsset.h"

#include <memory>
#include <vector>

namespace engine {

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Stopped, Playing, Paused };
/// Which clock moves the playhead: scaled game time (stops at time scale 0) or unscaled time.
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };

class PlayableDirector : public Behaviour {
public:
    /// The timeline played; may be shared with other directors. Files hold null (timelines are built in code).
    std::shared_ptr<TimelineAsset> playableAsset;
    /// Play when switched on.
    bool playOnAwake = true;
    /// What happens at the end of the timeline.
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    /// Which clock moves the playhead.
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    /// Raised when playback starts or resumes.
    Event<PlayableDirector&> played;
    /// Raised when playback pauses.
    Event<PlayableDirector&> paused;
    /// Raised when playback stops (by Stop, by reaching the end with None, or by switching the director off).
    Event<PlayableDirector&> stopped;

    /// Starts from the current time (0 unless set) when stopped, resumes when paused. Without an asset it is refused
    /// with an error.
    void Play();
    /// Plays `asset` from its start (stopping what played before).
    void Play(std::shared_ptr<TimelineAsset> asset);
    /// Holds the playhead where it is; tracks stay applied.
    void Pause();
    /// Ends playback: clips are left, activation tracks restore their objects, time goes back to 0.
    void Stop();

    PlayState GetState() const { return state_; }
    /// Seconds from the timeline's start.
    double GetTime() const { return time_; }
    /// Moves the playhead (clamped to 0..duration) without passing the clips between; applied at once while playing
    /// or paused, else at the next Play.
    void SetTime(double seconds);
    /// Length of the asset in seconds (0 without one).
    double GetDuration() const { return playableAsset ? playableAsset->GetDuration() : 0.0; }

    /// Joins the RenderWorld; plays when playOnAwake is set and there is an asset.
    void OnEnable() override;
    /// Stops playback and leaves the RenderWorld.
    void OnDisable() override;

    /// Registers PlayableDirector and its enums for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    friend class RenderWorld;
    /// One frame: `scaled` and `unscaled` seconds of the two clocks.
    void Advance(float scaled, float unscaled);
    void Sweep(double from, double to, bool heldEnd, bool continuous);
    void FinishTracks();

    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
    std::shared_ptr<TimelineAsset> playing_; // the asset Begin was called for
    std::vector<TrackPlayback> tracks_;
};

} // namespace engine
