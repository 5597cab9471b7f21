/*
 * Turns input into thrown grenades, either with the hand already out or by drawing it for one
 * throw. Both paths end in DelayedThrow on throwCoroutine, which waits, calls Throw and raises
 * OnThrowCallback. The attack subscriptions last while the hand is enabled, whereas the
 * quick-throw one lasts from Awake to OnDestroy. The AmmoSystem holds the stock that gates every
 * throw.
 */
#include "weapons/Grenades/GrenadeThrowSystem.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/Input/InputReceiver.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/input/InputErrors.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::WeaponModules {

using GameContract::GameContracts;

void GrenadeThrowSystem::Awake() {
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
    ammoSystem = GetComponent<AmmoSystem>();
    quickUse.Setup(*this);
    grenadesOwnByPlayer = Quorvane::PlayerDataManager::GetItemAmount(Quorvane::ItemType::Grenade);
    if (AmmoSystem* stock = ammoSystem.Get()) stock->SetAmmoCount(grenadesOwnByPlayer); // capped at its capacity
    if (GameContracts::HasLevel()) GameContracts::Hud().SetGrenadeStock(ammoSystem.Get());
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    if (!inactiveAccess || !receiver) return;
    try {
        quickAction = &receiver->FindAction(inputActionName);
    } catch (const engine::InputNotFoundError& e) {
        engine::Log::Error("GrenadeThrowSystem on '{0}': inputActionName '{1}' names no action ({2}); no quick throw.",
                           GetGameObject().GetName(), inputActionName, e.what());
        return;
    }
    // Subscribed here rather than in OnEnable because a quick throw is requested while the hand is
    // inactive, when OnDisable has already dropped the attack subscriptions.
    quickSubscription = quickAction->performed.Add([this](const auto&) { OnQuickThrow(); });
}

void GrenadeThrowSystem::OnEnable() {
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    // A non-null attackAction marks the hand as subscribed, so a repeated enable adds no second
    // set of callbacks; OnDisable resets it.
    if (!receiver || attackAction) return;
    attackAction = &receiver->GetAttackAction();
    for (engine::InputAction::Event* phase :
         {&attackAction->started, &attackAction->performed, &attackAction->canceled})
        attackSubscriptions.emplace_back(
            phase, phase->Add([this](const engine::InputAction::CallbackContext& c) { OnAttack(c.phase); }));
}

void GrenadeThrowSystem::OnDisable() {
    // Each id is removed from the very event that issued it, which is why the pair keeps the event
    // pointer.
    for (const auto& [phase, id] : attackSubscriptions)
        phase->Remove(id);
    attackSubscriptions.clear();
    attackAction = nullptr;
    // Put away before the grenade left the hand: the throw is dropped and the grenade stays in the stock.
    throwCoroutine.Stop();
}

void GrenadeThrowSystem::OnDestroy() {
    if (quickAction && quickSubscription) quickAction->performed.Remove(*quickSubscription);
    quickSubscription.reset();
    // The wait runs on the inventory, which can outlive this hand, and its callback captures this.
    quickUse.Stop();
}

bool GrenadeThrowSystem::StockEmpty() const {
    const AmmoSystem* stock = ammoSystem.Get();
    return !stock || stock->GetAmmoCount() <= 0;
}

void GrenadeThrowSystem::OnAttack(engine::InputActionPhase phase) {
    // Checked before anything else, so an empty stock neither raises OnThrowStarted nor starts the
    // delay.
    if (StockEmpty()) return;
    if (phase == engine::InputActionPhase::Started) OnThrowStarted.Raise();
    const bool release = inputCallback == InputCallback::Released;
    // Pressed throws on Performed and Released on Canceled; OnThrowStarted comes on Started in
    // both modes, so with Released it is raised while the button is still held.
    if ((phase == engine::InputActionPhase::Performed && !release) ||
        (phase == engine::InputActionPhase::Canceled && release))
        throwCoroutine.Start([this] { return DelayedThrow(); });
}

engine::Routine GrenadeThrowSystem::DelayedThrow() {
    co_await engine::WaitForSeconds(delayTime);
    Throw();
    OnThrowCallback.Raise();
    // Last step, because drawing the other item puts this hand away, and OnDisable then stops the
    // very coroutine this runs in.
    if (inactiveAccess) quickUse.ReEquip();
}

void GrenadeThrowSystem::Throw() {
    AmmoSystem* stock = ammoSystem.Get();
    // The stock is charged first, so a refusal ends the throw before a copy leaves the pool.
    if (!stock || !stock->RemoveAmmo(1)) return;
    const engine::Transform* point = throwPoint.Get();
    const engine::Transform* direction = throwDirection.Get();
    PhysicsGrenade* copy = nullptr;
    if (PhysicsGrenade* original = grenade.Get(); original && point)
        copy = SystemModules::PoolManager::GetRuntimeInstance()->CreateOrPop<PhysicsGrenade>(
            original, point->GetPosition(), point->GetRotation());
    if (copy) {
        // The pin is pulled only once the pool has handed out the copy, since
        // PhysicsGrenade::OnEnable stops its timer.
        copy->PullPin();
        if (engine::Rigidbody* body = copy->GetRigidbody(); body && direction)
            body->AddForce(direction->GetForward() * force, engine::ForceMode::Impulse);
    }
    if (GameContracts::Find<GameContract::IHudReadouts>()) GameContracts::Hud().ShowGrenadeCounter();
}

void GrenadeThrowSystem::OnQuickThrow() {
    // With the hand already out, the attack action serves it, so the quick action does nothing.
    if (StockEmpty() || GetGameObject().IsActiveInHierarchy()) return;
    quickUse.Begin([this] { return QuickThrow(); });
}

engine::Routine GrenadeThrowSystem::QuickThrow() {
    OnThrowStarted.Raise();
    // Runs inside the inventory's wait but starts the delay on the hand's own coroutine, so
    // putting the hand away still drops the throw. The wait's handle is free again at once, while
    // the delay is still running.
    throwCoroutine.Start([this] { return DelayedThrow(); });
    co_return;
}

void GrenadeThrowSystem::RegisterType() {
    TESS_REGISTER_ENUM(GrenadeThrowSystem::InputCallback, Pressed, Released);
    auto t = TESS_REGISTER_TYPE(GrenadeThrowSystem, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, inputCallback);
    TESS_FIELD(t, throwPoint);
    TESS_FIELD(t, throwDirection);
    TESS_FIELD(t, delayTime);
    TESS_FIELD(t, force);
    TESS_FIELD(t, grenade);
    TESS_FIELD(t, inactiveAccess);
    TESS_FIELD(t, inputActionName);
    TESS_EVENT(t, OnThrowStarted);
    TESS_EVENT(t, OnThrowCallback);
    TESS_METHOD(t, Throw);
}

} // namespace VeloranFPSRuntime::WeaponModules
