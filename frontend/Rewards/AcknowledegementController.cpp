/*
 * Shows one of four kinds of reward content and takes it down again, by timer or by button. Each
 * show method goes through BeginShow, which starts the timer and records the kind, then fills its
 * own content and switches on the content object, the root panel and the canvas. The close method
 * reads the recorded kind to know which content to hide, so a show method that skipped BeginShow
 * would leave its content on. Both ways of closing end in that one method, which also resets the
 * kind.
 */
#include "frontend/Rewards/AcknowledegementController.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/HandleSetters.h"

#include <algorithm>

namespace Quorvane {
namespace {

/// The image's own object is what shows or hides it.
void ShowImage(const engine::Handle<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(shown);
}

} // namespace

void AcknowledegementController::Awake() {
    if (!Instance.Get().Get()) Instance.Get() = this;
}

void AcknowledegementController::OnEnable() {
    GameLinks::Register<IRewardPopup>(*this);
}

void AcknowledegementController::OnDisable() {
    GameLinks::Unregister<IRewardPopup>(*this);
}

// Common first step of the show methods. It only starts the timer and records the kind; switching
// on the content, root panel and canvas is left to the caller.
void AcknowledegementController::BeginShow(AcknowledegementType type) {
    // The earlier routine keeps running on purpose: the pop-up closes 1 s after the first of overlapping shows.
    autoClose_ = StartRoutine(AutoClose());
    // CloseAcknowledegementPanel switches on this value, so it must match the content the caller
    // is about to enable.
    currentAcknowledgeType = type;
}

void AcknowledegementController::ShowAcknowledegementPanel(ItemType iType, const std::string& amountText) {
    BeginShow(AcknowledegementType::Single);
    const auto index = static_cast<std::int32_t>(iType);
    // The kind is compared as a signed number, so a negative one is refused here instead of
    // turning into a huge index. With three pictures, 0 to 2 pass and 3 goes to the warning.
    if (index >= 0 && index < static_cast<std::int32_t>(itemImages.size())) {
        if (engine::Image* image = rewardSprite.Get()) image->SetSprite(itemImages[static_cast<std::size_t>(index)]);
    } else {
        engine::Log::Warning("AcknowledegementController on '{0}': itemImages holds no picture for item kind {1}.",
                             GetGameObject().GetName(), index);
    }
    SetText(rewardAmountText, amountText);
    // The item and weapon forms share SingleRewardPanel, so each form hides the other's image;
    // otherwise an item shown over a weapon would leave both pictures visible.
    ShowImage(RewardWeaponImage, false);
    ShowImage(rewardSprite, true);
    SetActive(SingleRewardPanel, true);
    SetActive(acknowledegementPannel, true);
    if (engine::Canvas* canvas = acknowledgeCanvas.Get()) canvas->SetEnabled(true);
}

void AcknowledegementController::ShowAcknowledegementPanel(std::int32_t weaponId) {
    BeginShow(AcknowledegementType::Single);
    // The search is by WeaponId, not by position, so the entries may stand in any order; with
    // duplicates the first one wins.
    const auto entry = std::find_if(weaponAcknowldgeData.begin(), weaponAcknowldgeData.end(),
                                    [weaponId](const WeaponAcknowldgeData& d) { return d.WeaponId == weaponId; });
    if (entry != weaponAcknowldgeData.end()) {
        if (engine::Image* image = RewardWeaponImage.Get()) image->SetSprite(entry->WeaponSprite);
        SetText(rewardAmountText, entry->WeaponName);
    } else {
        engine::Log::Warning("AcknowledegementController on '{0}': weaponAcknowldgeData has no entry for weapon {1}.",
                             GetGameObject().GetName(), weaponId);
    }
    // The reverse of the item form: here the weapon's image is the one left visible in the shared
    // panel.
    ShowImage(rewardSprite, false);
    ShowImage(RewardWeaponImage, true);
    SetActive(SingleRewardPanel, true);
    SetActive(acknowledegementPannel, true);
    if (engine::Canvas* canvas = acknowledgeCanvas.Get()) canvas->SetEnabled(true);
}

void AcknowledegementController::ShowAcknowledegementPanel(DualItemNames itemId, const std::string& itemAmount1,
                                                           const std::string& itemAmount2) {
    BeginShow(AcknowledegementType::Dual);
    const auto entry = std::find_if(dualRewards.begin(), dualRewards.end(),
                                    [itemId](const DualItemData& d) { return d.RewardItem == itemId; });
    // An id without an entry still opens the panel with its text, only without a content object,
    // and logs nothing.
    if (entry != dualRewards.end()) SetActive(entry->Reward, true);
    // The amounts are joined as given: "100" and "2" show as "100 , 2".
    SetText(dualRewardAmountText, itemAmount1 + " , " + itemAmount2);
    SetActive(doubleReward, true);
    SetActive(acknowledegementPannel, true);
    if (engine::Canvas* canvas = acknowledgeCanvas.Get()) canvas->SetEnabled(true);
}

void AcknowledegementController::ShowAcknowledegementPanel(BundleItemsId itemId) {
    BeginShow(AcknowledegementType::Bundle);
    const auto entry = std::find_if(bundleRewardData.begin(), bundleRewardData.end(),
                                    [itemId](const BundleItemData& d) { return d.RewardItem == itemId; });
    if (entry != bundleRewardData.end()) {
        SetActive(entry->Reward, true);
        // The text is set only when the bundle is found; for an unknown id the label is not
        // touched.
        SetText(bundleRewardAmountText, entry->GetRewardString());
    }
    SetActive(bundleReward, true);
    SetActive(acknowledegementPannel, true);
    if (engine::Canvas* canvas = acknowledgeCanvas.Get()) canvas->SetEnabled(true);
}

void AcknowledegementController::ShowNotEnough() {
    BeginShow(AcknowledegementType::NotEnough);
    SetActive(NotEnoughPanel, true);
    SetActive(acknowledegementPannel, true);
    if (engine::Canvas* canvas = acknowledgeCanvas.Get()) canvas->SetEnabled(true);
}

// Reached from the timer and from the close button. With the kind None no content is hidden, but
// the remaining steps still run.
void AcknowledegementController::CloseAcknowledegementPanel() {
    if (engine::Canvas* canvas = acknowledgeCanvas.Get()) canvas->SetEnabled(false);
    switch (currentAcknowledgeType) {
    case AcknowledegementType::NotEnough:
        SetActive(NotEnoughPanel, false);
        break;
    case AcknowledegementType::Single:
        SetActive(SingleRewardPanel, false);
        // Only the weapon image needs hiding here; the item image is set one way or the other by
        // each single-reward show.
        ShowImage(RewardWeaponImage, false);
        break;
    case AcknowledegementType::Dual:
        // The id that was shown is not stored, so every entry is checked and the active ones are
        // switched off.
        for (const DualItemData& d : dualRewards)
            if (d.Reward.Get() && d.Reward.Get()->GetActiveSelf()) SetActive(d.Reward, false);
        SetActive(doubleReward, false);
        break;
    case AcknowledegementType::Bundle:
        for (const BundleItemData& b : bundleRewardData)
            if (b.Reward.Get() && b.Reward.Get()->GetActiveSelf()) SetActive(b.Reward, false);
        SetActive(bundleReward, false);
        break;
    case AcknowledegementType::None:
        break;
    }
    // Reset only after the switch above, which still needs the kind.
    currentAcknowledgeType = AcknowledegementType::None;
    SetActive(acknowledegementPannel, false);
    if (acknowledgemetCloseAudioClip)
        if (engine::AudioSource* source = acknowledgemetAudioSource.Get())
            source->PlayOneShot(acknowledgemetCloseAudioClip);
    // When the timer itself is the caller, this stops the routine that is running. Nothing follows
    // the close call in AutoClose, so no work is lost.
    if (!autoClose_.IsNone()) StopRoutine(autoClose_);
}

// Counts down by frame time. With frames of 0.25 s the rest goes 0.75, 0.5, 0.25, 0 and the pop-up
// closes on the fourth; one frame of 1.5 s closes it at once. While scaled time stands still, so
// does the countdown.
engine::Routine AcknowledegementController::AutoClose() {
    float remaining = autoCloseSeconds;
    for (;;) {
        // Waiting comes before subtracting, so the time of the frame that showed the pop-up is not
        // counted.
        co_await engine::NextFrame();
        remaining -= engine::Time::DeltaTime();
        if (remaining <= 0.0f) break;
    }
    CloseAcknowledegementPanel();
}

// Of the public methods, only the two without parameters are registered for calls by name; the
// ShowAcknowledegementPanel overloads are reached from code.
void AcknowledegementController::RegisterType() {
    TESS_REGISTER_ENUM(AcknowledegementType, None, NotEnough, Single, Dual, Bundle);
    TESS_REGISTER_ENUM(DualItemNames, None, ADERNALINE_GOLD, GRENADE_GOLD);
    TESS_REGISTER_ENUM(BundleItemsId, None, MEGABUNDLE, PIONEERBUNDLE);
    WeaponAcknowldgeData::RegisterType();
    DualItemData::RegisterType();
    BundleItemData::RegisterType();
    auto t = TESS_REGISTER_TYPE(AcknowledegementController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, acknowledgeCanvas);
    TESS_FIELD(t, acknowledegementPannel);
    TESS_FIELD(t, acknowledgemetAudioSource);
    TESS_FIELD(t, acknowledgemetCloseAudioClip);
    TESS_FIELD(t, NotEnoughPanel);
    TESS_FIELD(t, SingleRewardPanel);
    TESS_FIELD(t, rewardSprite);
    TESS_FIELD(t, rewardAmountText);
    TESS_FIELD(t, RewardWeaponImage);
    TESS_FIELD(t, itemImages);
    TESS_FIELD(t, weaponAcknowldgeData);
    TESS_FIELD(t, doubleReward);
    TESS_FIELD(t, dualRewardAmountText);
    TESS_FIELD(t, dualRewards);
    TESS_FIELD(t, bundleReward);
    TESS_FIELD(t, bundleRewardAmountText);
    TESS_FIELD(t, bundleRewardData);
    TESS_METHOD(t, ShowNotEnough);
    TESS_METHOD(t, CloseAcknowledegementPanel);
}

} // namespace Quorvane
