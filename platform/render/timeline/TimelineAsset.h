#pragma once
// A minimal timeline for cut-scenes and intro pans: tracks of clips, each clip a time range. Activation tracks switch
// an object on while one of their clips is under the playhead; callback tracks call the game when the playhead enters,
// stays in and leaves their clips. A clip of duration 0 is a signal: it fires enter and exit when the playhead passes
// its time.
//
// An asset holds no playback state, so several directors may play it at once; shared through
// std::shared_ptr<TimelineAsset>.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A range of the timeline, seconds.
struct TimelineClip {
    /// Shown in messages.
    std::string name;
    /// Seconds from the timeline's start.
    double start = 0.0;
    /// Seconds; 0 for a signal.
    double duration = 0.0;
    /// start + duration.
    double End() const { return start + duration; }
};

/// Per-director state of one track while it plays.
struct TrackPlayback {
    /// Per clip: under the playhead at the last evaluation.
    std::vector<bool> clipActive;
    bool captured = false;      ///< activation tracks: the target's state before playback was taken
    bool initialActive = false; ///< ... and that state
};

/// Where a director evaluates a track: the playhead swept from `from` to `to` (from == to for a jump), and whether `to`
/// is the held end of the timeline (clips ending exactly there stay active).
struct TrackSweep {
    /// Playhead before the move, seconds.
    double from = 0.0;
    /// Playhead after the move, seconds.
    double to = 0.0;
    /// True when `to` is the end of the timeline held there.
    bool heldEnd = false;
    /// False for a jump: clips between are not passed.
    bool continuous = true;
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;
    /// Shown in messages.
    std::string name;
    /// A muted track does nothing.
    bool muted = false;

    /// End of the last clip, seconds (0 without clips).
    virtual double GetEnd() const = 0;
    /// Playback starts: remember what Finish must restore.
    virtual void Begin(TrackPlayback& state) const = 0;
    /// Applies the playhead's move.
    virtual void Evaluate(TrackPlayback& state, const TrackSweep& sweep) const = 0;
    /// Playback stops: leave every clip and restore what Begin remembered.
    virtual void Finish(TrackPlayback& state) const = 0;

protected:
    /// Whether `clip` is under the playhead at the end of `sweep`.
    static bool IsActive(const TimelineClip& clip, const TrackSweep& sweep);
    /// Whether the playhead passed wholly over `clip` during `sweep` (entered and left it within one step).
    static bool WasCrossed(const TimelineClip& clip, const TrackSweep& sweep);
    static double EndOf(const std::vector<TimelineClip>& clips);
};

/// What an activation track leaves its object as when playback stops.
enum class ActivationPostPlayback { Revert, Active, Inactive, LeaveAsIs };

class ActivationTrack : public TimelineTrack {
public:
    /// The object switched on during the clips and off outside them.
    Handle<GameObject> target;
    /// What the object is left as when playback stops.
    ActivationPostPlayback postPlaybackState = ActivationPostPlayback::Revert;
    /// The ranges during which the object is on.
    std::vector<TimelineClip> clips;

    /// Adds a clip; returns it (valid until the next clip is added).
    TimelineClip& AddClip(double start, double duration, std::string clipName = {});

    double GetEnd() const override { return EndOf(clips); }
    void Begin(TrackPlayback& state) const override;
    void Evaluate(TrackPlayback& state, const TrackSweep& sweep) const override;
    void Finish(TrackPlayback& state) const override;
};

/// A clip that calls the game. onUpdate gets the seconds since the clip's start.
struct CallbackClip : TimelineClip {
    /// Called when the playhead enters the clip (or passes a signal).
    std::function<void()> onEnter;
    /// Called every evaluation while inside, with the seconds since the clip's start.
    std::function<void(double localTime)> onUpdate;
    /// Called when the playhead leaves the clip, or playback stops inside it.
    std::function<void()> onExit;
};

class CallbackTrack : public TimelineTrack {
public:
    /// The clips, in any order.
    std::vector<CallbackClip> clips;

    /// Adds a clip; returns it (valid until the next clip is added).
    CallbackClip& AddClip(double start, double duration, std::function<void()> onEnter,
                          std::function<void()> onExit = {});

    double GetEnd() const override;
    void Begin(TrackPlayback& state) const override;
    void Evaluate(TrackPlayback& state, const TrackSweep& sweep) const override;
    void Finish(TrackPlayback& state) const override;
};

class TimelineAsset {
public:
    /// Shown in messages.
    std::string name;
    /// Length in seconds when more than 0; otherwise the end of the last clip of any track.
    double fixedDuration = 0.0;

    /// Adds a track of type T made from `args`; returns it (owned by the asset).
    template <class T, class... Args> T& AddTrack(Args&&... args) {
        auto track = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }
    /// An activation track for `target`.
    ActivationTrack& AddActivationTrack(GameObject& target);
    /// An empty callback track.
    CallbackTrack& AddCallbackTrack() { return AddTrack<CallbackTrack>(); }

    const std::vector<std::unique_ptr<TimelineTrack>>& GetTracks() const { return tracks_; }
    /// Seconds from 0 to the end.
    double GetDuration() const;

private:
    std::vector<std::unique_ptr<TimelineTrack>> tracks_;
};

/// Timelines are built in code (their callbacks cannot be written): files hold null, and copies share the asset.
template <> struct FieldCodec<std::shared_ptr<TimelineAsset>> {
    static Json Write(const std::shared_ptr<TimelineAsset>&, WriteContext&) { return nullptr; }
    static void Read(std::shared_ptr<TimelineAsset>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null())
            v.reset();
        else
            detail::ExpectedError(ctx, "null (timelines are built in code)", j);
    }
    static void Copy(std::shared_ptr<TimelineAsset>& to, const std::shared_ptr<TimelineAsset>& from) { to = from; }
};

} // namespace engine
