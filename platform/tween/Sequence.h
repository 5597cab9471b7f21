#pragma once
// A timeline of tweens, intervals and callbacks that plays as one tween (with its own delay, loops, ease and
// callbacks).
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::AnchoredMove(title, {0, 200}, 0.5f))     // 0.0 .. 0.5
//    .Join(Tweens::Fade(titleImage, 1.0f, 0.5f))              // 0.0 .. 0.5, with the move
//    .AppendInterval(0.25f)                                   // 0.5 .. 0.75
//    .AppendCallback([&] { sound.Play(); })                   // at 0.75
//    .Insert(0.2f, Tweens::Scale(logo, {1, 1, 1}, 0.3f));     // 0.2 .. 0.5
//
// A tween placed in a sequence spans its own delay and loops (endless loops are refused), reads its start value
// when the playhead first reaches it, and is played by the sequence from then on. The timeline is built before
// the sequence starts; a started sequence refuses changes with an error. Sequences nest.

#include "platform/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence : public TweenControl<Sequence> {
public:
    /// A handle to nothing: inactive, every call does nothing.
    Sequence() = default;

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    /// Adds `tween` at the start time of the tween added last (0 when there is none), so they play together.
    Sequence& Join(const TweenHandle& tween);
    /// Adds `tween` at `seconds` from the start of the timeline.
    Sequence& Insert(float seconds, const TweenHandle& tween);
    /// Adds an empty stretch of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    /// Adds an empty stretch of `seconds` at the start, moving everything later.
    Sequence& PrependInterval(float seconds);
    /// Adds a callback at the end of the timeline (it takes no time).
    Sequence& AppendCallback(std::function<void()> callback);

    /// Length of one loop of the timeline, in seconds (0 once inactive).
    float Duration() const;

private:
    friend class TweenManager;
    using TweenControl<Sequence>::TweenControl;
    detail::TweenCore* Building(const char* what) const;
    void Place(double at, const TweenHandle& tween, const char* what);
};

} // namespace engine
