/*
 * Keeps one rewarded video in hand and turns each earned reward into a step of a video-reward
 * record. Start requests the first ad; after that the ad's own notifications drive the cycle,
 * since earning, closing and failing to show each lead back to RequestRewardedVideo or clean up a
 * replaced ad. rewardedAd names the ad for the next tap, while retired_ holds those replaced while
 * still on screen, so a new load can begin before the player closes the old one.
 */
#include "frontend/Ads/VideoAdController.h"

#include "frontend/Rewards/VideoADButton.h"
#include "frontend/Rewards/VideoADRewardDataManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <memory>

namespace Quorvane {

// Overwrites the cached pointer on each call, with null when there is no data manager, so a stale
// record is not kept.
VideoADReward* VideoAdController::LookUp() {
    VideoADRewardDataManager* owner = VideoADRewardDataManager::Instance.Get().Get();
    videoADRewardData = owner ? owner->GetVideoADReward(RewardID, rewardItemType) : nullptr;
    return videoADRewardData;
}

void VideoAdController::Start() {
    engine::AdService::Current().Initialize({});
    RequestRewardedVideo();
    if (!LookUp())
        engine::Log::Warning("VideoAdController on '{0}': no video reward {1} of type {2}; its videos count nothing.",
                             GetGameObject().GetName(), RewardID, static_cast<std::int32_t>(rewardItemType));
}

// Goes through the running engine because engine or service may already be gone at shutdown; then
// there is nothing to destroy. Retired ads need their own loop, as rewardedAd no longer names
// them.
void VideoAdController::OnDestroy() {
    engine::Engine* running = engine::Engine::Current();
    if (engine::AdService* service = running ? running->FindService<engine::AdService>() : nullptr) {
        service->Destroy(rewardedAd);
        for (const engine::AdId id : retired_)
            service->Destroy(id);
    }
}

void VideoAdController::RequestRewardedVideo() {
    engine::AdService& service = engine::AdService::Current();
    // A video still on screen (its reward just earned) stays until the player closes it; any other is replaced.
    if (const engine::AdState* current = service.Find(rewardedAd); current && current->showing)
        retired_.push_back(rewardedAd);
    else
        service.Destroy(rewardedAd);
    // The notifications arrive on a later frame: the component may be gone by then.
    const engine::Handle<VideoAdController> self(this);
    // The listener must be handed over before CreateFullScreen returns the id, so the callbacks
    // share this cell, which is filled in just afterwards.
    const auto me = std::make_shared<engine::AdId>();
    engine::AdListener l;
    l.onEarnedReward = [self](const engine::AdReward&) {
        if (!self) return;
        self->OnSuccess();
        self->RequestRewardedVideo();
    };
    auto next = [self, me] {
        if (!self) return;
        // Still the current ad means that no reward replaced it, for example when the player
        // closed it early, so a successor is requested here. After a reward the ids differ and the
        // successor already exists.
        if (*me == self->rewardedAd) {
            self->RequestRewardedVideo();
            return;
        }
        // A retired video closed: it has done its part.
        engine::AdService::Current().Destroy(*me);
        std::erase(self->retired_, *me);
    };
    l.onClosed = next;
    l.onFailedToShow = [next](const std::string&) { next(); };
    rewardedAd = service.CreateFullScreen(engine::AdFormat::Rewarded, rewardedAd_ID, std::move(l));
    *me = rewardedAd;
    service.Load(rewardedAd);
}

// Nothing here hides VideoUnavailable again once it is shown. A tap while an ad is still loading
// drops that ad and starts a new load.
void VideoAdController::ShowRewardedVideo() {
    engine::AdService& service = engine::AdService::Current();
    if (service.IsLoaded(rewardedAd)) {
        service.Show(rewardedAd);
        return;
    }
    if (engine::GameObject* unavailable = VideoUnavailable.Get()) unavailable->SetActive(true);
    RequestRewardedVideo();
}

// Looks the record up again instead of relying on the pointer from Start. The counter is copied
// after the step, so it shows whatever value the step left.
void VideoAdController::OnSuccess() {
    VideoADReward* record = LookUp();
    if (!record) return;
    CountVideoRewardStep(*record, rewardItemType, RewardID);
    currentVideoCounter = record->Counter;
}

void VideoAdController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(VideoAdController, engine::Behaviour, Quorvane);
    TESS_FIELD(t, rewardedAd_ID);
    TESS_FIELD(t, VideoUnavailable);
    TESS_FIELD(t, RewardID);
    TESS_FIELD(t, rewardItemType);
    TESS_FIELD(t, currentVideoCounter);
    TESS_FIELD(t, videoCounterText);
    TESS_METHOD(t, ShowRewardedVideo);
    TESS_METHOD(t, RequestRewardedVideo);
    TESS_METHOD(t, OnSuccess);
}

} // namespace Quorvane
