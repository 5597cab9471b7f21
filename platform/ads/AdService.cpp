#include "platform/ads/AdService.h"

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner; }

bool IsRewardedKind(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

const char* FormatTitle(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "Test banner";
    case AdFormat::Interstitial: return "Test interstitial";
    case AdFormat::Rewarded: return "Test rewarded ad";
    case AdFormat::RewardedInterstitial: return "Test rewarded interstitial";
    }
    return "Test ad";
}

} // namespace

// The back end is read once here, so setting `backend` later does not change a service that
// already exists.
AdService::AdService(Engine& engine) : engine_(engine), backend_(backend.Get()) {
    hooks_.push_back(engine_.AddHook(FrameHook::AdEvents, [this] {
        // Loads advance before delivery, so a load that finishes in this hook is announced in the
        // same frame.
        AdvanceLoads();
        DeliverEvents();
    }));
    if (backend_ == AdBackend::Window) hooks_.push_back(engine_.AddHook(FrameHook::AdOverlay, [this] { DrawOverlay(); }));
}

AdService::~AdService() {
    // The hooks capture `this`, so they must be gone before the service is.
    for (const Engine::HookId hook : hooks_) engine_.RemoveHook(hook);
}

AdService& AdService::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("AdService::Current: no engine is running");
    return engine->GetService<AdService>();
}

void AdService::Initialize(std::function<void()> onComplete) {
    // The completion arrives on a later frame, never inside this call, as a network's would.
    if (onComplete) initCallbacks_.push_back(std::move(onComplete));
    // The empty id marks the entry as the initialisation event. No ad can have it, since nextId_
    // starts at 1.
    Queue({}, {});
}

AdId AdService::CreateBanner(std::string unitId, AdSize size, AdPosition position, AdListener listener) {
    const AdId id{nextId_++};
    Ad& ad = ads_[id.value];
    ad.state.format = AdFormat::Banner;
    ad.state.unitId = std::move(unitId);
    ad.state.size = size;
    ad.state.position = position;
    ad.listener = std::move(listener);
    return id;
}

AdId AdService::CreateFullScreen(AdFormat format, std::string unitId, AdListener listener) {
    if (!IsFullScreen(format)) {
        Log::Error("AdService::CreateFullScreen: a banner is made with CreateBanner");
        return {};
    }
    const AdId id{nextId_++};
    Ad& ad = ads_[id.value];
    ad.state.format = format;
    ad.state.unitId = std::move(unitId);
    ad.listener = std::move(listener);
    return id;
}

bool AdService::SetListener(AdId id, AdListener listener) {
    Ad* ad = FindAd(id);
    if (!ad) return false;
    ad->listener = std::move(listener);
    return true;
}

bool AdService::Load(AdId id) {
    Ad* ad = FindAd(id);
    if (!ad) return false;
    // An ignored call still answers true and leaves loadCount alone, so the result says only that
    // the id exists.
    if (ad->state.loading || ad->state.showing) return true;
    ad->state.loading = true;
    ++ad->state.loadCount;
    const AdLoadPolicy policy = PolicyOf(ad->state.format);
    // The number of frames is fixed here, while AdvanceLoads reads the policy again for the
    // outcome: a SetLoadPolicy in between can change success to failure but not the timing. Manual
    // stores 0, which AdvanceLoads skips, and a policy of 0 or fewer frames counts as 1.
    ad->loadFramesLeft = policy.outcome == AdLoadPolicy::Outcome::Manual ? 0 : std::max(1, policy.frames);
    return true;
}

bool AdService::IsLoaded(AdId id) const {
    const Ad* ad = FindAd(id);
    return ad && ad->state.loaded;
}

