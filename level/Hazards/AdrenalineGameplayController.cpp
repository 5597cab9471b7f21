/*
 * Lets the player spend adrenaline shots to regain health, and shows a hint when health is low. A
 * press of the input action reaches GetAdernalineShot, which checks health, stock and the button
 * latch, then plays a fill animation whose end calls UseAdrenaline. The stock is read from the
 * player data in Awake, changed in memory and written back in OnDisable. The hint check runs
 * beside this as a timed repetition started at each enable.
 */
#include "level/Hazards/AdrenalineGameplayController.h"

#include "level/Spawning/LevelManager.h"

#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/records/GameDataEnums.h"

#include "player/Health/FPHealth.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/Preferences.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <string>

namespace Quorvane {

using VeloranFPSRuntime::FPHealth;
using VeloranFPSRuntime::SystemModules::InputReceiver;

namespace {
constexpr const char* kHintKey = "AdrenalineOnboarding";
// Passed to InvokeRepeating and CancelInvoke, so it must equal the method's name as registered
// below.
constexpr const char* kHintCheck = "CheckAdrenalineOnBoarding";
} // namespace

void AdrenalineGameplayController::Awake() {
    inputReceiver = InputReceiver::GetRuntimeInstance();
    // Read here rather than on enable, so switching the component off and on continues with the
    // count in memory.
    adrenalineShotsAvailable = PlayerDataManager::GetItemAmount(ItemType::Adernaline);
}

void AdrenalineGameplayController::OnEnable() {
    if (InputReceiver* receiver = inputReceiver.Get()) {
        // A plain pointer into the receiver, usable only while the receiver lives; OnDisable
        // therefore tests the receiver's handle before it touches the action.
        action_ = &receiver->GetAdernalineAction();
        // The action belongs to the receiver, which may outlive this component.
        startedId_ = action_->started.Add(
            [self = engine::Handle<AdrenalineGameplayController>(this)](const engine::InputAction::CallbackContext& c) {
                if (AdrenalineGameplayController* me = self.Get()) me->GetAdernalineShot(c);
            });
    }
    ShowCount();
    ShowHint(false);
    isOnBoardingShown = false;
    InvokeRepeating(kHintCheck, kHintDelay, kHintRepeat);
}

void AdrenalineGameplayController::OnDisable() {
    if (action_ && inputReceiver.Get()) action_->started.Remove(startedId_);
    action_ = nullptr;
    CancelInvoke(kHintCheck);
    // Shots used or gained reach the player data only here; UseAdrenaline and SetAdrenalineAmount
    // change just the field.
    PlayerDataManager::SetGamePlayItem(ItemType::Adernaline, adrenalineShotsAvailable);
}

FPHealth* AdrenalineGameplayController::FindPlayerHealth() {
    // The cached health comes first, then the level manager's, then the object tagged Player. The
    // level's handle may itself be empty, hence the second test. Once the cached handle goes
    // empty, the next call searches again.
    if (!fpHealth.Get()) {
        if (const LevelManager* level = LevelManager::Current()) fpHealth = level->fpHealth;
    }
    if (!fpHealth.Get()) {
        if (const engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            fpHealth = engine::Handle<FPHealth>(player->GetComponent<FPHealth>());
    }
    return fpHealth.Get();
}

void AdrenalineGameplayController::GetAdernalineShot(const engine::InputAction::CallbackContext& context) {
    if (context.phase != engine::InputActionPhase::Started) return;
    const FPHealth* health = FindPlayerHealth();
    // This comes before the stock test, so at full health a press does nothing, not even the fade
    // that signals an empty stock.
    if (!health || health->GetHealth() >= health->GetMaxHealth()) return;
    if (adrenalineShotsAvailable <= 0) {
        if (engine::Image* button = adrenalineButton.Get()) engine::Tweens::Fade(*button, kEmptyAlpha, kFadeSeconds);
        return;
    }
    if (!isButtonInteractable) return;
    // Stays closed until UseAdrenaline opens it again, so further presses during the fill cannot
    // start a second shot.
    isButtonInteractable = false;
    engine::Image* fill = adrenalineFillImage.Get();
    // With no fill image there is no animation to wait for, so the shot takes effect at once.
    if (!fill) {
        UseAdrenaline();
        return;
    }
    engine::Tweens::Fill(*fill, 1.0f, kFillSeconds)
        .OnComplete([self = engine::Handle<AdrenalineGameplayController>(this)] {
            // The tween may end after this component is gone, so the callback goes through a
            // handle instead of a raw pointer.
            if (AdrenalineGameplayController* me = self.Get()) me->UseAdrenaline();
        });
}

void AdrenalineGameplayController::UseAdrenaline() {
    if (FPHealth* health = FindPlayerHealth()) {
        playerCurrentHealth = health->GetHealth();
        // The sum is passed on without a cap: health 40 with a boost of 30 asks for 70.
        // playerCurrentHealth keeps the value from before the boost.
        health->SetHealth(playerCurrentHealth + static_cast<float>(adrenalineHealthBoostAmount));
        health->ShowAdrelineEffect();
    }
    // The stock is not tested in this method. GetAdernalineShot refuses an empty one before the
    // fill starts, so a direct caller must make sure a shot is left.
    --adrenalineShotsAvailable;
    ShowHint(false);
    isOnBoardingShown = false;
    ShowCount();
    if (engine::Image* fill = adrenalineFillImage.Get()) fill->SetFillAmount(0.0f);
    isButtonInteractable = true;
}

void AdrenalineGameplayController::SetAdrenalineAmount(std::int32_t amount) {
    // Adds to the stock rather than replacing it: 2 shots and an amount of 3 give 5.
    adrenalineShotsAvailable += amount;
    ShowCount();
}

void AdrenalineGameplayController::CheckAdrenalineOnBoarding() {
    const engine::GameObject* hint = adrenalineOnBoarding.Get();
    if (hint && hint->GetActiveSelf()) return; // checked again at the next repetition
    const LevelManager* level = LevelManager::Current();
    // A number never saved reads as 0. Once the stored one is above kHintLimit, the hint is no
    // longer shown.
    if (engine::Preferences::GetInt(kHintKey, 0) <= kHintLimit && level) {
        if (level->playerHealth <= kHintHealth) {
            ShowHint(true);
            // Each hint doubles the number and adds one: from 0 it runs 1, 3, 7, 15.
            adrenalineBoarding = 2 * adrenalineBoarding + 1;
            engine::Preferences::SetInt(kHintKey, adrenalineBoarding);
            isOnBoardingShown = true;
        } else {
            ShowHint(false);
        }
    }
    // A check that gets this far is the last until the next OnEnable, whether it showed the hint,
    // found health high enough or had no level manager.
    CancelInvoke(kHintCheck);
}

void AdrenalineGameplayController::ShowCount() const {
    if (engine::Text* text = adrenlineShotsRemaingText.Get()) text->SetText(std::to_string(adrenalineShotsAvailable));
}

void AdrenalineGameplayController::ShowHint(bool shown) const {
    if (engine::GameObject* hint = adrenalineOnBoarding.Get()) hint->SetActive(shown);
}

void AdrenalineGameplayController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AdrenalineGameplayController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, adrenalineOnBoarding);
    TESS_FIELD(t, adrenalineShotsAvailable);
    TESS_FIELD(t, adrenalineHealthBoostAmount);
    TESS_FIELD(t, adrenalineButton);
    TESS_FIELD(t, adrenalineFillImage);
    TESS_FIELD(t, adrenlineShotsRemaingText);
    TESS_FIELD(t, inputReceiver);
    TESS_FIELD(t, playerCurrentHealth);
    TESS_FIELD(t, isButtonInteractable);
    TESS_FIELD(t, isOnBoardingShown);
    TESS_FIELD(t, fpHealth);
    TESS_FIELD(t, adrenalineBoarding);
    TESS_METHOD(t, UseAdrenaline);
    TESS_METHOD(t, SetAdrenalineAmount);
    TESS_METHOD(t, CheckAdrenalineOnBoarding);
}

} // namespace Quorvane
