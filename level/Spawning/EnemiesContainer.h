#pragma once
// The registry of the level's spawned enemies, which the player's aim assist (and the minimap) read through
// IEnemyRegistry while the container is switched on. A new enemy takes the first slot whose enemy was destroyed, so
// the list does not grow over a level. One live container per engine, EnemiesContainer::instance, taken by the
// first one created while no live one exists.

#include "foundation/GameContract/GameContract.h"

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace Quorvane {

class EnemiesContainer : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IEnemyRegistry {
public:
    /// The engine's live container; empty when none exists (a destroyed one counts as absent).
    static inline engine::PerEngine<engine::Handle<EnemiesContainer>> instance;
    /// The live container of the current engine, or nullptr.
    static EnemiesContainer* Current() { return instance.Get().Get(); }

    /// The registered enemies; destroyed ones read empty (and their slots are reused).
    std::vector<engine::Handle<engine::GameObject>> enemeies;

    /// Takes `instance` when no live container holds it.
    void Awake() override;
    /// Registers as the toolkit's enemy registry.
    void OnEnable() override;
    void OnDisable() override;
    /// Gives `instance` up.
    void OnDestroy() override;

    /// Puts `enemy` into the first slot whose enemy was destroyed, else appends it.
    void Add(engine::GameObject& enemy) override;
    /// The list, destroyed entries included (they read empty).
    std::vector<engine::Handle<engine::GameObject>> GetAllEnemies() const override { return enemeies; }

    static void RegisterType();
};

} // namespace Quorvane
