/*
 * Cycles a banner through a list of apps and opens the store page of the app on display. OnEnable
 * picks one of two endless routines, which advance currentAdNumber and call the virtual
 * SwitchSprite, so InHouseMenu changes its label in the same step. BannerAd reads that same index
 * when tapped, which is why index and picture must move together. InHouseUTM shares the address
 * check and the opener but has no cycle, and its caller supplies the index.
 */
#include "frontend/CrossPromotion/InHouseAds.h"

#include "frontend/Menu/GameAnalytics.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace {

// Tests the sign before the cast to an unsigned type. With three entries, 0 to 2 pass, while 3 and
// the cycle's -1 fail.
bool InList(std::int32_t index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

/// Opens a store page through the device; the device refuses (and logs) anything but plain web addresses.
bool OpenStorePage(const std::string& address, const std::string& owner) {
    if (engine::Device::OpenUrl(address)) return true;
    engine::Log::Error("{0}: the store page \"{1}\" was not opened.", owner, address);
    return false;
}

} // namespace

void InHouseAds::Start() {
    LinkUrl();
}

// Replaces the designer's suffix when no relay lives and leaves it alone otherwise. The old value
// is not kept, so a relay that appears later does not bring it back.
void InHouseAds::LinkUrl() {
    if (!GameAnalytics::instance.Get().Get()) apkVersion = std::string(inHouseReferral);
}

// With fewer than two apps no routine starts and the index stays 0, so a tap still opens a lone
// app.
void InHouseAds::OnEnable() {
    currentAdNumber = 0;
    adsLength = static_cast<std::int32_t>(pakageNames.size());
    adImage = GetComponent<engine::Image>();
    if (adsLength < 2) return;
    if (adsLength > 4 && switchType == AdSwitchingType::variableDelay) {
        cycling_ = StartRoutine(InhouseSwitchingVariableDelay());
    } else {
        // Four or fewer apps always run in the continuous mode, and the setting itself is
        // overwritten to match the routine in use.
        switchType = AdSwitchingType::continuousDelay;
        cycling_ = StartRoutine(InhouseSwitching());
    }
    // Turns the count into the last index, the bound of the continuous loop: 2 for three apps.
    // Left at 3, the loop would step to index 3, which has no app.
    adsLength = static_cast<std::int32_t>(pakageNames.size()) - 1;
}

void InHouseAds::OnDisable() {
    if (!cycling_.IsNone()) StopRoutine(cycling_);
}

// A missing picture leaves the previous one in place, while currentAdNumber has already moved on
// and a tap follows the number.
void InHouseAds::SwitchSprite() {
    engine::Image* image = adImage.Get();
    if (!image) return;
    if (InList(currentAdNumber, adSprites.size()))
        image->SetSprite(adSprites[static_cast<std::size_t>(currentAdNumber)]);
    else
        engine::Log::Warning("{0} on '{1}': adSprites has no picture for app {2}.", "InHouseAds",
                             GetGameObject().GetName(), currentAdNumber);
}

// Waits before it advances, so the first picture it sets is that of app 1, and app 0 gets its turn
// after the wrap. With three apps the index runs 0, 1, 2, then -1 a frame after the last picture
// appears; the next increment makes it 0. The bound must stay at 0 or above, or the outer loop
// would spin without ever suspending.
engine::Routine InHouseAds::InhouseSwitching() {
    for (;;) {
        while (currentAdNumber < adsLength) {
            co_await engine::WaitForSeconds(adsDelay);
            ++currentAdNumber;
            SwitchSprite();
            co_await engine::NextFrame();
        }
        currentAdNumber = -1;
    }
}

// Sets the picture before waiting, so the index always names the app shown and never becomes -1.
// Five apps with a delay of 2 s take 2+2+2+3+3 = 12 s a round. An empty list would spin without
// suspending; OnEnable starts this routine for more than four apps.
engine::Routine InHouseAds::InhouseSwitchingVariableDelay() {
    for (;;) {
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(pakageNames.size()); ++i) {
            currentAdNumber = i;
            SwitchSprite();
            co_await engine::WaitForSeconds(i < 3 ? adsDelay : 3.0f);
        }
    }
}