bool AdService::Show(AdId id) {
    Ad* ad = FindAd(id);
    if (!ad) return false;
    // A banner's visible flag does not depend on loading and may be set first; drawing and
    // clicking wait for both flags. Showing a banner queues no onOpening.
    if (ad->state.format == AdFormat::Banner) {
        ad->state.visible = true;
        return true;
    }
    // Only one full-screen ad can be open in the whole service, whatever its kind. A refused Show
    // queues nothing, not even onFailedToShow.
    if (!ad->state.loaded || ad->state.showing || ShowingAd()) return false;
    ad->state.showing = true;
    // Clearing the flag lets EarnReward succeed once more for this showing.
    ad->state.rewarded = false;
    ad->state.countdown = rewardedCountdownSeconds.Get();
    ++ad->state.showCount;
    Queue(id, [](const AdListener& l) {
        if (l.onOpening) l.onOpening();
    });
    return true;
}

void AdService::Hide(AdId id) {
    Ad* ad = FindAd(id);
    if (ad && ad->state.format == AdFormat::Banner) ad->state.visible = false;
}

void AdService::Destroy(AdId id) {
    ads_.erase(id.value);
    // The `&& id` keeps initialisation entries in the queue when Destroy is called with an empty
    // id.
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id && id; });
}

const AdState* AdService::Find(AdId id) const {
    const Ad* ad = FindAd(id);
    return ad ? &ad->state : nullptr;
}

std::vector<AdId> AdService::Ads() const {
    std::vector<AdId> ids;
    // The map is ordered by id and ids only count up, which gives the order of creation.
    for (const auto& [value, ad] : ads_) ids.push_back(AdId{value});
    return ids;
}

AdId AdService::ShowingAd() const {
    for (const auto& [value, ad] : ads_)
        if (ad.state.showing) return AdId{value};
    return {};
}

void AdService::SetLoadPolicy(AdFormat format, AdLoadPolicy policy) { policies_[format] = std::move(policy); }

AdLoadPolicy AdService::PolicyOf(AdFormat format) const {
    // A policy that was set wins in both back ends. Without one, a load takes 30 frames in Window
    // and 1 in Headless.
    if (auto it = policies_.find(format); it != policies_.end()) return it->second;
    AdLoadPolicy policy;
    if (backend_ == AdBackend::Window) policy.frames = 30;
    return policy;
}

bool AdService::CompleteLoad(AdId id) {
    Ad* ad = FindAd(id);
    if (!ad || !ad->state.loading) return false;
    FinishLoad(id, *ad, true, {});
    return true;
}

bool AdService::FailLoad(AdId id, std::string message) {
    Ad* ad = FindAd(id);
    if (!ad || !ad->state.loading) return false;
    FinishLoad(id, *ad, false, std::move(message));
    return true;
}

void AdService::FinishLoad(AdId id, Ad& ad, bool succeeded, std::string message) {
    ad.state.loading = false;
    // Stops the frame count of a timed load that CompleteLoad or FailLoad ended early.
    ad.loadFramesLeft = 0;
    // A failed reload also clears `loaded`, so a banner that was being drawn disappears.
    ad.state.loaded = succeeded;
    if (succeeded) {
        Queue(id, [](const AdListener& l) {
            if (l.onLoaded) l.onLoaded();
        });
    } else {
        Queue(id, [message = std::move(message)](const AdListener& l) {
            if (l.onFailedToLoad) l.onFailedToLoad(message);
        });
    }
}

bool AdService::EarnReward(AdId id, AdReward reward) {
    Ad* ad = FindAd(id);
    // The `rewarded` check makes a second call in the same showing fail, so the listener is not
    // paid twice.
    if (!ad || !ad->state.showing || !IsRewardedKind(ad->state.format) || ad->state.rewarded) return false;
    ad->state.rewarded = true;
    Queue(id, [reward = std::move(reward)](const AdListener& l) {
        if (l.onEarnedReward) l.onEarnedReward(reward);
    });
    return true;
}

