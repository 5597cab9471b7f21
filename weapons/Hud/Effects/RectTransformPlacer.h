#pragma once
// Slides a UI rectangle out of the way toward one side of where it was placed, by its own height or width plus an
// offset, and to the other side while the reference object is turned upside down (flipped). Runs after all updates
// of every frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace VeloranFPSRuntime::UIModules {

class RectTransformPlacer : public engine::Behaviour {
public:
    enum class Side : std::int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };

    Side side = Side::Top;
    /// Whose orientation decides flipped; none: the hierarchy's root.
    engine::Handle<engine::Transform> relativeObject;
    float smooth = 7.5f;    ///< approach rate per second
    float tolerance = 0.2f; ///< dot product above which the reference counts as flipped
    float offset = 0.1f;    ///< added to the distance, UI units
    engine::Vector2 originalAnchoredPosition;

    void Awake() override;
    void LateUpdate() override;
    /// Where the rectangle is heading: the original position moved by the side's direction and distance.
    engine::Vector2 Target();

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
