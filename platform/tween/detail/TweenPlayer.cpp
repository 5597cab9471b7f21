/*
 * Moves a tween to a point in time and runs what lies on the way. Goto turns elapsed time into a
 * loop and a local time with Locate, then either writes one eased value or hands a sequence to
 * PlayTimeline. That splits the move into one segment per loop, and RunSegment calls Goto again
 * for the nested tweens, so sequences nest to any depth. Callbacks can kill a tween in the middle
 * of this, so the killed flag is checked again after they run.
 */
#include "platform/tween/detail/TweenPlayer.h"

#include "platform/core/Guard.h"
#include "platform/log/Log.h"

#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
constexpr double kEndless = std::numeric_limits<double>::infinity();
}

// A delay of 0.5 with three loops of 2 seconds gives 6.5. An endless tween of zero length counts
// as its delay alone, since its loops take no time.
double TweenPlayer::TotalDuration(const TweenCore& c) {
    if (c.loops < 0) return c.duration > 0.0 ? kEndless : c.delay;
    return c.delay + c.duration * c.loops;
}

void TweenPlayer::SafeCall(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    Guarded([what] { return Log::Format("A tween's {0} callback", what); }, fn);
}

bool TweenPlayer::TargetGone(const TweenCore& c) {
    return c.hasTarget && !c.target.Get();
}

bool TweenPlayer::Forward(const TweenCore& c, int loop) {
    return c.loopType == LoopType::Restart || loop % 2 == 0;
}

// With a delay of 1 and three loops of 2 seconds, 4.5 elapsed gives loop 1 at local 1.5. At 7
// elapsed the result is loop 2 at local 2, finished, not a fourth loop at 0.
TweenPlayer::Position TweenPlayer::Locate(const TweenCore& c, double elapsed, bool toEnd) {
    Position p;
    double pos = elapsed - c.delay;
    if (pos < 0.0 && !toEnd) {
        p.beforeStart = true;
        return p;
    }
    pos = std::max(pos, 0.0);
    const double d = c.duration;
    if (d <= 0.0) {
        // Nothing to play: a zero-length tween is over as soon as it starts.
        p.loop = c.loops > 0 ? c.loops - 1 : 0;
        p.finished = true;
        return p;
    }
    if (toEnd) {
        // Picks the loop that ends at this time, not the one that begins there: 4 seconds into
        // endless 2-second loops gives loop 1. The max keeps position 0 in loop 0.
        p.loop = c.loops < 0 ? std::max(0, static_cast<int>(std::ceil(pos / d)) - 1) : c.loops - 1;
        p.local = d;
        p.finished = true;
        return p;
    }
    const double total = c.loops < 0 ? kEndless : d * c.loops;
    if (pos >= total) {
        p.loop = c.loops - 1;
        p.local = d;
        p.finished = true;
        return p;
    }
    p.loop = static_cast<int>(std::floor(pos / d));
    p.local = pos - p.loop * d;
    return p;
}

float TweenPlayer::Progress(const TweenCore& c, const Position& p) {
    const bool forward = Forward(c, p.loop);
    float x = 0.0f;
    if (c.duration <= 0.0)
        x = forward ? 1.0f : 0.0f;
    else {
        const float f = static_cast<float>(p.local / c.duration);
        // A backward loop mirrors progress before easing, so it retraces the same curve: a quarter
        // of the way into it evaluates the ease at 0.75.
        x = forward ? f : 1.0f - f;
    }
    return c.curve ? Easing::Evaluate(*c.curve, x) : Easing::Evaluate(c.ease, x);
}

bool TweenPlayer::Apply(TweenCore& c, float eased) {
    if (!c.apply) return true;
    // Stays true if the setter throws, so an exception is logged and the tween goes on; just a
    // returned false ends it.
    bool applied = true;
    Guarded("Setting a tween's value", [&] { applied = c.apply(eased); });
    return applied;
}

void TweenPlayer::Goto(TweenCore& c, double elapsed, bool toEnd) {
    if (c.killed) return;
    if (TargetGone(c)) {
        c.killed = true; // ends silently: no value, no callback
        return;
    }
    // Kept before the overwrite because a sequence needs its old position to know which part of
    // the timeline was crossed.
    const double previous = c.elapsed;
    const bool wasStarted = c.started;
    c.elapsed = elapsed;
    const Position to = Locate(c, elapsed, toEnd);
    if (to.beforeStart) {
        if (c.started) ShowStart(c); // played back past its start (inside a sequence): show the start values
        return;
    }
    // Start values are read when the delay has passed, not at creation, so a nested tween picks up
    // what earlier ones left behind.
    if (!c.started) {
        c.started = true;
        bool captured = true;
        Guarded("Reading a tween's start value", [&] { captured = !c.capture || c.capture(); });
        if (!captured) {
            c.killed = true;
            return;
        }
        SafeCall(c.onStart, "OnStart");
        if (c.killed) return;
    }
    if (c.isSequence) {
        Position from = wasStarted ? Locate(c, previous, false) : Position{};
        const bool fresh = !wasStarted || from.beforeStart;
        // Coming out of the delay counts as entering loop 0 at time 0, and fresh lets callbacks
        // placed at 0 fire.
        if (from.beforeStart) from = Position{};
        PlayTimeline(c, from, fresh, to);
    } else if (!Apply(c, Progress(c, to))) {
        c.killed = true;
    }
    if (c.killed) return;
    SafeCall(c.onUpdate, "OnUpdate");
    // The completed flag keeps OnComplete from firing again while the tween is held at its end;
    // rewinding clears it.
    if (to.finished && !c.completed && !c.killed) {
        c.completed = true;
        SafeCall(c.onComplete, "OnComplete");
    }
}

