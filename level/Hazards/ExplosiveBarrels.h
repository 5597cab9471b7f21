#pragma once
// A barrel that explodes when shot. The player's physics guns take 100 per aiming ray (IExplosiveBarrel), so the
// first hit of the default health explodes it: every enemy health within coverageRadius takes 100 (each counted in
// the level's killWithBarrel, dead or not) and the player in range takes 100 from the barrel's position. It vanishes
// 0.3 s later and is removed 0.8 s after that; hits before it vanishes explode it again.

#include "foundation/GameContract/ToolkitLinks.h"

#include "weapons/Bullets/DistanceSettings.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/Physics.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace Quorvane {

class ExplosiveBarrels : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IExplosiveBarrel {
public:
    /// Damage of the blast to every health in reach.
    static constexpr float kBlastDamage = 100.0f;
    /// The explosion effect stands this far below the barrel and lasts these seconds.
    static constexpr float kExplosionDrop = 1.5f;
    static constexpr float kExplosionSeconds = 1.0f;
    /// Seconds from the blast to vanishing, and from vanishing to removal.
    static constexpr float kVanishDelay = 0.3f;
    static constexpr float kRemoveDelay = 0.8f;

    engine::Handle<engine::GameObject> ParentObject; ///< what is removed; the barrel's own object when not set
    float explosiveBarrelHealth = 100.0f;
    engine::Handle<engine::GameObject> explosion; ///< explosion effect template
    engine::Handle<engine::AudioSource> explosionSound;
    float coverageRadius = 0.0f;                              ///< metres: the blast's reach
    std::uint32_t cullingLayer = engine::Physics::AllLayers;  ///< what the blast finds
    std::uint32_t obstacleLayer = engine::Physics::AllLayers; ///< designer data; the blast does not use it
    std::vector<VeloranFPSRuntime::WeaponModules::DistanceSettings> distanceSettings; ///< not used by the blast

    /// Takes `deductHealth` off; at 0 or less the barrel explodes.
    void DeductHealth(float deductHealth) override;
    /// The blast, its sound and effect, and VanishOutSentryGun after kVanishDelay.
    void Explode();
    /// Switches ParentObject (or the barrel's object) off and removes it kRemoveDelay later (called by name).
    void VanishOutSentryGun();

    static void RegisterType();
};

} // namespace Quorvane
