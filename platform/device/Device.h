#pragma once
// The current engine's device services (kept per engine, see EngineContext), for game code that has no instance at
// hand.
//
// The engine creates the DeviceServices at start-up (desktop or headless, with the data folder for the device
// id) and sets it here. Tests make their own DeviceServices instead.

#include "platform/device/DeviceServices.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Device {
public:
    /// Makes the services current (shared ownership); nullptr goes back to the fallback.
    static void SetCurrent(std::shared_ptr<DeviceServices> services);
    /// The current services. Until some are set this is a headless fallback without storage (its device id
    /// changes every run), and a warning is logged once.
    static std::shared_ptr<DeviceServices> Current();

    /// See DeviceServices::SystemMemoryMb.
    static int SystemMemoryMb() { return Current()->SystemMemoryMb(); }
    /// See DeviceServices::QualityNames.
    static std::vector<std::string> QualityNames() { return Current()->QualityNames(); }
    /// See DeviceServices::QualityLevel.
    static int QualityLevel() { return Current()->QualityLevel(); }
    /// See DeviceServices::SetQualityLevel.
    static bool SetQualityLevel(int level) { return Current()->SetQualityLevel(level); }
    /// See DeviceServices::ScreenWidth.
    static int ScreenWidth() { return Current()->ScreenWidth(); }
    /// See DeviceServices::ScreenHeight.
    static int ScreenHeight() { return Current()->ScreenHeight(); }
    /// See DeviceServices::ScreenDpi.
    static float ScreenDpi() { return Current()->ScreenDpi(); }
    /// See DeviceServices::SafeArea.
    static ScreenRect SafeArea() { return Current()->SafeArea(); }
    /// See DeviceServices::SleepTimeout.
    static int SleepTimeout() { return Current()->SleepTimeout(); }
    /// See DeviceServices::SetSleepTimeout.
    static bool SetSleepTimeout(int seconds) { return Current()->SetSleepTimeout(seconds); }
    /// See DeviceServices::MultiTouchEnabled.
    static bool MultiTouchEnabled() { return Current()->MultiTouchEnabled(); }
    /// See DeviceServices::SetMultiTouchEnabled.
    static void SetMultiTouchEnabled(bool enabled) { Current()->SetMultiTouchEnabled(enabled); }
    /// See DeviceServices::DeviceId.
    static std::string DeviceId() { return Current()->DeviceId(); }
    /// See DeviceServices::InternetReachability.
    static NetworkReachability InternetReachability() { return Current()->InternetReachability(); }
    /// See DeviceServices::LocalNowSeconds.
    static std::int64_t LocalNowSeconds() { return Current()->LocalNowSeconds(); }
    /// See DeviceServices::OpenUrl.
    static bool OpenUrl(std::string_view url) { return Current()->OpenUrl(url); }
};

} // namespace engine
