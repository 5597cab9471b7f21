/*
 * Switches off menu effects on Start according to the published device tier. Game objects are
 * deactivated whole, while components are only disabled, so their objects stay active. An
 * unpublished tier reads as 0 and gets the strongest thinning.
 */
#include "gamedata/quality/MainMenuQualityControler.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

namespace {
void Deactivate(const std::vector<engine::Handle<engine::GameObject>>& objects) {
    for (const auto& object : objects)
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
}

void Disable(const std::vector<engine::Handle<engine::Behaviour>>& components) {
    for (const auto& component : components)
        if (engine::Behaviour* behaviour = component.Get()) behaviour->SetEnabled(false);
}
} // namespace

void MainMenuQualityControler::Start() {
    handleQuality();
}

void MainMenuQualityControler::handleQuality() {
    const std::int32_t tier = PlayerDataManager::QualityLevel;
    // The cuts are cumulative: tier 2 leaves here, tier 1 loses the first two lists, and tier 0
    // goes on to lose all four.
    if (tier >= 2) return;
    Deactivate(lowEndParticleSystemsToBeDisabled);
    Disable(lowEndAnimationToBeDisabled);
    if (tier <= 0) {
        Disable(lowEndUiAnimationsToBeDisabled);
        Disable(lowEndButtonAnimationsToBeDisabled);
    }
}

void MainMenuQualityControler::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MainMenuQualityControler, engine::Behaviour, Quorvane);
    TESS_FIELD(t, lowEndParticleSystemsToBeDisabled);
    TESS_FIELD(t, lowEndAnimationToBeDisabled);
    TESS_FIELD(t, lowEndUiAnimationsToBeDisabled);
    TESS_FIELD(t, lowEndButtonAnimationsToBeDisabled);
}

} // namespace Quorvane
