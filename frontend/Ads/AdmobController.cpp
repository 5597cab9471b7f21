/*
 * Drives the engine's ad service for one banner, one interstitial and one rewarded ad, and passes
 * their outcomes to AdsController. A request destroys the old ad object, attaches a listener to a
 * new one and loads it; the show and is-loaded calls fall back on such a request when no ad object
 * exists. The listeners hold a handle to this controller and lead to the handlers, which tell the
 * manager of first load results, closes, failed shows and rewards. A full-screen close ends by
 * requesting the replacement ad. The banner's position index is shared state and must be set
 * before the banner is made.
 */
#include "frontend/Ads/AdmobController.h"

#include "frontend/Ads/AdsController.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/gui/Gui.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>

namespace Quorvane {

namespace {

/// Seconds after the network is ready before each kind's first request.
constexpr float kBannerRequestDelay = 1.0f;
constexpr float kInterstitialRequestDelay = 1.0f;
constexpr float kRewardedRequestDelay = 2.0f;
/// Seconds between an earned reward and its report to the ads manager.
constexpr float kRewardReportDelay = 0.2f;

// The first Get picks the current engine's slot, the second resolves the handle in it. The result
// is null when no manager lives, so callers test it before use.
AdsController* Manager() {
    return AdsController::instance.Get().Get();
}

// Works on its own copy, so the caller's string is unchanged: "ab3f" gives "AB3F". The lambda
// takes unsigned char because std::toupper is undefined for negative char values.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

engine::GuiStyle AdmobController::MakeGuiStyle() {
    engine::GuiStyle style;
    style.fontSize = 40.0f;
    return style;
}

// Nothing is requested until the network calls back. The callback and the three delayed calls each
// go through the handle again, so one that fires after the controller is gone does nothing.
void AdmobController::Start() {
    engine::Device::SetSleepTimeout(engine::DeviceServices::neverSleep);
    const engine::Handle<AdmobController> self(this);
    engine::AdService::Current().Initialize([self] {
        AdmobController* controller = self.Get();
        if (!controller) return;
        controller->Invoke(
            "RequestBannerAd",
            [self] {
                if (self) self->RequestBannerAd();
            },
            kBannerRequestDelay);
        controller->Invoke(
            "RequestInterstitialAd",
            [self] {
                if (self) self->RequestInterstitialAd();
            },
            kInterstitialRequestDelay);
        controller->Invoke(
            "RequestRewardedAd",
            [self] {
                if (self) self->RequestRewardedAd();
            },
            kRewardedRequestDelay);
    });
}

// Both the engine and the ad service are looked up with a null test here, since either may already
// be gone when the object is destroyed. Ids of kinds that were never requested are passed to
// Destroy as well.
void AdmobController::OnDestroy() {
    // The ad objects belong to this controller.
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    if (engine::AdService* service = running->FindService<engine::AdService>()) {
        for (const engine::AdId id : {bannerViewAd, interstitialAd, rewardedAd})
            service->Destroy(id);
    }
}

void AdmobController::OnGUI() {
    if (bannerText.empty()) return;
    using Flags = engine::GuiWindowFlags;
    if (engine::Gui::BeginWindow("##admob-banner-text", engine::Rect(700.0f, 500.0f, 600.0f, 60.0f),
                                 Flags::NoTitleBar | Flags::NoBackground | Flags::NoInputs | Flags::NoScrollbar)) {
        engine::Gui::Label(bannerText, guiStyle);
    }
    // Runs whatever BeginWindow answered; only the label depends on that answer.
    engine::Gui::EndWindow();
}

// Without a manager the answer is false, so the designer's real ids are used wherever they are
// filled in.
bool AdmobController::TestMode() const {
    const AdsController* manager = Manager();
    return manager && manager->testMode;
}

// The condition groups as (id is empty or testMode), so an empty id gives testId even with test
// mode off. The result refers to one of the two arguments, which must outlive its use; do not bind
// it to temporaries.
const std::string& AdmobController::ChooseUnitId(const std::string& id, const std::string& testId, bool testMode) {
    return id.empty() || testMode ? testId : id;
}

engine::AdSize AdmobController::SizeOf(BannerAdType bannerAdType, engine::AdSize current) {
    switch (bannerAdType) {
    case BannerAdType::BANNER:
        return engine::AdSize::Banner();
    case BannerAdType::IAP_BANNER:
        return engine::AdSize::FullBanner();
    case BannerAdType::LEADER_BOARD:
        return engine::AdSize::Leaderboard();
    case BannerAdType::MEDIUM_RECTANGE:
        return engine::AdSize::MediumRectangle();
    case BannerAdType::SMART_BANNER:
        return engine::AdSize::SmartBanner();
    }
    return current;
}

// With the default list {Top, Bottom}, index 1 gives Bottom, while -1 or 2 falls back to the first
// entry, Top. The index is tested for being negative before the cast to size_t, which would turn
// it into a huge number.
engine::AdPosition AdmobController::CurrentPosition() const {
    if (selectedAdPosition_Banner >= 0 &&
        selectedAdPosition_Banner < static_cast<std::int32_t>(bannerAdPosition.size()))
        return bannerAdPosition[static_cast<std::size_t>(selectedAdPosition_Banner)];
    return bannerAdPosition.empty() ? engine::AdPosition::Top : bannerAdPosition.front();
}

// The flag is passed by reference, so one method serves all three kinds. It is set before the
// manager is called, because LoadingSequenceResulted may request the next kind from inside that
// call, and a result arriving then must not be counted twice.
void AdmobController::ReportFirstResult(bool& resulted) {
    if (resulted) return;
    resulted = true;
    if (AdsController* manager = Manager()) manager->LoadingSequenceResulted();
}

// --- Banner -----------------------------------------------------------------------------------------------------

void AdmobController::RequestBannerAd() {
    adSize = SizeOf(banneryAdType, adSize);
    MakeBanner(adSize, true);
}

// Unlike the overload without a size, this one attaches no closed or opening handlers, so
// bannerText does not change for banners made here. The chosen size stays in adSize.
void AdmobController::RequestBannerAd(BannerAdType bannerAdType) {
    adSize = SizeOf(bannerAdType, adSize);
    MakeBanner(adSize, false);
}

// The position comes from selectedAdPosition_Banner, so callers store a new index before they get
// here. The listener is handed over at creation, before Load, so that no load result can arrive
// without a receiver.
void AdmobController::MakeBanner(engine::AdSize size, bool withOpenClose) {
    engine::AdService& service = engine::AdService::Current();
    service.Destroy(bannerViewAd);
    bannerViewAd = {};
    bannerID = ChooseUnitId(bannerID, testBannerID, TestMode()); // kept for the rest of the run
    const engine::Handle<AdmobController> self(this);
    engine::AdListener listener;
    listener.onLoaded = [self] {
        if (self) self->HandleBannerLoaded();
    };
    listener.onFailedToLoad = [self](const std::string&) {
        if (self) self->HandleBannerFailedToLoad();
    };
    if (withOpenClose) {
        listener.onClosed = [self] {
            if (self) self->HandleBannerClosed();
        };
        listener.onOpening = [self] {
            if (self) self->HandleBannerOpening();
        };
    }
    bannerViewAd = service.CreateBanner(bannerID, size, CurrentPosition(), std::move(listener));
    service.Load(bannerViewAd);
    (void)CreateAdRequest();
}

// A query with a side effect: without a live view it starts a request and answers false for this
// call. With one, it answers from the flag that the last load result left.
bool AdmobController::IsBannerAdLoaded() {
    if (engine::AdService::Current().Find(bannerViewAd)) return isBannerAdLoaded;
    RequestBannerAd();
    return false;
}

// A live view at the same index is shown again as it is, whatever size it was made with. After a
// medium rectangle at index 1, a call with 1 shows that rectangle again, while a call with 0
// builds a new banner with the size of banneryAdType. The answer is true in both cases and does
// not say that the banner has loaded.
bool AdmobController::ShowBannerAd(std::int32_t bannerPositionIndex) {
    engine::AdService& service = engine::AdService::Current();
    if (bannerPositionIndex == selectedAdPosition_Banner && service.Find(bannerViewAd)) {
        service.Show(bannerViewAd);
        return true;
    }
    selectedAdPosition_Banner = bannerPositionIndex;
    RequestBannerAd();
    service.Show(bannerViewAd);
    return true;
}

// Always rebuilds the view, even for the same index and size, because the existing view's size is
// not compared.
bool AdmobController::ShowBannerAd(std::int32_t bannerPositionIndex, BannerAdType bannerAdType) {
    selectedAdPosition_Banner = bannerPositionIndex;
    RequestBannerAd(bannerAdType);
    engine::AdService::Current().Show(bannerViewAd);
    return true;
}

// The view's id is kept, so a later ShowBannerAd with the same index can show it again without a
// new request.
void AdmobController::HideBannerAd() {
    engine::AdService::Current().Hide(bannerViewAd);
}

void AdmobController::HandleBannerLoaded() {
    isBannerAdLoaded = true;
    ReportFirstResult(isBannerLoadingSequenceResulted);
}

// A failure counts as a first result too; otherwise the manager's loading order would stop at a
// kind that cannot load.
void AdmobController::HandleBannerFailedToLoad() {
    isBannerAdLoaded = false;
    ReportFirstResult(isBannerLoadingSequenceResulted);
}

// Nothing in this class empties bannerText again, so after the first open or close OnGUI keeps
// drawing the latest text.
void AdmobController::HandleBannerClosed() {
    bannerText = "Ad Closed: Admob banner Pos: ";
    engine::Log::Error("{0}", bannerText);
}

void AdmobController::HandleBannerOpening() {
    engine::Log::Error("Ad Opened: Admob banner Pos: ");
    bannerText = "Ad Opened: Admob banner Pos:  ";
}

// --- Interstitial -----------------------------------------------------------------------------------------------

void AdmobController::RequestInterstitialAd() {
    engine::AdService& service = engine::AdService::Current();
    // A loaded ad is kept, so repeated requests do not waste it. One that is still loading does
    // not count as loaded and is replaced below.
    if (service.IsLoaded(interstitialAd)) return;
    service.Destroy(interstitialAd);
    interstitialAd = {};
    // The choice overwrites the field: once the test id has been stored here, turning test mode
    // off later does not bring the designer's id back.
    interstitialID = ChooseUnitId(interstitialID, testInterstitialID, TestMode());
    const engine::Handle<AdmobController> self(this);
    engine::AdListener listener;
    listener.onLoaded = [self] {
        if (self) self->ReportFirstResult(self->isInterstitialLoadingSequenceResulted);
    };
    listener.onFailedToLoad = [self](const std::string&) {
        if (self) self->ReportFirstResult(self->isInterstitialLoadingSequenceResulted);
    };
    listener.onClosed = [self] {
        if (self) self->HandleFullScreenClosed(AdType::INTERSTITIAL);
    };
    interstitialAd = service.CreateFullScreen(engine::AdFormat::Interstitial, interstitialID, std::move(listener));
    service.Load(interstitialAd);
}

bool AdmobController::IsInterstitialAdLoaded() {
    engine::AdService& service = engine::AdService::Current();
    if (service.Find(interstitialAd)) return service.IsLoaded(interstitialAd);
    RequestInterstitialAd();
    return false;
}

// False has three sources: no ad object, in which case one is requested for a later call; an ad
// that is not loaded, which is left as it is; or the service's own answer to Show.
bool AdmobController::ShowInterstitialAd() {
    engine::AdService& service = engine::AdService::Current();
    if (!service.Find(interstitialAd)) {
        RequestInterstitialAd();
        return false;
    }
    if (!service.IsLoaded(interstitialAd)) return false;
    return service.Show(interstitialAd);
}

// Shared by both full-screen kinds. The manager comes first, so the close callback and the pending
// action run before the replacement is requested. If the callback already led to a loaded ad of
// this kind, the request returns at once.
void AdmobController::HandleFullScreenClosed(AdType kind) {
    if (AdsController* manager = Manager()) manager->AdClosed();
    if (kind == AdType::INTERSTITIAL)
        RequestInterstitialAd();
    else
        RequestRewardedAd();
}

// --- Rewarded ---------------------------------------------------------------------------------------------------

void AdmobController::RequestRewardedAd() {
    engine::AdService& service = engine::AdService::Current();
    if (service.IsLoaded(rewardedAd)) return;
    // Read once, so that the test device registration and the unit id choice below follow the same
    // value. The condition of the next test is the one ChooseUnitId uses: the device is registered
    // exactly when the test id is going to be used.
    const bool testMode = TestMode();
    if (rewardedID.empty() || testMode) {
        const std::string deviceId = UpperCase(engine::Device::DeviceId());
        service.SetTestDeviceIds({deviceId});
        engine::Log::Message("Device ID is : {0}", deviceId);
    }
    // The replaced ad is dropped; the local network is told, so it sends nothing more for it.
    service.Destroy(rewardedAd);
    rewardedAd = {};
    const engine::Handle<AdmobController> self(this);
    engine::AdListener listener;
    listener.onLoaded = [self] {
        if (self) self->ReportFirstResult(self->isRewarededLoadingSequenceResulted);
    };
    listener.onFailedToLoad = [self](const std::string&) {
        if (self) self->ReportFirstResult(self->isRewarededLoadingSequenceResulted);
    };
    listener.onFailedToShow = [self](const std::string&) {
        if (self) self->HandleRewardedFailedToShow();
    };
    listener.onClosed = [self] {
        if (self) self->HandleFullScreenClosed(AdType::REWARDED);
    };
    listener.onEarnedReward = [self](const engine::AdReward&) {
        if (self) self->HandleUserEarnedReward();
    };
    // The chosen id is passed on without being stored in rewardedID, so each rewarded request
    // makes the choice afresh and follows a change of testMode.
    rewardedAd = service.CreateFullScreen(engine::AdFormat::Rewarded,
                                          ChooseUnitId(rewardedID, testRewardedID, testMode), std::move(listener));
    service.Load(rewardedAd);
}

bool AdmobController::IsRewardedAdLoaded() {
    engine::AdService& service = engine::AdService::Current();
    if (service.Find(rewardedAd)) return service.IsLoaded(rewardedAd);
    RequestRewardedAd();
    return false;
}

bool AdmobController::ShowRewardedAd() {
    engine::AdService& service = engine::AdService::Current();
    if (!service.Find(rewardedAd)) {
        RequestRewardedAd();
        return false;
    }
    if (!service.IsLoaded(rewardedAd)) return false;
    return service.Show(rewardedAd);
}

// Calls the stored callback directly, without the delay and without touching currentAdResult. The
// callback stays stored until a later full-screen show through ShowAd drops it.
void AdmobController::HandleRewardedFailedToShow() {
    if (AdsController* manager = Manager(); manager && manager->onAdFaild) manager->onAdFaild();
}

// The result waits in currentAdResult until AdResulted reads it. If the ad closes within the
// delay, AdClosed itself takes out only the close callback, so the success callback is still
// stored for the report.
void AdmobController::HandleUserEarnedReward() {
    currentAdResult = AdResult::SUCCSSEFUL;
    const engine::Handle<AdmobController> self(this);
    Invoke(
        "AdResulted",
        [self] {
            if (self) self->AdResulted();
        },
        kRewardReportDelay);
}

void AdmobController::AdResulted() {
    if (AdsController* manager = Manager()) manager->RewardedAdResult(currentAdResult);
}

// The fields registered are the designer's data; run state such as the ad ids and the load flags
// is left out.
void AdmobController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AdmobController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, bannerID);
    TESS_FIELD(t, interstitialID);
    TESS_FIELD(t, rewardedID);
    TESS_FIELD(t, testBannerID);
    TESS_FIELD(t, testInterstitialID);
    TESS_FIELD(t, testRewardedID);
    TESS_FIELD(t, banneryAdType);
    TESS_FIELD(t, bannerAdPosition);
    TESS_METHOD(t, AdResulted);
    TESS_METHOD(t, RequestInterstitialAd);
    TESS_METHOD(t, RequestRewardedAd);
    TESS_METHOD(t, HideBannerAd);
}

} // namespace Quorvane
