#pragma once
// One pooled graphic of the off-screen indicators: a box drawn over a target on screen, or an arrow at the screen
// edge pointing toward one off screen, with an optional distance text. It lives under a screen-space canvas,
// anchored at the canvas's bottom-left corner, so its anchored position is the screen position in pixels.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"

#include <cstdint>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Quorvane {

/// Which kind of graphic an indicator is.
enum class IndicatorType : std::int32_t {
    BOX = 0,   ///< over a target on screen
    ARROW = 1, ///< at the screen edge, toward a target off screen
};

class Indicator : public engine::Behaviour {
public:
    /// The box or arrow image (designer-set).
    engine::Handle<engine::Image> indicatorImage;
    /// The distance text; none for an indicator that never shows one.
    engine::Handle<engine::Text> distanceText;
    /// Box or arrow.
    IndicatorType indicatorType = IndicatorType::BOX;

    /// True while the indicator's object is active.
    bool Active() const;
    /// Activates or deactivates the indicator's object.
    void Activate(bool value);
    /// Sets the image's colour (alpha included).
    void SetImageColor(const engine::Color& color);
    /// Shows `value` metres as whole metres ("12 m"); a negative value (no distance wanted) shows nothing.
    void SetDistanceText(float value);
    /// Sets the distance text's local rotation (so an arrow's text can stay upright).
    void SetTextRotation(const engine::Quaternion& rotation);
    /// Kind of this indicator.
    IndicatorType Type() const { return indicatorType; }

    static void RegisterType();
};

} // namespace Quorvane