bool AdService::Close(AdId id) {
    Ad* ad = FindAd(id);
    // No earned reward is required: a rewarded ad closed early delivers onClosed without
    // onEarnedReward.
    if (!ad || !ad->state.showing) return false;
    ad->state.showing = false;
    ad->state.loaded = false; // a full-screen ad is shown once; the next one needs a new load
    Queue(id, [](const AdListener& l) {
        if (l.onClosed) l.onClosed();
    });
    return true;
}

bool AdService::FailShow(AdId id, std::string message) {
    Ad* ad = FindAd(id);
    if (!ad || !ad->state.showing) return false;
    ad->state.showing = false;
    ad->state.loaded = false;
    Queue(id, [message = std::move(message)](const AdListener& l) {
        if (l.onFailedToShow) l.onFailedToShow(message);
    });
    return true;
}

bool AdService::ClickBanner(AdId id) {
    Ad* ad = FindAd(id);
    if (!ad || ad->state.format != AdFormat::Banner || !ad->state.visible || !ad->state.loaded) return false;
    Queue(id, [](const AdListener& l) {
        if (l.onOpening) l.onOpening();
    });
    return true;
}

// The listener is looked up at delivery, not here, so after a SetListener in between the new
// listener gets the notification.
void AdService::Queue(AdId id, std::function<void(const AdListener&)> deliver) {
    pending_.push_back(Pending{id, std::move(deliver)});
}

void AdService::AdvanceLoads() {
    for (auto& [value, ad] : ads_) {
        if (!ad.state.loading || ad.loadFramesLeft <= 0) continue;
        // With 3 frames the counter goes to 2, then 1, and the third pass reaches 0 and finishes
        // the load.
        if (--ad.loadFramesLeft > 0) continue;
        const AdLoadPolicy policy = PolicyOf(ad.state.format);
        FinishLoad(AdId{value}, ad, policy.outcome != AdLoadPolicy::Outcome::Fail, policy.failureMessage);
    }
}

void AdService::DeliverEvents() {
    // Only what was queued before this delivery: notifications that handlers cause arrive on a later frame.
    std::size_t count = pending_.size();
    // The empty check is needed because a handler that calls Destroy can remove entries already
    // counted.
    while (count-- > 0 && !pending_.empty()) {
        // The entry leaves the queue before its handler runs, since the handler may itself change
        // pending_.
        Pending event = std::move(pending_.front());
        pending_.pop_front();
        if (!event.id) {
            initialized_ = true;
            // The first initialisation entry serves every waiting callback; after two Initialize
            // calls the second entry finds none left. Moving the list out lets a callback call
            // Initialize again without changing the list being walked.
            std::vector<std::function<void()>> callbacks = std::move(initCallbacks_);
            initCallbacks_.clear();
            for (auto& callback : callbacks) Guarded("ad network initialisation callback", callback);
            continue;
        }
        const Ad* ad = FindAd(event.id);
        if (!ad || !event.deliver) continue;
        const AdListener listener = ad->listener; // a handler may replace or destroy the ad
        Guarded("ad notification", [&] { event.deliver(listener); });
    }
}

void AdService::BannerRect(const AdState& banner, float screenWidth, float screenHeight, float& x, float& y,
                           float& width, float& height) {
    // A negative width means the full screen width, and both sides are cut to the screen so the
    // offsets never go below 0. A 320 x 50 banner at Bottom on a 1920 x 1080 screen gets x = (1920
    // - 320) / 2 = 800 and y = 1080 - 50 = 1030.
    width = banner.size.width < 0 ? screenWidth : std::min(static_cast<float>(banner.size.width), screenWidth);
    height = std::min(static_cast<float>(banner.size.height), screenHeight);
    const float left = 0.0f, centreX = (screenWidth - width) * 0.5f, right = screenWidth - width;
    const float top = 0.0f, centreY = (screenHeight - height) * 0.5f, bottom = screenHeight - height;
    switch (banner.position) {
    case AdPosition::Top: x = centreX, y = top; break;
    case AdPosition::Bottom: x = centreX, y = bottom; break;
    case AdPosition::TopLeft: x = left, y = top; break;
    case AdPosition::TopRight: x = right, y = top; break;
    case AdPosition::BottomLeft: x = left, y = bottom; break;
    case AdPosition::BottomRight: x = right, y = bottom; break;
    case AdPosition::Center: x = centreX, y = centreY; break;
    }
}

