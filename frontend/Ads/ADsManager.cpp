/*
 * Runs a set of ads on the engine's ad service, from start-up to teardown. Start picks the unit
 * ids and initialises the network; its completion schedules the first requests, which create ad
 * objects, keep their ids in members and load them. The show methods later act on those ids, and
 * most of them first pass through Initialised. Rewarded ads take a longer path: a replaced ad
 * object is parked in `dropped_` so that its reward can still arrive, and an earned reward reaches
 * RewardUser after a short delay. Callbacks hold a Handle to the manager and do nothing once it is
 * gone.
 */
#include "frontend/Ads/ADsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>

namespace Quorvane {

namespace {

// Seconds from an earned reward to RewardUser, for both rewarded formats.
constexpr float kRewardDelay = 0.5f;
// Seconds before InitializeInterstitialStatic or InitializeInterstitialFloor creates its ad object
// for the first time.
constexpr float kInterstitialRetryDelay = 0.1f;
constexpr float kRewardedInitDelay = 0.25f;

// Looks the service up on each call instead of caching it. OnDestroy does its own look-up, since
// it must cope with there being no service.
engine::AdService& Ads() {
    return engine::AdService::Current();
}

} // namespace

void ADsManagerUnitIds::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ADsManagerUnitIds, engine::NoBase, Quorvane);
    TESS_FIELD(t, banner);
    TESS_FIELD(t, bannerRectangle);
    TESS_FIELD(t, interstitialStatic);
    TESS_FIELD(t, interstitialFloored);
    TESS_FIELD(t, rewarded);
    TESS_FIELD(t, interstitialRewarded);
}

