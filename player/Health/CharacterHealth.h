#pragma once
// Health of a character: instead of the plain death it runs its death event and, with a respawn event, waits out
// the event's delay and is healed back to life. It drives its health effects and points its hit boxes at itself.

#include "player/Health/CharacterDeathEvent.h"
#include "player/Health/CharacterRespawnEvent.h"
#include "player/Health/HealthEffect.h"
#include "player/Health/ObjectHealth.h"

#include "foundation/Coroutines/CoroutineObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class CharacterHealth : public ObjectHealth {
public:
    enum class DeathAnimation : std::int32_t { AnimationOnly = 0, RagdollOnly = 1, Blend = 2 };

    std::vector<std::unique_ptr<HealthEffect>> healthEffect;
    std::unique_ptr<CharacterRespawnEvent> characterRespawnEvent; ///< or none: the character stays dead
    std::unique_ptr<CharacterDeathEvent> characterDeathEvent;     ///< or none

    /// Makes the respawn handle and initialises the two events.
    void Awake() override;
    /// Initialises the health effects and the hit boxes.
    void Start() override;
    /// Frees the respawn handle: the engine ends the delay when the object goes inactive.
    void OnDisable() override;

    /// The death event, then the respawn delay (restarted when one runs).
    void OnDead() override;
    /// Stops the respawn delay and runs the respawn event's revive.
    void OnRevive() override;

    /// Initialization of each effect, in order.
    virtual void InitializeHealthEffects();
    /// Points every active hit box in this object and its children at this health.
    virtual void InitializeHealthHitAreas();

    std::vector<std::unique_ptr<HealthEffect>>& GetHealthEffect() { return healthEffect; }
    void SetHealthEffect(std::vector<std::unique_ptr<HealthEffect>> effects) { healthEffect = std::move(effects); }
    /// True while the respawn delay runs.
    bool IsWaitingToRespawn() const { return respawnDelayCoroutine && respawnDelayCoroutine->IsProcessing(); }

    static void RegisterType();

private:
    friend class CharacterRespawnEvent;
    /// The respawn event heals from inside the delay routine, which then ends by itself.
    void ApplyRespawnHealth(float amount);

    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> respawnDelayCoroutine;
    bool respawning = false;
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