// Maps a loop's local time to a place on the timeline. In a linear 2-second Yoyo, local 0.5 of
// loop 1 is 1.5.
double TweenPlayer::TimelinePosition(const TweenCore& seq, int loop, double local) {
    const double d = seq.duration;
    if (d <= 0.0) return 0.0;
    const float f = static_cast<float>(local / d);
    const float x = Forward(seq, loop) ? f : 1.0f - f;
    if (!seq.curve && seq.ease == Ease::Linear)
        return x * d; // keeps timeline positions exact for the usual linear sequence
    const float e = seq.curve ? Easing::Evaluate(*seq.curve, x) : Easing::Evaluate(seq.ease, x);
    return e * d;
}

// Going from 1.5 in loop 0 to 0.5 in loop 1 of a 2-second linear sequence runs 1.5 to 2, then 0 to
// 0.5 for Restart or 2 to 1.5 for Yoyo.
void TweenPlayer::PlayTimeline(TweenCore& seq, const Position& from, bool fresh, const Position& to) {
    const double d = seq.duration;
    const bool backwards = to.loop < from.loop || (to.loop == from.loop && to.local < from.local);
    if (!backwards) {
        for (int loop = from.loop; loop <= to.loop && !seq.killed; ++loop) {
            const bool first = loop == from.loop;
            if (!first) {
                if (seq.loopType == LoopType::Restart) {
                    RewindChildren(seq);
                } else if (Forward(seq, loop)) {
                    // A nested tween at time 0 without a delay is never taken before its start by
                    // the backward pass, so its flag must be cleared here for OnComplete to fire
                    // again.
                    ResetCompleted(seq);
                }
            }
            const double a = TimelinePosition(seq, loop, first ? from.local : 0.0);
            const double b = TimelinePosition(seq, loop, loop == to.loop ? to.local : d);
            // A callback at the start of a loop fires as the loop begins, except where a Yoyo turns: it already
            // fired as the backward pass reached it.
            const bool includeStart = (first ? fresh : seq.loopType == LoopType::Restart) && Forward(seq, loop);
            RunSegment(seq, a, b, includeStart);
        }
        return;
    }
    // Played backwards by an outer sequence.
    for (int loop = from.loop; loop >= to.loop && !seq.killed; --loop) {
        const bool first = loop == from.loop;
        if (!first && seq.loopType == LoopType::Restart)
            for (SequenceItem& item : seq.items)
                if (item.child && !item.child->killed)
                    Goto(*item.child, TotalDuration(*item.child)); // the earlier loop ended with all at their end
        const double a = TimelinePosition(seq, loop, first ? from.local : d);
        const double b = TimelinePosition(seq, loop, loop == to.loop ? to.local : 0.0);
        RunSegment(seq, a, b, false);
    }
}

// Direction comes from a and b, so an ease that dips back is played in reverse. The starting edge
// is left out and the final one included: a callback at 1 fires in 0 to 1 but not again in 1 to
// 1.5.
void TweenPlayer::RunSegment(TweenCore& seq, double a, double b, bool includeStart) {
    std::vector<SequenceItem>& items = seq.items;
    if (b >= a) {
        for (std::size_t i = 0; i < items.size() && !seq.killed; ++i) {
            SequenceItem& item = items[i];
            if (!item.child) {
                if ((a < item.at && item.at <= b) || (includeStart && item.at == a))
                    SafeCall(item.callback, "sequence");
                continue;
            }
            TweenCore& child = *item.child;
            const double end = item.at + TotalDuration(child);
            // A tween ending exactly at a is still visited if it has not completed; otherwise a
            // zero-length one at time 0 would be missed.
            if (child.killed || end < a || (end == a && child.completed) || item.at > b) continue;
            Goto(child, b - item.at);
        }
        return;
    }
    for (std::size_t i = items.size(); i-- > 0 && !seq.killed;) {
        SequenceItem& item = items[i];
        if (!item.child) {
            if (b <= item.at && item.at < a) SafeCall(item.callback, "sequence");
            continue;
        }
        TweenCore& child = *item.child;
        const double end = item.at + TotalDuration(child);
        if (child.killed || item.at > a || end < b) continue;
        // May be negative: a tween at 1 with the playhead at 0.25 gets -0.75, which makes Goto
        // show its start values.
        Goto(child, b - item.at);
    }
}

void TweenPlayer::ShowStart(TweenCore& c) {
    c.completed = false;
    if (c.isSequence) {
        RewindChildren(c);
        return;
    }
    if (!TargetGone(c) && !Apply(c, Progress(c, Position{}))) c.killed = true;
}

void TweenPlayer::RewindChildren(TweenCore& seq) {
    // The last one first, so that where two tweens set the same value the earliest start value is left.
    for (std::size_t i = seq.items.size(); i-- > 0;)
        if (TweenCore* child = seq.items[i].child; child && child->started && !child->killed) {
            // The started flag stays set, so replaying uses the start value already read and does
            // not call OnStart again.
            child->elapsed = 0.0;
            ShowStart(*child);
        }
}

void TweenPlayer::ResetCompleted(TweenCore& seq) {
    for (SequenceItem& item : seq.items)
        if (item.child) {
            item.child->completed = false;
            if (item.child->isSequence) ResetCompleted(*item.child);
        }
}

} // namespace engine::detail
