/*
 * Switches between the store's inner pages and picks the offer list that goes with a tab. The two
 * jobs are independent: OpenPanel changes only what is visible and tempPanel, while SetDataOnPanel
 * changes only tempRewardList, so a tab needs both calls.
 */
#include "frontend/Store/StorePanelManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Quorvane {

void StorePanelManager::OpenPanel(std::int32_t panelIndex) {
    // Hiding comes before the index test, so an index outside the list, such as -1, closes the
    // open page and opens none.
    if (engine::GameObject* open = tempPanel.Get()) open->SetActive(false);
    if (panelIndex < 0 || static_cast<std::size_t>(panelIndex) >= panel.size()) return;
    engine::GameObject* next = panel[static_cast<std::size_t>(panelIndex)].Get();
    if (next) next->SetActive(true);
    tempPanel = next;
}

void StorePanelManager::SetDataOnPanel(std::int32_t index) {
    switch (index) {
    case 0:
        engine::Log::Message("Offers");
        break;
    case 1:
        // Tab numbers differ from RewardType values: tab 1 is Weapons, whose value is 0, and tab 4
        // is Gold, whose value is 2.
        CheckRewardListType(Quorvane::RewardType::Weapons);
        engine::Log::Message("Weapons");
        break;
    case 2:
        engine::Log::Message("Packs");
        break;
    case 3:
        engine::Log::Message("Gifts");
        break;
    case 4:
        CheckRewardListType(Quorvane::RewardType::Gold);
        break;
    case 5:
        engine::Log::Message("Grenades");
        break;
    case 6:
        engine::Log::Message("Adernaline");
        break;
    case 7:
        engine::Log::Message("In_House");
        break;
    default:
        break;
    }
}

void StorePanelManager::CheckRewardListType(Quorvane::RewardType type) {
    // The loop runs on after a match, so with lists of type Gold, Weapons, Gold, a search for Gold
    // ends on the third.
    for (const auto& list : rewardLists)
        if (const RewardList* l = list.Get(); l && l->RewardType == type) tempRewardList = list;
}

void StorePanelManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(StorePanelManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, panel);
    TESS_FIELD(t, rewardLists);
    TESS_METHOD(t, OpenPanel);
    TESS_METHOD(t, SetDataOnPanel);
}

} // namespace Quorvane
