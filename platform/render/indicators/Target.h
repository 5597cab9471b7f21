#pragma once
// Marks an object for the off-screen indicators: a box around it while it is on screen, an arrow at the screen's
// border pointing toward it while it is not.

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

#include <string>

namespace engine {

class Target : public Behaviour {
public:
    /// Colour of this target's box and arrow.
    Color targetColor = Color::Red();
    /// Show a box while the target is on screen.
    bool needBoxIndicator = true;
    /// Show an arrow at the border while it is off screen.
    bool needArrowIndicator = true;
    /// Show the distance to the target beside its indicator.
    bool needDistanceText = false;
    /// Name of the box's look (sprite or prefab) for the HUD that draws it.
    std::string boxIndicatorStyle = "Box";
    /// Name of the arrow's look for the HUD that draws it.
    std::string arrowIndicatorStyle = "Arrow";

    /// Becomes a target of every indicator.
    void OnEnable() override;
    /// Stops being one.
    void OnDisable() override;

    /// Registers Target for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
