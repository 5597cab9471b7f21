#pragma once
// Pluggable reactions of a character to its health, chosen in designer data (here: regeneration after hits).

#include "foundation/Coroutines/CoroutineObject.h"

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>

namespace VeloranFPSRuntime::SystemModules::HealthModules {

class CharacterHealth;

class HealthEffect {
public:
    virtual ~HealthEffect() = default;
    /// Called once by the character when it starts.
    virtual void Initialization(CharacterHealth& characterHealth) = 0;

    static void RegisterType();
};

/// Heals `increasePoints` every `rateTime` seconds, `delayTime` seconds after the last hit, until full or dead.
class RegenerationEffect : public HealthEffect {
public:
    std::int32_t increasePoints = 1; ///< health added per step
    float rateTime = 1.0f;           ///< seconds between steps
    float delayTime = 0.0f;          ///< seconds after a hit before the first step

    /// Keeps the health, makes the routine handle (owned by the character) and the waits from the current times
    /// (later changes of the times have no effect), and listens to the character's hits.
    void Initialization(CharacterHealth& characterHealth) override;
    /// A hit on a living character restarts the wait.
    void OnTakeDamageAction(float amount);

    /// True while the regeneration routine runs.
    bool IsRegenerating() const { return regenerationProcessCoroutine && regenerationProcessCoroutine->IsProcessing(); }

    static void RegisterType();

private:
    engine::Routine RegenerationProcess();

    engine::Handle<CharacterHealth> characterHealth;
    std::unique_ptr<CoreModules::Coroutines::CoroutineObject<>> regenerationProcessCoroutine;
    float delay = 0.0f;
    float rate = 0.0f;
};

} // namespace VeloranFPSRuntime::SystemModules::HealthModules
