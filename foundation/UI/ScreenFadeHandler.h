#pragma once
// A full-screen colour fade on a UI image: each step blends the image's colour from where it is towards the target
// by the curve at the fade's progress, so the fade approaches the target along the curve applied to what is left.
// One fade runs at a time; a new FadeIn or FadeOut replaces it, and deactivating the object ends it.

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/UI/IScreenFadeManager.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/ui/graphics/Image.h"

#include <memory>

namespace VeloranFPSRuntime::UIModules {

class ScreenFadeHandler : public engine::Behaviour, public IScreenFadeManager {
public:
    /// The routine handle of the fade: duration (seconds), curve, target colour.
    using FadeRoutine = CoreModules::Coroutines::CoroutineObject<float, engine::AnimationCurve, engine::Color>;

    /// Speed of a fade whose duration is 0 or less: any frame longer than about 1 ms ends it in its first step.
    static constexpr float kInstantSpeed = 999.99994f;

    /// Raised when a fade ends anywhere but at fully transparent.
    engine::Event<> OnFadeInCallback;
    /// Raised (after the message "Fade Out") when a fade ends at fully transparent.
    engine::Event<> OnFadeOutCallback;

    /// Caches the image of the object and makes the routine handle. Without an image it warns, naming the object,
    /// and fades do nothing.
    void Awake() override;
    /// Ends the running fade, so the handle is free when the object comes back.
    void OnDisable() override;

    /// Starts (replacing a running one) the fade towards `color`.
    void FadeIn(float duration, const engine::AnimationCurve& curve, const engine::Color& color) override;
    /// Starts (replacing a running one) the fade towards fully transparent.
    void FadeOut(float duration, const engine::AnimationCurve& curve) override;

    /// The image faded (on this object), or nullptr.
    engine::Image* GetImage() const { return image.Get(); }
    /// Whether a fade runs.
    bool IsFading() const { return fadeProcessing && fadeProcessing->IsProcessing(); }

    /// Builds an overlay canvas "Screen Fade Depth Canvas" (sorting order 9999, scale factor 1) at the scene root
    /// with a transparent, stretched image "Image" under it that takes no pointer hits, adds a ScreenFadeHandler
    /// to the image's object and returns it (owned by the scene).
    static ScreenFadeHandler* Create();

    /// Registers the component with its two events.
    static void RegisterType();

private:
    engine::Routine Fade(float duration, engine::AnimationCurve curve, engine::Color color);

    engine::Handle<engine::Image> image;
    std::unique_ptr<FadeRoutine> fadeProcessing;
};

} // namespace VeloranFPSRuntime::UIModules
