#pragma once
// How a dead character comes back, chosen in designer data: after `delay` seconds it is moved (when asked) and
// healed by `health`, which revives it.

#include "foundation/Events/ActionList.h"

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class CharacterHealth;

class CharacterRespawnEvent {
public:
    float health = 100.0f;              ///< health restored at respawn
    float delay = 3.0f;                 ///< seconds between death and respawn
    bool overrideTransformation = true; ///< whether to move the character at respawn
    engine::Vector3 position;           ///< world position at respawn
    engine::Vector3 rotation;           ///< world rotation at respawn, Euler degrees

    virtual ~CharacterRespawnEvent() = default;
    /// Keeps the character.
    virtual void Initialize(CharacterHealth& characterHealth);
    /// The character came back to life.
    virtual void OnRevive() = 0;
    /// Once per frame of the delay with the seconds left; does nothing here.
    virtual void OnDelayCounter(float remaningTime) { (void)remaningTime; }

    /// The delay routine: waits `delay` seconds (none for 0 or less), moves the character when asked and heals it.
    engine::Routine DelayCoroutine();

    CharacterHealth* GetCharacterHealth() const { return characterHealth.Get(); }
    float GetHealth() const { return health; }
    void SetHealth(float value) { health = value; }
    float GetDelay() const { return delay; }
    void SetDelay(float value) { delay = value; }

    static void RegisterType();

private:
    engine::Handle<CharacterHealth> characterHealth;
};

/// Runs its action list on revive.
class RespawnSceneEvent : public CharacterRespawnEvent {
public:
    CoreModules::ActionList<> revive;

    void OnRevive() override { revive.Invoke(); }

    static void RegisterType();
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
