#pragma once
// Handles to tweens: values that move from where they are to an end value over a duration.
//
//   Tweens::AnchoredMove(panel, {0, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([&] { ... });
//
// A tween starts on the manager's next step: its delay runs first, then it reads its start value (so the start is
// wherever the value is then), calls OnStart, and plays its loops, calling OnUpdate after each step and
// OnComplete once it lands exactly on its final value (the end value, or the start value after an even number of
// Yoyo loops). It is then gone: handles are generation-checked and read inactive once the tween ended or was killed.
// A tween whose target object is destroyed ends silently (no value written, no callback).
//
// Options are set before the tween starts (a started tween, or one placed in a sequence, refuses them with a
// warning); callbacks may be set at any time. Tweens inside a sequence are played by the sequence: Kill, Complete,
// Pause and Play are refused on them.

#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/detail/TweenCore.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

/// How a rotation tween turns.
enum class RotateMode {
    Shortest, ///< the shortest way between the start and end orientations (never more than 180 degrees)
    FullAngle ///< each Euler angle moves by its full difference, so (0, 0, 720) from 0 is two whole turns
};

/// What every tween and sequence handle can do; the chaining methods are in TweenControl.
class TweenHandle {
public:
    /// True until the tween ends (completes, is killed, or loses its target).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds since it began, delay included (0 once inactive).
    float Elapsed() const;

protected:
    TweenHandle() = default;
    TweenHandle(std::weak_ptr<detail::TweenPool> pool, const detail::TweenCore& core);

    /// The live record, or nullptr.
    detail::TweenCore* Core() const;
    /// The live record when options may still change, else nullptr after a warning naming `option`.
    detail::TweenCore* Editable(const char* option) const;
    /// The live record when it may be controlled (not nested), else nullptr after a warning naming `action`.
    detail::TweenCore* Controllable(const char* action) const;

    void DoSetDelay(float seconds);
    void DoSetEase(Ease ease);
    void DoSetEase(const AnimationCurve& curve);
    void DoSetLoops(int count, LoopType type);
    void DoSetUpdate(bool unscaled);
    void DoSetTarget(const Object& target);
    void DoOnStart(std::function<void()> fn);
    void DoOnUpdate(std::function<void()> fn);
    void DoOnComplete(std::function<void()> fn);
    void DoKill(bool complete);
    void DoPause(bool paused);

    friend class Sequence;
    std::weak_ptr<detail::TweenPool> pool_;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

/// The chaining options, returning the handle itself (a Tween or a Sequence).
template <class Self> class TweenControl : public TweenHandle {
public:
    /// Waits `seconds` before starting (once, not per loop).
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    /// Eases by one of the built-in functions (replacing a curve).
    Self& SetEase(Ease ease) {
        DoSetEase(ease);
        return self();
    }
    /// Eases by `curve`, read over progress 0..1.
    Self& SetEase(const AnimationCurve& curve) {
        DoSetEase(curve);
        return self();
    }
    /// `count` loops (1 or more, or -1 for ever); anything else is refused with an error.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        DoSetLoops(count, type);
        return self();
    }
    /// True: plays on unscaled time, so it runs while the time scale is 0.
    Self& SetUpdate(bool unscaled) {
        DoSetUpdate(unscaled);
        return self();
    }
    /// Ends the tween silently once `target` is destroyed (the shortcut tweens set this to what they move).
    Self& SetTarget(const Object& target) {
        DoSetTarget(target);
        return self();
    }
    /// Called once, when the delay is over and the start value has been read.
    Self& OnStart(std::function<void()> fn) {
        DoOnStart(std::move(fn));
        return self();
    }
    /// Called after every step that wrote a value.
    Self& OnUpdate(std::function<void()> fn) {
        DoOnUpdate(std::move(fn));
        return self();
    }
    /// Called once, when the final value has been written.
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return self();
    }

    /// Ends the tween now. With `complete`, it first jumps to its end (an endless one to the end of its current
    /// loop): the final value is written, OnUpdate and OnComplete run.
    void Kill(bool complete = false) { DoKill(complete); }
    /// The same as Kill(true).
    void Complete() { DoKill(true); }
    /// Stops the clock of the tween; it stays active.
    void Pause() { DoPause(true); }
    /// Starts the clock again after Pause.
    void Play() { DoPause(false); }

protected:
    using TweenHandle::TweenHandle;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenControl<Tween> {
public:
    /// A handle to nothing: inactive, every call does nothing.
    Tween() = default;

private:
    friend class TweenManager;
    using TweenControl<Tween>::TweenControl;
};

} // namespace engine
