/*
 * Drives a magazine and its reserve through a reload. A request from the input action, or from the
 * empty-magazine timer polled in LateUpdate, ends in MakeReload, which runs the derived class's
 * ReloadProcessing. That routine raises the start and end events, and handlers attached here keep
 * isReloading in step and move the holder's camera. The flag in turn holds back manual requests,
 * the timer and zooming. Awake finds the holder and the input receiver, so it has to run before
 * OnEnable, which uses both.
 */
#include "weapons/Ammo/WeaponReloadSystem.h"

#include "weapons/Shooting/WeaponLinks.h"
#include "weapons/Shooting/WeaponUtilities.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace VeloranFPSRuntime::WeaponModules {

WeaponReloadSystem::WeaponReloadSystem() {
    // The flag follows the events, so a ReloadProcessing has to raise both: without the end event
    // the system would go on refusing manual and automatic reloads.
    OnStartReloadCallback.Add([this] { isReloading = true; });
    OnEndReloadCallback.Add([this] { isReloading = false; });
}

bool WeaponReloadSystem::AddClip(int count) {
    if (clipCount + count > maxClipCount) return false;
    clipCount += count;
    return true;
}

bool WeaponReloadSystem::RemoveClip(int count) {
    if (ClipIsUnlimited()) return true;
    if (clipCount - count < 0) return false;
    clipCount -= count;
    return true;
}

void WeaponReloadSystem::SetClipCount(int count) {
    if (count < 0) return;
    clipCount = std::min(count, maxClipCount);
}

void WeaponReloadSystem::SetMaxClipCount(int count) {
    maxClipCount = std::max(0, count);
}

IWeaponHolder* WeaponReloadSystem::GetHolder() const {
    return AsWeaponHolder(holder.Get(), holderAdapter);
}

SystemModules::InputReceiver* WeaponReloadSystem::GetInputReceiver() const {
    return inputReceiver.Get();
}

bool WeaponReloadSystem::ClipIsUnlimited() const {
    return unlimitedClip || WeaponUtilities::UnlimitedClip;
}

bool WeaponReloadSystem::CheckSmartReloading() const {
    return !smartReloading || ammoCount < maxAmmoCount;
}

void WeaponReloadSystem::MakeReload() {
    reloadCoroutine.Start([this] { return ReloadProcessing(); });
}

void WeaponReloadSystem::RequestReload() {
    if (isReloading || clipCount <= 0 || (smartReloading && ammoCount >= maxAmmoCount)) return;
    MakeReload();
    engine::Log::Message("Reload");
}

bool WeaponReloadSystem::CheckAutoReloading() {
    const double now = engine::Time::ScaledTime();
    // With a delay of 0.5, a magazine found empty at 10.0 is due in the first LateUpdate at or
    // after 10.5. Zero means not counting, so the stamp is set once per empty spell and not moved
    // each frame.
    if (ammoCount == 0 && autoReloadingDelayTime == 0.0) autoReloadingDelayTime = now;
    if (ammoCount > 0 || isReloading) {
        // Bullets or a running reload cancel the count, so the next empty spell waits the full
        // delay again.
        if (autoReloadingDelayTime > 0.0) autoReloadingDelayTime = 0.0;
        return false;
    }
    // An empty reserve would start a reload that loads nothing, again after every delay: the stamp keeps counting
    // so that the reload comes as soon as the reserve is filled.
    if (!ClipIsUnlimited() && clipCount <= 0) return false;
    if (autoReloading && autoReloadingDelayTime > 0.0 && now - autoReloadingDelayTime >= autoReloadingDelay) {
        autoReloadingDelayTime = 0.0;
        return true;
    }
    return false;
}

