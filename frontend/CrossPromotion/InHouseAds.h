#pragma once
// Banners of the maker's other apps inside the game's own screens (not through the ad network). A banner cycles
// through the apps' pictures; a tap opens the store page of the app shown, with a referral suffix, through the
// device's web opener (which opens only http and https addresses). InHouseMenu also names the app in a label;
// InHouseUTM is a plain list of store pages opened by index.
//
// Store page address = storePageAddress + package identifier (+ apkVersion for the banners).

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Sprite.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The referral suffix appended to every banner's store address when no analytics relay lives.
inline constexpr std::string_view inHouseReferral = "&referrer=utm_source=quill_verge";
/// The store's fixed page address that a package identifier completes, unless the designers set another.
inline constexpr std::string_view inHouseStorePage = "https://apps.example.com/store/details?id=";

class InHouseAds : public engine::Behaviour {
public:
    /// How the banner cycles.
    enum class AdSwitchingType : std::int32_t {
        continuousDelay = 0, ///< every picture adsDelay s
        variableDelay = 1,   ///< the first three adsDelay s, the others 3 s (more than four apps only)
    };

    std::vector<std::string> pakageNames;  ///< store package identifiers, in display order (designer)
    std::vector<engine::Sprite> adSprites; ///< one picture per app, same order (designer)
    float adsDelay = 2.0f;                 ///< seconds a picture shows
    AdSwitchingType switchType = AdSwitchingType::continuousDelay;
    std::string adsTag;     ///< analytics event name sent on a tap
    std::string apkVersion; ///< suffix of the store address; the referral when no analytics relay lives
    std::string storePageAddress{inHouseStorePage}; ///< the store's fixed page address (setting)
    engine::Handle<engine::Image> adImage;          ///< the banner picture, the own object's image when enabled
    std::int32_t currentAdNumber = 0; ///< the app shown; -1 while the last app shows in the continuous mode
    std::int32_t adsLength = 0;       ///< index of the last app once enabled

    /// LinkUrl.
    void Start() override;
    /// Starts cycling from the first app (nothing with fewer than two apps).
    void OnEnable() override;
    /// Stops cycling.
    void OnDisable() override;

    /// The tap: opens the store page of the app shown. False when the address was refused (logged) or names no
    /// app.
    bool BannerAd();
    /// apkVersion = the referral suffix when no analytics relay lives.
    void LinkUrl();
    /// Shows the picture of currentAdNumber.
    virtual void SwitchSprite();

    /// The store page address of app `index` with the suffix; empty outside the list.
    std::string StoreAddress(std::int32_t index) const;
    /// The running cycling routine (none with fewer than two apps).
    engine::RoutineHandle CyclingRoutine() const { return cycling_; }

    static void RegisterType();

protected:
    engine::Routine InhouseSwitching();
    engine::Routine InhouseSwitchingVariableDelay();

private:
    engine::RoutineHandle cycling_;
};

/// The banner with a label naming the app shown.
class InHouseMenu : public InHouseAds {
public:
    std::vector<std::string> gamesName;  ///< one name per app, same order (designer)
    engine::Handle<engine::Text> adText; ///< the name label

    /// The picture and the name of currentAdNumber.
    void SwitchSprite() override;

    static void RegisterType();
};

/// A plain list of store pages.
class InHouseUTM : public engine::Behaviour {
public:
    std::vector<std::string> pakageNames;
    std::string storePageAddress{inHouseStorePage};

    /// Opens the store page of pakageNames[currentAdNumber], without a suffix. False for an index outside the list
    /// (an error names it) or a refused address.
    bool BannerAd(std::int32_t currentAdNumber);

    static void RegisterType();
};
