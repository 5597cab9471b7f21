/*
 * Turns a press of a video button into one counted step of a reward record, and pays the reward
 * when the count is reached. ShowAD checks the record and the ad layer, then calls OnSuccess,
 * which looks the record up, passes it to CountVideoRewardStep and copies the new count into the
 * label. The count lives in the record held by VideoADRewardDataManager's asset, so buttons with
 * the same id and type share it. Weapons keep their full count after unlocking, while items start
 * again from 0.
 */
#include "frontend/Rewards/VideoADButton.h"

#include "frontend/Ads/AdsController.h"
#include "frontend/Menu/GameAnalytics.h"
#include "frontend/Rewards/AcknowledegementController.h"
#include "frontend/Rewards/VideoADRewardDataManager.h"

#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/InventoryListManager.h"
#include "gamedata/managers/PlayerDataManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <exception>
#include <string>

namespace Quorvane {
namespace {

// Without a catalogue, or for an index outside it, the answer is Lock. Callers that must tell a
// missing catalogue from a locked weapon have to test the catalogue themselves, as
// CountVideoRewardStep does.
WeaponState CatalogueState(std::int32_t weapon) {
    InventoryListManager* catalogue = InventoryListManager::Instance.Get();
    if (!catalogue || weapon < 0 || weapon >= catalogue->GetListCount()) return WeaponState::Lock;
    return catalogue->GetWeaponLockState(weapon);
}

AcknowledegementController* Popup() {
    return AcknowledegementController::Instance.Get().Get();
}

/// One step of an item reward: when the record is complete, `grant` pays it, the counter starts again and the
/// pop-up shows the amount with `label`.
void CountItemStep(VideoADReward& record, ItemType item, const char* event, const char* label) {
    // With SuccessValue 3, RewardAmount 5 and Counter 2, a grenade step makes the counter 3, adds
    // 5 grenades, sets the counter to 0 and shows "5 GRENADE".
    ++record.Counter;
    if (event) GameAnalytics::Report(event);
    // The test is for equality, so the reward is paid on the one step that lands exactly on
    // SuccessValue.
    if (record.Counter != record.SuccessValue) return;
    if (item == ItemType::Gold)
        PlayerDataManager::AddGoldPoints(record.RewardAmount);
    else
        GamePlayDataManager::AddItem(item, record.RewardAmount);
    record.Counter = 0;
    if (AcknowledegementController* popup = Popup())
        popup->ShowAcknowledegementPanel(item, std::to_string(record.RewardAmount) + label);
}

} // namespace

std::string VideoADButton::CounterText(std::int32_t counter) {
    return "Get It For " + std::to_string(counter) + "/3 ";
}

// The result points into the asset's vector and would dangle if that vector were reallocated, so
// Start, ShowAD and OnSuccess look it up afresh instead of relying on the cached field.
VideoADReward* VideoADButton::LookUp() {
    VideoADRewardDataManager* owner = VideoADRewardDataManager::Instance.Get().Get();
    videoADRewardData = owner ? owner->GetVideoADReward(RewardID, rewardItemType) : nullptr;
    return videoADRewardData;
}

void VideoADButton::Hide() {
    GetGameObject().SetActive(false);
}

void VideoADButton::Start() {
    const VideoADReward* record = LookUp();
    if (!record)
        engine::Log::Warning("VideoADButton on '{0}': no video reward {1} of type {2}; the button counts nothing.",
                             GetGameObject().GetName(), RewardID, static_cast<std::int32_t>(rewardItemType));
    if (rewardItemType == RewardItemType::Weapon) {
        if (CatalogueState(RewardID) == WeaponState::Unlock) Hide();
        // A weapon's counter is not reset on completion, so a full count marks a reward already
        // earned.
        if (record && record->Counter == record->SuccessValue) {
            Hide();
            return;
        }
    }
    UpdateText();
}

void VideoADButton::UpdateText() {
    if (engine::Text* text = videoCounterText.Get()) text->SetText(CounterText(currentVideoCounter));
}

void VideoADButton::ShowAD() {
    // Only weapons are stopped here: an item's counter returns to 0 when it is paid, so its button
    // can be used again and again.
    if (rewardItemType == RewardItemType::Weapon) {
        const VideoADReward* record = LookUp();
        if (record && record->Counter >= record->SuccessValue) return;
    }
    // A failing ad layer must not take the menu down; the button simply does nothing then.
    try {
        AdsController* ads = AdsController::instance.Get().Get();
        if (!ads) return;
        // Quality level 0 or below selects an interstitial, level 1 and up a rewarded video. The
        // same kind must be used for the loaded check and for showing.
        const AdType kind = PlayerDataManager::QualityLevel.Get() <= 0 ? AdType::INTERSTITIAL : AdType::REWARDED;
        if (!ads->IsAdLoaded(AdNetwork::ADMOB, kind)) return;
        // The step is counted only once an ad is known to be loaded, and before it is shown, so
        // label and pop-up are already up to date when the ad is requested.
        OnSuccess(1);
        ads->ShowAd(AdNetwork::ADMOB, kind, 1);
    } catch (const std::exception&) {
    }
}

bool CountVideoRewardStep(VideoADReward& record, RewardItemType type, std::int32_t rewardId) {
    switch (type) {
    case RewardItemType::Weapon:
        GameAnalytics::Report("weapon");
        // With SuccessValue 3, the step from 2 to 3 unlocks the weapon and returns true, which
        // makes OnSuccess hide the button. Later calls find the weapon no longer locked and leave
        // the counter at 3.
        if (InventoryListManager* catalogue = InventoryListManager::Instance.Get();
            catalogue && CatalogueState(rewardId) == WeaponState::Lock) {
            ++record.Counter;
            if (record.Counter == record.SuccessValue) {
                catalogue->SetWeaponLockState(rewardId, WeaponState::Unlock);
                if (AcknowledegementController* popup = Popup()) popup->ShowAcknowledegementPanel(rewardId);
                return true;
            }
        }
        return false;
    case RewardItemType::Grenade:
        CountItemStep(record, ItemType::Grenade, "grenade", " GRENADE");
        return false;
    case RewardItemType::Adernaline:
        CountItemStep(record, ItemType::Adernaline, "adernaline", " ADERNALINE");
        return false;
    case RewardItemType::Gold:
        CountItemStep(record, ItemType::Gold, nullptr, " GOLD");
        return false;
    // None, Skip_Level, Double_Reward and Double_Daily_Reward end here: nothing is counted or
    // granted.
    default:
        return false;
    }
}

std::int32_t VideoADButton::OnSuccess(std::int32_t value) {
    VideoADReward* record = LookUp();
    if (!record) return value;
    if (CountVideoRewardStep(*record, rewardItemType, RewardID)) Hide();
    // Read after the step, so an item reward that has just been paid shows 0 in the label, not the
    // full count.
    currentVideoCounter = record->Counter;
    UpdateText();
    return value;
}

void VideoADButton::RegisterType() {
    auto t = TESS_REGISTER_TYPE(VideoADButton, engine::Behaviour, Quorvane);
    TESS_FIELD(t, RewardID);
    TESS_FIELD(t, rewardItemType);
    TESS_FIELD(t, currentVideoCounter);
    TESS_FIELD(t, videoCounterText);
    TESS_METHOD(t, ShowAD);
    TESS_METHOD(t, OnSuccess);
    TESS_METHOD(t, OnFail);
    TESS_METHOD(t, UpdateText);
}

void RewardedMainMenu::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RewardedMainMenu, engine::Behaviour, Quorvane);
    TESS_FIELD(t, RewardID);
    TESS_FIELD(t, rewardItemType);
    TESS_FIELD(t, currentVideoCounter);
    TESS_FIELD(t, videoCounterText);
}

} // namespace Quorvane
