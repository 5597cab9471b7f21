#pragma once
// The advertising facility: banners, interstitials, rewarded ads and rewarded interstitials, created, loaded, shown,
// hidden and destroyed through ids, with the network's notifications delivered on the main thread.
//
// NO REAL AD NETWORK IS CONNECTED. We ship no third-party advertising library; both back ends are a local test
// network inside this process:
//   - Headless (tests, headless runs): deterministic. Each load finishes after the frames its kind's LoadPolicy says
//     (or only when the test calls CompleteLoad / FailLoad); a shown full-screen ad stays open until the test calls
//     Close, EarnReward or FailShow. Nothing is drawn; tests read the ads' state.
//   - Window: the same state machine, and the ads are drawn over the game by the GUI pass: a banner as a labelled
//     rectangle at its screen position, an interstitial over the whole screen with a close button, a rewarded ad
//     with a countdown after which the reward is earned and the close button appears.
//
// Notifications (loaded, failed to load, opening, closed, failed to show, earned reward, initialisation complete) are
// queued and delivered at the start of the next frame ("ad events" hook), never inside the call that caused them, as
// a network's callbacks would arrive; each runs guarded. A destroyed ad delivers nothing more.

#include "platform/core/EngineContext.h"
#include "platform/core/FrameOrder.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

/// Which back end the current engine's ad service uses (set before its first use).
enum class AdBackend {
    Headless, ///< deterministic, driven by tests; draws nothing
    Window,   ///< draws the test ads over the game through the GUI pass
};

/// The kinds of ad.
enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial };

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// A banner size in density-independent pixels; width -1 means the full width of the screen.
struct AdSize {
    int width = 320;
    int height = 50;
    friend bool operator==(const AdSize&, const AdSize&) = default;

    static constexpr AdSize Banner() { return {320, 50}; }           ///< the standard banner
    static constexpr AdSize FullBanner() { return {468, 60}; }       ///< the full-size banner
    static constexpr AdSize Leaderboard() { return {728, 90}; }      ///< the leaderboard
    static constexpr AdSize MediumRectangle() { return {300, 250}; } ///< the medium rectangle
    static constexpr AdSize SmartBanner() { return {-1, 50}; }       ///< the full-width banner
};

/// An ad's id: never reused within an engine, so a stale id finds nothing. 0 is no ad.
struct AdId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const AdId&, const AdId&) = default;
};

/// What an earned reward carries.
struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

/// The notifications an ad delivers; any may be empty. All run on the main thread, in the "ad events" hook.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening; ///< a full-screen ad opened, or a banner was clicked open
    std::function<void()> onClosed;  ///< a full-screen ad closed (also after FailShow: no)
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void(const AdReward& reward)> onEarnedReward;
};

/// How the headless back end finishes a load of one kind.
struct AdLoadPolicy {
    enum class Outcome { Succeed, Fail, Manual };
    Outcome outcome = Outcome::Succeed; ///< Manual: only CompleteLoad / FailLoad finish it
    int frames = 1;                     ///< frames after the load call at whose start the result is delivered (>= 1)
    std::string failureMessage = "No fill";
};

/// What the service knows about one ad.
struct AdState {
    AdFormat format = AdFormat::Banner;
    std::string unitId; ///< the ad unit id; never logged
    AdSize size;        ///< banners
    AdPosition position = AdPosition::Top;
    bool loading = false;
    bool loaded = false;
    bool visible = false;   ///< a banner shown (it is drawn once loaded)
    bool showing = false;   ///< a full-screen ad open on screen
    bool rewarded = false;  ///< the open rewarded ad has earned its reward
    int loadCount = 0;      ///< load calls so far
    int showCount = 0;      ///< successful Show calls so far
    float countdown = 0.0f; ///< window back end: seconds left before a rewarded ad can be closed
};

class AdService {
public:
    /// The back end a new service of the current engine takes (Headless unless set).
    static inline PerEngine<AdBackend> backend{AdBackend::Headless};
    /// Seconds a rewarded ad counts down in the window back end before the reward is earned and it can be closed.
    static inline PerEngine<float> rewardedCountdownSeconds{5.0f};

    explicit AdService(Engine& engine);
    ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    /// The current engine's service (made on first use).
    static AdService& Current();

    AdBackend Backend() const { return backend_; }

