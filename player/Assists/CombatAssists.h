#pragma once
// The player controller's aids for shooting on a touch screen, run at the end of its frame step:
// - the enemy health bar, shown while the camera points at an enemy. Its ray is batched: scheduled in one frame,
//   cast at that frame's end and read in the next, so the bar follows what the camera pointed at a frame earlier;
// - auto fire, which holds the equipped gun's trigger while the camera points at a live enemy, a sentry gun or an
//   explosive barrel (preference "AutoFireEnabled" = 1), and stands back while the player walks forward;
// - the aim assist, which turns the body about the vertical axis toward a nearly aligned enemy closer than 12 m
//   (device tiers 1 and 2).
// Both rays start d metres in front of the camera along its forward direction, d being the camera's distance from
// a point 0.8 m above the body's origin. The player's own "Attack" press is kept as the manual-fire flag that auto
// fire respects.
//
// The controller derives from this class, so the designer fields are the controller's own in scene data.

#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>

namespace engine {
class Behaviour;
class GameObject;
class Image;
class RaycastBatch;
class Transform;
struct RaycastHit;
template <class T> class TypeBuilder;
} // namespace engine

namespace VeloranFPSRuntime::GameContract {
class IShootingTrigger;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class FPRigidbodyController;

class CombatAssists {
public:
    /// Height above the body's origin of the point the rays' offset is measured from, metres.
    static constexpr float kOriginHeight = 0.8f;
    /// Health shown as a full bar.
    static constexpr float kFullBarHealth = 100.0f;
    /// Rate per second at which the background fill trails the foreground.
    static constexpr float kBackgroundTrailRate = 3.0f;
    /// Cosine of the aim assist's cone (about 5 degrees), its reach in metres and its turn rate per second.
    static constexpr float kAimAssistCone = 0.996f;
    static constexpr float kAimAssistRange = 12.0f;
    static constexpr float kAimAssistRate = 1.5f;

    // Designer-set.
    /// What the enemy-bar and auto-fire rays can hit (every layer until set).
    std::int32_t AutoShootLayer = -1;
    /// Length of both rays, metres.
    int raycastRange = 50;
    /// The enemy health bar, shown and hidden as a whole.
    engine::Handle<engine::GameObject> healthBar;
    /// Shows the enemy's health at once (fill = health / 100).
    engine::Handle<engine::Image> foregroundHealthBar;
    /// Trails the foreground fill.
    engine::Handle<engine::Image> backgroundHealthBar;
    /// The equipped gun's shooting component (an IShootingTrigger); found among the controller's children when
    /// not set, gone or switched off.
    engine::Handle<engine::Behaviour> weaponShtootingSystem;

    // Run-time state.
    /// Auto fire switched on; mirrors the preference "AutoFireEnabled" each frame.
    bool autoFire = false;
    /// The player's own "Attack" action is held.
    bool manualFire = false;
    /// The body's position + body up x 0.8, refreshed each frame (world, metres).
    engine::Vector3 playerOrigin;

    CombatAssists();
    ~CombatAssists();
    CombatAssists(const CombatAssists&) = delete;
    CombatAssists& operator=(const CombatAssists&) = delete;

    /// "Attack" performed sets manualFire, canceled clears it.
    void OnAttackAction(const engine::InputAction::CallbackContext& context);

    /// The shooting system's trigger when it is switched on, else nullptr.
    GameContract::IShootingTrigger* GetActiveShootingTrigger() const;
    /// True from the first frame on: the enemy-bar ray is in flight.
    bool HasEnemyRay() const { return enemyRay != nullptr; }

    /// Registers the designer fields and autoFire on the controller's type.
    static void RegisterFields(engine::TypeBuilder<FPRigidbodyController>& type);

protected:
    /// Creation: autoFire from the preference; a set shooting system that is no trigger is reported and dropped.
    void InitializeAssists(const engine::GameObject& owner);
    /// Before the first frame: the enemy-bar ray's buffers.
    void AllocateEnemyRay();
    /// Destruction: the ray in flight is dropped with its buffers.
    void ReleaseEnemyRay();
    /// The frame step: weapon look-up, enemy health bar, auto fire, aim assist. `camera` may be missing (the bar
    /// and auto fire then do nothing); `forwardInput` is the movement input's forward value.
    void UpdateAssists(engine::Transform& body, const engine::Transform* camera, float forwardInput);

    /// Takes the first switched-on shooting system on `owner` or its children unless the held one is switched on.
    void FindShootingSystem(const engine::GameObject& owner);
    void UpdateEnemyHealthBar(const engine::Transform& camera);
    void AutoShoot(const engine::Transform& camera, float forwardInput);
    void AimAssist(engine::Transform& body) const;

private:
    void ShowEnemyHealth(const engine::RaycastHit& hit);
    /// Where both rays start: in front of the camera by its distance from playerOrigin.
    engine::Vector3 RayOrigin(const engine::Transform& camera) const;

    std::unique_ptr<engine::RaycastBatch> enemyRay;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
