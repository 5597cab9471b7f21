/*
 * Picks one list of scene objects by device tier and deactivates its members on Start.
 */
#include "gamedata/quality/GamePlayQualityControler.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void GamePlayQualityControler::Start() {
    handleQuality();
}

void GamePlayQualityControler::handleQuality() {
    const std::int32_t tier = PlayerDataManager::QualityLevel;
    // A pointer avoids copying the chosen vector. It is set on both paths that reach the loop,
    // since tier 2 and above returns first.
    const std::vector<engine::Handle<engine::GameObject>>* list = nullptr;
    if (tier <= 0)
        list = &lowEndGameObjectsToBeDisabled;
    else if (tier == 1)
        list = &mediumEndGameObjectsToBeDisabled;
    else
        return;
    // An empty handle yields null and is passed over.
    for (const auto& object : *list)
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
}

void GamePlayQualityControler::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GamePlayQualityControler, engine::Behaviour, Quorvane);
    TESS_FIELD(t, lowEndGameObjectsToBeDisabled);
    TESS_FIELD(t, mediumEndGameObjectsToBeDisabled);
}

} // namespace Quorvane
