/*
 * Builds a sequence's timeline inside its TweenCore record: a list of items sorted by time, plus
 * two running marks, the end of the timeline and the start of the tween placed last. Append, Join
 * and Insert differ only in the time they hand to Place, which checks the tween and makes it a
 * child of the sequence. Building guards every change, so an inactive handle is ignored silently
 * and a started sequence logs an error.
 */
#include "platform/tween/Sequence.h"

#include "platform/log/Log.h"
#include "platform/tween/detail/TweenPlayer.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::SequenceItem;
using detail::TweenCore;
using detail::TweenPlayer;

namespace {

// NaN fails the comparison, and infinity is refused because it would make the sequence's length
// endless.
bool ValidTime(float seconds) {
    return seconds >= 0.0f && std::isfinite(seconds);
}

void AddItem(TweenCore& seq, SequenceItem item) {
    // Sorted by time; items at the same time keep the order they were added in.
    auto pos = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                                [](double at, const SequenceItem& i) { return at < i.at; });
    seq.items.insert(pos, std::move(item));
}

// Climbs from `outer` through its parents, `outer` itself included. This catches both s.Append(s)
// and adding an outer sequence to one nested in it, either of which would close the parent chain
// into a loop.
bool IsWithin(const TweenCore* inner, const TweenCore& outer) {
    for (const TweenCore* c = &outer; c; c = c->parent)
        if (c == inner) return true;
    return false;
}

} // namespace

TweenCore* Sequence::Building(const char* what) const {
    TweenCore* seq = Core();
    if (!seq) return nullptr;
    if (seq->started) {
        Log::Error("Sequence::{0}: the sequence has started; its timeline can no longer change.", what);
        return nullptr;
    }
    return seq;
}

// The null check has to come first, as the later ones read the child. A refused tween is left as
// it was and goes on playing by itself.
void Sequence::Place(double at, const TweenHandle& tween, const char* what) {
    TweenCore* seq = Building(what);
    if (!seq) return;
    TweenCore* child = tween.Core();
    const char* problem = nullptr;
    if (!child)
        problem = "the tween is not active";
    else if (child->parent)
        problem = "the tween is already in a sequence";
    else if (child->started || child->elapsed > 0.0)
        problem = "the tween is already playing";
    else if (child->loops < 0)
        problem = "a tween with endless loops would never let the sequence end";
    else if (IsWithin(child, *seq))
        problem = "a sequence cannot contain itself";
    if (problem) {
        Log::Error("Sequence::{0}: {1}; it was not added.", what, problem);
        return;
    }
    // From here on the child's own handle refuses options and control, and TweenManager::Step
    // skips it.
    child->parent = seq;
    AddItem(*seq, SequenceItem{at, child, {}});
    seq->lastStart = at;
    // The maximum keeps an early insert from shortening the timeline. With a duration of 1.0, a
    // 0.5 second tween inserted at 0.25 ends at 0.75, so the duration stays 1.0, while the next
    // Join starts at 0.25.
    seq->duration = std::max(seq->duration, at + TweenPlayer::TotalDuration(*child));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // Core is used only to read the time. Place does the started check, so its error is logged
    // once.
    if (const TweenCore* seq = Core()) Place(seq->duration, tween, "Append");
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (const TweenCore* seq = Core()) Place(seq->lastStart, tween, "Join");
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
    if (!ValidTime(seconds)) {
        Log::Error("Sequence::Insert: time {0} must be 0 or more seconds; nothing was added.", seconds);
        return *this;
    }
    Place(seconds, tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenCore* seq = Building("AppendInterval");
    if (!seq) return *this;
    if (!ValidTime(seconds)) {
        Log::Error("Sequence::AppendInterval: interval {0} must be 0 or more seconds; nothing was added.", seconds);
        return *this;
    }
    seq->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenCore* seq = Building("PrependInterval");
    if (!seq) return *this;
    if (!ValidTime(seconds)) {
        Log::Error("Sequence::PrependInterval: interval {0} must be 0 or more seconds; nothing was added.", seconds);
        return *this;
    }
    // Every item moves by the same amount, so the list stays sorted. lastStart moves too, or a
    // following Join would miss its partner by `seconds`.
    for (SequenceItem& item : seq->items)
        item.at += seconds;
    seq->lastStart += seconds;
    seq->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A null tween marks the item as a callback. lastStart stays as it is, so a Join after a
    // callback still lines up with the last tween.
    if (TweenCore* seq = Building("AppendCallback"))
        AddItem(*seq, SequenceItem{seq->duration, nullptr, std::move(callback)});
    return *this;
}

float Sequence::Duration() const {
    const TweenCore* seq = Core();
    return seq ? static_cast<float>(seq->duration) : 0.0f;
}

} // namespace engine
