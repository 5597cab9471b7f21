#pragma once
// A row of hint arrows: one after another each flies from the start to its place beside the target, every next
// arrow twice as far out as the one before (target, target + D, target + 2D, target + 4D, ...), then the row
// resets and flies again, for as long as the component is enabled.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector2.h"
#include "platform/tween/Tween.h"

#include <vector>

class TweenArrows : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::GameObject>> arrows;
    engine::Handle<engine::Transform> startPosition;
    engine::Handle<engine::Transform> targetPosition;
    float duration = 0.0f;      ///< seconds of each arrow's flight
    float Delay = 0.0f;         ///< seconds between one arrow's start and the next
    engine::Vector2 ArrowsDiff; ///< D: the second arrow's offset from the target (world x, y)

    /// ResetPosition, then DoArrowAnimation.
    void OnEnable() override;
    /// Stops the routine and the arrows' flights.
    void OnDisable() override;

    /// Every arrow hidden and placed at the start.
    void ResetPosition();
    /// Restarts the arrow routine.
    void DoArrowAnimation();

    /// The running arrow routine (none before the first start).
    engine::RoutineHandle ArrowRoutine() const { return routine_; }

    static void RegisterType();

private:
    engine::Routine Fly();
    void Launch(engine::GameObject& arrow, const engine::Vector3& to);

    engine::RoutineHandle routine_;
    std::vector<engine::Tween> flights_;
};
