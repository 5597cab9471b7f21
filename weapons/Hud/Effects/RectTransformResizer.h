#pragma once
// Grows a UI element to its size or shrinks it to nothing along a curve, started by code or by the configured
// events of two bindings. The size is the element's scale in x and y (the default (1, 1) is as placed).

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/ValueTypes/CallbackEvent.h"

#include "platform/core/Behaviour.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector2.h"

namespace VeloranFPSRuntime::UIModules {

/// The two-argument binding of a duration and a curve, named for the registry (whose names hold no comma).
using FloatCurveCallbackEvent = CoreModules::ValueTypes::CallbackEvent<float, engine::AnimationCurve>;

/// A binding that hands a resize its duration (seconds) and curve.
struct ResizeCallback : FloatCurveCallbackEvent {
    static void RegisterType();
};

class RectTransformResizer : public engine::Behaviour {
public:
    engine::Vector2 size{1.0f, 1.0f};
    ResizeCallback showCallback; ///< runs ToOriginalSize with its arguments
    ResizeCallback hideCallback; ///< runs ToZeroSize with its arguments

    void Awake() override;

    /// Resizes toward `size` over `duration` seconds along `curve`, replacing a running resize.
    void ToOriginalSize(float duration, const engine::AnimationCurve& curve);
    /// Resizes toward (0, 0), the same way.
    void ToZeroSize(float duration, const engine::AnimationCurve& curve);
    bool IsResizing() const { return resizeCoroutine.IsProcessing(); }

    static void RegisterType();

private:
    void ResizeTo(engine::Vector2 target, float duration, const engine::AnimationCurve& curve);
    CoreModules::Coroutines::CoroutineObject<> resizeCoroutine{*this};
};

} // namespace VeloranFPSRuntime::UIModules
