#pragma once
// The reward pop-up: it confirms a grant (an item with its amount, an unlocked weapon, two items, a bundle) or
// says that the gold is not enough, and closes itself 1 s (scaled time) after it was shown. The store, the
// free-gold and video-reward buttons and the level's air drops use it.
//
// One per scene: the first one created becomes Instance; a destroyed one reads as absent, so the next scene's
// pop-up takes the place. While enabled it is also the current engine's IRewardPopup (level/FrontendLinks.h), the
// way the level reaches it without including the menus:
//
//   if (AcknowledegementController* popup = AcknowledegementController::Instance.Get().Get())
//       popup->ShowAcknowledegementPanel(Quorvane::ItemType::Gold, "100 GOLD");
//
// Every show starts a new auto-close routine without stopping an earlier one, so a second show within the first
// one's second replaces the content and the pop-up still closes 1 s after the earlier show; a close stops only the
// last routine started.

#include "frontend/Rewards/AcknowledegementData.h"

#include "gamedata/records/GameDataEnums.h"
#include "level/FrontendLinks.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Sprite.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quorvane {

class AcknowledegementController : public engine::Behaviour, public IRewardPopup {
public:
    /// How long a shown pop-up stays, in scaled seconds.
    static constexpr float autoCloseSeconds = 1.0f;

    /// The live pop-up of the current engine: the first one created; empty once it is destroyed.
    static inline engine::PerEngine<engine::Handle<AcknowledegementController>> Instance;

    engine::Handle<engine::Canvas> acknowledgeCanvas;          ///< enabled while the pop-up shows
    engine::Handle<engine::GameObject> acknowledegementPannel; ///< the pop-up's root panel
    engine::Handle<engine::AudioSource> acknowledgemetAudioSource;
    std::shared_ptr<engine::AudioClip> acknowledgemetCloseAudioClip; ///< played once at each close when set
    engine::Handle<engine::GameObject> NotEnoughPanel;               ///< the not-enough-gold content

    engine::Handle<engine::GameObject> SingleRewardPanel; ///< the single reward content
    engine::Handle<engine::Image> rewardSprite;           ///< the item's picture (single item form)
    engine::Handle<engine::Text> rewardAmountText;        ///< the amount (single item) or weapon name (weapon form)
    engine::Handle<engine::Image> RewardWeaponImage;      ///< the weapon's picture (weapon form)
    std::vector<engine::Sprite> itemImages;               ///< one picture per ItemType value (0 grenade, 1, 2 gold)
    std::vector<WeaponAcknowldgeData> weaponAcknowldgeData;

    engine::Handle<engine::GameObject> doubleReward;     ///< the two-item content
    engine::Handle<engine::Text> dualRewardAmountText;   ///< "amount1 , amount2"
    std::vector<DualItemData> dualRewards;               ///< the two-item rewards' objects
    engine::Handle<engine::GameObject> bundleReward;     ///< the bundle content
    engine::Handle<engine::Text> bundleRewardAmountText; ///< the bundle's GetRewardString
    std::vector<BundleItemData> bundleRewardData;        ///< the bundles' objects and lines

    /// What is showing (None while closed).
    AcknowledegementType currentAcknowledgeType = AcknowledegementType::None;

    /// Takes Instance when no live pop-up holds it.
    void Awake() override;
    /// Registers as the engine's IRewardPopup.
    void OnEnable() override;
    /// Takes the IRewardPopup registration back.
    void OnDisable() override;

    /// Single reward: itemImages[iType] in rewardSprite and amountText in rewardAmountText. An item kind without a
    /// picture keeps the image's sprite (a warning names the kind).
    void ShowAcknowledegementPanel(ItemType iType, const std::string& amountText) override;
    /// Weapon unlocked: the picture (RewardWeaponImage, rewardSprite hidden) and name of the first
    /// weaponAcknowldgeData entry with that WeaponId; no entry shows the panel without them (a warning names the
    /// id).
    void ShowAcknowledegementPanel(std::int32_t weaponId);
    /// Two items: the first dualRewards entry of that id is shown, text itemAmount1 + " , " + itemAmount2.
    void ShowAcknowledegementPanel(DualItemNames itemId, const std::string& itemAmount1,
                                   const std::string& itemAmount2);
    /// Bundle: the first bundleRewardData entry of that id is shown, text its GetRewardString.
    void ShowAcknowledegementPanel(BundleItemsId itemId);
    /// The not-enough-gold content.
    void ShowNotEnough();
    /// Closes: canvas off, the current content hidden, type None, root panel hidden, the close clip played once
    /// when set, the last auto-close routine stopped. Bound to the pop-up's close button too.
    void CloseAcknowledegementPanel();

    /// The last auto-close routine started (none before the first show).
    engine::RoutineHandle AutoCloseRoutine() const { return autoClose_; }

    /// Registers the enums, records and the component.
    static void RegisterType();

private:
    /// Starts a new auto-close routine, sets the type and shows the root panel and canvas.
    void BeginShow(AcknowledegementType type);
    engine::Routine AutoClose();

    engine::RoutineHandle autoClose_;
};

} // namespace Quorvane
