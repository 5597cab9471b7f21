/*
 * Implements the handle side of tweens. A handle holds a weak reference to the pool, an index and
 * a generation, and each call looks the record up again through Core, so an outdated handle simply
 * does nothing. Options pass through Editable, which refuses once the tween has started or has a
 * parent. Kill, Complete, Pause and Play pass through Controllable, which refuses only nested
 * tweens.
 */
#include "platform/tween/Tween.h"

#include "platform/log/Log.h"
#include "platform/tween/detail/TweenPlayer.h"

#include <cmath>

namespace engine {

using detail::TweenCore;
using detail::TweenPlayer;
using detail::TweenPool;

TweenHandle::TweenHandle(std::weak_ptr<TweenPool> pool, const TweenCore& core)
    : pool_(std::move(pool)), index_(core.index), generation_(core.generation) {}

// The lock is released on return, so the pointer relies on the manager's own reference to the
// pool. Use it at once and don't store it.
TweenCore* TweenHandle::Core() const {
    const std::shared_ptr<TweenPool> pool = pool_.lock();
    if (!pool) return nullptr;
    TweenCore* c = pool->Find(index_, generation_);
    return c && TweenPool::IsLive(*c) ? c : nullptr;
}

bool TweenHandle::IsActive() const {
    return Core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = Core();
    if (!c) return false;
    // A pause anywhere up the chain counts: a tween inside a paused sequence is not playing,
    // though its own flag is clear.
    for (const TweenCore* t = c; t; t = t->parent)
        if (t->paused) return false;
    return true;
}

float TweenHandle::Elapsed() const {
    const TweenCore* c = Core();
    return c ? static_cast<float>(c->elapsed) : 0.0f;
}

TweenCore* TweenHandle::Editable(const char* option) const {
    TweenCore* c = Core();
    if (!c) return nullptr;
    if (c->started || c->parent) {
        Log::Warning("Tween::{0}: the tween has started or is in a sequence; its options can no longer change.",
                     option);
        return nullptr;
    }
    return c;
}

TweenCore* TweenHandle::Controllable(const char* action) const {
    TweenCore* c = Core();
    if (c && c->parent) {
        Log::Warning("Tween::{0}: the tween is played by a sequence; control the sequence instead.", action);
        return nullptr;
    }
    return c;
}

void TweenHandle::DoSetDelay(float seconds) {
    TweenCore* c = Editable("SetDelay");
    if (!c) return;
    // Written as a negated comparison so that NaN is refused as well.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        Log::Error("Tween::SetDelay: delay {0} must be 0 or more seconds; it stays {1}.", seconds, c->delay);
        return;
    }
    c->delay = seconds;
}

void TweenHandle::DoSetEase(Ease ease) {
    if (TweenCore* c = Editable("SetEase")) {
        c->ease = ease;
        // Drops a curve set earlier, so the last SetEase call wins.
        c->curve.reset();
    }
}

void TweenHandle::DoSetEase(const AnimationCurve& curve) {
    // The tween gets its own copy, so the caller's curve may change or go away afterwards.
    if (TweenCore* c = Editable("SetEase")) c->curve = std::make_shared<const AnimationCurve>(curve);
}

void TweenHandle::DoSetLoops(int count, LoopType type) {
    TweenCore* c = Editable("SetLoops");
    if (!c) return;
    if (count == 0 || count < -1) {
        Log::Error("Tween::SetLoops: loop count {0} must be 1 or more, or -1 for endless; it stays {1}.", count,
                   c->loops);
        return;
    }
    c->loops = count;
    c->loopType = type;
}

void TweenHandle::DoSetUpdate(bool unscaled) {
    if (TweenCore* c = Editable("SetUpdate")) c->unscaled = unscaled;
}

void TweenHandle::DoSetTarget(const Object& target) {
    if (TweenCore* c = Editable("SetTarget")) {
        c->target = Handle<Object>(const_cast<Object*>(&target)); // only its liveness is ever read
        c->hasTarget = true;
    }
}

// The callback setters use Core instead of Editable, so they also work on started and nested
// tweens. Setting one again replaces the earlier function.
void TweenHandle::DoOnStart(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onStart = std::move(fn);
}

void TweenHandle::DoOnUpdate(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(fn);
}

void TweenHandle::DoOnComplete(std::function<void()> fn) {
    if (TweenCore* c = Core()) c->onComplete = std::move(fn);
}

void TweenHandle::DoKill(bool complete) {
    TweenCore* c = Controllable(complete ? "Complete" : "Kill");
    if (!c) return;
    // An endless tween has no total length to jump to, so it passes its current time and leaves
    // finding the loop's end to Goto.
    if (complete) TweenPlayer::Goto(*c, c->loops < 0 ? c->elapsed : TweenPlayer::TotalDuration(*c), true);
    // Marked after the jump, so Goto works on a record that is not yet killed. Without `complete`,
    // this flag is all that happens and no callback runs.
    c->killed = true;
}

void TweenHandle::DoPause(bool paused) {
    if (TweenCore* c = Controllable(paused ? "Pause" : "Play")) c->paused = paused;
}

} // namespace engine
