/*
 * Owns the pool of tween records and advances them once per frame through an engine hook. Create
 * and CreateSequence fill a fresh record and return a handle to it. Step then moves each top-level
 * record forward with TweenPlayer::Goto, and nested ones are left to their sequence. Handles refer
 * to the pool weakly, so they turn inactive when the manager goes.
 */
#include "platform/tween/TweenManager.h"

#include "platform/log/Log.h"
#include "platform/tween/detail/TweenPlayer.h"

#include <cmath>

namespace engine {

using detail::TweenCore;
using detail::TweenPlayer;

TweenManager::TweenManager(Engine& engine) : engine_(engine), pool_(std::make_shared<detail::TweenPool>()) {
    // The hook captures `this`, so the destructor has to remove it.
    hook_ = engine_.AddHook(FrameHook::Tweens, [this] {
        const TimeState& t = engine_.GetTime();
        Step(t.deltaTime, t.unscaledDeltaTime);
    });
}

TweenManager::~TweenManager() {
    engine_.RemoveHook(hook_);
}

TweenManager* TweenManager::Current() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Tweens: there is no engine to play the tween in; nothing was made.");
        return nullptr;
    }
    return &e->GetService<TweenManager>();
}

Tween TweenManager::Create(std::function<bool()> capture, std::function<bool(float)> apply, float duration,
                           const Object* target) {
    // A bad duration, NaN included, still yields a working tween, so the caller's chained options
    // and callbacks are kept.
    if (!(duration >= 0.0f) || !std::isfinite(duration)) {
        Log::Error("Tween: duration {0} must be 0 or more seconds; 0 is used.", duration);
        duration = 0.0f;
    }
    TweenCore& c = pool_->Allocate();
    c.duration = duration;
    // Copied now: changing defaultEase later affects only tweens made after that.
    c.ease = defaultEase;
    c.capture = std::move(capture);
    c.apply = std::move(apply);
    if (target) {
        c.target = Handle<Object>(const_cast<Object*>(target)); // only its liveness is read
        c.hasTarget = true;
    }
    return Tween(pool_, c);
}

Sequence TweenManager::CreateSequence() {
    TweenCore& c = pool_->Allocate();
    c.isSequence = true;
    c.ease = Ease::Linear;
    return Sequence(pool_, c);
}

void TweenManager::Step(float scaledSeconds, float unscaledSeconds) {
    pool_->Sweep();
    // Tweens made while stepping (from a callback) start with the next step.
    for (const std::uint32_t index : pool_->TopLevel()) {
        TweenCore* c = pool_->At(index);
        // These are checked at each tween's turn because a callback run earlier in this loop may
        // have killed it, paused it or placed it in a sequence.
        if (!c || !c->inUse || c->killed || c->parent || c->paused) continue;
        const double dt = c->unscaled ? unscaledSeconds : scaledSeconds;
        TweenPlayer::Goto(*c, c->elapsed + dt);
        // Completed tweens are retired here, before the closing Sweep.
        if (c->completed) c->killed = true;
    }
    pool_->Sweep();
}

std::size_t TweenManager::ActiveCount() const {
    return pool_->LiveTopLevelCount();
}

} // namespace engine
