/*
 * Runs one layer's state machine and records which states played this frame, over what span of
 * normalized time and at what weight. Update either starts the machine, applies a pending request,
 * or advances time, finishes a due fade and then tests transitions. Changes of state are reported
 * to the listener as they happen. Reset must come first, as it sets the controller and layer the
 * rest reads. EvaluateStateMotion turns a state into weighted clips and a blended length, which
 * Advance uses to convert seconds to normalized time.
 */
#include "platform/animation/StateMachinePlayer.h"

#include "platform/animation/BlendTree2D.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {

/// Every child of a 2D tree with a weight above 0, in listed order.
StateMotion Evaluate2D(const AnimatorController& controller, const BlendTree& tree,
                       const AnimatorParameters& parameters) {
    StateMotion m;
    const Vector2 point{tree.parameterIndex >= 0 ? parameters.GetFloat(tree.parameterIndex) : 0.0f,
                        tree.parameterYIndex >= 0 ? parameters.GetFloat(tree.parameterYIndex) : 0.0f};
    // The arrays have a fixed size, so children past kMaxBlendTreeChildren2D are left out of the
    // blend.
    const std::size_t n = std::min(tree.children.size(), static_cast<std::size_t>(kMaxBlendTreeChildren2D));
    std::array<Vector2, kMaxBlendTreeChildren2D> positions;
    std::array<float, kMaxBlendTreeChildren2D> weights{};
    for (std::size_t i = 0; i < n; ++i)
        positions[i] = tree.children[i].position;
    BlendTree2DWeights(tree.type, std::span<const Vector2>(positions.data(), n), point,
                       std::span<float>(weights.data(), n));
    // Summed below as a weighted mean: 0.75 of a 2 s clip and 0.25 of a 4 s clip give 2.5 s.
    m.length = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        if (weights[i] <= 0.0f) continue;
        const int clip = tree.children[i].clipIndex;
        m.clipIndex[static_cast<std::size_t>(m.count)] = clip;
        m.weight[static_cast<std::size_t>(m.count)] = weights[i];
        m.length += weights[i] * controller.GetClips()[static_cast<std::size_t>(clip)]->length;
        ++m.count;
    }
    // A length of 0 would make Advance hold the state's time still, so a tree with no weighted
    // child runs as if 1 s long.
    if (m.count == 0) m.length = 1.0f;
    return m;
}

} // namespace

StateMotion EvaluateStateMotion(const AnimatorController& controller, const AnimatorState& state,
                                const AnimatorParameters& parameters) {
    StateMotion m;
    const auto& clips = controller.GetClips();
    auto lengthOf = [&](int clip) { return clips[static_cast<std::size_t>(clip)]->length; };
    if (!state.hasBlendTree) {
        if (state.clipIndex >= 0) {
            m.count = 1;
            m.clipIndex[0] = state.clipIndex;
            m.weight[0] = 1.0f;
            m.length = lengthOf(state.clipIndex);
        }
        return m;
    }
    const auto& children = state.blendTree.children;
    if (children.empty()) return m;
    if (state.blendTree.type != BlendTreeType::Simple1D) return Evaluate2D(controller, state.blendTree, parameters);
    const float value =
        state.blendTree.parameterIndex >= 0 ? parameters.GetFloat(state.blendTree.parameterIndex) : 0.0f;
    // Finds the first child whose threshold is above the value, which relies on children sorted by
    // ascending threshold. With thresholds 0, 1 and 3 and a value of 1.5, `hi` is 2.
    std::size_t hi = 0;
    while (hi < children.size() && children[hi].threshold <= value)
        ++hi;
    // On a child's threshold (or outside the range) that child plays alone: a clip at weight 0 is not playing.
    const bool alone = hi == 0 || hi == children.size() || children[hi - 1].threshold == value;
    if (alone) {
        // Below the range this is the first child. Otherwise it is the last child at or under the
        // value, so of several with equal thresholds the last one plays.
        const BlendTreeChild& only = children[hi == 0 ? 0 : hi - 1];
        m.count = 1;
        m.clipIndex[0] = only.clipIndex;
        m.weight[0] = 1.0f;
        m.length = lengthOf(only.clipIndex);
        return m;
    }
    const BlendTreeChild& a = children[hi - 1];
    const BlendTreeChild& b = children[hi];
    // The divisor is above 0, because the value lies strictly between the two thresholds here.
    // With 1.5 between 1 and 3, w is 0.25, and clips of 1 s and 2 s blend to 1.25 s.
    const float w = (value - a.threshold) / (b.threshold - a.threshold);
    m.count = 2;
    m.clipIndex[0] = a.clipIndex;
    m.clipIndex[1] = b.clipIndex;
    m.weight[0] = 1.0f - w;
    m.weight[1] = w;
    m.length = (1.0f - w) * lengthOf(a.clipIndex) + w * lengthOf(b.clipIndex);
    return m;
}

