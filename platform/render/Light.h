#pragma once
// Lights. A directional light shines along its object's +Z from infinitely far away; a point light shines in all
// directions from its position out to `range`; a spot light shines along +Z in a cone of `spotAngle` out to `range`.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

#include <string>

namespace engine {

enum class LightType { Directional, Point, Spot };
/// Shadows cast by a light: none, hard-edged, or filtered soft edges.
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
public:
    /// Directional, point or spot.
    LightType type = LightType::Point;
    /// Colour of the light (alpha ignored).
    Color color = Color::White();
    /// Brightness multiplier of color; 0 or more.
    float intensity = 1.0f;
    /// Reach of point and spot lights, metres; more than 0.
    float range = 10.0f;
    /// Full opening angle of a spot light's cone, degrees, in (0, 179].
    float spotAngle = 30.0f;
    /// Shadows this light casts.
    LightShadows shadows = LightShadows::None;

    /// intensity, range and spotAngle brought into their ranges: what the window layer uses.
    struct Settings {
        float intensity;
        float range;
        float spotAngle;
    };
    /// The settings in range. A value outside is reported once (error naming the light, the field and the value)
    /// until it changes.
    Settings GetSettings() const;

    /// Joins the RenderWorld's lights.
    void OnEnable() override;
    /// Leaves the RenderWorld's lights.
    void OnDisable() override;

    /// Registers Light and its enums for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    mutable std::string lastReport_;
};

} // namespace engine