// Does not translate -1 into the last app; BannerAd does that before calling.
std::string InHouseAds::StoreAddress(std::int32_t index) const {
    if (!InList(index, pakageNames.size())) return {};
    return storePageAddress + pakageNames[static_cast<std::size_t>(index)] + apkVersion;
}

// Refreshes the suffix first, as the relay may have gone since Start. An index of -1 stands for
// the last app, so with three apps it opens number 2. The tap is reported even when the page was
// refused, but not when there is no app to open.
bool InHouseAds::BannerAd() {
    LinkUrl();
    const std::int32_t shown =
        currentAdNumber == -1 ? static_cast<std::int32_t>(pakageNames.size()) - 1 : currentAdNumber;
    if (!InList(shown, pakageNames.size())) {
        engine::Log::Error("InHouseAds on '{0}': no app {1} to open (pakageNames holds {2}).",
                           GetGameObject().GetName(), shown, pakageNames.size());
        return false;
    }
    const bool opened = OpenStorePage(StoreAddress(shown), "InHouseAds on '" + GetGameObject().GetName() + "'");
    GameAnalytics::Report(adsTag);
    return opened;
}

// The label is updated even when the base finds no image or picture. Without a name for the index
// it keeps its old text.
void InHouseMenu::SwitchSprite() {
    InHouseAds::SwitchSprite();
    engine::Text* label = adText.Get();
    if (label && InList(currentAdNumber, gamesName.size()))
        label->SetText(gamesName[static_cast<std::size_t>(currentAdNumber)]);
}

bool InHouseUTM::BannerAd(std::int32_t currentAdNumber) {
    if (!InList(currentAdNumber, pakageNames.size())) {
        engine::Log::Error("InHouseUTM on '{0}': no app {1} to open (pakageNames holds {2}).",
                           GetGameObject().GetName(), currentAdNumber, pakageNames.size());
        return false;
    }
    return OpenStorePage(storePageAddress + pakageNames[static_cast<std::size_t>(currentAdNumber)],
                         "InHouseUTM on '" + GetGameObject().GetName() + "'");
}

// The image handle, the index and the length are left out, since OnEnable sets them on each
// enabling.
void InHouseAds::RegisterType() {
    TESS_REGISTER_ENUM(InHouseAds::AdSwitchingType, continuousDelay, variableDelay);
    auto t = engine::TypeRegistry::Register<InHouseAds, engine::Behaviour>(engine::detail::RegisteredName("InHouseAds"),
                                                                           "InHouseAds");
    TESS_FIELD(t, pakageNames);
    TESS_FIELD(t, adSprites);
    TESS_FIELD(t, adsDelay);
    TESS_FIELD(t, switchType);
    TESS_FIELD(t, adsTag);
    TESS_FIELD(t, apkVersion);
    TESS_FIELD(t, storePageAddress);
    TESS_METHOD(t, BannerAd);
    TESS_METHOD(t, LinkUrl);
    TESS_METHOD(t, SwitchSprite);
}

void InHouseMenu::RegisterType() {
    auto t = engine::TypeRegistry::Register<InHouseMenu, InHouseAds>(engine::detail::RegisteredName("InHouseMenu"),
                                                                     "InHouseMenu");
    TESS_FIELD(t, gamesName);
    TESS_FIELD(t, adText);
}

void InHouseUTM::RegisterType() {
    auto t = engine::TypeRegistry::Register<InHouseUTM, engine::Behaviour>(engine::detail::RegisteredName("InHouseUTM"),
                                                                           "InHouseUTM");
    TESS_FIELD(t, pakageNames);
    TESS_FIELD(t, storePageAddress);
    TESS_METHOD(t, BannerAd);
}
