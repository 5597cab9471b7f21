/*
 * Gives callers a small set of setters for one on-screen marker: its visibility, image colour,
 * distance label and label rotation. The marker keeps no copy of these values but writes them
 * straight to its object, image and text, and an unset image or text is skipped.
 */
#include "level/Indicators/Indicator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Mathf.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <string>

namespace Quorvane {

bool Indicator::Active() const {
    // Reads the same switch that Activate sets, so the two cannot disagree.
    return GetGameObject().GetActiveSelf();
}

void Indicator::Activate(bool value) {
    GetGameObject().SetActive(value);
}

void Indicator::SetImageColor(const engine::Color& color) {
    if (engine::Image* image = indicatorImage.Get()) image->color = color;
}

void Indicator::SetDistanceText(float value) {
    engine::Text* text = distanceText.Get();
    if (!text) return;
    // Rounds down, so 12.7 shows "12 m"; a negative value blanks the label.
    text->SetText(value >= 0.0f ? std::to_string(engine::Mathf::FloorToInt(value)) + " m" : std::string());
}

void Indicator::SetTextRotation(const engine::Quaternion& rotation) {
    if (engine::Text* text = distanceText.Get()) text->GetTransform().SetRotation(rotation);
}

void Indicator::RegisterType() {
    TESS_REGISTER_ENUM(IndicatorType, BOX, ARROW);
    auto t = TESS_REGISTER_TYPE(Indicator, engine::Behaviour, Quorvane);
    TESS_FIELD(t, indicatorImage);
    TESS_FIELD(t, distanceText);
    TESS_FIELD(t, indicatorType);
}

} // namespace Quorvane