void WeaponReloadSystem::DefaultCalculate() {
    if (ClipIsUnlimited()) {
        SetAmmoCount(maxAmmoCount);
        return;
    }
    if (clipCount <= 0) return;
    // With 10 of 30 loaded, 20 are needed: a reserve of 50 ends at 30 loaded and 30 kept, a
    // reserve of 5 at 15 loaded and none kept.
    const int need = maxAmmoCount - ammoCount;
    if (clipCount < need) {
        SetAmmoCount(ammoCount + clipCount);
        clipCount = 0;
        return;
    }
    SetAmmoCount(maxAmmoCount);
    clipCount -= need;
}

void WeaponReloadSystem::RealisticCalculate() {
    if (ClipIsUnlimited()) {
        SetAmmoCount(maxAmmoCount);
        return;
    }
    // The reserve pays for a whole magazine, not just the missing bullets: with 10 of 30 loaded
    // and 50 in reserve, the result is 30 loaded and 20 kept.
    if (clipCount >= maxAmmoCount) {
        SetAmmoCount(maxAmmoCount);
        clipCount -= maxAmmoCount;
        return;
    }
    SetAmmoCount(clipCount + ammoCount);
    clipCount = 0;
}

void WeaponReloadSystem::Awake() {
    AmmoSystem::Awake();
    holder = FindWeaponHolder(GetGameObject());
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
}

void WeaponReloadSystem::Start() {
    // A second try, for a holder that could not be found when Awake ran.
    if (!GetHolder()) holder = FindWeaponHolder(GetGameObject());
    if (!GetHolder()) return;
    // Subscribed after the flag handlers of the constructor: the flag moves first, then the camera.
    OnStartReloadCallback.Add(*this, [this] {
        if (IWeaponHolder* h = GetHolder()) h->ZoomOut();
    });
    OnEndReloadCallback.Add(*this, [this] {
        if (IWeaponHolder* h = GetHolder()) h->SetPreviousCameraState();
    });
}

void WeaponReloadSystem::OnEnable() {
    // Registered under this component's address, the same key OnDisable uses to take the condition
    // away again; the lambda captures this and must not outlive it.
    if (IWeaponHolder* h = GetHolder()) h->AddZoomCondition(this, [this] { return CanZooming(); });
    RegisterInputActions();
}

void WeaponReloadSystem::OnDisable() {
    // A stopped routine never reaches its end event, so the flag is cleared by hand; left set, it
    // would block reloading after the next enabling.
    if (isReloading) {
        reloadCoroutine.Stop();
        isReloading = false;
    }
    if (IWeaponHolder* h = GetHolder()) h->RemoveZoomCondition(this);
    RemoveInputActions();
}

void WeaponReloadSystem::LateUpdate() {
    if (CheckAutoReloading()) MakeReload();
}

void WeaponReloadSystem::RegisterInputActions() {
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    // An existing subscription is kept, so that one press cannot call RequestReload twice.
    if (!receiver || reloadSubscription) return;
    reloadAction = &receiver->GetReloadAction();
    reloadSubscription = reloadAction->performed.Add([this](const auto&) { RequestReload(); });
}

void WeaponReloadSystem::RemoveInputActions() {
    if (reloadAction && reloadSubscription) reloadAction->performed.Remove(*reloadSubscription);
    // Emptied so that the guard in RegisterInputActions lets the next enabling subscribe again.
    reloadSubscription.reset();
}

void WeaponReloadSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(WeaponReloadSystem, AmmoSystem, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, clipCount);
    TESS_FIELD(t, maxClipCount);
    TESS_FIELD(t, unlimitedClip);
    TESS_FIELD(t, smartReloading);
    TESS_FIELD(t, autoReloading);
    TESS_FIELD(t, autoReloadingDelay);
    TESS_EVENT(t, OnStartReloadCallback);
    TESS_EVENT(t, OnEndReloadCallback);
    TESS_EVENT(t, OnReloadClipCallback);
    TESS_EVENT(t, OnReloadCallback);
    TESS_METHOD(t, MakeReload);
}

} // namespace VeloranFPSRuntime::WeaponModules
