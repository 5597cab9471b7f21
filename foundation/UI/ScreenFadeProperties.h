#pragma once
// Designer settings of a screen fade: the colour faded in to and the speeds of the two directions.

#include "platform/math/Color.h"

#include <cstddef>

namespace VeloranFPSRuntime::UIModules {

struct ScreenFadeProperties {
    engine::Color inFadeColor;
    /// Speed of the fade in (1 / seconds).
    float inFadeSpeed = 0.0f;
    /// Speed of the fade out (1 / seconds).
    float outFadeSpeed = 0.0f;

    /// Black, 3 and 3.
    static const ScreenFadeProperties DefaultProperties;

    /// Transparent black and zero speeds (the stored default).
    ScreenFadeProperties() = default;
    /// The three values as given.
    ScreenFadeProperties(const engine::Color& color, float inSpeed, float outSpeed)
        : inFadeColor(color), inFadeSpeed(inSpeed), outFadeSpeed(outSpeed) {}

    /// Accessors of the fields.
    const engine::Color& GetInFadeColor() const { return inFadeColor; }
    void SetInFadeColor(const engine::Color& value) { inFadeColor = value; }
    float GetInFadeSpeed() const { return inFadeSpeed; }
    void SetInFadeSpeed(float value) { inFadeSpeed = value; }
    float GetOutFadeSpeed() const { return outFadeSpeed; }
    void SetOutFadeSpeed(float value) { outFadeSpeed = value; }

    /// Equal when the colours are equal by the engine's (approximate) colour comparison and both speeds are equal.
    friend bool operator==(const ScreenFadeProperties& a, const ScreenFadeProperties& b) {
        return a.inFadeColor == b.inFadeColor && a.inFadeSpeed == b.inFadeSpeed && a.outFadeSpeed == b.outFadeSpeed;
    }
    /// Hash of the three. Colours equal only approximately may hash apart, as the engine's colours do.
    std::size_t GetHashCode() const;

    /// Registers the record's fields (inFadeColor, inFadeSpeed, outFadeSpeed).
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::UIModules
