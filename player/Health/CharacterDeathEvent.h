#pragma once
// What a character's death sets off, chosen in designer data: a designer action list, or a screen fade with an
// action list before it and one after it.

#include "foundation/Events/ActionList.h"
#include "foundation/UI/ScreenFadeHandler.h"

#include "platform/core/Handle.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class HealthComponent;

class CharacterDeathEvent {
public:
    virtual ~CharacterDeathEvent() = default;
    /// Called once when the character is created; does nothing here.
    virtual void Initialize(HealthComponent& healthComponent) { (void)healthComponent; }
    /// The character died.
    virtual void OnDead() = 0;

    static void RegisterType();
};

/// Runs its action list.
class SwitcherEvent : public CharacterDeathEvent {
public:
    CoreModules::ActionList<> eventCallback;

    void OnDead() override { eventCallback.Invoke(); }

    static void RegisterType();
};

/// Runs bEventCallback and fades the screen to fadeInColor; aEventCallback runs once the fade has finished.
class FadeInSwitcher : public CharacterDeathEvent {
public:
    engine::Handle<UIModules::ScreenFadeHandler> screenFadeHandler; ///< required
    float fadeInDuration = 0.5f;                                    ///< seconds
    engine::AnimationCurve fadeInCurve = engine::AnimationCurve::DefaultEaseInOut();
    engine::Color fadeInColor = engine::Color::Black();
    CoreModules::ActionList<> bEventCallback; ///< when the death starts the fade
    CoreModules::ActionList<> aEventCallback; ///< when the fade has finished

    /// Adds the after-fade handler to the fader (next to its other handlers).
    void Initialize(HealthComponent& healthComponent) override;
    void OnDead() override;

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
