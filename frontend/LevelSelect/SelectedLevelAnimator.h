#pragma once
// The highlight on the selected level button: the small figure rocks -20 degrees, +20 degrees and back to 0 about
// the view axis while the outer glow grows to twice its size and fades to alpha 0.3 over animationDuration; then the
// glow snaps to scale 0.9 and, animationRestartDelay later, to alpha 1, and the cycle repeats while the scene lives.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/ui/graphics/Image.h"

class SelectedLevelAnimator : public engine::Behaviour {
public:
    engine::Handle<engine::Image> outerGlow;      ///< the glow image (designer)
    engine::Handle<engine::Transform> paratruper; ///< the small figure on the button (designer)
    float animationDuration = 1.0f;               ///< seconds of the scale-up step (designer)
    float animationRestartDelay = 0.5f;           ///< seconds before the glow shows again (designer)

    /// Starts the loop with the scale-up step.
    void Start() override;

    /// The rocking figure and the growing, fading glow; the scale-down step follows when the fade ends.
    void SelectedLevelScaleUpAnimation();
    /// Glow scale 0.9 at once, alpha 1 after animationRestartDelay, then the scale-up step again.
    void SelectedLevelScaleDownAnimation();

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();
};
