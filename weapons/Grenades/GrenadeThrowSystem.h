#pragma once
// The grenade hand: the "Attack" action throws a pooled PhysicsGrenade from throwPoint along throwDirection's
// forward, delayTime seconds after the press (or the release, with InputCallback::Released). The stock is the
// AmmoSystem on the same object, filled at creation from the player's owned grenades; the level HUD shows it.
// With inactiveAccess the action named inputActionName draws the hand for one throw (see QuickUse) and the weapon
// held before comes back after it. Disabling the hand (putting it away) drops a throw that has not left yet.

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Grenades/PhysicsGrenade.h"
#include "weapons/Hands/QuickUse.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::WeaponModules {

class GrenadeThrowSystem : public engine::Behaviour {
public:
    enum class InputCallback : std::int32_t { Pressed = 0, Released = 1 };

    // Designer-set.
    InputCallback inputCallback = InputCallback::Pressed;
    /// Where the grenade is placed (position and rotation).
    engine::Handle<engine::Transform> throwPoint;
    /// Its forward is the throw direction.
    engine::Handle<engine::Transform> throwDirection;
    /// Seconds between the throw decision and the release.
    float delayTime = 0.0f;
    /// Impulse of the throw, newton-seconds.
    float force = 0.0f;
    /// The template taken from the pool.
    engine::Handle<PhysicsGrenade> grenade;
    bool inactiveAccess = false;
    std::string inputActionName;

    /// A throw was asked for (the hand's animation starts).
    engine::Event<> OnThrowStarted;
    /// The grenade left the hand.
    engine::Event<> OnThrowCallback;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Takes one grenade from the stock and throws it; nothing when the stock is empty.
    void Throw();

    /// The stock; nullptr without an AmmoSystem on the object.
    AmmoSystem* GetAmmoSystem() const { return ammoSystem.Get(); }
    int GetGrenadesOwnByPlayer() const { return grenadesOwnByPlayer; }
    /// True while a throw waits for its delay.
    bool IsThrowing() const { return throwCoroutine.IsProcessing(); }
    engine::Transform* GetThrowDirection() const { return throwPoint.Get(); }
    void SetThrowDirection(engine::Transform* value) { throwPoint = value; }
    float GetForce() const { return force; }
    void SetForce(float value) { force = value; }
    PhysicsGrenade* GetGrenade() const { return grenade.Get(); }
    void SetGrenade(PhysicsGrenade* value) { grenade = value; }

    static void RegisterType();

private:
    void OnAttack(engine::InputActionPhase phase);
    void OnQuickThrow();
    engine::Routine DelayedThrow();
    engine::Routine QuickThrow();
    bool StockEmpty() const;

    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    engine::Handle<AmmoSystem> ammoSystem;
    int grenadesOwnByPlayer = 0;
    CoreModules::Coroutines::CoroutineObject<> throwCoroutine{*this};
    QuickUse quickUse;
    engine::InputAction* attackAction = nullptr;
    std::vector<std::pair<engine::InputAction::Event*, engine::InputAction::Event::Id>> attackSubscriptions;
    engine::InputAction* quickAction = nullptr;
    std::optional<engine::InputAction::Event::Id> quickSubscription;
};

} // namespace VeloranFPSRuntime::WeaponModules
