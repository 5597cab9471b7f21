/*
 * Stands between the game and AdmobController: it routes show calls, keeps the callbacks of the
 * full-screen ad on screen and carries out what should follow a close. Awake settles which copy is
 * the live one and starts the loading order, which then moves on as the controller calls
 * LoadingSequenceResulted. A full-screen ShowAd drops the old callbacks, shows, and stores the new
 * ones only on success. The controller later calls RewardedAdResult and AdClosed, which consume
 * that stored state. Code elsewhere can leave a number in the preference "AdIntertialShown" to
 * choose the action after the next close.
 */
#include "frontend/Ads/AdsController.h"

#include "frontend/Ads/AdmobController.h"
#include "gamedata/PreferenceKeys.h"
#include "level/Flow/GameManager.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"

#include <utility>

namespace Quorvane {

namespace {

/// Seconds between two checks of the internet while it is unreachable.
constexpr float kConnectionCheckInterval = 5.0f;

/// The pending close actions of "AdIntertialShown".
constexpr std::int32_t kPendingNextLevel = 1;
constexpr std::int32_t kPendingMenu = 2;
constexpr std::int32_t kPendingQuit = 3;

// Every state other than NotReachable counts as reachable, whatever the kind of connection.
bool InternetReachable() {
    return engine::Device::InternetReachability() != engine::NetworkReachability::NotReachable;
}

} // namespace

void AdsController::Awake() {
    // Done before the duplicate test, so an action left over from an earlier run cannot fire at
    // the first close of this one. A duplicate resets it as well.
    engine::Preferences::SetInt(PreferenceKeys::AdIntertialShown, 0);
    if (AdsController* live = instance.Get().Get(); live && live != this) {
        // OnEnable reads this flag, so a copy that is about to be destroyed does not register
        // itself over the live manager's links.
        duplicate_ = true;
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    instance.Get() = engine::Handle<AdsController>(this);
    // Must come before LoadInSequence, which returns without a request when there is no
    // controller.
    if (!admobController) admobController = engine::Handle<AdmobController>(GetComponent<AdmobController>());
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    loadingSequenceIndex = 0;
    if (InternetReachable())
        LoadInSequence();
    else
        StartRoutine(CheckInternetConnection());
}

void AdsController::OnEnable() {
    if (duplicate_) return;
    GameLinks::Register<ILevelAds>(*this);
    GameLinks::Register<IRewardedAds>(*this);
}

void AdsController::OnDisable() {
    GameLinks::Unregister<ILevelAds>(*this);
    GameLinks::Unregister<IRewardedAds>(*this);
}

// The comparison matters for a duplicate: its destruction must not empty the slot that holds the
// live manager.
void AdsController::OnDestroy() {
    if (instance.Get().Get() == this) instance.Get() = {};
}

// Tests before it waits, so a connection that is back by the first test costs no delay. The
// sequence is started once, after the loop.
engine::Routine AdsController::CheckInternetConnection() {
    while (!InternetReachable())
        co_await engine::WaitForSeconds(kConnectionCheckInterval);
    LoadInSequence();
}

// Requests one entry and does not advance the index; that happens in LoadingSequenceResulted. An
// empty list, or an index at or past the end, requests nothing.
void AdsController::LoadInSequence() {
    AdmobController* controller = admobController.Get();
    if (!controller || loadingSequenceIndex < 0 ||
        loadingSequenceIndex >= static_cast<std::int32_t>(adsLoadingSequence.size()))
        return;
    switch (adsLoadingSequence[static_cast<std::size_t>(loadingSequenceIndex)]) {
    case AdsLoadingSequence::ADMOB_BANNER:
        controller->RequestBannerAd();
        break;
    case AdsLoadingSequence::ADMOB_INTERSTITIAL:
        controller->RequestInterstitialAd();
        break;
    case AdsLoadingSequence::ADMOB_REWARDED:
        controller->RequestRewardedAd();
        break;
    }
}

// With three entries the index goes 0, 1, 2, and the third result makes it 3, which ends the
// sequence. Failed loads advance it too, since the controller reports them in the same way. The
// kind that reported is not checked.
void AdsController::LoadingSequenceResulted() {
    ++loadingSequenceIndex;
    if (loadingSequenceIndex < static_cast<std::int32_t>(adsLoadingSequence.size())) LoadInSequence();
}

// --- Show calls -------------------------------------------------------------------------------------------------

void AdsController::DropCallbacks() {
    onAdSuccess = nullptr;
    onAdFaild = nullptr;
    onAdClosed = nullptr;
}

bool AdsController::Show(AdNetwork network, AdType adType, std::int32_t bannerPositionIndex) {
    if (network != AdNetwork::ADMOB) return false;
    return AdmobShowAd(adType, bannerPositionIndex);
}

// The show has already run by the time this body starts, because its answer is the first argument.
// On false the given callbacks are discarded. Empty ones are skipped, which leaves those fields as
// DropCallbacks left them.
bool AdsController::KeepCallbacksIf(bool shown, OnAdSuccess adSuccess, OnAdFaild adFaild, OnAdClosed adClosed) {
    if (!shown) return false;
    if (adSuccess) onAdSuccess = std::move(adSuccess);
    if (adFaild) onAdFaild = std::move(adFaild);
    if (adClosed) onAdClosed = std::move(adClosed);
    return true;
}

bool AdsController::ShowAd(AdNetwork network, AdType adType, std::int32_t bannerPositionIndex) {
    rewardAmount = 0;
    // A banner may be shown while a full-screen ad still waits for its close or reward, so it must
    // not drop that ad's callbacks.
    if (adType != AdType::BANNER) DropCallbacks();
    return Show(network, adType, bannerPositionIndex);
}

bool AdsController::ShowAd(AdNetwork network, AdType adType, OnAdClosed adClosed) {
    rewardAmount = 0;
    if (adType == AdType::BANNER) return Show(network, adType, 0); // a banner never closes
    DropCallbacks();
    return KeepCallbacksIf(Show(network, adType, 0), nullptr, nullptr, std::move(adClosed));
}

bool AdsController::ShowAd(AdNetwork network, AdType adType, std::int32_t amount, OnAdSuccess adSuccess) {
    return ShowAd(network, adType, amount, std::move(adSuccess), nullptr);
}

bool AdsController::ShowAd(AdNetwork network, AdType adType, std::int32_t amount, OnAdSuccess adSuccess,
                           OnAdFaild adFaild) {
    // A banner earns no reward, so both callbacks are discarded; the amount is stored all the
    // same. It is shown at position index 0.
    if (adType == AdType::BANNER) {
        rewardAmount = amount;
        return Show(network, adType, 0);
    }
    DropCallbacks();
    // Set before the show, so the amount is in place when the reward arrives. For example, an
    // amount of 50 reaches the success callback as onAdSuccess(50).
    rewardAmount = amount;
    return KeepCallbacksIf(Show(network, adType, 0), std::move(adSuccess), std::move(adFaild), nullptr);
}

bool AdsController::ShowAd(AdNetwork network, AdType adType, OnAdSuccess adSuccess, OnAdFaild adFaild) {
    return ShowAd(network, adType, 0, std::move(adSuccess), std::move(adFaild));
}

bool AdsController::ShowAdmobBanner(BannerAdType bannerAdType, std::int32_t bannerPositionIndex) {
    rewardAmount = 0;
    return AdmobShowAd(bannerAdType, bannerPositionIndex);
}

// The position index matters for a banner only; the other kinds ignore it.
bool AdsController::AdmobShowAd(AdType adType, std::int32_t bannerPositionIndex) {
    AdmobController* controller = admobController.Get();
    if (!controller) return false;
    switch (adType) {
    case AdType::REWARDED:
        return controller->ShowRewardedAd();
    case AdType::INTERSTITIAL:
        return controller->ShowInterstitialAd();
    case AdType::BANNER:
        return controller->ShowBannerAd(bannerPositionIndex);
    }
    return false;
}

// False only without a controller, because the controller's banner call with a size answers true
// every time.
bool AdsController::AdmobShowAd(BannerAdType bannerAdType, std::int32_t bannerPositionIndex) {
    AdmobController* controller = admobController.Get();
    return controller && controller->ShowBannerAd(bannerPositionIndex, bannerAdType);
}

void AdsController::HideBanner() {
    if (AdmobController* controller = admobController.Get()) controller->HideBannerAd();
}

bool AdsController::IsAdLoaded(AdNetwork network, AdType adType) {
    return network == AdNetwork::ADMOB && IsAdmobAdLoaded(adType);
}

// Asking can start a request, since the controller's queries create a missing ad. Polling this is
// therefore not free of effects.
bool AdsController::IsAdmobAdLoaded(AdType adType) {
    AdmobController* controller = admobController.Get();
    if (!controller) return false;
    switch (adType) {
    case AdType::BANNER:
        return controller->IsBannerAdLoaded();
    case AdType::INTERSTITIAL:
        return controller->IsInterstitialAdLoaded();
    case AdType::REWARDED:
        return controller->IsRewardedAdLoaded();
    }
    return false;
}

// --- Results and closes -----------------------------------------------------------------------------------------

void AdsController::RewardedAdResult(AdResult result) {
    if (result == AdResult::SUCCSSEFUL) {
        if (onAdSuccess) onAdSuccess(rewardAmount);
    } else if (onAdFaild) {
        onAdFaild();
    }
}

// Because the store is emptied first, a callback that shows another ad can store a new close
// callback without having it wiped here.
void AdsController::AdClosed() {
    // The close callback belongs to the ad that just closed: it leaves the store before it runs.
    if (OnAdClosed closed = std::exchange(onAdClosed, nullptr)) engine::Guarded("ad close callback", closed);
    // Read after the callback, so a value it wrote is acted on in this close.
    const std::int32_t pending = engine::Preferences::GetInt(PreferenceKeys::AdIntertialShown);
    // Reset before the action runs, so a request is carried out once. For example, a callback that
    // writes 1 in the gameplay scene leads to StartLoadingNextLevel, and the next close finds 0.
    engine::Preferences::SetInt(PreferenceKeys::AdIntertialShown, 0);
    RunPendingCloseAction(pending);
}

// Outside the gameplay scene 1 and 2 have no effect and are not kept for later, since the caller
// has already reset the preference. The engine and the game manager may both be absent, so each is
// tested.
void AdsController::RunPendingCloseAction(std::int32_t pending) {
    engine::Engine* running = engine::Engine::Current();
    const bool inGameplay =
        running && running->GetSceneManager().GetActiveScene().GetBuildIndex() == GameManager::kGameplaySceneIndex;
    if (inGameplay) {
        GameManager* game = GameManager::instance.Get().Get();
        if (game && pending == kPendingNextLevel) game->StartLoadingNextLevel();
        if (game && pending == kPendingMenu) game->LoadingMenu();
    }
    if (pending == kPendingQuit) engine::Application::Quit();
}

// --- Links --------------------------------------------------------------------------------------------------------

bool AdsController::IsInterstitialAdLoaded() {
    AdmobController* controller = admobController.Get();
    return controller && controller->IsInterstitialAdLoaded();
}

bool AdsController::ShowInterstitialAd() {
    AdmobController* controller = admobController.Get();
    return controller && controller->ShowInterstitialAd();
}

// Goes straight to the controller, so rewardAmount and the stored callbacks keep the values of the
// full-screen ad they belong to.
bool AdsController::ShowBannerAd(std::int32_t bannerPositionIndex) {
    AdmobController* controller = admobController.Get();
    return controller && controller->ShowBannerAd(bannerPositionIndex);
}

// The OnAdClosed argument selects the overload with a close callback. That overload keeps onClosed
// only when the ad was shown.
void AdsController::ShowRewardedAd(std::function<void()> onClosed) {
    ShowAd(AdNetwork::ADMOB, AdType::REWARDED, OnAdClosed(std::move(onClosed)));
}

void AdsController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AdsController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, testMode);
    TESS_FIELD(t, admobController);
    TESS_FIELD(t, adsLoadingSequence);
    TESS_METHOD(t, HideBanner);
    TESS_METHOD(t, LoadInSequence);
    TESS_METHOD(t, LoadingSequenceResulted);
    TESS_METHOD(t, AdClosed);
}

} // namespace Quorvane