    /// Starts the network; `onComplete` is delivered at the start of the next frame. Later calls deliver theirs too.
    void Initialize(std::function<void()> onComplete);
    /// Initialize was called and its completion delivered.
    bool IsInitialized() const { return initialized_; }
    /// Devices that receive test ads (the local network serves only test ads anyway; kept for inspection).
    void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds_ = std::move(ids); }
    const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds_; }

    /// Makes a banner (not loaded, not visible).
    AdId CreateBanner(std::string unitId, AdSize size, AdPosition position, AdListener listener);
    /// Makes a full-screen ad of `format` (Interstitial, Rewarded or RewardedInterstitial; a Banner is refused with
    /// an error and answers no ad).
    AdId CreateFullScreen(AdFormat format, std::string unitId, AdListener listener);
    /// Replaces an ad's notifications (an empty listener detaches them). False for an unknown id.
    bool SetListener(AdId id, AdListener listener);

    /// Asks for an ad to fill `id`; the result arrives as onLoaded or onFailedToLoad. A load while one is running
    /// or while the ad is open is ignored; a banner that loads again stays where it is. False for an unknown id.
    bool Load(AdId id);
    /// The ad exists and holds a loaded ad.
    bool IsLoaded(AdId id) const;
    /// Banner: becomes visible (drawn once loaded); true. Full-screen ad: opens when loaded and not open yet
    /// (onOpening follows), true; else false, nothing happens. Unknown id: false.
    bool Show(AdId id);
    /// Hides a banner; nothing for other kinds or an unknown id.
    void Hide(AdId id);
    /// Removes the ad at once; its queued notifications are dropped. Nothing for an unknown id.
    void Destroy(AdId id);
    /// The ad's state, or nullptr for an unknown id (valid until the next call on the service).
    const AdState* Find(AdId id) const;
    /// The ids of every live ad, oldest first.
    std::vector<AdId> Ads() const;
    /// The open full-screen ad, or no ad.
    AdId ShowingAd() const;

    /// The load policy of one kind in the headless back end (Succeed after 1 frame unless set).
    void SetLoadPolicy(AdFormat format, AdLoadPolicy policy);
    /// Finishes a running load now: the ad is loaded and onLoaded is queued. False when no load runs.
    bool CompleteLoad(AdId id);
    /// Finishes a running load as failed with `message`. False when no load runs.
    bool FailLoad(AdId id, std::string message = "No fill");
    /// The open rewarded ad earns `reward` (queued onEarnedReward); once per showing. False otherwise.
    bool EarnReward(AdId id, AdReward reward = {});
    /// Closes the open full-screen ad: it is no longer loaded and onClosed is queued. False when it is not open.
    bool Close(AdId id);
    /// The open ad fails to present: it closes without onClosed, onFailedToShow is queued. False when not open.
    bool FailShow(AdId id, std::string message = "Failed to present");
    /// Clicks a visible loaded banner open (queued onOpening), as a player tapping it. False otherwise.
    bool ClickBanner(AdId id);

    /// Delivers the queued notifications (the "ad events" hook; tests normally just step the engine).
    void DeliverEvents();
    /// The window back end's drawing and input (the "ad overlay" hook, inside the GUI pass).
    void DrawOverlay();

    /// A banner's rectangle in screen pixels (origin at the top-left) on a screen of that size.
    static void BannerRect(const AdState& banner, float screenWidth, float screenHeight, float& x, float& y,
                           float& width, float& height);

private:
    struct Ad {
        AdState state;
        AdListener listener;
        int loadFramesLeft = 0; ///< 0: no automatic finish
    };
    struct Pending {
        AdId id;
        std::function<void(Ad&)> deliver;
    };

    Ad* FindAd(AdId id);
    const Ad* FindAd(AdId id) const;
    void Queue(AdId id, std::function<void(Ad&)> deliver);
    void AdvanceLoads();
    void DrawFullScreen(AdId id, Ad& ad, float screenWidth, float screenHeight);

    Engine& engine_;
    const AdBackend backend_;
    std::vector<std::uint64_t> hooks_;
    std::map<std::uint64_t, Ad> ads_;
    std::uint64_t nextId_ = 1;
    std::map<AdFormat, AdLoadPolicy> policies_;
    std::deque<Pending> pending_;
    std::vector<std::function<void()>> initCallbacks_;
    bool initRequested_ = false;
    bool initialized_ = false;
    std::vector<std::string> testDeviceIds_;
};

} // namespace engine
