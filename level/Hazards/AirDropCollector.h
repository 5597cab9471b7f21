#pragma once
// A crate that the player collects by walking into its trigger: it hides at once, gives the HUD's adrenaline
// button its reward of shots, counts in the level's airDropsCollected, shows the reward pop-up ("2 ADERNALINE")
// through the menus' IRewardPopup when one is registered, and is removed 0.15 s later.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <cstdint>

namespace engine {
class Collider;
class Renderer;
} // namespace engine

namespace VeloranFPSRuntime::WeaponModules {
class AmmoSystem;
}

namespace Quorvane {

class AdrenalineGameplayController;

class AirDropCollector : public engine::Behaviour {
public:
    /// Seconds from the pickup to the crate's removal.
    static constexpr float kRemoveDelay = 0.15f;

    std::int32_t adrenalineShotRewardAmount = 0;                             ///< shots given
    std::int32_t grenadeRewardAmount = 0;                                    ///< designer data; not given
    engine::Handle<VeloranFPSRuntime::WeaponModules::AmmoSystem> ammoSystem; ///< designer data; not used
    engine::Handle<engine::Collider> airDropCollider;                        ///< the trigger
    engine::Handle<engine::Renderer> airDropMeshRenderer;
    engine::Handle<AdrenalineGameplayController> adrenalineGameplayController; ///< found at the pickup

    /// The pickup, for a collider whose object is tagged "Player" (once).
    void OnTriggerEnter(engine::Collider& other) override;

    static void RegisterType();

private:
    bool collected = false;
};

} // namespace Quorvane
