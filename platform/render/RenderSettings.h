#pragma once
// The scene's sky and ambient light. The window layer's Skybox clear paints a gradient from the zenith colour down to
// the horizon colour and on to the ground colour below it; every lit surface gets ambientLight on top of what its
// lights give. The last RenderSettings switched on in the engine applies; with none, the defaults do.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace engine {

/// The sky and ambient values a frame is drawn with (colours' alpha ignored).
struct Environment {
    /// Straight up.
    Color skyZenithColor{0.24f, 0.42f, 0.72f, 1.0f};
    /// Level with the eye.
    Color skyHorizonColor{0.68f, 0.76f, 0.86f, 1.0f};
    /// Straight down, below the horizon.
    Color skyGroundColor{0.30f, 0.30f, 0.32f, 1.0f};
    /// Light that reaches every lit surface from all sides, so that faces turned from every light are not black.
    Color ambientLight{0.28f, 0.29f, 0.32f, 1.0f};
};

class RenderSettings : public Behaviour {
public:
    /// See Environment; the defaults are Environment's.
    Color skyZenithColor = Environment{}.skyZenithColor;
    Color skyHorizonColor = Environment{}.skyHorizonColor;
    Color skyGroundColor = Environment{}.skyGroundColor;
    Color ambientLight = Environment{}.ambientLight;

    /// The values as the window layer uses them.
    Environment GetEnvironment() const { return {skyZenithColor, skyHorizonColor, skyGroundColor, ambientLight}; }

    /// Joins the RenderWorld's settings (the last one joined applies).
    void OnEnable() override;
    /// Leaves the RenderWorld's settings.
    void OnDisable() override;

    /// Registers RenderSettings for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
