#pragma once
// Interchangeable button and picture animations (data assets), played through the engine's tweens, and the
// component that plays one on its own element on click or in a loop.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/controls/Button.h"

#include <functional>

namespace UICustomAnimations {

/// An anchored position or offset.
struct RectPosition {
    float HorizontalPosition = 0.0f;
    float VerticalPosition = 0.0f;

    static void RegisterType();
};

/// One kind of element animation.
class AnimationUIBase : public engine::DataAsset {
public:
    /// Animates `image` over `duration` seconds, then runs `onCompleteEvent` (when set).
    virtual void Animate(engine::RectTransform& image, float duration, std::function<void()> onCompleteEvent) = 0;

    static void RegisterType();
};

/// Scales the element uniformly to scaleFactor in `duration` s and back in as long.
class ScaleAnimationUI : public AnimationUIBase {
public:
    float scaleFactor = 1.2f;

    void Animate(engine::RectTransform& image, float duration, std::function<void()> onCompleteEvent) override;
    static void RegisterType();
};

/// After a 1 s delay moves the element's anchored position by the offset in `duration` s; with isSetLoop also
/// back again.
class SlideAnimationUI : public AnimationUIBase {
public:
    RectPosition _rectPosition; ///< the offset
    bool isSetLoop = false;
    engine::Tween tween; ///< the last tween made (run time)

    void Animate(engine::RectTransform& image, float duration, std::function<void()> onCompleteEvent) override;
    static void RegisterType();
};

/// Rotates the element to `angle` degrees about the view axis in duration / 2 s and back; then no rotation.
class TurnRotateAnimationUI : public AnimationUIBase {
public:
    float angle = -30.0f;

    void Animate(engine::RectTransform& image, float duration, std::function<void()> onCompleteEvent) override;
    static void RegisterType();
};

/// Plays its animation on its own element: on each click of its button (click mode), or over and over while
/// enabled, each pass starting 100 units left of the designed position (loop mode).
class CustomButtonAnimation : public engine::Behaviour {
public:
    engine::AssetRef<AnimationUIBase> animationUI; ///< designer
    float duration = 0.2f;
    bool isButtonClick = false;                         ///< click mode (designer)
    engine::Handle<engine::Button> _button;             ///< its button (click mode)
    engine::Handle<engine::RectTransform> _buttonImage; ///< its element
    RectPosition _rectPosition;                         ///< the start of each pass (loop mode)
    engine::Event<> completeAction;                     ///< raised when an animation it started completes

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Plays the animation on the element.
    void OnClick();
    /// Back to the start position, then OnClick (loop mode).
    void RepeatAction();

    static void RegisterType();

private:
    engine::SubscriptionId clickListener_{};
    engine::SubscriptionId repeatListener_{};
};

} // namespace UICustomAnimations
