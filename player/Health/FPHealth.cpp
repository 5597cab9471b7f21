/*
 * Adds the player's feedback to the character's health. A hit fades in the blood overlay, applies
 * the damage, then updates the low-health state and registers camera kicks by the size of the hit.
 * Collisions enter through CalculateVelocityDamage, which turns impact speed into ordinary hits,
 * so they get the same feedback. previousGrayscaleStatus remembers the last low-health state, so
 * the view and the warning sound are switched only when it changes.
 */
#include "player/Health/FPHealth.h"

#include "player/Controller/FPRigidbodyController.h"

#include "player/CameraShake/CameraShaker.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/Mathematics/Math.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"

namespace VeloranFPSRuntime {

using SystemModules::HealthModules::IGrayscaleCamera;

namespace {
/// The low-health view: the player controller's camera control, or else any component of the scene that offers
/// the view (a test's stand-in); nullptr while there is none.
IGrayscaleCamera* FindGrayscaleCamera() {
    if (auto* controller = SystemModules::ControllerModules::FPRigidbodyController::instance.Get())
        if (auto* view = dynamic_cast<IGrayscaleCamera*>(controller->GetCameraControl())) return view;
    // Reached only when the controller gives no view. It walks the components of the scene, so
    // callers should not do this every frame; CheckForGrayscale asks only on a change of state.
    for (engine::Component* c : engine::GameObject::FindObjectsOfType<engine::Component>())
        if (auto* view = dynamic_cast<IGrayscaleCamera*>(c)) return view;
    return nullptr;
}
} // namespace

void FPHealth::TakeDamage(float amount) {
    engine::Image* blood = NormalBloodEffect.Get();
    if (blood) engine::Tweens::Fade(*blood, 0.8f, 0.3f);
    ObjectHealth::TakeDamage(amount);
    // Has to follow the damage, since it compares the health left after the hit.
    CheckForGrayscale();
    RegisterKicks(amount);
    if (blood) engine::Tweens::Fade(*blood, 0.0f, 0.3f).SetDelay(0.2f);
}

void FPHealth::TakeDamage(float amount, const engine::Vector3& firePos) {
    TakeDamage(amount);
    GameContract::GameContracts::DamageIndicator().ShowIndicator(GetTransform(), firePos);
}

void FPHealth::RegisterKicks(float amount) const {
    SystemModules::ControllerModules::CameraShaker* shaker = nullptr;
    for (const DamageShake& entry : damageShakes) {
        // Entries are tested independently, so overlapping ranges each add a kick: with ranges 0
        // to 50 and 30 to 100, a hit of 40 registers two.
        if (!CoreModules::Mathematics::Math::InRange(amount, entry.damageRange)) continue;
        // The shaker is looked up at the first matching entry and reused for later ones; without a
        // shaker no kick is registered.
        if (!shaker && !(shaker = SystemModules::ControllerModules::CameraShaker::GetRuntimeInstance())) return;
        shaker->RegisterShake(std::make_unique<SystemModules::KickShake>(entry.shakeSettings, entry.shakeDirection));
    }
}

void FPHealth::CheckForGrayscale() {
    // The comparison is strict: with a maximum of 100, health 9 is low and health 10 is not.
    const bool low = GetHealth() / maxHealth < kLowHealthShare;
    if (low == previousGrayscaleStatus) return;
    if (engine::AudioSource* source = lowHealthAudioSource.Get()) {
        // The warning loops while health is low and stops once it is not.
        if (low && lowHealthAudioClip) {
            source->clip = lowHealthAudioClip;
            source->loop = true;
            if (source->IsActiveAndEnabled()) source->Play();
        } else if (!low) {
            source->Stop();
        }
    }
    // Stored even when there is no audio source or view, so the change is handled once and not
    // retried on the next hit.
    previousGrayscaleStatus = low;
    if (IGrayscaleCamera* view = FindGrayscaleCamera()) view->SetGrayscale(low);
}

void FPHealth::OnCollisionEnter(const engine::Collision& collision) {
    CalculateVelocityDamage(collision.relativeVelocity.Magnitude());
}

void FPHealth::CalculateVelocityDamage(float velocity) {
    // Written as a negated comparison so that a NaN speed is rejected along with zero and negative
    // ones.
    if (!(velocity > 0.0f) || !GetEnabled()) return;
    for (const VelocityDamage& band : velocityDamages)
        if (CoreModules::Mathematics::Math::InRange(velocity, band.velocity)) TakeDamage(band.damage);
}

void FPHealth::ShowAdrelineEffect() {
    if (engine::ParticleSystem* particles = adrenalineParticle.Get()) particles->Play();
    // Health restored before this call can end the grayscale and the warning here, without waiting
    // for the next hit.
    CheckForGrayscale();
}

void DamageShake::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DamageShake, ::engine::NoBase, VeloranFPSRuntime);
    TESS_FIELD(t, damageRange);
    TESS_FIELD(t, shakeDirection);
    TESS_FIELD(t, shakeSettings);
}

void VelocityDamage::RegisterType() {
    auto t = TESS_REGISTER_TYPE(VelocityDamage, ::engine::NoBase, VeloranFPSRuntime);
    TESS_FIELD(t, damage);
    TESS_FIELD(t, velocity);
}

void DamageSounds::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DamageSounds, ::engine::NoBase, VeloranFPSRuntime);
    TESS_FIELD(t, takeDamageSound);
    TESS_FIELD(t, velocityDamageSound);
    TESS_FIELD(t, deathSound);
}

void FPHealth::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FPHealth, SystemModules::HealthModules::CharacterHealth, VeloranFPSRuntime);
    TESS_FIELD(t, lowHealthAudioClip);
    TESS_FIELD(t, lowHealthAudioSource);
    TESS_FIELD(t, velocityDamages);
    TESS_FIELD(t, damageShakes);
    TESS_FIELD(t, NormalBloodEffect);
    TESS_FIELD(t, adrenalineParticle);
    TESS_FIELD(t, previousGrayscaleStatus);
    TESS_METHOD(t, ShowAdrelineEffect);
}

} // namespace VeloranFPSRuntime
