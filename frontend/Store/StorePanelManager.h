#pragma once
// The store's inner pages: one open at a time, and the offer list of the open tab.

#include "frontend/Store/RewardList.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/serialization/AssetRef.h"

#include <cstdint>
#include <vector>

namespace Quorvane {

class StorePanelManager : public engine::Behaviour {
public:
    // Designer-set.
    std::vector<engine::Handle<engine::GameObject>> panel;
    std::vector<engine::AssetRef<RewardList>> rewardLists;

    // Run-time.
    engine::Handle<engine::GameObject> tempPanel;
    engine::AssetRef<RewardList> tempRewardList; ///< the list chosen for the open tab

    /// Hides the open page (when there is one) and shows panel[panelIndex], which becomes the open one.
    void OpenPanel(std::int32_t panelIndex);
    /// The tab's data: 1 chooses the weapons list, 4 the gold list; 0, 2, 3, 5, 6 and 7 log the tab's name
    /// ("Offers", "Packs", "Gifts", "Grenades", "Adernaline", "In_House"; 1 also logs "Weapons"); other indices
    /// do nothing.
    void SetDataOnPanel(std::int32_t index);
    /// tempRewardList becomes the last of rewardLists whose type is `type` (unchanged when there is none).
    void CheckRewardListType(Quorvane::RewardType type);

    static void RegisterType();
};

} // namespace Quorvane
