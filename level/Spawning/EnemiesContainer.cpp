/*
 * Ties the container's handle and its enemy-registry entry to the component's life, and keeps
 * spawned enemies in a list whose dead slots Add fills again.
 */
#include "level/Spawning/EnemiesContainer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IEnemyRegistry;

void EnemiesContainer::Awake() {
    if (!Current()) instance = engine::Handle<EnemiesContainer>(this);
}

void EnemiesContainer::OnEnable() {
    GameContracts::Register<IEnemyRegistry>(*this);
}

void EnemiesContainer::OnDisable() {
    GameContracts::Unregister<IEnemyRegistry>(*this);
}

void EnemiesContainer::OnDestroy() {
    // Guards the live container: destroying a second one must not clear the handle it never took.
    if (Current() == this) instance = engine::Handle<EnemiesContainer>();
}

void EnemiesContainer::Add(engine::GameObject& enemy) {
    // With slots A, destroyed, C, a new D lands at index 1, so list order is not spawn order.
    for (engine::Handle<engine::GameObject>& slot : enemeies)
        if (!slot.Get()) {
            slot = engine::Handle<engine::GameObject>(&enemy);
            return;
        }
    enemeies.emplace_back(&enemy);
}

void EnemiesContainer::RegisterType() {
    auto t = TESS_REGISTER_TYPE(EnemiesContainer, engine::Behaviour, Quorvane);
    TESS_FIELD(t, enemeies);
}

} // namespace Quorvane
