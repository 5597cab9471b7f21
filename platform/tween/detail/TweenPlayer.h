#pragma once
// Plays tween records: puts a tween (and, for a sequence, its timeline) at a position, applying values and running
// callbacks on the way. Only the tween library uses this.
//
// A sequence's timeline is played between the previous position and the new one: nested tweens whose span the
// playhead crossed or is inside are put at the matching local time, in timeline order when moving forward and in
// reverse order when moving back (so the one that starts last wins going forward and the first one wins going
// back); callbacks fire each time the playhead passes them. A Restart loop first rewinds the nested tweens to
// their start values (the last one first); a Yoyo loop plays the timeline backwards.

#include "platform/tween/detail/TweenCore.h"

#include <functional>

namespace engine::detail {

class TweenPlayer {
public:
    /// Puts `core` at `elapsed` seconds from its beginning (delay included). With `toEnd`, `elapsed` is the end of
    /// a loop and the tween finishes there (so an endless tween can be completed).
    static void Goto(TweenCore& core, double elapsed, bool toEnd = false);
    /// Delay plus every loop; infinite for endless loops.
    static double TotalDuration(const TweenCore& core);
    /// Runs a callback, logging (not passing on) anything it throws.
    static void SafeCall(const std::function<void()>& fn, const char* what);

private:
    struct Position {
        int loop = 0;
        double local = 0.0; ///< seconds into the loop
        bool finished = false;
        bool beforeStart = false;
    };
    static Position Locate(const TweenCore& core, double elapsed, bool toEnd);
    static bool Forward(const TweenCore& core, int loop);
    static float Progress(const TweenCore& core, const Position& p);
    static bool Apply(TweenCore& core, float eased);
    static void PlayTimeline(TweenCore& seq, const Position& from, bool fresh, const Position& to);
    static void RunSegment(TweenCore& seq, double a, double b, bool includeStart);
    /// Shows the values `core` has at its start (its nested tweens' start values for a sequence).
    static void ShowStart(TweenCore& core);
    /// Puts every started nested tween of `seq` back to its beginning.
    static void RewindChildren(TweenCore& seq);
    static void ResetCompleted(TweenCore& seq);
    static double TimelinePosition(const TweenCore& seq, int loop, double local);
    static bool TargetGone(const TweenCore& core);
};

} // namespace engine::detail
