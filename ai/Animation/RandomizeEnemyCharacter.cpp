/*
 * Draws one body variant at start and switches it on, after claiming the shared instance if no
 * live component holds it.
 */
#include "ai/Animation/RandomizeEnemyCharacter.h"

#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"

void RandomizeEnemyCharacter::Start() {
    if (!instance.Get()) instance.Get() = this;
    if (varientMeshes.empty()) return;
    chosen_ = engine::Random::Range(0, static_cast<int>(varientMeshes.size()));
    // An empty slot can be drawn too: chosen_ then keeps its index, but no variant is switched on.
    if (engine::GameObject* mesh = varientMeshes[static_cast<std::size_t>(chosen_)].Get()) mesh->SetActive(true);
}

void RandomizeEnemyCharacter::RegisterType() {
    auto t = engine::TypeRegistry::Register<RandomizeEnemyCharacter, engine::Behaviour>("RandomizeEnemyCharacter",
                                                                                        "RandomizeEnemyCharacter");
    TESS_FIELD(t, varientMeshes);
    TESS_FIELD(t, healthBar);
}
