#pragma once
// The shooting component of a first-person gun. One routine per active fire mode polls the held-trigger flag
// `isAttackKeyPerformed`, takes a bullet from the gun's AmmoSystem, applies the recoil pattern of the holder's
// controller state (camera kick and fire-point spread), lets the shot kind fire (MakeShoot), plays the fire sound
// and muzzle effects and raises OnFireCallback; without a bullet it plays the dry sound and raises
// OnDryFireCallback. After every wait of a routine one more frame passes before the trigger is looked at again, so
// two shots are 60 / rpm seconds plus one frame apart. A rate of 0 or less fires nothing (with a warning) and
// never spins faster than once a frame.

#include "weapons/Shooting/FireMode.h"
#include "weapons/Shooting/FireSounds.h"
#include "weapons/Shooting/RecoilPattern.h"
#include "weapons/Shooting/WeaponHolder.h"

#include "foundation/Coroutines/CoroutineObject.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/serialization/AssetRef.h"

#include <optional>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::WeaponModules {

class AmmoSystem;
class IReloadSystem;
class IWeaponHolder;

class WeaponShootingSystem : public engine::Behaviour, public GameContract::IShootingTrigger {
public:
    /// Share of the kick, taken while the look input rests, that the return motion takes back (1 / 1.5).
    static constexpr float ELAPSED_RECOIL_RATIO = 1.5f;

    // Designer-set.
    /// The modes this gun allows; switching only enters these.
    FireMode fireMode = FireMode::Single | FireMode::Free;
    /// The mode that starts whenever the component is enabled (a FireMode name).
    std::string startFireMode = "Free";
    /// The muzzle: shots start at its position; spread turns it while a shot is made.
    engine::Handle<engine::Transform> firePoint;
    float singleRPM = 700.0f;
    float freeRPM = 700.0f;
    float queueRPM = 700.0f;
    int queueCount = 3;
    engine::AssetRef<RecoilMapping> recoilMapping;
    FireSounds fireSounds;
    FireSounds dryFireSounds;
    std::vector<engine::Handle<engine::ParticleSystem>> particleEffects;

    // Run-time state.
    /// The held trigger (see IShootingTrigger).
    bool isAttackKeyPerformed = false;
    /// A shot was fired in the current pass of the routine.
    bool isShooting = false;
    /// A burst is in progress.
    bool lastShootingState = false;
    /// The last shot's recoil, degrees, spread over recoilDuration.
    engine::Vector2 recoilVector;
    /// The part of the kick the return motion takes back.
    engine::Vector2 elapsedRecoilVector;
    float recoilTime = 0.0f;
    float recoilDuration = 0.0f;
    bool recoilReturn = false;
    int recoilIndex = 0;
    int spreadIndex = 0;
    FireMode activeFireMode = FireMode::Mute;
    engine::Vector3 originalFirePointEulerAngles;

    engine::Event<> OnFireCallback;
    engine::Event<> OnDryFireCallback;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool IsAttackKeyPerformed() const override { return isAttackKeyPerformed; }
    void SetAttackKeyPerformed(bool performed) override { isAttackKeyPerformed = performed; }

    /// Runs `mode`'s routine (Single, Queue, Free), replacing the running one; stops it for any other value. The
    /// allowed set is not consulted.
    void ActiveFireMode(FireMode mode);
    /// The next allowed mode after the active one (Mute and Free go to Single, Single to Queue, Queue to Free, any
    /// other value to Single whatever is allowed); nothing when the next one is not allowed.
    void MoveNextFireMode();
    /// "Mute", "Single", "Queue", "Free".
    static std::vector<std::string> GetFireModes();
    /// 60 / rpm seconds; infinite for a rate of 0 or less.
    static float ConvertRPMToDelay(float rpm);

    FireMode GetFireMode() const { return fireMode; }
    void SetFireMode(FireMode value) { fireMode = value; }
    engine::Transform* GetFirePoint() const { return firePoint.Get(); }
    void SetFirePoint(engine::Transform* value) { firePoint = value; }
    float GetSingleFireRate() const { return singleRPM; }
    void SetSingleFireRate(float value) { singleRPM = value; }
    float GetFreeFireRate() const { return freeRPM; }
    void SetFreeFireRate(float value) { freeRPM = value; }
    float GetQueueFireRate() const { return queueRPM; }
    void SetQueueFireRate(float value) { queueRPM = value; }
    int GetQueueCount() const { return queueCount; }
    void SetQueueCount(int value) { queueCount = value; }
    bool IsShooting() const { return isShooting; }
    AmmoSystem* GetAmmoSystem() const;

    static void RegisterType();

protected:
    /// Fires one shot of the concrete kind.
    virtual void MakeShoot() = 0;
    virtual engine::Routine SingleFireModeProcessing();
    virtual engine::Routine QueueFireModeProcessing();
    virtual engine::Routine FreeFireModeProcessing();
    /// Start of a burst: the pattern lists start again and a return motion is dropped.
    virtual void OnBeforeShooting();
    /// End of a burst: the camera turns back over the last pattern's duration.
    virtual void OnAfterShooting();
    /// Once a frame: one step of the kick or return motion.
    virtual void CalculateRecoil();
    virtual void ExecuteRecoil(const RecoilPattern& pattern);
    /// Turns the fire point by a uniform draw from each range (degrees around its local X and Y axes).
    virtual void GenerateSpread(engine::Vector2 xAxis, engine::Vector2 yAxis);
    virtual void ResetRecoilChanges();
    virtual void PlayFireSound();
    virtual void PlayDryFireSound();
    virtual void PlayParticleEffects();
    virtual void RegisterInputActions();
    virtual void RemoveInputActions();

    /// The holder found at creation (the player's controller), or nullptr.
    IWeaponHolder* GetHolder() const;

private:
    /// A shot may start: not while reloading, and the trigger is held.
    bool GateOpen() const;
    bool Reloading() const;
    /// Takes a bullet and fires; false, doing nothing, when no bullet could be taken.
    bool ShotStep();
    void DryStep();
    /// Ends a burst that fired nothing in this pass; clears isShooting.
    void EndOfPass();
    /// False, with a warning naming the field, for a rate that cannot pace shots.
    bool UsableRate(float rpm, const char* field) const;
    /// A routine that fires nothing, once a frame, for a mode whose rate is unusable.
    engine::Routine Idle();
    void Play(FireSounds& sounds);

    CoreModules::Coroutines::CoroutineObject<> fireModeCoroutine{*this};
    engine::Handle<AmmoSystem> ammoSystem;
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    IReloadSystem* reloadSystem = nullptr;
    engine::Handle<engine::Component> holder;     // an IWeaponHolder or the player's controller
    mutable ControllerWeaponHolder holderAdapter; // reads the controller as a holder
    struct Subscription {
        engine::InputAction* action;
        engine::InputAction::Event* phase;
        engine::InputAction::Event::Id id;
    };
    std::vector<Subscription> subscriptions;
};

} // namespace VeloranFPSRuntime::WeaponModules
