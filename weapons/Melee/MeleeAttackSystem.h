#pragma once
// The melee hand: the "Attack" action starts a strike (OnAttackCallback; the hand's animator plays it and switches
// the MeleeWeapon's detection on and off through StartDetection and StopDetection). The strike deals its damage
// through the contacts of the one detection named by `detection`: each object struck (by its root) takes the
// weapon's damage once per strike, however many of its colliders the weapon touches. With inactiveAccess the
// action named inputActionName draws the hand for one strike (see QuickUse) and, 1 s after the strike, the weapon
// held before comes back.

#include "weapons/Animation/PushAnimatorSystem.h"
#include "weapons/Hands/QuickUse.h"
#include "weapons/Melee/MeleeWeapon.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}
namespace VeloranFPSRuntime::WeaponModules {

class MeleeAttackSystem : public engine::Behaviour {
public:
    /// Which of the weapon's contact reports strike.
    enum class Detection : std::int32_t { Trigger = 0, Collision = 1 };
    /// Seconds from a quick strike to the return of the weapon held before.
    static constexpr float kQuickStrikeSeconds = 1.0f;

    // Designer-set.
    engine::Handle<MeleeWeapon> meleeWeapon;
    Detection detection = Detection::Trigger;
    bool inactiveAccess = false;
    std::string inputActionName;

    /// A strike starts.
    engine::Event<> OnAttackCallback;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Switches the weapon's detection on or off.
    void StartDetection();
    void StopDetection();
    /// A trigger entered: its object takes the damage and the push away from the hand, once per strike.
    void TriggerDetection(engine::Collider& other);
    /// A contact: its object takes the damage and the push, once per strike; a decal marks the first contact.
    void CollisionDetection(const engine::Collision& collision);

    /// Starts a strike: OnAttackCallback, and every object may be struck once again.
    void Attack();

    /// The hand's animator driver, found at creation; nullptr without one.
    MeleeAnimatorSystem* GetMeleeAnimatorSystem() const { return meleeAnimatorSystem.Get(); }

    static void RegisterType();

private:
    void OnQuickStrike();
    engine::Routine QuickStrike();
    /// True the first time `other`'s root is struck in this strike.
    bool FirstStrike(engine::Transform& other);

    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    engine::Handle<MeleeAnimatorSystem> meleeAnimatorSystem;
    QuickUse quickUse;
    std::unordered_set<std::int64_t> struck;
    engine::InputAction* attackAction = nullptr;
    std::optional<engine::InputAction::Event::Id> attackSubscription;
    engine::InputAction* quickAction = nullptr;
    std::optional<engine::InputAction::Event::Id> quickSubscription;
};

} // namespace VeloranFPSRuntime::WeaponModules
