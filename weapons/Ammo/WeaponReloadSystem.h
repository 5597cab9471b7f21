#pragma once
// A gun's magazine and its reserve in one component: the reserve `clipCount` (in bullets) refills the magazine when
// a reload runs. The "Reload" action asks for a reload; with `autoReloading` the magazine reloads by itself once it
// has stayed empty for `autoReloadingDelay` seconds (never from an empty reserve). The concrete forms say how a
// reload runs (ReloadProcessing); all of them run it in the one handle `reloadCoroutine`.

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Shooting/WeaponHolder.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"

#include <optional>

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::WeaponModules {

class IWeaponHolder;

/// The reload state and the reserve.
class IReloadSystem {
public:
    virtual ~IReloadSystem() = default;
    virtual bool IsReloading() const = 0;
    virtual bool AddClip(int count) = 0;
    virtual bool RemoveClip(int count) = 0;
};

/// The count of the reserve.
class IClipCount {
public:
    virtual ~IClipCount() = default;
    virtual int GetClipCount() const = 0;
};

class WeaponReloadSystem : public AmmoSystem, public IReloadSystem, public IClipCount {
public:
    /// Reserve bullets. Designer-set.
    int clipCount = 256;
    /// Reserve capacity. Designer-set.
    int maxClipCount = 512;
    /// Reloading never consumes the reserve. Designer-set.
    bool unlimitedClip = false;
    /// A manual reload is refused while the magazine is full. Designer-set.
    bool smartReloading = true;
    /// Reload by itself when the magazine stays empty. Designer-set.
    bool autoReloading = false;
    /// Seconds the magazine must stay empty before an automatic reload. Designer-set.
    float autoReloadingDelay = 0.5f;

    /// A reload is in progress (set by the start event, cleared by the end event).
    bool isReloading = false;
    /// Scaled time at which the magazine was found empty; 0 while not counting.
    double autoReloadingDelayTime = 0.0;

    /// Raised when a reload starts.
    engine::Event<> OnStartReloadCallback;
    /// Raised when a reload ends.
    engine::Event<> OnEndReloadCallback;
    /// Raised at the start of a reload while bullets remain in the magazine.
    engine::Event<> OnReloadClipCallback;
    /// Raised at the start of a reload of an empty magazine.
    engine::Event<> OnReloadCallback;

    WeaponReloadSystem();

    bool IsReloading() const override { return isReloading; }
    void IsReloading(bool value) { isReloading = value; }
    /// False, adding nothing, when the reserve would overflow.
    bool AddClip(int count) override;
    /// True without change when unlimited; false, taking nothing, when fewer than `count` are left.
    bool RemoveClip(int count) override;
    int GetClipCount() const override { return clipCount; }
    /// Ignored when negative; else min(count, maxClipCount).
    void SetClipCount(int count);
    int GetMaxClipCount() const { return maxClipCount; }
    /// max(0, count); the reserve is not limited to it.
    void SetMaxClipCount(int count);
    bool UnlimitedClip() const { return unlimitedClip; }
    void UnlimitedClip(bool value) { unlimitedClip = value; }
    bool SmartReloading() const { return smartReloading; }
    void SmartReloading(bool value) { smartReloading = value; }
    bool AutoReloading() const { return autoReloading; }
    void AutoReloading(bool value) { autoReloading = value; }
    SystemModules::InputReceiver* GetInputReceiver() const;

    /// True when smart reloading is off or the magazine is not full.
    bool CheckSmartReloading() const;
    /// True while not reloading: the camera's zoom veto.
    bool CanZooming() const { return !isReloading; }
    /// Starts the reload routine unless one runs.
    virtual void MakeReload();
    /// The "Reload" action's request: refused while reloading, with an empty reserve or (smart) a full magazine.
    void RequestReload();
    /// Whether the automatic reload is due now (see the .cpp); moves the empty-magazine stamp.
    bool CheckAutoReloading();

    /// Tops the magazine up from the reserve.
    void DefaultCalculate();
    /// Loads a full magazine from the reserve; the bullets left in the magazine are lost.
    void RealisticCalculate();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void RegisterType();

protected:
    /// The reload routine of the concrete form.
    virtual engine::Routine ReloadProcessing() = 0;
    virtual void RegisterInputActions();
    virtual void RemoveInputActions();
    /// The reserve is unlimited here or process-wide.
    bool ClipIsUnlimited() const;

    CoreModules::Coroutines::CoroutineObject<> reloadCoroutine{*this};
    /// The holder (the player's controller and camera) found at creation; empty once it is destroyed.
    IWeaponHolder* GetHolder() const;

private:
    engine::Handle<engine::Component> holder;     // an IWeaponHolder or the player's controller
    mutable ControllerWeaponHolder holderAdapter; // reads the controller as a holder
    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    engine::InputAction* reloadAction = nullptr;
    std::optional<engine::InputAction::Event::Id> reloadSubscription;
};

} // namespace VeloranFPSRuntime::WeaponModules
