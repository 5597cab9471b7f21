/*
 * Turns what the camera points at into an enemy health bar, a held trigger and a slight turn of
 * the body. UpdateAssists runs one frame in a fixed order: the gun is looked up first because auto
 * fire needs its trigger, and playerOrigin is refreshed before either ray is built from it. The
 * bar's ray goes through enemyRay, which exists only between AllocateEnemyRay and ReleaseEnemyRay,
 * while auto fire casts its own ray and uses the hit at once. OnAttackAction sets manualFire
 * outside that step, and AutoShoot combines it with what its ray hit.
 */
#include "player/Assists/CombatAssists.h"

#include "player/Controller/FPRigidbodyController.h"

#include "foundation/GameContract/GameContract.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "gamedata/PreferenceKeys.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastBatch.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/graphics/Image.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

namespace {
using GameContract::IShootingTrigger;

// Only the stored integer 1 means on; 0, 2 or another value reads as off.
bool AutoFireEnabled() {
    return engine::Preferences::GetInt(Quorvane::PreferenceKeys::AutoFireEnabled) == 1;
}

/// The shooting trigger of a behaviour that is switched on, else nullptr.
IShootingTrigger* ActiveTrigger(engine::Behaviour* behaviour) {
    if (!behaviour || !behaviour->IsActiveAndEnabled()) return nullptr;
    return dynamic_cast<IShootingTrigger*>(behaviour);
}

/// The root object of what a hit collider belongs to; nullptr once the collider is gone (a batched hit read a
/// frame later may have outlived it).
engine::GameObject* HitRoot(const engine::RaycastHit& hit) {
    engine::Collider* collider = hit.collider.Get();
    // Colliders may sit on child objects, while the callers look for components on the root alone,
    // so a target's health or marker component has to be on its root object.
    return collider ? &collider->GetTransform().GetRoot().GetGameObject() : nullptr;
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// RaycastBatch, and the unique_ptr member needs the complete type to delete it.
CombatAssists::CombatAssists() = default;
CombatAssists::~CombatAssists() = default;

void CombatAssists::OnAttackAction(const engine::InputAction::CallbackContext& context) {
    // A phase other than Performed clears the flag, not just a cancel.
    manualFire = context.phase == engine::InputActionPhase::Performed;
}

IShootingTrigger* CombatAssists::GetActiveShootingTrigger() const {
    return ActiveTrigger(weaponShtootingSystem.Get());
}

void CombatAssists::InitializeAssists(const engine::GameObject& owner) {
    autoFire = AutoFireEnabled();
    engine::Behaviour* set = weaponShtootingSystem.Get();
    // Only the type is tested, not whether the component is switched on: a valid gun that starts
    // switched off keeps its place, and an unset field passes without a message.
    if (set && !dynamic_cast<IShootingTrigger*>(set)) {
        engine::Log::Error("FPRigidbodyController on '{0}': field 'weaponShtootingSystem' names '{1}', which is no "
                           "shooting system; the gun is looked up among the player's children instead.",
                           owner.GetName(), set->GetGameObject().GetName());
        weaponShtootingSystem = {};
    }
}

void CombatAssists::AllocateEnemyRay() {
    // A repeated call keeps the existing batch and its pending ray. Without a current engine the
    // pointer stays null and UpdateEnemyHealthBar returns early.
    if (enemyRay) return;
    if (engine::Engine* engine = engine::Engine::Current()) enemyRay = std::make_unique<engine::RaycastBatch>(*engine);
}

void CombatAssists::ReleaseEnemyRay() {
    enemyRay.reset();
}

void CombatAssists::UpdateAssists(engine::Transform& body, const engine::Transform* camera, float forwardInput) {
    FindShootingSystem(body.GetGameObject());
    // Uses the body's own up axis, so the point tilts with the body.
    playerOrigin = body.GetPosition() + body.GetUp() * kOriginHeight;
    if (camera) UpdateEnemyHealthBar(*camera);
    autoFire = AutoFireEnabled();
    if (autoFire && camera) AutoShoot(*camera, forwardInput);
    if (Quorvane::PlayerDataManager::QualityLevel.Get() > 0) AimAssist(body);
}

void CombatAssists::FindShootingSystem(const engine::GameObject& owner) {
    // A gun put away stays under the player switched off: the one now in hand is taken instead, so auto fire
    // follows weapon switches. While none is switched on the held one is kept (and not written).
    if (GetActiveShootingTrigger()) return;
    for (IShootingTrigger* trigger : owner.GetComponentsInChildren<IShootingTrigger>()) {
        // The search yields interface pointers; the cast back to Behaviour is needed to test the
        // on state and to store the handle. ActiveTrigger turns a failed cast into nullptr.
        auto* behaviour = dynamic_cast<engine::Behaviour*>(trigger);
        if (ActiveTrigger(behaviour)) {
            weaponShtootingSystem = behaviour;
            return;
        }
    }
}

engine::Vector3 CombatAssists::RayOrigin(const engine::Transform& camera) const {
    const engine::Vector3 position = camera.GetPosition();
    // With the camera 3 m behind playerOrigin and looking straight at it, the ray starts exactly
    // at playerOrigin, so colliders between the camera and the player are passed over.
    return position + camera.GetForward() * engine::Vector3::Distance(position, playerOrigin);
}

void CombatAssists::UpdateEnemyHealthBar(const engine::Transform& camera) {
    if (!enemyRay) return;
    // The ray scheduled in the previous frame was cast at that frame's end.
    const auto& results = enemyRay->Results();
    if (!results.empty() && results.front()) ShowEnemyHealth(*results.front());
    // Start, direction, length and layers match the ray in AutoShoot, so the bar and the trigger
    // judge the same line, one frame apart. Change both together.
    enemyRay->Schedule(RayOrigin(camera), camera.GetForward(), static_cast<float>(raycastRange),
                       static_cast<std::uint32_t>(AutoShootLayer));
}

void CombatAssists::ShowEnemyHealth(const engine::RaycastHit& hit) {
    engine::GameObject* root = HitRoot(hit);
    const GameContract::IEnemyHealth* enemy = root ? root->GetComponent<GameContract::IEnemyHealth>() : nullptr;
    engine::GameObject* bar = healthBar.Get();
    // A collider that has gone since the cast counts the same as a hit on something that is no
    // enemy: the bar is hidden.
    if (!enemy) {
        if (bar) bar->SetActive(false);
        return;
    }
    if (bar) bar->SetActive(true);
    // Health 45 fills 0.45 of the bar; 250 is cut to a full bar and a negative value to an empty
    // one.
    const float fill = engine::Mathf::Clamp01(enemy->GetHealth() / kFullBarHealth);
    if (engine::Image* foreground = foregroundHealthBar.Get()) foreground->SetFillAmount(fill);
    // Covers part of the remaining gap each frame. At 60 frames per second that share is 3 / 60 =
    // 0.05, so a drop from 1.0 to 0.4 first moves the background to 0.97. The clamp keeps a frame
    // longer than a third of a second from overshooting.
    if (engine::Image* background = backgroundHealthBar.Get())
        background->SetFillAmount(
            engine::Mathf::Lerp(background->GetFillAmount(), fill,
                                engine::Mathf::Clamp01(engine::Time::DeltaTime() * kBackgroundTrailRate)));
}

void CombatAssists::AutoShoot(const engine::Transform& camera, float forwardInput) {
    IShootingTrigger* trigger = GetActiveShootingTrigger();
    if (!trigger) return;
    // Walking forward the player aims by moving: only the own press fires.
    if (forwardInput > 0.0f) {
        // Writing the flag even when it is false also releases a trigger that auto fire held
        // before the player began to walk.
        trigger->SetAttackKeyPerformed(manualFire);
        return;
    }
    const auto hit = engine::Physics::Raycast(RayOrigin(camera), camera.GetForward(), static_cast<float>(raycastRange),
                                              static_cast<std::uint32_t>(AutoShootLayer));
    engine::GameObject* root = hit ? HitRoot(*hit) : nullptr;
    if (!root) {
        trigger->SetAttackKeyPerformed(manualFire);
        return;
    }
    if (const auto* enemy = root->GetComponent<GameContract::IEnemyHealth>()) {
        // A dead enemy right after the kill leaves the trigger as it was.
        if (enemy->GetHealth() > 0.0f) trigger->SetAttackKeyPerformed(true);
        return;
    }
    if (root->GetComponent<GameContract::ISentryGun>() || root->GetComponent<GameContract::IExplosiveBarrel>()) {
        trigger->SetAttackKeyPerformed(true);
        return;
    }
    // Something harmless was hit: the trigger is released unless the player holds the attack, in
    // which case it is left as it stands.
    if (!manualFire) trigger->SetAttackKeyPerformed(false);
}

void CombatAssists::AimAssist(engine::Transform& body) const {
    const engine::Vector3 position = body.GetPosition();
    const engine::Vector3 forward = body.GetForward();
    // The lowest possible cosine, so the first enemy that is not exactly behind becomes the
    // candidate.
    float bestDot = -1.0f;
    engine::Vector3 bestDirection, bestPosition;
    bool found = false;
    for (const engine::Handle<engine::GameObject>& entry : GameContract::GameContracts::Enemies().GetAllEnemies()) {
        const engine::GameObject* enemy = entry.Get();
        if (!enemy) continue;
        const engine::Vector3 enemyPosition = enemy->GetTransform().GetPosition();
        // The direction keeps its vertical part, so an enemy well above or below can fall outside
        // the cone even when the body faces it.
        const engine::Vector3 direction = (enemyPosition - position).Normalized();
        const float dot = engine::Vector3::Dot(forward, direction);
        if (dot > bestDot) { // ties keep the earlier entry
            bestDot = dot;
            bestDirection = direction;
            bestPosition = enemyPosition;
            found = true;
        }
    }
    if (!found) return;
    const float distance = engine::Vector3::Distance(position, bestPosition);
    // Range is tested only for the best-aligned enemy; a nearer one that is less aligned is not
    // tried instead. At 10 m the cone reaches about 0.9 m to each side. A cosine of 1 means the
    // body already faces the enemy.
    if (!(bestDot > kAimAssistCone && bestDot < 1.0f && distance < kAimAssistRange)) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(bestDirection, engine::Vector3::Up());
    // At 60 frames per second the blend is 1.5 / 60 = 0.025 of the turn, so 4 degrees off closes
    // by about 0.1 degree per frame. Dropping x and z afterwards shortens the quaternion, hence
    // the normalizing.
    const engine::Quaternion blend =
        engine::Quaternion::Lerp(body.GetRotation(), target, engine::Time::DeltaTime() * kAimAssistRate);
    // Only the turn about the vertical axis is kept.
    body.SetRotation(engine::Quaternion(0.0f, blend.y, 0.0f, blend.w).Normalized());
}

// A pointer to an inherited member has the base class in its type, while the builder works on the
// controller; the cast converts it. The member's spelling becomes the registered name.
#define TESS_ASSIST_FIELD(builder, member)                                                                             \
    (builder).Field(#member,                                                                                           \
                    static_cast<decltype(CombatAssists::member) FPRigidbodyController::*>(&CombatAssists::member))

// Renaming a member here also renames its registered field, so data stored under the old name
// would no longer match.
void CombatAssists::RegisterFields(engine::TypeBuilder<FPRigidbodyController>& type) {
    TESS_ASSIST_FIELD(type, autoFire);
    TESS_ASSIST_FIELD(type, AutoShootLayer);
    TESS_ASSIST_FIELD(type, raycastRange);
    TESS_ASSIST_FIELD(type, healthBar);
    TESS_ASSIST_FIELD(type, foregroundHealthBar);
    TESS_ASSIST_FIELD(type, backgroundHealthBar);
    TESS_ASSIST_FIELD(type, weaponShtootingSystem);
}

#undef TESS_ASSIST_FIELD

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
