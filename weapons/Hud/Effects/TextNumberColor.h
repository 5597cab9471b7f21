#pragma once
// Colours a text by the number it shows: minNumberColor at or below minNumber, maxNumberColor at or above
// maxNumber, blended in between. A text that is not a number keeps its colour.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

#include <optional>
#include <string_view>

namespace VeloranFPSRuntime::UIModules {

/// The number a whole text reads as (blanks around it allowed), or none.
std::optional<float> ReadNumber(std::string_view text);

class TextNumberColor : public engine::Behaviour {
public:
    float minNumber = 0.0f;
    engine::Color minNumberColor = engine::Color::Red();
    float maxNumber = 1.0f;
    engine::Color maxNumberColor = engine::Color::White();

    void Update() override;
    /// The colour for `number`; with equal ends, the max colour from maxNumber on and the min colour below.
    engine::Color ColorFor(float number) const;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
