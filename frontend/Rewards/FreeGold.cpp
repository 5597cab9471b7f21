/*
 * Turns a watched rewarded video into gold: the button's request goes to the ads manager, and the
 * video's callback credits the gold and then opens the confirmation pop-up. The type registrations
 * for the button and for the plain reward panel holder close the code.
 */
#include "frontend/Rewards/FreeGold.h"

#include "frontend/Ads/AdsController.h"
#include "frontend/Rewards/AcknowledegementController.h"

#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

#include <string>

namespace Quorvane {

void FreeGold::AddGoldCoins(std::int32_t amount) {
    goldCoinRewardAmmount = amount;
    AdsController* ads = AdsController::instance.Get().Get();
    if (!ads) return;
    // The button may be gone by the time the reward arrives: the callback holds a weak handle.
    const engine::Handle<FreeGold> self(this);
    const auto onSuccess = [self](std::int32_t reward) {
        if (FreeGold* button = self.Get()) button->FreeGoldSucessCalback(reward);
    };
    // A false result leads to one identical second request, whose own result is ignored, so
    // nothing further happens if that is refused too.
    if (!ads->ShowAd(AdNetwork::ADMOB, AdType::REWARDED, amount, onSuccess))
        ads->ShowAd(AdNetwork::ADMOB, AdType::REWARDED, amount, onSuccess);
}

void FreeGold::FreeGoldSucessCalback(std::int32_t reward) {
    // Gold is credited before the pop-up is looked up, so a missing pop-up costs only the
    // confirmation.
    PlayerDataManager::AddGoldPoints(reward);
    if (AcknowledegementController* popup = AcknowledegementController::Instance.Get().Get())
        popup->ShowAcknowledegementPanel(ItemType::Gold, std::to_string(reward) + " GOLD");
}

void FreeGold::RegisterType() {
    auto t = TESS_REGISTER_TYPE(FreeGold, engine::Behaviour, Quorvane);
    TESS_FIELD(t, goldCoinRewardAmmount);
    TESS_METHOD(t, AddGoldCoins);
    TESS_METHOD(t, FreeGoldSucessCalback);
}

void RewardManager::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RewardManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, rewardPanel);
    TESS_FIELD(t, currentTime);
    TESS_FIELD(t, reward);
    TESS_FIELD(t, day);
}

} // namespace Quorvane