void AdService::DrawOverlay() {
    GuiSystem* gui = GuiSystem::Current();
    if (!gui || !gui->InPass()) return;
    const float screenWidth = static_cast<float>(Screen::Width());
    const float screenHeight = static_cast<float>(Screen::Height());
    for (auto& [value, ad] : ads_) {
        if (ad.state.format != AdFormat::Banner || !ad.state.visible || !ad.state.loaded) continue;
        float x = 0, y = 0, w = 0, h = 0;
        BannerRect(ad.state, screenWidth, screenHeight, x, y, w, h);
        GuiStyle style;
        style.backgroundColor = Color(0.15f, 0.15f, 0.2f, 0.95f);
        style.color = Color::White();
        // The id in the title keeps the windows of several banners apart.
        const std::string title = "##test-banner-" + std::to_string(value);
        if (Gui::BeginWindow(title, Rect(x, y, std::max(w, 32.0f), std::max(h, 32.0f)),
                             GuiWindowFlags::NoTitleBar | GuiWindowFlags::NoScrollbar, style)) {
            Gui::Label("Test ad - no ad network connected");
        }
        // EndWindow is called whatever BeginWindow returned, so it stands outside the condition.
        Gui::EndWindow();
    }
    if (const AdId showing = ShowingAd()) DrawFullScreen(showing, ads_.at(showing.value), screenWidth, screenHeight);
}

void AdService::DrawFullScreen(AdId id, Ad& ad, float screenWidth, float screenHeight) {
    const bool rewardedKind = IsRewardedKind(ad.state.format);
    if (rewardedKind && !ad.state.rewarded) {
        ad.state.countdown -= Time::UnscaledDeltaTime(); // the game may be paused behind the ad
        if (ad.state.countdown <= 0.0f) {
            ad.state.countdown = 0.0f;
            // Sets `rewarded`, which ends the countdown and lets this same pass draw the close
            // button. The listener gets the default AdReward.
            EarnReward(id);
        }
    }
    GuiStyle style;
    style.backgroundColor = Color(0.05f, 0.05f, 0.08f, 1.0f);
    style.color = Color::White();
    bool close = false;
    if (Gui::BeginWindow("##test-fullscreen-ad", Rect(0.0f, 0.0f, screenWidth, screenHeight),
                         GuiWindowFlags::NoTitleBar | GuiWindowFlags::NoScrollbar, style)) {
        GuiStyle big;
        big.fontSize = 40.0f;
        Gui::Label(FormatTitle(ad.state.format), big);
        Gui::Label("No ad network is connected: this is the game's local test ad.");
        if (rewardedKind && !ad.state.rewarded) {
            // Rounded up, so 4.2 s left reads 5 and 0.3 s reads 1; 0 is never shown because the
            // reward is earned by then.
            Gui::Label("Reward in " + std::to_string(static_cast<int>(std::ceil(ad.state.countdown))) + " s");
        } else {
            if (rewardedKind) Gui::Label("Reward earned");
            close = Gui::Button("Close##test-ad");
        }
    }
    Gui::EndWindow();
    // The click is only noted inside the window and acted on once the window has ended.
    if (close) Close(id);
}

// A destroyed ad's id and the empty id both give nullptr, which the public calls turn into their
// "unknown id" answer.
AdService::Ad* AdService::FindAd(AdId id) {
    auto it = ads_.find(id.value);
    return it == ads_.end() ? nullptr : &it->second;
}

const AdService::Ad* AdService::FindAd(AdId id) const {
    auto it = ads_.find(id.value);
    return it == ads_.end() ? nullptr : &it->second;
}

} // namespace engine