// Keeps pointers into the controller, so it must outlive this player and its layers must not move.
// A state that was playing is dropped without an exit callback, and a pending request is
// discarded.
void StateMachinePlayer::Reset(const AnimatorController& controller, int layerIndex) {
    controller_ = &controller;
    layer_ = &controller.layers[static_cast<std::size_t>(layerIndex)];
    layerIndex_ = layerIndex;
    started_ = false;
    current_ = {};
    next_ = {};
    inTransition_ = false;
    transitionElapsed_ = transitionDuration_ = 0.0f;
    request_ = {};
    passCount_ = 0;
}

// There is one request slot: a later request of either kind replaces an earlier one that Update
// has not yet applied.
void StateMachinePlayer::RequestPlay(int state, float normalizedTime) {
    request_ = {RequestKind::Play, state, normalizedTime};
}

void StateMachinePlayer::RequestCrossFade(int state, float seconds) {
    request_ = {RequestKind::CrossFade, state, seconds};
}

float StateMachinePlayer::TransitionProgress() const {
    if (!inTransition_ || transitionDuration_ <= 0.0f) return 0.0f;
    return std::min(transitionElapsed_ / transitionDuration_, 1.0f);
}

float StateMachinePlayer::StateLength(int state, const AnimatorParameters& parameters) const {
    return EvaluateStateMotion(*controller_, layer_->states[static_cast<std::size_t>(state)], parameters).length;
}

float StateMachinePlayer::StateSpeed(int state, const AnimatorParameters& parameters) const {
    const AnimatorState& s = layer_->states[static_cast<std::size_t>(state)];
    return s.speed * (s.speedParameterIndex >= 0 ? parameters.GetFloat(s.speedParameterIndex) : 1.0f);
}

void StateMachinePlayer::Update(float deltaTime, AnimatorParameters& parameters, Listener& listener) {
    passCount_ = 0;
    current_.enteredThisFrame = false;
    next_.enteredThisFrame = false;
    // The frame that starts the machine or applies a request returns early, so `deltaTime` is not
    // spent on it and the new state shows its starting time.
    if (!started_) {
        Start(listener);
        UpdateCallbacks(listener);
        return;
    }
    if (ApplyRequest(listener)) {
        UpdateCallbacks(listener);
        return;
    }

    // Taken before Advance moves the times, so that each pass covers the span from the old time to
    // the new one.
    const float currentFrom = current_.normalizedTime;
    const float nextFrom = next_.normalizedTime;
    Advance(current_, deltaTime, parameters);
    if (inTransition_) {
        Advance(next_, deltaTime, parameters);
        // The magnitude is used so that a fade still moves toward its end when the delta is
        // negative.
        transitionElapsed_ += std::abs(deltaTime);
    }
    const float progress = TransitionProgress();
    // The two weights add up to 1: 0.1 s into a 0.4 s fade the current state has 0.75 and the next
    // 0.25.
    PlaybackPass currentPass = RecordPass(current_, currentFrom, inTransition_ ? 1.0f - progress : 1.0f);
    if (inTransition_) {
        const PlaybackPass nextPass = RecordPass(next_, nextFrom, progress);
        if (transitionElapsed_ >= transitionDuration_) {
            FinishTransition(listener);
            // The destination is now the current state, so exit times below must be tested against
            // its span and not that of the state just left.
            currentPass = nextPass;
        }
    }
    // Transitions are not tested during a fade; only a request can cut one short. A state entered
    // here gets no pass until the next update.
    if (!inTransition_) TryTransitions(currentPass, parameters, listener);
    UpdateCallbacks(listener);
}

