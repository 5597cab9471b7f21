/*
 * Reloads bullet by bullet in one coroutine: a start wait, a loop that moves single bullets from
 * the reserve to the magazine, and an end wait. The break inputs only set breakLoopReloadValue,
 * which the loop reads before each bullet, so an interrupted reload still runs its end phase and
 * raises the end event. Start resolves the action names, and enabling and disabling add and remove
 * their handlers.
 */
#include "weapons/Ammo/WeaponSequentialReloadSystem.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Reflection.h"

namespace VeloranFPSRuntime::WeaponModules {

void WeaponSequentialReloadSystem::BreakReload() {
    if (isReloading) breakLoopReloadValue = true;
}

void WeaponSequentialReloadSystem::Start() {
    WeaponReloadSystem::Start();
    SystemModules::InputReceiver* receiver = GetInputReceiver();
    if (!receiver) return;
    inputActions.clear();
    // Resolved before the first frame, which follows the first enabling: the break inputs listen from the second
    // enabling on.
    for (const std::string& name : breakLoopReloadInputs)
        inputActions.push_back(&receiver->FindAction(name));
}

void WeaponSequentialReloadSystem::OnEnable() {
    WeaponReloadSystem::OnEnable();
    SubscribeBreakInputs();
}

void WeaponSequentialReloadSystem::OnDisable() {
    WeaponReloadSystem::OnDisable();
    RemoveBreakInputs();
    breakLoopReloadValue = false;
}

void WeaponSequentialReloadSystem::SubscribeBreakInputs() {
    if (!breakSubscriptions.empty()) return;
    for (engine::InputAction* action : inputActions)
        breakSubscriptions.emplace_back(action, action->performed.Add([this](const auto&) { BreakReload(); }));
}

void WeaponSequentialReloadSystem::RemoveBreakInputs() {
    // Each id is kept with its action because it is only meaningful to the event that issued it.
    for (auto& [action, id] : breakSubscriptions)
        action->performed.Remove(id);
    breakSubscriptions.clear();
}

engine::Routine WeaponSequentialReloadSystem::ReloadProcessing() {
    breakLoopReloadValue = false;
    OnStartReloadCallback.Raise();
    if (ammoCount <= 0)
        OnReloadCallback.Raise();
    else
        OnReloadClipCallback.Raise();
    co_await engine::WaitForSeconds(startTime);
    // Counted once, after the start phase: 27 of 30 gives at most three passes, and bullets fired
    // during the loop are not added to it.
    int need = maxAmmoCount - ammoCount;
    // A break during the start phase loads nothing; one during a loop wait still lets that bullet
    // in.
    while (need > 0 && (clipCount > 0 || ClipIsUnlimited()) && !breakLoopReloadValue) {
        OnBeforeLoopReloadTimerCallback.Raise();
        co_await engine::WaitForSeconds(loopTime);
        // The counts move only after the wait, so a routine stopped in the middle of a step leaves
        // both unchanged.
        RemoveClip(1);
        need -= 1;
        AddAmmo(1);
        OnLoopReloadCallback.Raise();
    }
    OnBeforeEndReloadTimerCallback.Raise();
    co_await engine::WaitForSeconds(endTime);
    OnEndReloadCallback.Raise();
    breakLoopReloadValue = false;
}

void WeaponSequentialReloadSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponSequentialReloadSystem, WeaponReloadSystem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, startTime);
    TESS_FIELD(t, loopTime);
    TESS_FIELD(t, endTime);
    TESS_FIELD(t, breakLoopReload);
    TESS_FIELD(t, breakLoopReloadInputs);
    TESS_EVENT(t, OnLoopReloadCallback);
    TESS_EVENT(t, OnBeforeLoopReloadTimerCallback);
    TESS_EVENT(t, OnBeforeEndReloadTimerCallback);
    TESS_METHOD(t, BreakReload);
}

} // namespace VeloranFPSRuntime::WeaponModules
