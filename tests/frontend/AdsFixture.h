#pragma once
// A deterministic engine with the build list's three scenes, in-memory preferences, headless device services and the
// ad service loading nothing until a test says (every kind's load policy is Manual), and a helper that builds the
// ads manager with its network controller on one object of the first scene.

#include "frontend/Ads/AdmobController.h"
#include "frontend/Ads/AdsController.h"

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Quorvane::test {

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        engine::Log::SetStderrEnabled(false);
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::Device::SetCurrent(device);
        engine::SceneManager& scenes = engine.GetSceneManager();
        for (const char* name : {"Boot", "Menu", "Gameplay"})
            scenes.AddScene(name, std::make_shared<engine::FunctionSceneSource>([](engine::Scene&) {}));
        scenes.LoadSceneNow("Boot");
        for (const engine::AdFormat format : {engine::AdFormat::Banner, engine::AdFormat::Interstitial,
                                              engine::AdFormat::Rewarded, engine::AdFormat::RewardedInterstitial})
            service.SetLoadPolicy(format, {engine::AdLoadPolicy::Outcome::Manual, 1, ""});
    }
    ~AdsTest() override { engine::Log::SetStderrEnabled(true); }

    /// The ads manager and its network controller on one new object. Without `startNetwork` the controller is
    /// switched off before it starts, so its own timed requests never run and only the test's calls request ads.
    AdsController& MakeAds(std::vector<AdsLoadingSequence> sequence = {}, bool startNetwork = false) {
        engine::GameObject* go = engine::GameObject::Create("Ads");
        go->SetActive(false);
        AdmobController* network = go->AddComponent<AdmobController>();
        network->bannerID = "banner-unit";
        network->interstitialID = "interstitial-unit";
        network->rewardedID = "rewarded-unit";
        network->testBannerID = "banner-test-unit";
        network->testInterstitialID = "interstitial-test-unit";
        network->testRewardedID = "rewarded-test-unit";
        network->SetEnabled(startNetwork);
        AdsController* ads = go->AddComponent<AdsController>();
        ads->adsLoadingSequence = std::move(sequence);
        go->SetActive(true);
        return *ads;
    }
    AdmobController& Network(AdsController& ads) { return *ads.admobController; }

    /// Finishes the running load of `id` (loaded or failed) and delivers the notification.
    void FinishLoad(engine::AdId id, bool loaded = true) {
        ASSERT_TRUE(loaded ? service.CompleteLoad(id) : service.FailLoad(id));
        engine.Frame();
    }
    /// The interstitial (or rewarded ad) of the network controller, requested and loaded.
    engine::AdId LoadedInterstitial(AdsController& ads) {
        Network(ads).RequestInterstitialAd();
        FinishLoad(Network(ads).interstitialAd);
        return Network(ads).interstitialAd;
    }
    engine::AdId LoadedRewarded(AdsController& ads) {
        Network(ads).RequestRewardedAd();
        FinishLoad(Network(ads).rewardedAd);
        return Network(ads).rewardedAd;
    }
    /// Closes the open full-screen ad and delivers the close.
    void CloseShowing() {
        ASSERT_TRUE(service.Close(service.ShowingAd()));
        engine.Frame();
    }

    engine::LogCapture log; // before the engine: its shutdown still logs
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    std::shared_ptr<engine::DeviceServices> device =
        std::make_shared<engine::DeviceServices>(engine::DeviceBackend::Headless);
    engine::AdService& service = engine.GetService<engine::AdService>();
};

} // namespace Quorvane::test
