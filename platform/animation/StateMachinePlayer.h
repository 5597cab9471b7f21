#pragma once
// Plays one layer's state machine for one animator: advances the playing states, fires transitions in priority
// order, runs cross-fades, and applies Play / CrossFade requests. It reports what happened to a listener (the
// animator, which turns it into behaviour callbacks) and records, per frame, how far each state moved (the passes
// that events and root motion are taken from).
//
// Callback order: an instant switch (Play, a zero-length transition) exits the old state, then enters the new one;
// a timed transition enters the new state when it starts and exits the old one when it ends. A state is updated
// on every frame between its enter and its exit, never on the frame of either.

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameters.h"

#include <array>
#include <limits>

namespace engine {

/// The clips a state plays this frame and their weights (a 1D blend tree blends at most two at a time, a 2D one
/// up to kMaxBlendTreeChildren2D). Only the first `count` entries are used.
struct StateMotion {
    int count = 0;
    std::array<int, kMaxBlendTreeChildren2D> clipIndex{};
    std::array<float, kMaxBlendTreeChildren2D> weight{};
    /// Seconds: the weighted length of the clips; 1 for an empty state.
    float length = 1.0f;
};

/// What `state` plays with the parameters as they are now.
StateMotion EvaluateStateMotion(const AnimatorController& controller, const AnimatorState& state,
                                const AnimatorParameters& parameters);

/// A state being played: which one and where in it (normalized: 1 per play-through, counting loops).
struct StatePlayback {
    int state = -1;
    float normalizedTime = 0.0f;
    /// Set on entry; the first pass then includes its start time, so an event at the very start fires once.
    bool fresh = false;
    bool enteredThisFrame = false;
};

/// How far one state moved in this frame, with the weight it had in its layer.
struct PlaybackPass {
    int state = -1;
    float from = 0.0f; ///< normalized time before the step
    float to = 0.0f;   ///< normalized time after it
    float weight = 0.0f;
    bool includeStart = false;
};

class StateMachinePlayer {
public:
    /// Receives what happens in the layer, as it happens. `playback` describes the state concerned.
    class Listener {
    public:
        virtual ~Listener() = default;
        /// A state started (for a cross-fade: as the fade starts).
        virtual void StateEntered(int layer, const StatePlayback& playback) = 0;
        /// A state that was already playing played on this frame.
        virtual void StateUpdated(int layer, const StatePlayback& playback) = 0;
        /// A state stopped (for a cross-fade: as the fade ends).
        virtual void StateExited(int layer, const StatePlayback& playback) = 0;
        /// The layer's machine starts, just before its first state is entered.
        virtual void MachineEntered(int layer) = 0;
        /// The machine was left through an Exit transition from `lastState` (already exited).
        virtual void MachineExited(int layer, const StatePlayback& lastState) = 0;
    };

    /// No time given: keep the state where it is when it is the one playing, else start it from 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// Binds the player to a layer of a built controller; the machine is entered on the first Update.
    void Reset(const AnimatorController& controller, int layerIndex);

    /// Switches to `state` at `normalizedTime` at the start of the next update (the last request wins).
    void RequestPlay(int state, float normalizedTime);
    /// Cross-fades to `state` over `seconds` of animator time, starting at the next update.
    void RequestCrossFade(int state, float seconds);

    /// One frame: `deltaTime` is animator time (scaled by the animator's speed). Triggers used by a fired
    /// transition are consumed from `parameters`.
    void Update(float deltaTime, AnimatorParameters& parameters, Listener& listener);

    const StatePlayback& Current() const { return current_; }
    /// The state being faded in; state -1 when not in transition.
    const StatePlayback& Next() const { return next_; }
    bool InTransition() const { return inTransition_; }
    /// Progress of the cross-fade in [0, 1]: the weight of the next state.
    float TransitionProgress() const;
    /// The passes of the last update (up to two: the playing state and the one fading in or out).
    int PassCount() const { return passCount_; }
    const PlaybackPass& Pass(int i) const { return passes_[static_cast<std::size_t>(i)]; }
    /// The layer's state machine.
    const AnimatorControllerLayer& Layer() const { return *layer_; }

    /// Seconds per play-through of `state` with the current parameters.
    float StateLength(int state, const AnimatorParameters& parameters) const;
    /// The state's speed times its speed parameter.
    float StateSpeed(int state, const AnimatorParameters& parameters) const;

private:
    enum class RequestKind { None, Play, CrossFade };
    struct Request {
        RequestKind kind = RequestKind::None;
        int state = -1;
        float value = 0.0f; // normalized time for Play, seconds for CrossFade
    };

    void Start(Listener& listener);
    /// Whether playback moved from `from` to `to` past `exitTime` (see AnimatorStateTransition::hasExitTime).
    static bool PassedExitTime(float from, float to, float exitTime, bool includeStart);
    bool ApplyRequest(Listener& listener);
    void Advance(StatePlayback& playback, float deltaTime, const AnimatorParameters& parameters);
    const PlaybackPass& RecordPass(StatePlayback& playback, float from, float weight);
    void UpdateCallbacks(Listener& listener);
    void TryTransitions(const PlaybackPass& pass, AnimatorParameters& parameters, Listener& listener);
    bool CanFire(const AnimatorStateTransition& t, const PlaybackPass& pass,
                 const AnimatorParameters& parameters) const;
    void Fire(const AnimatorStateTransition& t, AnimatorParameters& parameters, Listener& listener);
    void BeginTransition(int state, float seconds, Listener& listener);
    void SwitchNow(int state, float normalizedTime, Listener& listener);
    void FinishTransition(Listener& listener);
    void Enter(StatePlayback& playback, int state, float normalizedTime, Listener& listener);

    const AnimatorController* controller_ = nullptr;
    const AnimatorControllerLayer* layer_ = nullptr;
    int layerIndex_ = 0;
    bool started_ = false;
    StatePlayback current_;
    StatePlayback next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    Request request_;
    std::array<PlaybackPass, 2> passes_{};
    int passCount_ = 0;
};

} // namespace engine
