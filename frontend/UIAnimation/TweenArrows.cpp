/*
 * Flies a row of arrows to a target in endless rounds driven by one coroutine. Each round launches
 * the arrows at intervals, waits, then hides them and puts them back at the start. The flights are
 * separate tweens, so their handles are kept and OnDisable stops both them and the routine.
 */
#include "frontend/UIAnimation/TweenArrows.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tweens.h"

void TweenArrows::OnEnable() {
    ResetPosition();
    DoArrowAnimation();
}

void TweenArrows::OnDisable() {
    if (!routine_.IsNone()) StopRoutine(routine_);
    for (engine::Tween& flight : flights_)
        flight.Kill();
    flights_.clear();
}

void TweenArrows::ResetPosition() {
    const engine::Transform* start = startPosition.Get();
    for (const auto& handle : arrows) {
        engine::GameObject* arrow = handle.Get();
        if (!arrow) continue;
        arrow->SetActive(false);
        // Without a start transform the arrows are still hidden but stay where they are.
        if (start) arrow->GetTransform().SetPosition(start->GetPosition());
    }
}

void TweenArrows::DoArrowAnimation() {
    // The old routine is stopped first, as two would launch the same arrows against each other.
    if (!routine_.IsNone()) StopRoutine(routine_);
    routine_ = StartRoutine(Fly());
}

void TweenArrows::Launch(engine::GameObject& arrow, const engine::Vector3& to) {
    arrow.SetActive(true);
    flights_.push_back(engine::Tweens::Move(arrow.GetTransform(), to, duration));
}

engine::Routine TweenArrows::Fly() {
    for (;;) {
        flights_.clear();
        engine::Vector2 offset = ArrowsDiff;
        // The target is read once per round, so a move during the round shows in the next one. A
        // missing target means the world origin.
        const engine::Vector3 target = targetPosition.Get() ? targetPosition.Get()->GetPosition() : engine::Vector3();
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            if (engine::GameObject* arrow = arrows[i].Get()) {
                if (i == 0) {
                    Launch(*arrow, target);
                } else {
                    Launch(*arrow, target + engine::Vector3(offset.x, offset.y, 0.0f));
                    // With D = (10, 0) the arrows land at 0, 10, 20 and 40 from the target. A
                    // missing arrow leaves the offset undoubled but still takes its Delay.
                    offset = offset * 2.0f;
                }
            }
            co_await engine::WaitForSeconds(Delay);
        }
        // The last arrow has Delay + 1 s before the reset, so its flight should last no longer
        // than that.
        co_await engine::WaitForSeconds(1.0f);
        ResetPosition();
        co_await engine::WaitForSeconds(0.4f);
    }
}

void TweenArrows::RegisterType() {
    auto t = engine::TypeRegistry::Register<TweenArrows, engine::Behaviour>(
        engine::detail::RegisteredName("TweenArrows"), "TweenArrows");
    TESS_FIELD(t, arrows);
    TESS_FIELD(t, startPosition);
    TESS_FIELD(t, targetPosition);
    TESS_FIELD(t, duration);
    TESS_FIELD(t, Delay);
    TESS_FIELD(t, ArrowsDiff);
    TESS_METHOD(t, ResetPosition);
    TESS_METHOD(t, DoArrowAnimation);
}
