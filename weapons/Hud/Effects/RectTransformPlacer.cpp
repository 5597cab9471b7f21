/*
 * Eases a UI rectangle toward a spot shifted from where it was placed. Awake stores the placed
 * position; every LateUpdate recomputes Target from it, the rectangle's present size and the
 * reference's orientation, then covers part of the remaining way. A reference that turns over
 * therefore changes the goal, and the rectangle glides across rather than jumping.
 */
#include "weapons/Hud/Effects/RectTransformPlacer.h"

#include "weapons/Crosshair/CrosshairSpread.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/ui/canvas/RectTransform.h"

namespace VeloranFPSRuntime::UIModules {

void RectTransformPlacer::Awake() {
    if (const auto* rect = GetComponent<engine::RectTransform>())
        originalAnchoredPosition = rect->GetAnchoredPosition();
}

engine::Vector2 RectTransformPlacer::Target() {
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return originalAnchoredPosition;
    const engine::Transform* reference = relativeObject.Get();
    // A handle with no object falls back to the top of this object's own hierarchy.
    if (!reference) reference = &GetTransform().GetRoot();
    const bool vertical = side == Side::Top || side == Side::Bottom;
    // Minus 1 when upright, 0 when on its side, 1 when upside down. For Left and Right the
    // reference's right axis is compared with world left instead.
    const float facing = vertical ? engine::Vector3::Dot(reference->GetUp(), engine::Vector3::Down())
                                  : engine::Vector3::Dot(reference->GetRight(), engine::Vector3::Left());
    // With the default tolerance of 0.2, a roll of 100 degrees (about 0.17) still counts as
    // upright, while 110 degrees (about 0.34) is flipped.
    const bool flipped = facing > tolerance;
    // Top and Bottom move toward their own side; Left and Right toward the opposite one while upright.
    float sign = 0.0f;
    switch (side) {
    case Side::Top:
    case Side::Left:
        sign = flipped ? -1.0f : 1.0f;
        break;
    case Side::Bottom:
    case Side::Right:
        sign = flipped ? 1.0f : -1.0f;
        break;
    }
    const engine::Vector2 size = rect->GetSize();
    const float distance = (vertical ? size.y : size.x) + offset;
    // Measured from the original position, so the shift never accumulates over frames. For Top,
    // upright, a height of 40 and an offset of 0.1 give 40.1 up; flipped, 40.1 down.
    return originalAnchoredPosition +
           (vertical ? engine::Vector2{0.0f, sign * distance} : engine::Vector2{sign * distance, 0.0f});
}

void RectTransformPlacer::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 from = rect->GetAnchoredPosition();
    const float f = StepFactor(smooth, engine::Time::DeltaTime());
    rect->SetAnchoredPosition(from + (Target() - from) * f);
}

void RectTransformPlacer::RegisterType() {
    TESS_REGISTER_ENUM(RectTransformPlacer::Side, Top, Bottom, Left, Right);
    auto t = TESS_REGISTER_TYPE(RectTransformPlacer, engine::Behaviour, VeloranFPSRuntime::UIModules);
    TESS_FIELD(t, side);
    TESS_FIELD(t, relativeObject);
    TESS_FIELD(t, smooth);
    TESS_FIELD(t, tolerance);
    TESS_FIELD(t, offset);
}

} // namespace VeloranFPSRuntime::UIModules
