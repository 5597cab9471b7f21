#pragma once
// Shows one of an enemy template's body variants, drawn at random when the enemy starts; the variants not drawn
// keep the state the template gives them.

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

#include <vector>

class RandomizeEnemyCharacter : public engine::Behaviour {
public:
    /// The first one of the engine that started (empty once it is destroyed).
    static inline engine::PerEngine<engine::Handle<RandomizeEnemyCharacter>> instance;

    /// The body variants; one is switched on at start.
    std::vector<engine::Handle<engine::GameObject>> varientMeshes;
    /// The enemy's health bar object (kept for the template; nothing reads it).
    engine::Handle<engine::GameObject> healthBar;

    /// Takes the instance when none is alive and switches on one variant drawn uniformly.
    void Start() override;
    /// The index drawn at start, -1 before or without variants.
    int GetChosenIndex() const { return chosen_; }

    static void RegisterType();

private:
    int chosen_ = -1;
};
