#pragma once
// Plays every tween of an engine. One instance per engine: engine.GetService<TweenManager>() (the Tweens
// shortcuts use the current engine's).
//
// It steps once per frame early in the Animation stage (FrameHook::Tweens, right after navigation): after Update, the
// routines and the timed calls, before animation sampling and LateUpdate, so a tween started in Update moves in the
// same frame and LateUpdate (cameras, followers) sees this frame's values. Each tween advances by the frame's scaled
// time, or by its unscaled time when it was set to (SetUpdate(true)); time scale 0 stops the scaled ones only.

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>

namespace engine {

class Object;

class TweenManager {
public:
    /// The ease new tweens get (sequences start Linear).
    Ease defaultEase = Ease::OutQuad;

    /// Registers the step with the engine's Animation stage.
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The current engine's manager, or nullptr (with an error) when there is no engine.
    static TweenManager* Current();

    /// A tween over `duration` seconds: `capture` reads the start value when it starts, `apply` writes the value
    /// for an eased progress (0 start, 1 end; outside for overshooting eases). Either returns false when what it
    /// moves is gone, which ends the tween silently. `target`, when given, ends it silently once destroyed.
    Tween Create(std::function<bool()> capture, std::function<bool(float)> apply, float duration,
                 const Object* target = nullptr);
    /// An empty sequence.
    Sequence CreateSequence();

    /// Advances every playing tween; the frame calls this once. Seconds of scaled and unscaled time.
    void Step(float scaledSeconds, float unscaledSeconds);
    /// Tweens and sequences alive (not counting those inside sequences).
    std::size_t ActiveCount() const;

private:
    Engine& engine_;
    Engine::HookId hook_ = 0;
    std::shared_ptr<detail::TweenPool> pool_;
};

} // namespace engine
