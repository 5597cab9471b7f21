/*
 * Paces a gun's shots with one coroutine per fire mode and moves the camera for their recoil.
 * Input callbacks, the touch key and SetAttackKeyPerformed write one flag, isAttackKeyPerformed;
 * the running routine reads it and, through ShotStep, spends a round and makes the shot. ShotStep
 * only stores the kick in the recoil fields, and Update plays it out frame by frame through
 * CalculateRecoil. EndOfPass notices the first pass without a shot and starts the return motion.
 * Awake has to come before OnEnable, which needs the input receiver found there.
 */
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "weapons/Ammo/AmmoSystem.h"
#include "weapons/Ammo/WeaponReloadSystem.h"
#include "weapons/Shooting/WeaponLinks.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchControls.h"
#include "player/CameraShake/CameraShaker.h"

#include "platform/log/Log.h"
#include "platform/math/Random.h"

#include <cmath>
#include <limits>

namespace VeloranFPSRuntime::WeaponModules {

void WeaponShootingSystem::Awake() {
    ammoSystem = GetComponent<AmmoSystem>();
    reloadSystem = GetComponent<IReloadSystem>();
    audioSource = GetComponent<engine::AudioSource>();
    holder = FindWeaponHolder(GetGameObject());
    inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
    // Read before any spread has turned the point; ResetRecoilChanges puts these angles back after
    // each shot.
    if (engine::Transform* point = firePoint.Get()) originalFirePointEulerAngles = point->GetLocalEulerAngles();
}

void WeaponShootingSystem::OnEnable() {
    // The flag can be set while the component is disabled; left standing, it would fire as soon as
    // the routine starts.
    isAttackKeyPerformed = false;
    RegisterInputActions();
    // A name that ParseFireMode does not know starts no routine, so the gun stays still until a
    // mode is activated.
    if (const std::optional<FireMode> mode = ParseFireMode(startFireMode)) ActiveFireMode(*mode);
}

void WeaponShootingSystem::OnDisable() {
    isAttackKeyPerformed = false;
    fireModeCoroutine.Stop();
    RemoveInputActions();
}

void WeaponShootingSystem::Update() {
    CalculateRecoil();
    engine::Engine* current = engine::Engine::Current();
    if (!current) return;
    const engine::TouchControls& touch = current->GetService<engine::TouchControls>();
    // Set again each frame while the key is down, so a clear by the Single or Queue routine does
    // not last under a held touch. Only the release frame clears it here, which leaves a trigger
    // held on another device alone.
    if (touch.GetKey(engine::KeyCode::M))
        isAttackKeyPerformed = true;
    else if (touch.GetKeyUp(engine::KeyCode::M))
        isAttackKeyPerformed = false;
}

void WeaponShootingSystem::ActiveFireMode(FireMode mode) {
    switch (mode) {
    case FireMode::Single:
        fireModeCoroutine.Start([this] { return SingleFireModeProcessing(); }, true);
        break;
    case FireMode::Queue:
        fireModeCoroutine.Start([this] { return QueueFireModeProcessing(); }, true);
        break;
    case FireMode::Free:
        fireModeCoroutine.Start([this] { return FreeFireModeProcessing(); }, true);
        break;
    default:
        fireModeCoroutine.Stop();
        break;
    }
    activeFireMode = mode;
}

// Looks one step ahead and never searches past a mode that is not allowed: with Single | Free,
// Free moves to Single, but Single stays because Queue is missing from the set.
void WeaponShootingSystem::MoveNextFireMode() {
    FireMode next = FireMode::Single;
    bool allowed = true;
    switch (activeFireMode) {
    case FireMode::Mute:
    case FireMode::Free:
        allowed = HasFireMode(fireMode, FireMode::Single);
        break;
    case FireMode::Single:
        next = FireMode::Queue;
        allowed = HasFireMode(fireMode, FireMode::Queue);
        break;
    case FireMode::Queue:
        next = FireMode::Free;
        allowed = HasFireMode(fireMode, FireMode::Free);
        break;
    default:
        break;
    }
    if (allowed) ActiveFireMode(next);
}

std::vector<std::string> WeaponShootingSystem::GetFireModes() {
    return {"Mute", "Single", "Queue", "Free"};
}

float WeaponShootingSystem::ConvertRPMToDelay(float rpm) {
    // Written as a negated test so that NaN also ends here. At 600 rpm the line below gives 1 /
    // (600 / 60) = 0.1 s.
    if (!(rpm > 0.0f)) return std::numeric_limits<float>::infinity();
    return 1.0f / (rpm / 60.0f);
}

IWeaponHolder* WeaponShootingSystem::GetHolder() const {
    return AsWeaponHolder(holder.Get(), holderAdapter);
}

AmmoSystem* WeaponShootingSystem::GetAmmoSystem() const {
    return ammoSystem.Get();
}

bool WeaponShootingSystem::Reloading() const {
    return reloadSystem && reloadSystem->IsReloading();
}

bool WeaponShootingSystem::GateOpen() const {
    return !Reloading() && isAttackKeyPerformed;
}

bool WeaponShootingSystem::UsableRate(float rpm, const char* field) const {
    // Tests the delay and not the rate, which also catches a positive rate so small that its delay
    // overflows to infinity.
    if (std::isfinite(ConvertRPMToDelay(rpm))) return true;
    engine::Log::Warning("WeaponShootingSystem on '{0}': {1} is {2}; a rate of 0 or less fires nothing.",
                         GetGameObject().GetName(), field, rpm);
    return false;
}

engine::Routine WeaponShootingSystem::Idle() {
    for (;;)
        co_await engine::NextFrame();
}

bool WeaponShootingSystem::ShotStep() {
    AmmoSystem* ammo = ammoSystem.Get();
    // The round is taken before anything else happens, so a failed shot leaves the recoil, the
    // sounds and the burst state untouched.
    if (!ammo || !ammo->RemoveAmmo(1)) return false;
    // The first shot of a burst resets the pattern indices, which must happen before ExecuteRecoil
    // reads them below.
    if (!lastShootingState) {
        OnBeforeShooting();
        lastShootingState = true;
    }
    if (const RecoilMapping* mapping = recoilMapping.Get(); mapping && GetHolder())
        if (const RecoilPattern* pattern = mapping->TryGetValue(GetHolder()->GetControllerState()))
            ExecuteRecoil(*pattern);
    // Has to stand between ExecuteRecoil, which turns the fire point by the spread, and
    // ResetRecoilChanges, which turns it back; otherwise the shot would leave without spread.
    MakeShoot();
    PlayFireSound();
    PlayParticleEffects();
    ResetRecoilChanges();
    isShooting = true;
    OnFireCallback.Raise();
    return true;
}

void WeaponShootingSystem::DryStep() {
    PlayDryFireSound();
    OnDryFireCallback.Raise();
}

// A pass that fired only clears isShooting; the next pass without a shot finds it false and ends
// the burst. A trigger held through the delay therefore continues the same burst and its recoil
// pattern.
void WeaponShootingSystem::EndOfPass() {
    if (!isShooting && lastShootingState) {
        OnAfterShooting();
        lastShootingState = false;
    }
    isShooting = false;
}

// Not a coroutine itself, so the rate is checked and the delay fixed at the call; a later change
// of singleRPM counts from the next start of the mode. The inner lambda takes self and delay as
// parameters because they are copied into the coroutine frame, while captures would die with the
// temporary lambda.
engine::Routine WeaponShootingSystem::SingleFireModeProcessing() {
    if (!UsableRate(singleRPM, "singleRPM")) return Idle();
    return [](WeaponShootingSystem& self, float delay) -> engine::Routine {
        for (;;) {
            if (self.GateOpen()) {
                if (!self.ShotStep()) self.DryStep();
                // Cleared before the wait, so a press made during the delay is kept and fires on
                // the next pass.
                self.isAttackKeyPerformed = false;
                co_await engine::WaitForSeconds(delay);
            }
            self.EndOfPass();
            co_await engine::NextFrame();
        }
    }(*this, ConvertRPMToDelay(singleRPM));
}

// One press fires up to queueCount rounds, each followed by the full delay: 3 rounds at 600 rpm
// take about 0.3 s. queueCount is read as each burst begins, whereas the delay is fixed when the
// mode starts.
engine::Routine WeaponShootingSystem::QueueFireModeProcessing() {
    if (!UsableRate(queueRPM, "queueRPM")) return Idle();
    return [](WeaponShootingSystem& self, float delay) -> engine::Routine {
        for (;;) {
            if (self.GateOpen()) {
                // A started burst looks neither at the trigger nor at the reload again.
                for (int counter = self.queueCount; counter > 0;) {
                    if (self.ShotStep()) {
                        --counter;
                    } else {
                        self.DryStep();
                        // An empty magazine ends the burst after one dry click, which still waits
                        // out the delay.
                        counter = 0;
                    }
                    self.isAttackKeyPerformed = false;
                    co_await engine::WaitForSeconds(delay);
                }
            }
            self.EndOfPass();
            co_await engine::NextFrame();
        }
    }(*this, ConvertRPMToDelay(queueRPM));
}

// Leaves the trigger flag set after a shot, so holding it keeps firing. EndOfPass also runs during
// a reload, which lets the burst end and the camera return.
engine::Routine WeaponShootingSystem::FreeFireModeProcessing() {
    if (!UsableRate(freeRPM, "freeRPM")) return Idle();
    return [](WeaponShootingSystem& self, float delay) -> engine::Routine {
        for (;;) {
            if (!self.Reloading()) {
                // The flag is tested before ShotStep, since that call already spends a round. The
                // branch below tests it again so that an empty gun at rest does not click every
                // frame.
                if (self.isAttackKeyPerformed && self.ShotStep()) {
                    co_await engine::WaitForSeconds(delay);
                } else if (self.isAttackKeyPerformed && self.ammoSystem && self.ammoSystem->ammoCount == 0) {
                    // Gives one dry click per press instead of one on each pass while the trigger
                    // is held.
                    self.isAttackKeyPerformed = false;
                    self.DryStep();
                    co_await engine::NextFrame();
                }
            }
            self.EndOfPass();
            co_await engine::NextFrame();
        }
    }(*this, ConvertRPMToDelay(freeRPM));
}

void WeaponShootingSystem::OnBeforeShooting() {
    recoilIndex = 0;
    spreadIndex = 0;
    elapsedRecoilVector = engine::Vector2();
    recoilReturn = false;
}

// Restarts the timer with the last pattern's duration. If no pattern ever ran, that duration is 0
// and CalculateRecoil moves nothing.
void WeaponShootingSystem::OnAfterShooting() {
    recoilReturn = true;
    recoilTime = recoilDuration;
    recoilVector = engine::Vector2();
}

// Spreads a motion over recoilDuration in shares of dt / recoilDuration. A kick of 3 degrees over
// 0.1 s with dt 0.02 turns 0.6 degrees a frame and books 0.4 for the return. After five such
// frames 2 degrees are booked, and the return takes them back at 0.4 a frame.
void WeaponShootingSystem::CalculateRecoil() {
    if (!(recoilTime > 0.0f) || !(recoilDuration > 0.0f)) return;
    const float dt = engine::Time::DeltaTime();
    engine::Vector2 step;
    if (recoilReturn) {
        step =
            engine::Vector2(-elapsedRecoilVector.x * dt / recoilDuration, -elapsedRecoilVector.y * dt / recoilDuration);
    } else {
        step = engine::Vector2(recoilVector.x * dt / recoilDuration, recoilVector.y * dt / recoilDuration);
        const engine::Vector2 look = GetHolder() ? GetHolder()->GetLookInput() : engine::Vector2();
        // Compares the squared length, so look input shorter than 0.00001 counts as rest. While
        // the player steers, nothing is booked and that part of the kick stays.
        if (look.x * look.x + look.y * look.y < 1e-10f)
            elapsedRecoilVector =
                elapsedRecoilVector + engine::Vector2(step.x / ELAPSED_RECOIL_RATIO, step.y / ELAPSED_RECOIL_RATIO);
    }
    if (IWeaponHolder* h = GetHolder()) h->AddRotation(step);
    recoilTime -= dt;
}

// Replaces whatever remains of the previous kick and restarts its timer. elapsedRecoilVector is
// left alone, so the amount to return adds up over the whole burst.
void WeaponShootingSystem::ExecuteRecoil(const RecoilPattern& pattern) {
    const RecoilPattern::BulletSpread spread = pattern.FetchSpread(spreadIndex);
    GenerateSpread(spread.xAxis, spread.yAxis);
    recoilVector = pattern.FetchRecoil(recoilIndex);
    recoilTime = pattern.recoilDuration;
    recoilDuration = pattern.recoilDuration;
    SystemModules::ControllerModules::CameraShaker::Shake(
        std::make_unique<SystemModules::BounceShake>(pattern.shakeSettings));
}

void WeaponShootingSystem::GenerateSpread(engine::Vector2 xAxis, engine::Vector2 yAxis) {
    engine::Transform* point = firePoint.Get();
    if (!point) return;
    const engine::Vector3 e = point->GetLocalEulerAngles();
    const float dx = engine::Random::Range(xAxis.x, xAxis.y);
    const float dy = engine::Random::Range(yAxis.x, yAxis.y);
    // Added to the present angles; spread does not pile up because ResetRecoilChanges restores the
    // point after each shot.
    point->SetLocalEulerAngles(engine::Vector3(e.x + dx, e.y + dy, e.z));
}

void WeaponShootingSystem::ResetRecoilChanges() {
    if (engine::Transform* point = firePoint.Get()) point->SetLocalEulerAngles(originalFirePointEulerAngles);
}

void WeaponShootingSystem::Play(FireSounds& sounds) {
    std::shared_ptr<engine::AudioClip> clip = sounds.FetchClip();
    engine::AudioSource* source = audioSource.Get();
    if (clip && source) source->PlayOneShot(std::move(clip));
}

void WeaponShootingSystem::PlayFireSound() {
    Play(fireSounds);
}

void WeaponShootingSystem::PlayDryFireSound() {
    Play(dryFireSounds);
}

void WeaponShootingSystem::PlayParticleEffects() {
    for (const engine::Handle<engine::ParticleSystem>& effect : particleEffects)
        if (engine::ParticleSystem* e = effect.Get()) e->Play();
}

void WeaponShootingSystem::RegisterInputActions() {
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    // A filled list means the handlers are already attached; adding them twice would switch the
    // fire mode two steps per press. Without a receiver, the touch key and SetAttackKeyPerformed
    // still work the trigger.
    if (!receiver || !subscriptions.empty()) return;
    engine::InputAction& attack = receiver->GetAttackAction();
    engine::InputAction& change = receiver->GetChangeFireModeAction();
    subscriptions.push_back(
        {&attack, &attack.performed, attack.performed.Add([this](const auto&) { isAttackKeyPerformed = true; })});
    subscriptions.push_back(
        {&attack, &attack.canceled, attack.canceled.Add([this](const auto&) { isAttackKeyPerformed = false; })});
    subscriptions.push_back(
        {&change, &change.performed, change.performed.Add([this](const auto&) { MoveNextFireMode(); })});
}

// The handlers capture this, so they must be detached before the component goes away. Clearing the
// list lets the next OnEnable attach them again.
void WeaponShootingSystem::RemoveInputActions() {
    for (const Subscription& s : subscriptions)
        s.phase->Remove(s.id);
    subscriptions.clear();
}

void WeaponShootingSystem::RegisterType() {
    // The types used by the fields below are registered first. Run-time state such as recoilTime
    // and activeFireMode is left out of the field list.
    RegisterFireModeEnum();
    FireSounds::RegisterType();
    RecoilMapping::RegisterType();
    auto t = TESS_REGISTER_TYPE(WeaponShootingSystem, engine::Behaviour, VeloranFPSRuntime::WeaponModules);
    TESS_FIELD(t, fireMode);
    TESS_FIELD(t, startFireMode);
    TESS_FIELD(t, firePoint);
    TESS_FIELD(t, singleRPM);
    TESS_FIELD(t, freeRPM);
    TESS_FIELD(t, queueRPM);
    TESS_FIELD(t, queueCount);
    TESS_FIELD(t, recoilMapping);
    TESS_FIELD(t, fireSounds);
    TESS_FIELD(t, dryFireSounds);
    TESS_FIELD(t, particleEffects);
    TESS_EVENT(t, OnFireCallback);
    TESS_EVENT(t, OnDryFireCallback);
    TESS_METHOD(t, MoveNextFireMode);
}

} // namespace VeloranFPSRuntime::WeaponModules
