#pragma once
// What the game asks about the machine it runs on: memory, quality levels, the screen, the sleep timeout,
// multi-touch, a stable device id, network reachability, the local date and time, and opening web addresses.
//
// One instance per process normally, reached through the Device facade. The headless backend (tests, the
// headless runner, servers) never starts other programs; the desktop backend opens web addresses with the
// desktop's opener. Every value can be set, so tests and the window layer can describe the machine.

#include "platform/storage/SafeFile.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A rectangle in screen pixels, origin at the bottom-left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// How the internet can be reached.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// What the services run on.
enum class DeviceBackend {
    Headless, ///< OpenUrl records the address and starts nothing
    Desktop,  ///< OpenUrl starts "xdg-open <url>" (no shell involved)
};

class DeviceServices {
public:
    /// SleepTimeout value meaning the screen never dims or sleeps.
    static constexpr int neverSleep = -1;

    /// Services for the given backend. With storage the device id is kept as "device_id" in that data
    /// folder; without, it lives only as long as this instance.
    explicit DeviceServices(DeviceBackend backend, std::optional<SafeFile> storage = std::nullopt);

    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    /// The backend chosen at construction.
    DeviceBackend Backend() const { return backend_; }

    /// Physical memory in MB (1 MB = 1024 * 1024 bytes): the override when set, else MemTotal from
    /// /proc/meminfo, else the page count times the page size.
    int SystemMemoryMb() const;
    /// Overrides the memory size (MB, > 0); nullopt goes back to the real value. False for sizes <= 0.
    bool SetSystemMemoryMb(std::optional<int> megabytes);

    /// The quality level names, lowest first: {"Low", "Medium", "High"} unless set.
    std::vector<std::string> QualityNames() const;
    /// Replaces the names (at least one, none empty); the current level is kept when still valid, else
    /// the highest. False, with an error, for an invalid list.
    bool SetQualityNames(std::vector<std::string> names);
    /// The current quality level: an index into QualityNames; the highest level unless set.
    int QualityLevel() const;
    /// Sets the current level. False, with an error naming the value and the range, when out of range.
    bool SetQualityLevel(int level);

    /// Screen width in pixels (1920 unless set).
    int ScreenWidth() const;
    /// Screen height in pixels (1080 unless set).
    int ScreenHeight() const;
    /// Dots per inch (96 unless set).
    float ScreenDpi() const;
    /// Sets the screen size (pixels, > 0) and dpi (> 0); the safe area becomes the whole screen. False, with
    /// an error naming the values, otherwise.
    bool SetScreen(int width, int height, float dpi);
    /// The part of the screen not covered by notches or rounded corners, in pixels.
    ScreenRect SafeArea() const;
    /// Sets the safe area; it must lie within the screen. False, with an error, otherwise.
    bool SetSafeArea(const ScreenRect& area);

    /// Seconds of inactivity before the screen sleeps, or neverSleep (the default).
    int SleepTimeout() const;
    /// Sets the timeout: seconds > 0, or neverSleep. False, with an error naming the value, otherwise.
    bool SetSleepTimeout(int seconds);

    /// Whether several touches are reported at once (true unless set).
    bool MultiTouchEnabled() const;
    /// Turns reporting of several touches at once on or off.
    void SetMultiTouchEnabled(bool enabled);

    /// 32 lowercase hexadecimal digits, made at random on first use and then kept (see the constructor).
    std::string DeviceId() const;

    /// How the internet can be reached (ReachableViaLocalAreaNetwork unless set; nothing is probed).
    NetworkReachability InternetReachability() const;
    /// Sets what InternetReachability reports (tests, or a platform layer that knows better).
    void SetInternetReachability(NetworkReachability reachability);

    /// The device's local wall-clock time in whole seconds since 1970-01-01 00:00:00 of the local calendar (the
    /// time zone's offset already applied, so the value's calendar fields are what the device's clock shows). The
    /// set value when one is set, else the system clock.
    std::int64_t LocalNowSeconds() const;
    /// Sets the local clock to a fixed value (tests, or a player who changes the device's clock); nullopt goes
    /// back to the system clock.
    void SetLocalNowSeconds(std::optional<std::int64_t> seconds);

    /// True for an address that may be opened: "http://" or "https://" (any case) followed by at least one
    /// character that does not start a path, and no spaces, control characters or DEL anywhere.
    static bool IsOpenableUrl(std::string_view url);
    /// Opens the address in the desktop's browser, or records it (headless). Addresses that are not openable
    /// are refused with an error naming them. True when the address was recorded or the opener started.
    bool OpenUrl(std::string_view url);
    /// The addresses accepted by OpenUrl so far, oldest first (both backends).
    std::vector<std::string> OpenedUrls() const;

private:
    std::string LoadOrMakeDeviceId() const;

    const DeviceBackend backend_;
    const std::optional<SafeFile> storage_;

    mutable std::mutex mutex_;
    std::optional<int> memoryOverrideMb_;
    std::vector<std::string> qualityNames_{"Low", "Medium", "High"};
    int qualityLevel_ = 2;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    float screenDpi_ = 96.0f;
    ScreenRect safeArea_{0.0f, 0.0f, 1920.0f, 1080.0f};
    int sleepTimeout_ = neverSleep;
    bool multiTouch_ = true;
    mutable std::string deviceId_;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::optional<std::int64_t> localNowOverride_;
    std::vector<std::string> openedUrls_;
};

} // namespace engine
