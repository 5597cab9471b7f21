/*
 * Describes the machine from settable fields, with the system as the source for memory size and
 * local time while no override is set. Setters with limits check their input first and change
 * nothing on refusal; getters copy fields out under one mutex. The device id is loaded or made on
 * first use, under that same mutex, and then cached. An address to open passes a check, then the
 * opener on the desktop backend, and is recorded last.
 */
#include "platform/device/DeviceServices.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <thread>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {

constexpr const char* deviceIdFile = "device_id";
constexpr std::size_t deviceIdLength = 32;

// Gives 0 when neither source yields a size. Kilobytes are divided by 1024 and rounded down, so
// 16384000 kB becomes 16000 MB, and results too large for an int are capped.
int ReadPhysicalMemoryMb() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string line; std::getline(meminfo, line);) {
        long long kilobytes = 0;
        if (std::sscanf(line.c_str(), "MemTotal: %lld kB", &kilobytes) == 1 && kilobytes > 0)
            return static_cast<int>(std::min<long long>(kilobytes / 1024, std::numeric_limits<int>::max()));
    }
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying so that the byte count fits where long has 32 bits: 4194304 pages
    // of 4096 bytes give 16384 MB.
    const long long megabytes = static_cast<long long>(pages) * pageSize / (1024 * 1024);
    return static_cast<int>(std::min<long long>(megabytes, std::numeric_limits<int>::max()));
}

