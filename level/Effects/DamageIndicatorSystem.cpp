/*
 * Keeps a ring of hit arrows in parallel lists, where one index stands for the same slot in all of
 * them. ShowIndicator writes a hit's source into the next slot and switches its arrow on; Update
 * then aims the arrows every frame, so they stay right while the player turns. Start has to size
 * the lists first: until then pos is empty and a hit shows no arrow.
 */
#include "level/Effects/DamageIndicatorSystem.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/canvas/RectTransform.h"

#include <algorithm>

namespace Quorvane {

using VeloranFPSRuntime::GameContract::GameContracts;
using VeloranFPSRuntime::GameContract::IDamageIndicator;

void DamageIndicatorSystem::OnEnable() {
    GameContracts::Register<IDamageIndicator>(*this);
}

void DamageIndicatorSystem::OnDisable() {
    GameContracts::Unregister<IDamageIndicator>(*this);
}

void DamageIndicatorSystem::Start() {
    indicatorCounts = PlayerDataManager::QualityLevel.Get() + 1;
    // At least one slot keeps the ring index valid and the cast to an unsigned size below from
    // wrapping on a negative count.
    if (indicatorCounts < 1) indicatorCounts = 1;
    const std::size_t wanted = static_cast<std::size_t>(indicatorCounts);
    if (indicators.size() < wanted || directionHelper.size() < wanted)
        engine::Log::Error("DamageIndicatorSystem on '{0}': the device tier needs {1} indicators and direction "
                           "helpers, it has {2} and {3}; hits beyond them show no arrow.",
                           GetGameObject().GetName(), wanted, indicators.size(), directionHelper.size());
    // An indicator without an arrow keeps an empty entry, so the indices still match those of
    // indicators.
    indicatorRot.assign(indicators.size(), {});
    for (std::size_t i = 0; i < indicators.size(); ++i)
        if (const engine::GameObject* indicator = indicators[i].Get())
            if (const engine::Transform* arrow = indicator->GetTransform().GetChild(0))
                indicatorRot[i] =
                    engine::Handle<engine::RectTransform>(arrow->GetGameObject().GetComponent<engine::RectTransform>());
    pos.resize(indicators.size());
}

void DamageIndicatorSystem::ShowIndicator(const engine::Transform& /*parentPos*/, const engine::Vector3& _pos) {
    const std::size_t slot = static_cast<std::size_t>(activeindicatorCount);
    if (slot < indicators.size() && slot < pos.size()) {
        if (engine::GameObject* indicator = indicators[slot].Get()) indicator->SetActive(true);
        pos[slot] = _pos;
    }
    // With three slots the hits take 0, 1, 2, then 0 again, so a fourth hit takes over the oldest
    // arrow. The index moves on even when the slot has no arrow.
    ++activeindicatorCount;
    if (activeindicatorCount >= indicatorCounts) activeindicatorCount = 0;
}

void DamageIndicatorSystem::Update() {
    // The shortest list sets the limit. indicatorRot got its size from indicators in Start, so
    // indicators needs no check of its own as long as it does not shrink later.
    const std::size_t slots = std::min({pos.size(), directionHelper.size(), indicatorRot.size()});
    for (std::size_t i = 0; i < slots && i < static_cast<std::size_t>(indicatorCounts); ++i) {
        engine::Transform* helper = directionHelper[i].Get();
        if (!helper) continue;
        helper->LookAt(pos[i]);
        const engine::GameObject* indicator = indicators[i].Get();
        engine::RectTransform* arrow = indicatorRot[i].Get();
        if (!indicator || !indicator->GetActiveSelf() || !arrow) continue;
        // Read after LookAt, so it is this frame's bearing. A source to the right gives yaw 90 and
        // roll -90, a clockwise turn; one to the left gives 270 and -270, which equals a roll of
        // 90.
        const float yaw = helper->GetLocalEulerAngles().y;
        arrow->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -yaw});
    }
}

void DamageIndicatorSystem::RegisterType() {
    auto t = TESS_REGISTER_TYPE(DamageIndicatorSystem, engine::Behaviour, Quorvane);
    TESS_FIELD(t, indicators);
    TESS_FIELD(t, indicatorCounts);
    TESS_FIELD(t, activeindicatorCount);
    TESS_FIELD(t, directionHelper);
}

} // namespace Quorvane
