/*
 * Turns one trigger contact into the whole pickup. The first "Player" collider sets a latch, the
 * crate's trigger and mesh go off, and the reward passes to the adrenaline button found in the
 * scene. Button, level and pop-up are looked up separately, so a missing one skips only its own
 * step.
 */
#include "level/Hazards/AirDropCollector.h"

#include "level/FrontendLinks.h"
#include "level/Hazards/AdrenalineGameplayController.h"
#include "level/Spawning/LevelManager.h"

#include "weapons/Ammo/AmmoSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/mesh/Renderer.h"

#include <string>

namespace Quorvane {

void AirDropCollector::OnTriggerEnter(engine::Collider& other) {
    // The latch is tested first and set before any reward, so a second contact during the removal
    // delay gives nothing.
    if (collected || !other.GetGameObject().CompareTag("Player")) return;
    collected = true;
    if (engine::Collider* trigger = airDropCollider.Get()) trigger->SetEnabled(false);
    if (engine::Renderer* mesh = airDropMeshRenderer.Get()) mesh->SetEnabled(false);
    // The lookup at pickup time overwrites whatever the registered field held before.
    adrenalineGameplayController = engine::GameObject::FindObjectOfType<AdrenalineGameplayController>();
    if (AdrenalineGameplayController* adrenaline = adrenalineGameplayController.Get())
        adrenaline->SetAdrenalineAmount(adrenalineShotRewardAmount);
    if (LevelManager* level = LevelManager::Current()) ++level->airDropsCollected;
    if (IRewardPopup* popup = GameLinks::Find<IRewardPopup>())
        popup->ShowAcknowledegementPanel(ItemType::Adernaline,
                                         std::to_string(adrenalineShotRewardAmount) + " ADERNALINE");
    engine::Object::Destroy(&GetGameObject(), kRemoveDelay);
}

void AirDropCollector::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AirDropCollector, engine::Behaviour, Quorvane);
    TESS_FIELD(t, adrenalineShotRewardAmount);
    TESS_FIELD(t, grenadeRewardAmount);
    TESS_FIELD(t, ammoSystem);
    TESS_FIELD(t, airDropCollider);
    TESS_FIELD(t, airDropMeshRenderer);
    TESS_FIELD(t, adrenalineGameplayController);
}

} // namespace Quorvane
