#include "ai/Health/AICharacterHealth.h"

#include "ai/Core/AIController.h"
#include "ai/Maps/CoverMap.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "foundation/GameContract/GameContract.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

namespace {
constexpr const char* kDestroyCall = "AICharacterHealth.DestroyObj";
}

void AICharacterHealth::Awake() {
    CharacterHealth::Awake();
    controller = engine::Handle<AIController>(GetComponent<AIController>());
}

void AICharacterHealth::OnDead() {
    isDead = true;
    CharacterHealth::OnDead();
    engine::GameObject* object = &GetGameObject();
    Invoke(
        kDestroyCall, [object] { engine::Object::Destroy(object); }, kRemovalDelay);
    if (AIController* c = controller.Get()) c->Sleep(true);
    // A dead enemy holds no cover: the point is free for the living at once.
    CoverMap::ReleaseEverywhere(GetGameObject());
}

void AICharacterHealth::OnRevive() {
    CharacterHealth::OnRevive();
    isDead = false;
    CancelInvoke(kDestroyCall);
    if (AIController* c = controller.Get()) c->Sleep(false);
}

void AICharacterHealth::OnDestroy() {
    // Only a real death is a kill: an enemy removed with its level (or revived and then unloaded) counts nothing.
    if (!isDead) return;
    if (GameContract::GameContracts::EnemyRemoved(isQuit)) Quorvane::GamePlayDataManager::totalKills += 1;
}

void AICharacterHealth::RegisterType() {
    TESS_REGISTER_TYPE(AICharacterHealth, SystemModules::HealthModules::CharacterHealth, VeloranFPSRuntime::AIModules);
}

} // namespace VeloranFPSRuntime::AIModules