void StateMachinePlayer::Start(Listener& listener) {
    started_ = true;
    listener.MachineEntered(layerIndex_);
    // A Play asked for before the first update starts there directly; a cross-fade starts from the default state.
    if (request_.kind == RequestKind::Play) {
        ApplyRequest(listener);
        return;
    }
    if (layer_->defaultStateIndex < 0) return;
    Enter(current_, layer_->defaultStateIndex, 0.0f, listener);
    RecordPass(current_, 0.0f, 1.0f);
    if (request_.kind == RequestKind::CrossFade) {
        passCount_ = 0;
        ApplyRequest(listener);
    }
}

bool StateMachinePlayer::ApplyRequest(Listener& listener) {
    if (request_.kind == RequestKind::None) return false;
    const Request r = request_;
    // Cleared before any callback runs, so a request made from inside one is kept for the next
    // update.
    request_ = {};
    if (r.kind == RequestKind::Play) {
        float t = r.value;
        // With kKeepTime, a state that is already playing alone is left untouched, and returning
        // false lets Update carry on with a normal frame. Any other state starts from 0.
        if (t == kKeepTime) {
            if (r.state == current_.state && !inTransition_) return false;
            t = 0.0f;
        }
        SwitchNow(r.state, t, listener);
        RecordPass(current_, t, 1.0f);
        return true;
    }
    if (inTransition_) FinishTransition(listener); // an interrupted fade jumps to its destination first
    BeginTransition(r.state, r.value, listener);
    // After a fade of zero length the current state is already the destination, so this one pass
    // covers it.
    RecordPass(current_, current_.normalizedTime, 1.0f);
    if (inTransition_) RecordPass(next_, 0.0f, 0.0f);
    return true;
}

void StateMachinePlayer::Advance(StatePlayback& playback, float deltaTime, const AnimatorParameters& parameters) {
    if (playback.state < 0) return;
    const float length = StateLength(playback.state, parameters);
    // Half a second at speed 2 in a 4 s state adds 0.25. The time is not wrapped, so it goes past
    // 1 as the state loops, and a negative speed runs it backwards.
    if (length > 0.0f) playback.normalizedTime += deltaTime * StateSpeed(playback.state, parameters) / length;
}

const PlaybackPass& StateMachinePlayer::RecordPass(StatePlayback& playback, float from, float weight) {
    // Holds at most two passes; a further call would overwrite the second.
    PlaybackPass& p = passes_[static_cast<std::size_t>(passCount_ < 2 ? passCount_++ : 1)];
    // `fresh` is handed over once, so only the first pass after entering counts its starting point
    // as played.
    p = {playback.state, from, playback.normalizedTime, weight, playback.fresh};
    playback.fresh = false;
    return p;
}

void StateMachinePlayer::UpdateCallbacks(Listener& listener) {
    // Copies: a callback may request a switch, which only lands at the next update, but keep the reads stable.
    const StatePlayback current = current_;
    const StatePlayback next = next_;
    const bool fading = inTransition_;
    // A state entered this frame has had its enter callback and gets its first update callback on
    // the next frame.
    if (current.state >= 0 && !current.enteredThisFrame) listener.StateUpdated(layerIndex_, current);
    if (fading && next.state >= 0 && !next.enteredThisFrame) listener.StateUpdated(layerIndex_, next);
}

bool StateMachinePlayer::PassedExitTime(float from, float to, float exitTime, bool includeStart) {
    // Backward steps never pass an exit time, and a step of no length can do so only when its
    // start counts.
    if (to < from || (to == from && !includeStart)) return false;
    // From 1 upward the exit time does not repeat per loop: once reached, it holds on every later
    // forward step.
    if (exitTime >= 1.0f) return to >= exitTime;
    // The latest point k + exitTime (k = 0, 1, ...) not after `to` must lie inside this step.
    const float k = std::floor(to - exitTime);
    if (k < 0.0f) return false;
    const float point = k + exitTime;
    // The start is normally excluded, so a point falling exactly between two frames counts once,
    // in the earlier one.
    return includeStart ? point >= from : point > from;
}

