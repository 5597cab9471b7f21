/*
 * Runs a single rewarded ad and reports its progress in the log and, for loading, in a status
 * text. Start initialises the service and requests the ad; the listener then reports each
 * notification, and UserChoseToWatchAd shows the ad if it has loaded. Earning the reward or
 * closing the ad is logged and nothing more: no reward is granted and no further ad is requested.
 */
#include "frontend/Ads/adcontroller.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Quorvane {

void adcontroller::Start() {
    engine::AdService::Current().Initialize({});
    RequestRewardVideo();
}

// Uses the service only if the engine and the service still exist, as either may be gone at
// shutdown.
void adcontroller::OnDestroy() {
    engine::Engine* running = engine::Engine::Current();
    if (engine::AdService* service = running ? running->FindService<engine::AdService>() : nullptr)
        service->Destroy(rewardedAd);
}

void adcontroller::SetStatus(const std::string& text) {
    if (engine::Text* status = load.Get()) status->SetText(text);
}

// Destroys the previous ad first, so this component holds one at a time. The callbacks capture a
// handle instead of a raw pointer, because a notification can arrive after the component is gone;
// the log line is still written then, and just the status text is skipped.
void adcontroller::RequestRewardVideo() {
    engine::AdService& service = engine::AdService::Current();
    service.Destroy(rewardedAd);
    const engine::Handle<adcontroller> self(this);
    engine::AdListener l;
    l.onLoaded = [self] {
        engine::Log::Message("HandleRewardedAdLoaded event received");
        if (self) self->SetStatus(" Ad is loaded");
    };
    l.onFailedToLoad = [self](const std::string& message) {
        engine::Log::Message("HandleRewardedAdFailedToLoad event received with message: {0}", message);
        if (self) self->SetStatus(message);
    };
    l.onOpening = [] { engine::Log::Message("HandleRewardedAdOpening event received"); };
    l.onFailedToShow = [](const std::string& message) {
        engine::Log::Message("HandleRewardedAdFailedToShow event received with message: {0}", message);
    };
    l.onEarnedReward = [](const engine::AdReward& reward) {
        engine::Log::Message("HandleRewardedAdRewarded event received for {0} {1}", reward.amount, reward.type);
    };
    l.onClosed = [] { engine::Log::Message("HandleRewardedAdClosed event received"); };
    rewardedAd = service.CreateFullScreen(engine::AdFormat::Rewarded, rewardedUnitId, std::move(l));
    service.Load(rewardedAd);
}

void adcontroller::UserChoseToWatchAd() {
    engine::AdService& service = engine::AdService::Current();
    if (service.IsLoaded(rewardedAd))
        service.Show(rewardedAd);
    else
        SetStatus("not loaded");
}

void adcontroller::RegisterType() {
    auto t = TESS_REGISTER_TYPE(adcontroller, engine::Behaviour, Quorvane);
    TESS_FIELD(t, load);
    TESS_FIELD(t, rewardedUnitId);
    TESS_METHOD(t, UserChoseToWatchAd);
}

} // namespace Quorvane
