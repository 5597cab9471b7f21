#pragma once
// An enemy's health, by which the rest of the game recognises an enemy. At death it puts the controller to rest
// and frees the cover it held; the object is removed shortly after. A revive within that time wakes the
// controller and calls the removal off. On removal after a real death the kill is counted in the level before a
// replacement is asked for (GameContracts::EnemyRemoved), and a replacement asked for counts a lifetime kill.

#include "player/Health/CharacterHealth.h"

#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::AIModules {

class AIController;

class AICharacterHealth : public SystemModules::HealthModules::CharacterHealth, public GameContract::IEnemyHealth {
public:
    /// Seconds from death to the health's own removal of the object (the controller's comes first).
    static constexpr float kRemovalDelay = 2.5f;

    float GetHealth() const override { return health; }
    void TakeDamage(float amount) override { ObjectHealth::TakeDamage(amount); }
    void TakeDamage(float amount, const engine::Vector3& position) override {
        ObjectHealth::TakeDamage(amount, position);
    }

    /// Marks the death, runs the character's death step, schedules the removal, puts the controller to rest and
    /// releases the cover points the enemy held.
    void OnDead() override;
    /// The character's revival step, then the controller wakes and the removal is called off.
    void OnRevive() override;
    /// The base creation step, then takes the controller on the same object.
    void Awake() override;
    void OnApplicationQuit() override { isQuit = true; }
    /// The removal: counts the kill and asks for a replacement, only after a real death.
    void OnDestroy() override;

    /// The controller on the same object, or nullptr.
    AIController* GetController() const { return controller.Get(); }
    /// True once the enemy died and was not revived since.
    bool IsDead() const { return isDead; }

    static void RegisterType();

private:
    engine::Handle<AIController> controller;
    bool isQuit = false;
    bool isDead = false;
};

} // namespace VeloranFPSRuntime::AIModules
