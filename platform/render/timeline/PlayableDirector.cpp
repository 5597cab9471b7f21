/*
 * Moves a playhead along a timeline and turns each move into a sweep that the tracks evaluate.
 * Play keeps the asset in playing_ and gives each track a TrackPlayback at the same index in
 * tracks_. Advance and SetTime then change time_ and call Sweep, until Stop hands those entries to
 * Finish and drops them with the asset. Assigning playableAsset during playback therefore does not
 * change what is playing. Pausing keeps the entries, so resuming calls no Begin.
 */
#include "platform/render/timeline/PlayableDirector.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

#include <cmath>
#include <limits>

namespace engine {

void PlayableDirector::Sweep(double from, double to, bool heldEnd, bool continuous) {
    if (!playing_) return;
    const auto& tracks = playing_->GetTracks();
    const TrackSweep sweep{from, to, heldEnd, continuous};
    // tracks_ was sized at Play, so a track added to the shared asset since then has no entry and
    // is left out until the next start.
    for (std::size_t i = 0; i < tracks.size() && i < tracks_.size(); ++i)
        tracks[i]->Evaluate(tracks_[i], sweep);
}

void PlayableDirector::FinishTracks() {
    if (!playing_) return;
    const auto& tracks = playing_->GetTracks();
    for (std::size_t i = 0; i < tracks.size() && i < tracks_.size(); ++i)
        tracks[i]->Finish(tracks_[i]);
    tracks_.clear();
    playing_.reset();
}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        played.Raise(*this);
        return;
    }
    if (!playableAsset) {
        Log::Error("PlayableDirector '{0}': Play with no timeline asset.", GetGameObject().GetName());
        return;
    }
    playing_ = playableAsset;
    const auto& tracks = playing_->GetTracks();
    tracks_.assign(tracks.size(), TrackPlayback{});
    for (std::size_t i = 0; i < tracks.size(); ++i)
        tracks[i]->Begin(tracks_[i]);
    state_ = PlayState::Playing;
    time_ = std::clamp(time_, 0.0, GetDuration());
    // Sweep in from just before the start time, so a signal exactly there fires.
    Sweep(std::nextafter(time_, -std::numeric_limits<double>::infinity()), time_,
          extrapolationMode == DirectorWrapMode::Hold && time_ >= GetDuration(), true);
    played.Raise(*this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
    if (state_ != PlayState::Stopped) Stop();
    playableAsset = std::move(asset);
    // Needed besides Stop: a director that was already stopped may hold a time from SetTime.
    time_ = 0.0;
    Play();
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused.Raise(*this);
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    FinishTracks();
    state_ = PlayState::Stopped;
    time_ = 0.0;
    // Raised last, with state and time already reset, so a handler that calls Play starts afresh.
    stopped.Raise(*this);
}

void PlayableDirector::SetTime(double seconds) {
    const double duration = playing_ ? playing_->GetDuration() : GetDuration();
    // The self-comparison is false for NaN, which becomes 0; std::clamp would let it through.
    time_ = std::clamp(seconds == seconds ? seconds : 0.0, 0.0, duration);
    if (state_ != PlayState::Stopped)
        Sweep(time_, time_, extrapolationMode == DirectorWrapMode::Hold && time_ >= duration, false);
}

void PlayableDirector::Advance(float scaled, float unscaled) {
    if (state_ != PlayState::Playing || !playing_) return;
    const double dt = timeUpdateMode == DirectorUpdateMode::GameTime ? scaled : unscaled;
    // Negated so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0)) return;
    const double duration = playing_->GetDuration();
    const double from = time_;
    const double to = from + dt;
    if (to < duration) {
        time_ = to;
        Sweep(from, to, false, true);
        return;
    }
    switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
        time_ = duration;
        // On later frames this sweeps duration to duration: clips ending there stay active, and
        // signals there do not fire again.
        Sweep(from, duration, true, true);
        break;
    case DirectorWrapMode::Loop:
        // With duration 2, a step from 1.9 to 2.2 sweeps 1.9 to 2, wraps to 0.2, then sweeps from
        // just below 0 to 0.2, so a signal at 0 fires. Whole loops inside one long step are
        // skipped.
        Sweep(from, duration, false, true);
        time_ = duration > 0.0 ? std::fmod(to - duration, duration) : 0.0;
        Sweep(std::nextafter(0.0, -1.0), time_, false, true);
        break;
    case DirectorWrapMode::None:
        time_ = duration;
        // heldEnd keeps a clip that ends here active for this last evaluation; Stop then leaves it
        // through Finish.
        Sweep(from, duration, true, true);
        Stop();
        break;
    }
}

void PlayableDirector::OnEnable() {
    RenderWorld::Current().Add<PlayableDirector>(*this);
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnDisable() {
    Stop();
    RenderWorld::Current().Remove<PlayableDirector>(*this);
}

void PlayableDirector::RegisterType() {
    TESS_REGISTER_ENUM(DirectorWrapMode, Hold, Loop, None);
    TESS_REGISTER_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime);
    auto t = TESS_REGISTER_TYPE(PlayableDirector, Behaviour, engine);
    TESS_FIELD(t, playableAsset);
    TESS_FIELD(t, playOnAwake);
    TESS_FIELD(t, extrapolationMode);
    TESS_FIELD(t, timeUpdateMode);
}

} // namespace engine
