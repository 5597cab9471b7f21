#pragma once
// Attention effects on a menu picture, each looping by itself while the component is enabled: a fade out and
// in, a pulse to 1.2 and back, and a slide between local x 20 and -20. The menu's quality control may switch it
// off on low-tier devices.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/ui/graphics/Image.h"

class ImageFader : public engine::Behaviour {
public:
    engine::Handle<engine::Image> imageToFadeAnimate; ///< the picture; its object is what scales and slides
    float animationDuration = 0.0f;                   ///< d: seconds of each half of an effect
    bool fadeAnimation = false;                       ///< alpha to 0 in d, after d + 0.3 back to 1 in d
    bool scaleAnimation = false;                      ///< scale to 1.2 in d, after d back to 1 in d
    bool ImageSlider = false;                         ///< local x to 20 in d, after d to -20 in d (linear)
    engine::Tween fadeAnimate;                        ///< the fade's second tween
    engine::Tween scaleAnimate;                       ///< the second tween of the scale or slide started last

    /// Starts each chosen effect.
    void OnEnable() override;
    /// Kills the tweens in the two handles without completing them.
    void OnDisable() override;

    /// One pass of the fade; the pass starts the next when it ends.
    void FadeAnimateImage();
    /// One pass of the pulse.
    void ScaleAnimateImage();
    /// One pass of the slide.
    void ImageSlideAnimate();

    static void RegisterType();

private:
    engine::Transform* Target() const;
};