void ADsManager::Awake() {
    // The device settings come before the duplicate check, so a duplicate applies them as well.
    engine::Device::SetSleepTimeout(engine::DeviceServices::neverSleep);
    engine::Device::SetMultiTouchEnabled(false);
    interstitialRewFlag = false;
    // The stored handle yields null once its manager is gone, so a later manager can then take
    // over Instance.
    if (ADsManager* live = Instance.Get().Get(); live && live != this) {
        // Destroys the whole game object, including other components on it. Returning here keeps
        // the duplicate from replacing Instance or being kept across scene loads.
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance.Get() = engine::Handle<ADsManager>(this);
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ADsManager::Start() {
    // Stores the threshold constant, not a measurement; the real memory size is read through
    // GetSystemRam.
    deviceMem = kLowMemoryMb;
    const ADsManagerUnitIds& ids = testMode ? testIds : productionIds;
    if (testMode) {
        std::string deviceId = engine::Device::DeviceId();
        // The lambda takes unsigned char because std::toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        std::transform(deviceId.begin(), deviceId.end(), deviceId.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // Must precede InitializeAds, so that the test device is known before the network starts
        // and before an ad is requested.
        Ads().SetTestDeviceIds({deviceId});
        engine::Log::Message("Device ID is : {0}", deviceId);
    }
    // The request methods read these copies, not the two id sets, so they have to be filled before
    // InitializeAds schedules the requests.
    _bannerID = ids.banner;
    _bannerIdRectangle = ids.bannerRectangle;
    _interstitialStatic = ids.interstitialStatic;
    _interstitialFlooredID = ids.interstitialFloored;
    _rewardedID = ids.rewarded;
    _interstitialRewardedID = ids.interstitialRewarded;
    InitializeAds();
    if (GetSystemRam() <= kLowMemoryMb) engine::Device::SetQualityLevel(0);
}

void ADsManager::OnApplicationQuit() {
    UnsubscribeCallbacks();
}

void ADsManager::OnDestroy() {
    // The engine or its service may already be gone during teardown, so both are checked and the
    // clean-up is skipped when either is missing.
    engine::Engine* running = engine::Engine::Current();
    engine::AdService* service = running ? running->FindService<engine::AdService>() : nullptr;
    if (!service) return;
    // Covers the six current ads and the rewarded interstitial still loading; the loop after it
    // covers the replaced ads.
    for (const engine::AdId id : {_bannerAD, _largeBannerView, _interstitialStaticAd, _interstitialFlooredAd,
                                  _rewardedAd, _rewardedInterstitialAd, pendingRewardedInterstitial_})
        service->Destroy(id);
    for (const engine::AdId id : dropped_)
        service->Destroy(id);
}

void ADsManager::UnsubscribeCallbacks() {
    engine::AdService& service = Ads();
    for (const engine::AdId id : {_bannerAD, _largeBannerView, _rewardedAd, _rewardedInterstitialAd})
        service.SetListener(id, {});
    if (service.Find(_interstitialStaticAd)) {
        service.SetListener(_interstitialStaticAd, {});
        service.SetListener(_interstitialFlooredAd, {});
    }
}

void ADsManager::InitializeAds() {
    // Set when initialisation is started, not when it completes. This keeps Initialised from
    // starting it again, but a true flag does not mean that an ad exists yet.
    isAdInitialized = true;
    const engine::Handle<ADsManager> self(this);
    // Completion may arrive after the manager is destroyed, so the callback captures a handle and
    // checks it; the delayed calls check it again when they run.
    Ads().Initialize([self] {
        ADsManager* manager = self.Get();
        if (!manager) return;
        // Both banners and the rewarded video are requested after 1 second, the floored and the
        // rewarded interstitial after 2. The static interstitial is not requested here;
        // InitializeInterstitialStatic does that.
        manager->Invoke(
            "RequestBanner",
            [self] {
                if (self) self->RequestBanner();
            },
            1.0f);
        manager->Invoke(
            "RequestAdmobLargeBanner",
            [self] {
                if (self) self->RequestAdmobLargeBanner();
            },
            1.0f);
        manager->Invoke(
            "RequestInterstitial",
            [self] {
                if (self) self->RequestInterstitial();
            },
            2.0f);
        manager->Invoke(
            "RequestRewarded",
            [self] {
                if (self) self->RequestRewarded();
            },
            1.0f);
        manager->Invoke(
            "RequestRewardedInterstitial",
            [self] {
                if (self) self->RequestRewardedInterstitial();
            },
            2.0f);
    });
}

// The call that finds the flag unset starts initialisation and returns false, so the show or hide
// that made it does nothing; later calls pass.
bool ADsManager::Initialised() {
    if (isAdInitialized) return true;
    InitializeAds();
    return false;
}

std::int32_t ADsManager::GetSystemRam() {
    return engine::Device::SystemMemoryMb();
}

// --- Requests -----------------------------------------------------------------------------------------------------

void ADsManager::RequestBanner() {
    engine::AdService& service = Ads();
    // The old banner is destroyed before its id is overwritten; afterwards nothing here could
    // reach it.
    service.Destroy(_bannerAD);
    _bannerAD = service.CreateBanner(_bannerID, engine::AdSize::Banner(), engine::AdPosition::Top, {});
    service.Load(_bannerAD);
}

void ADsManager::RequestAdmobLargeBanner() {
    engine::AdService& service = Ads();
    service.Destroy(_largeBannerView);
    const engine::Handle<ADsManager> self(this);
    engine::AdListener listener;
    // Loaded hidden: it waits until it is shown.
    listener.onLoaded = [self] {
        // Reads the member when the load finishes, so it hides whichever view the manager holds at
        // that moment.
        if (self) engine::AdService::Current().Hide(self->_largeBannerView);
    };
    listener.onFailedToLoad = [](const std::string& message) { engine::Log::Warning("{0}", message); };
    listener.onOpening = [] { engine::Log::Error("Admob large banner opening"); };
    _largeBannerView = service.CreateBanner(_bannerIdRectangle, engine::AdSize::MediumRectangle(),
                                            engine::AdPosition::Bottom, std::move(listener));
    service.Load(_largeBannerView);
}

// Shared by both interstitials: `slot` is the member to refill, and its former ad is destroyed
// first. The log line is written once loading has been requested, not when the ad is ready.
void ADsManager::MakeInterstitial(engine::AdId& slot, const std::string& unitId, const char* initializedLine) {
    engine::AdService& service = Ads();
    service.Destroy(slot);
    engine::AdListener listener;
    listener.onClosed = [] {};
    slot = service.CreateFullScreen(engine::AdFormat::Interstitial, unitId, std::move(listener));
    service.Load(slot);
    engine::Log::Message("{0}", initializedLine);
}

void ADsManager::RequestInterstitialStatic() {
    MakeInterstitial(_interstitialStaticAd, _interstitialStatic, "Static Interstitial Initialized");
    // From now on InitializeInterstitialStatic reloads this ad object instead of creating one.
    firstTimeStaticAdInitialized = true;
}

void ADsManager::RequestInterstitial() {
    MakeInterstitial(_interstitialFlooredAd, _interstitialFlooredID, "Floored Interstitial Initialized");
    firstTimeFloorAdInitialized = true;
}

// Until the first ad object has been created, this schedules its creation; after that it loads
// again into the same object, keeping its id and listener.
void ADsManager::InitializeInterstitialStatic() {
    if (!firstTimeStaticAdInitialized) {
        const engine::Handle<ADsManager> self(this);
        Invoke(
            "RequestInterstitialStatic",
            [self] {
                if (self) self->RequestInterstitialStatic();
            },
            kInterstitialRetryDelay);
    } else {
        Ads().Load(_interstitialStaticAd);
    }
}

void ADsManager::InitializeInterstitialFloor() {
    if (!firstTimeFloorAdInitialized) {
        const engine::Handle<ADsManager> self(this);
        Invoke(
            "RequestInterstitial",
            [self] {
                if (self) self->RequestInterstitial();
            },
            kInterstitialRetryDelay);
    } else {
        Ads().Load(_interstitialFlooredAd);
    }
}

void ADsManager::InitializeAdmobLargeBanner() {
    const engine::Handle<ADsManager> self(this);
    Invoke(
        "RequestAdmobLargeBanner",
        [self] {
            if (self) self->RequestAdmobLargeBanner();
        },
        0.0f);
}

// Requests the rewarded interstitial on every device, but the rewarded video only above the memory
// threshold: 1500 MB skips it, 1501 MB does not.
void ADsManager::InitializeRewarded() {
    const engine::Handle<ADsManager> self(this);
    Invoke(
        "RequestRewardedInterstitial",
        [self] {
            if (self) self->RequestRewardedInterstitial();
        },
        kRewardedInitDelay);
    if (GetSystemRam() > kLowMemoryMb)
        Invoke(
            "RequestRewarded",
            [self] {
                if (self) self->RequestRewarded();
            },
            kRewardedInitDelay);
}

void ADsManager::RequestRewarded() {
    engine::AdService& service = Ads();
    if (_rewardedAd) dropped_.push_back(_rewardedAd); // replaced, not destroyed: a shown one may still reward
    const engine::Handle<ADsManager> self(this);
    engine::AdListener listener;
    listener.onClosed = [] { engine::Log::Message("Admob Rewarded AD Closed"); };
    listener.onLoaded = [] { engine::Log::Message("Admob Rewarded AD loaded"); };
    listener.onEarnedReward = [self](const engine::AdReward&) {
        engine::Log::Message("Admob Rewarded AD Rewarded");
        // The reward is delayed through Invoke, and the handle is checked both when it is earned
        // and when the delay ends.
        if (self)
            self->Invoke(
                "RewardUser",
                [self] {
                    if (self) self->RewardUser();
                },
                kRewardDelay);
    };
    _rewardedAd = service.CreateFullScreen(engine::AdFormat::Rewarded, _rewardedID, std::move(listener));
    service.Load(_rewardedAd);
}

// Works in two stages: the new ad waits in `pendingRewardedInterstitial_` and moves to
// `_rewardedInterstitialAd` only when loaded. Until then the previous ad stays in place, and
// StoreAndShowRewarded relies on this.
void ADsManager::RequestRewardedInterstitial() {
    // The ad is handed over by its load's result: until then this manager has none.
    engine::AdService& service = Ads();
    // A request made while another is loading discards the unfinished one, so at most one is
    // pending.
    service.Destroy(pendingRewardedInterstitial_);
    const engine::Handle<ADsManager> self(this);
    engine::AdListener listener;
    listener.onFailedToLoad = [self](const std::string& message) {
        engine::Log::Error("Rew Inter{0}", message);
        if (self) self->pendingRewardedInterstitial_ = {};
    };
    listener.onLoaded = [self] {
        ADsManager* manager = self.Get();
        if (!manager) return;
        // The previous ad may still be on screen with its reward to come, so it is parked rather
        // than destroyed; OnDestroy releases it.
        if (manager->_rewardedInterstitialAd) manager->dropped_.push_back(manager->_rewardedInterstitialAd);
        // Emptying the pending slot matters: otherwise the next request would destroy the ad that
        // has just become current.
        manager->_rewardedInterstitialAd = std::exchange(manager->pendingRewardedInterstitial_, {});
        engine::AdListener presented;
        presented.onFailedToShow = [](const std::string&) {
            engine::Log::Message("Rewarded interstitial ad has failed to present.");
        };
        presented.onOpening = [] { engine::Log::Message("Rewarded interstitial ad has presented."); };
        presented.onClosed = [] { engine::Log::Message("Rewarded interstitial ad has dismissed presentation."); };
        presented.onEarnedReward = [self](const engine::AdReward&) {
            if (self) self->StartRoutine(self->RewardAfterRealtimeWait());
        };
        // Replaces the loading listener with the one for presentation, which carries the reward
        // callback.
        engine::AdService::Current().SetListener(manager->_rewardedInterstitialAd, std::move(presented));
    };
    pendingRewardedInterstitial_ =
        service.CreateFullScreen(engine::AdFormat::RewardedInterstitial, _interstitialRewardedID, std::move(listener));
    service.Load(pendingRewardedInterstitial_);
}

engine::Routine ADsManager::RewardAfterRealtimeWait() {
    co_await engine::WaitForSecondsRealtime(kRewardDelay);
    RewardUser();
}

// --- Shows --------------------------------------------------------------------------------------------------------

void ADsManager::ShowBanner() {
    if (Initialised()) Ads().Show(_bannerAD);
}

void ADsManager::ShowLargeBannerAds() {
    if (Initialised()) Ads().Show(_largeBannerView);
}

// Hiding passes through Initialised too, so even a hide call can start the network.
void ADsManager::HideBanner() {
    if (Initialised()) Ads().Hide(_bannerAD);
}

void ADsManager::HideLargeBannerAds() {
    if (Initialised()) Ads().Hide(_largeBannerView);
}

void ADsManager::ShowInterstitial() {
    if (!Initialised()) return;
    if (Ads().IsLoaded(_interstitialFlooredAd)) {
        Ads().Show(_interstitialFlooredAd);
        // Clears the cached flag once the ad is used; FloorInterstitialAdAvailable sets it afresh
        // from the service.
        _floorInterstitialInitialized = false;
    }
    engine::Log::Message("Admob Interstitial Shown");
}

void ADsManager::ShowInterstitialStaticFloor() {
    if (!Initialised()) return;
    // The static ad has priority; the floored one is tried only when the static one is not loaded.
    if (Ads().IsLoaded(_interstitialStaticAd))
        Ads().Show(_interstitialStaticAd);
    else if (Ads().IsLoaded(_interstitialFlooredAd))
        Ads().Show(_interstitialFlooredAd);
    engine::Log::Message("Admob Interstitial Shown");
}

void ADsManager::ShowInterstitialWhenAvailable() {
    if (Ads().IsLoaded(_interstitialFlooredAd)) ShowInterstitial();
}

bool ADsManager::FloorInterstitialAdAvailable() {
    _floorInterstitialInitialized = Ads().IsLoaded(_interstitialFlooredAd);
    return _floorInterstitialInitialized;
}

bool ADsManager::StaticInterstitialInitialized() {
    staticInterstitialInitalized = Ads().IsLoaded(_interstitialStaticAd);
    return staticInterstitialInitalized;
}

bool ADsManager::LargeBannerInitialized() {
    // True as soon as the view object exists, even while it is still loading, unlike the
    // interstitial checks, which ask for a loaded ad.
    _largeBannerInitialized = Ads().Find(_largeBannerView) != nullptr;
    return _largeBannerInitialized;
}

bool ADsManager::IsRewardedInitialized() const {
    const engine::AdService& service = engine::AdService::Current();
    return (service.Find(_rewardedAd) || service.Find(_rewardedInterstitialAd)) && rewardedInitialized;
}

// Tries the rewarded interstitial first, then the rewarded video. The reward and amounts are
// stored only when one is shown; a false result leaves the earlier values untouched.
bool ADsManager::StoreAndShowRewarded(AdRewards reward, std::int32_t value, std::int32_t value2) {
    if (!Initialised()) return false;
    engine::AdService& service = Ads();
    // Existence is enough here because this member is filled only after a load. The rewarded
    // video's member is filled on creation, so it needs IsLoaded.
    if (service.Find(_rewardedInterstitialAd)) {
        adReward = reward, amount = value, amount2 = value2;
        service.Show(_rewardedInterstitialAd);
        RequestRewardedInterstitial();
        engine::Log::Message("Showing Admob Rewarded Interstitial");
        engine::Log::Message("Requesting new Admob Rewarded Interstitial");
        return true;
    }
    if (service.IsLoaded(_rewardedAd)) {
        adReward = reward, amount = value, amount2 = value2;
        service.Show(_rewardedAd);
        // Moves the ad just shown into `dropped_` with its listener intact, so its reward still
        // arrives while the next one loads.
        RequestRewarded();
        engine::Log::Message("Showing Admob Rewarded");
        engine::Log::Message("Requesting new Admob Rewarded");
        return true;
    }
    return false;
}

void ADsManager::ShowRewarded(AdRewards reward, std::int32_t value) {
    // The zero overwrites `amount2`, so a second amount from an earlier show does not linger.
    StoreAndShowRewarded(reward, value, 0);
}

void ADsManager::ShowRewarded(AdRewards reward, std::int32_t cashValue, std::int32_t gemsValue) {
    StoreAndShowRewarded(reward, cashValue, gemsValue);
}

// Stores no reward and skips the Initialised check. With no ad at hand it requests one for a later
// call and shows nothing now.
void ADsManager::ShowRewardedInterstitialAd() {
    if (Ads().Find(_rewardedInterstitialAd)) {
        Ads().Show(_rewardedInterstitialAd);
        return;
    }
    engine::Log::Error("It was null");
    RequestRewardedInterstitial();
}

void ADsManager::RewardUser() {
    engine::Log::Message("Free Coins");
}

// Only the test switch and the two id sets are registered as fields; ad ids and flags are runtime
// state. The id record is registered before the component whose fields use it.
void ADsManager::RegisterType() {
    TESS_REGISTER_ENUM(AdRewards, Apparel, FreeCoins, DoubleCoins, Gem, StyleCard, AdApparel, ADCharacter, Level,
                       PuzzleObjectiveItems);
    ADsManagerUnitIds::RegisterType();
    auto t = TESS_REGISTER_TYPE(ADsManager, engine::Behaviour, Quorvane);
    TESS_FIELD(t, testMode);
    TESS_FIELD(t, productionIds);
    TESS_FIELD(t, testIds);
    TESS_METHOD(t, ShowBanner);
    TESS_METHOD(t, ShowLargeBannerAds);
    TESS_METHOD(t, HideBanner);
    TESS_METHOD(t, HideLargeBannerAds);
    TESS_METHOD(t, ShowInterstitial);
    TESS_METHOD(t, ShowInterstitialStaticFloor);
    TESS_METHOD(t, ShowRewardedInterstitialAd);
    TESS_METHOD(t, RewardUser);
}

} // namespace Quorvane