bool StateMachinePlayer::CanFire(const AnimatorStateTransition& t, const PlaybackPass& pass,
                                 const AnimatorParameters& parameters) const {
    if (t.hasExitTime && !PassedExitTime(pass.from, pass.to, t.exitTime, pass.includeStart)) return false;
    return parameters.AllHold(t.conditions);
}

void StateMachinePlayer::TryTransitions(const PlaybackPass& pass, AnimatorParameters& parameters, Listener& listener) {
    if (current_.state < 0) return;
    // Any-state transitions go before the state's own, and in each list the first that can fire
    // wins.
    for (const int i : layer_->anyStateTransitions) {
        const AnimatorStateTransition& t = layer_->transitions[static_cast<std::size_t>(i)];
        // Without this, a condition that stays true would restart the destination state over and
        // over.
        if (!t.canTransitionToSelf && t.destinationState == current_.state) continue;
        if (CanFire(t, pass, parameters)) {
            Fire(t, parameters, listener);
            return;
        }
    }
    for (const int i : layer_->states[static_cast<std::size_t>(current_.state)].transitions) {
        const AnimatorStateTransition& t = layer_->transitions[static_cast<std::size_t>(i)];
        if (CanFire(t, pass, parameters)) {
            Fire(t, parameters, listener);
            return;
        }
    }
}

void StateMachinePlayer::Fire(const AnimatorStateTransition& t, AnimatorParameters& parameters, Listener& listener) {
    // Only the transition that fires uses up its triggers; those tested and passed over leave
    // theirs set.
    parameters.ConsumeTriggers(t.conditions);
    if (t.destinationState < 0) {
        // Leaving the machine is immediate: it is re-entered at once at its default state.
        const StatePlayback old = current_;
        current_ = {};
        listener.StateExited(layerIndex_, old);
        listener.MachineExited(layerIndex_, old);
        listener.MachineEntered(layerIndex_);
        if (layer_->defaultStateIndex >= 0) Enter(current_, layer_->defaultStateIndex, 0.0f, listener);
        return;
    }
    // A duration that is not fixed is a fraction of the source state's length: 0.25 of a 2 s state
    // fades for 0.5 s. The state's speed plays no part.
    const float seconds = t.hasFixedDuration ? t.duration : t.duration * StateLength(current_.state, parameters);
    BeginTransition(t.destinationState, seconds, listener);
}

void StateMachinePlayer::BeginTransition(int state, float seconds, Listener& listener) {
    // With no time to fade over, or nothing to fade from, the change is immediate.
    if (seconds <= 0.0f || current_.state < 0) {
        SwitchNow(state, 0.0f, listener);
        return;
    }
    inTransition_ = true;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = seconds;
    Enter(next_, state, 0.0f, listener);
}

void StateMachinePlayer::SwitchNow(int state, float normalizedTime, Listener& listener) {
    const StatePlayback oldCurrent = current_;
    const StatePlayback oldNext = next_;
    const bool wasFading = inTransition_;
    // The fields are cleared before the callbacks, which get the copies. Both exits are reported
    // before the new state's entry.
    current_ = {};
    next_ = {};
    inTransition_ = false;
    if (oldCurrent.state >= 0) listener.StateExited(layerIndex_, oldCurrent);
    if (wasFading && oldNext.state >= 0) listener.StateExited(layerIndex_, oldNext);
    Enter(current_, state, normalizedTime, listener);
}

void StateMachinePlayer::FinishTransition(Listener& listener) {
    const StatePlayback old = current_;
    // The destination keeps the time it reached during the fade. Its entry was reported when the
    // fade began, so only the exit is reported here.
    current_ = next_;
    next_ = {};
    inTransition_ = false;
    listener.StateExited(layerIndex_, old);
}

void StateMachinePlayer::Enter(StatePlayback& playback, int state, float normalizedTime, Listener& listener) {
    // Sets both flags: RecordPass clears `fresh` with the first pass, and Update clears
    // `enteredThisFrame` at the start of the next frame.
    playback = {state, normalizedTime, true, true};
    listener.StateEntered(layerIndex_, playback);
}

} // namespace engine
