/*
 * Decides which clips a playhead sweep touches and carries out the result, by switching objects or
 * calling game functions. A director calls Begin once, Evaluate for each sweep and Finish at the
 * end, passing the same TrackPlayback each time; the tracks are const here and keep what they must
 * remember in it. Both track types share IsActive, while WasCrossed serves callback tracks, which
 * must not lose a clip that falls inside one step.
 */
#include "platform/render/timeline/TimelineAsset.h"

#include "platform/core/Guard.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

/// Game callbacks must not end the frame's timeline step for every other director: log and go on.
template <class F, class... A> void SafeCall(const F& f, const char* what, const std::string& clip, A... args) {
    if (!f) return;
    Guarded([&] { return Log::Format("Timeline clip '{0}': {1}", clip, what); }, [&] { f(args...); });
}

/// True when the object or one of its parents is on its way out: switching it on now would wake components that are
/// about to be destroyed.
bool BeingDestroyed(const GameObject& go) {
    for (const Transform* t = &go.GetTransform(); t; t = t->GetParent())
        if (t->GetGameObject().IsDestroyRequested()) return true;
    return false;
}

} // namespace

// The range includes its start and excludes its end: of clips 0..2 and 2..4, only the second is
// active at 2. heldEnd lets the end count too, so the last clip survives a held timeline. A signal
// has no range and is left to WasCrossed.
bool TimelineTrack::IsActive(const TimelineClip& clip, const TrackSweep& sweep) {
    const double t = sweep.to;
    if (clip.duration <= 0.0 || t < clip.start) return false;
    return t < clip.End() || (sweep.heldEnd && t <= clip.End());
}

// Excluding from and including to makes adjoining steps share no instant: a signal at 1.0 fires in
// the step 0.9 to 1.0 and not in 1.0 to 1.1. After a jump onto its time, the next step does not
// fire it either.
bool TimelineTrack::WasCrossed(const TimelineClip& clip, const TrackSweep& sweep) {
    return sweep.continuous && sweep.from < clip.start && clip.End() <= sweep.to;
}

double TimelineTrack::EndOf(const std::vector<TimelineClip>& clips) {
    double end = 0.0;
    for (const TimelineClip& c : clips)
        end = std::max(end, c.End());
    return end;
}

TimelineClip& ActivationTrack::AddClip(double start, double duration, std::string clipName) {
    clips.push_back({std::move(clipName), start, std::max(duration, 0.0)});
    return clips.back();
}

void ActivationTrack::Begin(TrackPlayback& state) const {
    state.clipActive.assign(clips.size(), false);
    state.captured = false;
    // With no target, captured stays false and Revert later has nothing to restore.
    if (GameObject* go = target.Get()) {
        state.captured = true;
        state.initialActive = go->GetActiveSelf();
    }
}

void ActivationTrack::Evaluate(TrackPlayback& state, const TrackSweep& sweep) const {
    GameObject* go = target.Get();
    if (muted || !go) return;
    // Worked out from the playhead alone, so jumps and loops need no history. A change the game
    // makes to the object's own flag is overridden at the next evaluation.
    const bool active =
        std::any_of(clips.begin(), clips.end(), [&](const TimelineClip& c) { return IsActive(c, sweep); });
    if (go->GetActiveSelf() != active) go->SetActive(active);
    (void)state;
}

void ActivationTrack::Finish(TrackPlayback& state) const {
    GameObject* go = target.Get();
    if (!go || muted || BeingDestroyed(*go)) return;
    switch (postPlaybackState) {
    case ActivationPostPlayback::Revert:
        if (state.captured) go->SetActive(state.initialActive);
        break;
    case ActivationPostPlayback::Active:
        go->SetActive(true);
        break;
    case ActivationPostPlayback::Inactive:
        go->SetActive(false);
        break;
    case ActivationPostPlayback::LeaveAsIs:
        break;
    }
    state.captured = false;
}

CallbackClip& CallbackTrack::AddClip(double start, double duration, std::function<void()> onEnter,
                                     std::function<void()> onExit) {
    CallbackClip c;
    c.start = start;
    c.duration = std::max(duration, 0.0);
    c.onEnter = std::move(onEnter);
    c.onExit = std::move(onExit);
    clips.push_back(std::move(c));
    return clips.back();
}

double CallbackTrack::GetEnd() const {
    double end = 0.0;
    // EndOf cannot be used here: a vector of CallbackClip does not convert to a vector of
    // TimelineClip.
    for (const CallbackClip& c : clips)
        end = std::max(end, c.End());
    return end;
}

void CallbackTrack::Begin(TrackPlayback& state) const {
    state.clipActive.assign(clips.size(), false);
}

void CallbackTrack::Evaluate(TrackPlayback& state, const TrackSweep& sweep) const {
    if (muted) return;
    // The shared asset may have gained clips since Begin; their flags start as not active.
    if (state.clipActive.size() != clips.size()) state.clipActive.resize(clips.size(), false);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const CallbackClip& c = clips[i];
        const bool was = state.clipActive[i];
        const bool now = IsActive(c, sweep);
        state.clipActive[i] = now;
        // For a clip 1.0..1.5, the step 0.9 to 1.1 calls onEnter and then onUpdate with 0.1; the
        // step 1.1 to 1.6 calls onExit. A single step 0.9 to 1.6 calls onEnter and onExit without
        // onUpdate.
        if (!was && now) {
            SafeCall(c.onEnter, "onEnter", c.name);
        } else if (was && !now) {
            SafeCall(c.onExit, "onExit", c.name);
        } else if (!was && !now && WasCrossed(c, sweep)) {
            SafeCall(c.onEnter, "onEnter", c.name);
            SafeCall(c.onExit, "onExit", c.name);
        }
        if (now) SafeCall(c.onUpdate, "onUpdate", c.name, sweep.to - c.start);
    }
}

void CallbackTrack::Finish(TrackPlayback& state) const {
    for (std::size_t i = 0; i < clips.size() && i < state.clipActive.size(); ++i)
        if (state.clipActive[i]) {
            // Cleared before the call, so a repeated Finish does not call onExit again.
            state.clipActive[i] = false;
            SafeCall(clips[i].onExit, "onExit", clips[i].name);
        }
}

ActivationTrack& TimelineAsset::AddActivationTrack(GameObject& target) {
    ActivationTrack& t = AddTrack<ActivationTrack>();
    t.name = target.GetName();
    t.target = &target;
    return t;
}

double TimelineAsset::GetDuration() const {
    // A fixed length may cut clips off: with 3 set and a clip ending at 5, playback ends at 3.
    if (fixedDuration > 0.0) return fixedDuration;
    double end = 0.0;
    for (const auto& t : tracks_)
        end = std::max(end, t->GetEnd());
    return end;
}

} // namespace engine