// Stored ids may have been edited by hand; take them when they are 32 hex digits around optional whitespace.
std::optional<std::string> ParseDeviceId(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto first = text->find_first_not_of(" \t\r\n");
    const auto last = text->find_last_not_of(" \t\r\n");
    // The npos test must come first: empty or blank text has no positions to subtract. Two leading
    // spaces, 32 digits and a newline give first 2 and last 33, hence length 32.
    if (first == std::string::npos || last - first + 1 != deviceIdLength) return std::nullopt;
    std::string id = text->substr(first, deviceIdLength);
    for (char& c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        // Lower case makes an id typed in capitals equal to the same id in its generated form.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

// Joins four 32-bit draws of eight digits each. The zero padding matters: a draw of 0x1f must add
// "0000001f", or the id would be too short for ParseDeviceId to accept on the next run.
std::string MakeDeviceId() {
    std::random_device entropy;
    std::string id;
    char digits[9];
    for (std::size_t i = 0; i < deviceIdLength / 8; ++i) {
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(entropy()));
        id += digits;
    }
    return id;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test guards std::equal, which reads as many characters from the text as the prefix
    // has.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Starts the opener directly with an argument array: the address is never seen by a shell, so characters
// such as ';', '$(' or '`' in it stay plain text.
bool SpawnOpener(const std::string& url) {
    // The argument array takes pointers to non-const char, hence the writable copies of the
    // program name and the address.
    char program[] = "xdg-open";
    std::string argument = url;
    std::array<char*, 3> argv{program, argument.data(), nullptr};
    pid_t child = 0;
    // The error number is returned directly, not through errno. Zero says only that the opener
    // started, not that a page was shown.
    const int error = ::posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("Opening \"{0}\" failed: xdg-open could not be started: {1}", url, std::strerror(error));
        return false;
    }
    // Reap the opener so it does not stay behind as a zombie; nobody waits for its result.
    std::thread([child] {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other failure ends the
        // thread.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

DeviceServices::DeviceServices(DeviceBackend backend, std::optional<SafeFile> storage)
    : backend_(backend), storage_(std::move(storage)) {}

int DeviceServices::SystemMemoryMb() const {
    {
        const std::lock_guard lock(mutex_);
        if (memoryOverrideMb_) return *memoryOverrideMb_;
    }
    // Read once per process, on the first call without an override, and shared by all instances.
    // The lock is already released here, so a slow read holds up no other getter.
    static const int physical = ReadPhysicalMemoryMb();
    return physical;
}

bool DeviceServices::SetSystemMemoryMb(std::optional<int> megabytes) {
    if (megabytes && *megabytes <= 0) {
        Log::Error("Device: system memory override {0} MB rejected: must be > 0", *megabytes);
        return false;
    }
    const std::lock_guard lock(mutex_);
    memoryOverrideMb_ = megabytes;
    return true;
}

std::vector<std::string> DeviceServices::QualityNames() const {
    const std::lock_guard lock(mutex_);
    return qualityNames_;
}

bool DeviceServices::SetQualityNames(std::vector<std::string> names) {
    if (names.empty() || std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); })) {
        Log::Error("Device: quality names rejected: need at least one level and no empty name ({0} given)",
                   names.size());
        return false;
    }
    const std::lock_guard lock(mutex_);
    qualityNames_ = std::move(names);
    // A shorter list can leave the level past its end: level 2 with two names becomes 1. The list
    // is known to have a name here, so the result is never negative.
    if (qualityLevel_ >= static_cast<int>(qualityNames_.size()))
        qualityLevel_ = static_cast<int>(qualityNames_.size()) - 1;
    return true;
}

int DeviceServices::QualityLevel() const {
    const std::lock_guard lock(mutex_);
    return qualityLevel_;
}

bool DeviceServices::SetQualityLevel(int level) {
    const std::lock_guard lock(mutex_);
    const int count = static_cast<int>(qualityNames_.size());
    if (level < 0 || level >= count) {
        Log::Error("Device: quality level {0} rejected: valid levels are 0 to {1}", level, count - 1);
        return false;
    }
    qualityLevel_ = level;
    return true;
}

int DeviceServices::ScreenWidth() const {
    const std::lock_guard lock(mutex_);
    return screenWidth_;
}

int DeviceServices::ScreenHeight() const {
    const std::lock_guard lock(mutex_);
    return screenHeight_;
}

float DeviceServices::ScreenDpi() const {
    const std::lock_guard lock(mutex_);
    return screenDpi_;
}

bool DeviceServices::SetScreen(int width, int height, float dpi) {
    // The negated comparison also refuses a NaN dpi, which "dpi <= 0" would let through.
    if (width <= 0 || height <= 0 || !(dpi > 0.0f)) {
        Log::Error("Device: screen {0} x {1} px at {2} dpi rejected: all must be > 0", width, height, dpi);
        return false;
    }
    const std::lock_guard lock(mutex_);
    screenWidth_ = width;
    screenHeight_ = height;
    screenDpi_ = dpi;
    // The old area might not fit the new screen, so a custom safe area has to be set after the
    // screen size.
    safeArea_ = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return true;
}

ScreenRect DeviceServices::SafeArea() const {
    const std::lock_guard lock(mutex_);
    return safeArea_;
}

bool DeviceServices::SetSafeArea(const ScreenRect& area) {
    // Taken before the check, because the limits are the current screen size and must not change
    // until the area is stored.
    const std::lock_guard lock(mutex_);
    // Edges may touch: on a 1920 pixel wide screen, x 100 with width 1820 passes and width 1821
    // fails. An area of zero size is accepted, and a NaN fails its comparison.
    const bool inside = area.x >= 0.0f && area.y >= 0.0f && area.width >= 0.0f && area.height >= 0.0f &&
                        area.x + area.width <= static_cast<float>(screenWidth_) &&
                        area.y + area.height <= static_cast<float>(screenHeight_);
    if (!inside) {
        Log::Error("Device: safe area ({0}, {1}, {2} x {3}) rejected: outside the {4} x {5} screen", area.x, area.y,
                   area.width, area.height, screenWidth_, screenHeight_);
        return false;
    }
    safeArea_ = area;
    return true;
}

int DeviceServices::SleepTimeout() const {
    const std::lock_guard lock(mutex_);
    return sleepTimeout_;
}

bool DeviceServices::SetSleepTimeout(int seconds) {
    if (seconds <= 0 && seconds != neverSleep) {
        Log::Error("Device: sleep timeout {0} s rejected: must be > 0, or -1 for never", seconds);
        return false;
    }
    const std::lock_guard lock(mutex_);
    sleepTimeout_ = seconds;
    return true;
}

bool DeviceServices::MultiTouchEnabled() const {
    const std::lock_guard lock(mutex_);
    return multiTouch_;
}

void DeviceServices::SetMultiTouchEnabled(bool enabled) {
    const std::lock_guard lock(mutex_);
    multiTouch_ = enabled;
}

std::string DeviceServices::DeviceId() const {
    const std::lock_guard lock(mutex_);
    // Runs with the mutex held, so two threads asking first cannot make different ids. Other
    // getters that lock wait while the storage is read or written.
    if (deviceId_.empty()) deviceId_ = LoadOrMakeDeviceId();
    return deviceId_;
}

// Expects the caller to hold mutex_ and must not lock it again, as std::mutex is not recursive.
std::string DeviceServices::LoadOrMakeDeviceId() const {
    if (!storage_) return MakeDeviceId();
    // The storage falls back to the backup when the file holds no id, and keeps only good ids as backups.
    const SafeFile::Check isId = [](std::string_view text) { return ParseDeviceId(std::string(text)).has_value(); };
    // Parsing the text that was read also strips whitespace and lowers the case, so the returned
    // id can differ from the stored bytes.
    if (auto id = ParseDeviceId(storage_->Read(deviceIdFile, isId))) return *id;
    // A missing file is the normal first run and stays silent; only one without a usable id is
    // reported.
    if (storage_->Exists(deviceIdFile))
        Log::Warning("Device: \"{0}\" holds no device id; making a new one", deviceIdFile);
    std::string id = MakeDeviceId();
    if (!storage_->Write(deviceIdFile, id, isId))
        Log::Warning("Device: the new device id could not be saved; it will change on the next run");
    return id;
}

NetworkReachability DeviceServices::InternetReachability() const {
    const std::lock_guard lock(mutex_);
    return reachability_;
}

void DeviceServices::SetInternetReachability(NetworkReachability reachability) {
    const std::lock_guard lock(mutex_);
    reachability_ = reachability;
}

std::int64_t DeviceServices::LocalNowSeconds() const {
    {
        const std::lock_guard lock(mutex_);
        if (localNowOverride_) return *localNowOverride_;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // If the conversion fails, the time is returned without a zone offset.
    if (!localtime_r(&now, &local)) return static_cast<std::int64_t>(now);
    // The offset of the local zone at this moment, daylight saving included.
    return static_cast<std::int64_t>(now) + static_cast<std::int64_t>(local.tm_gmtoff);
}

void DeviceServices::SetLocalNowSeconds(std::optional<std::int64_t> seconds) {
    const std::lock_guard lock(mutex_);
    localNowOverride_ = seconds;
}

bool DeviceServices::IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    if (url.size() == schemeLength || url[schemeLength] == '/' || url[schemeLength] == '?' || url[schemeLength] == '#')
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared as unsigned, since bytes above 0x7f could be negative as char and would be
        // refused as control characters. UTF-8 text therefore passes.
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool DeviceServices::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        std::ostringstream shown;
        for (const char c : url) {
            const auto byte = static_cast<unsigned char>(c);
            // Control bytes are written as escapes, a tab as \x09, so a refused address cannot
            // break up the log line. A space also causes refusal but is printed as it is.
            if (byte < 0x20 || byte == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                shown << escaped;
            } else {
                shown << c;
            }
        }
        Log::Error("Device: web address \"{0}\" refused: only http:// and https:// addresses without spaces or "
                   "control characters are opened",
                   shown.str());
        return false;
    }
    // A string_view need not end in a null character, which the opener's argument requires.
    const std::string address(url);
    // Runs before the lock is taken, so starting a program blocks no getter. If the start fails,
    // the address is not recorded.
    if (backend_ == DeviceBackend::Desktop && !SpawnOpener(address)) return false;
    const std::lock_guard lock(mutex_);
    openedUrls_.push_back(address);
    return true;
}

std::vector<std::string> DeviceServices::OpenedUrls() const {
    const std::lock_guard lock(mutex_);
    return openedUrls_;
}

} // namespace engine
