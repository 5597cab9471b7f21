/*
 * Checks the services an application asks of its device: opening web addresses, a lasting id,
 * quality levels, memory, screen, sleep timeout, network state and local time. Most tests follow
 * one pattern: set a valid value, try invalid ones, then check that these were refused and the old
 * value stands. LogCapture objects count or search the messages logged along the way. The id tests
 * build a new service over the same data folder for each step, so nothing but the file on disk
 * links them. Two tests change PATH to control which desktop opener is found, and the last one
 * swaps the services behind the static Device facade.
 */
#include "platform/device/DeviceServices.h"
#include "platform/device/Device.h"

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DeviceServicesTest : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose. The switch belongs to Log and not to this object, so
    // TearDown has to turn it back on for later tests.
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override { Log::SetStderrEnabled(true); }

    // Each call makes a new SafeFile over the same folder, which lets a test act like a later run
    // of the application.
    SafeFile Storage(const char* folder) const { return SafeFile(DataFolder(temp.Path() / folder)); }

    // Accepts exactly 32 characters from 0-9 and a-f. Upper case fails, so ids must already be in
    // lower case.
    static bool IsHexId(const std::string& id) {
        return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    }

    const test::TempFolder temp{"tess_device"};
};

TEST_F(DeviceServicesTest, OnlyPlainWebAddressesAreOpened) {
    const struct {
        // A std::string, not a C string, so that the case with an embedded zero byte keeps its
        // full 11 characters.
        std::string url;
        bool openable;
    } cases[] = {
        {"http://example.com", true},
        {"https://example.com/store?item=7&ref=menu#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://x", true},
        {"https://example.com/a;b$(c)`d`|e", true}, // harmless: no shell ever sees it
        {"https://\xe4\xbe\x8b\xe3\x81\x88.jp", true},
        {"", false},
        {"https://", false},
        {"http://", false},
        {"https:///path", false},
        {"https://?q", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"mailto:a@example.com", false},
        {"http:/example.com", false},
        {"httpx://example.com", false},
        {"example.com", false},
        {"https://x y", false},
        {"https://a\nb", false},
        {"https://a\rb", false},
        {"https://a\tb", false},
        {"https://a\x7f", false},
        {std::string("https://a\0b", 11), false},
        {" https://example.com", false},
        {"https://example.com ", false},
        {"-https://example.com", false},
    };
    // One service takes the whole table, so its list of opened addresses can be compared in order
    // at the end.
    DeviceServices device(DeviceBackend::Headless);
    std::vector<std::string> expectedOpened;
    for (const auto& c : cases) {
        EXPECT_EQ(DeviceServices::IsOpenableUrl(c.url), c.openable) << c.url;
        // Created anew for each address, so the count below covers this call alone: one error if
        // refused, none if opened.
        const LogCapture capture;
        EXPECT_EQ(device.OpenUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(capture.Messages(LogType::Error).size(), c.openable ? 0u : 1u) << c.url;
        if (c.openable) expectedOpened.push_back(c.url);
    }
    EXPECT_EQ(device.OpenedUrls(), expectedOpened);
}

TEST_F(DeviceServicesTest, RefusedAddressesAreNamedInTheError) {
    DeviceServices device(DeviceBackend::Headless);
    const LogCapture capture;
    EXPECT_FALSE(device.OpenUrl("https://a\nb"));
    // The line break appears as the four characters \x0a, followed by the b of the address, so the
    // message stays on one line.
    EXPECT_TRUE(capture.Contains(LogType::Error, "https://a\\x0ab"));
}

// Puts its own xdg-open script at the front of PATH for as long as it lives. It has to exist
// before OpenUrl is called and stay until the call has been seen.
class FakeOpener {
public:
    explicit FakeOpener(const fs::path& folder) : folder_(folder), oldPath_(std::getenv("PATH")) {
        fs::create_directories(folder_);
        const auto script = folder_ / "xdg-open";
        // The script writes its argument count and first argument to a temporary file and then
        // renames it, so the waiting test cannot read a half-written result. The stream is a
        // temporary and closes at the end of this statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/opened\"\n"
                                 "printf '%s\\n' \"$#\" \"$1\" > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out.txt\"\n";
        // A newly written file is not executable, and without that permission the script could not
        // be started.
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }

    /// The argument count and first argument the opener got, once it has run.
    std::string WaitForCall() const {
        // The opener runs as its own process, so the result may come after OpenUrl returns. The
        // steady clock keeps the 20 second limit independent of changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(folder_ / "opened.txt") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the wait ran out, the file does not open and the text stays empty, so the caller's
        // comparison fails rather than hanging.
        std::ifstream in(folder_ / "opened.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path folder_;
    std::string oldPath_;
};

TEST_F(DeviceServicesTest, TheDesktopOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    const FakeOpener opener(temp.Path() / "bin");
    DeviceServices device(DeviceBackend::Desktop);
    const std::string pwned = (temp.Path() / "pwned").string();
    // A shell would expand this text and create the file at pwned. ${IFS} takes the place of a
    // space, because an address with a real space is refused before any opener runs.
    const std::string url = "https://example.com/?a=$(touch${IFS}" + pwned + ")&b=`id`;c|d&e>f";
    ASSERT_TRUE(device.OpenUrl(url));
    // The leading 1 is the argument count, so the address was not split. Waiting here also makes
    // sure that the script has run before the file is looked for.
    EXPECT_EQ(opener.WaitForCall(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{url});
}

TEST_F(DeviceServicesTest, TheDesktopBackendReportsAMissingOpener) {
    // Copied into a string because the pointer from getenv may no longer be valid once PATH is
    // changed.
    const std::string oldPath = std::getenv("PATH");
    fs::create_directories(temp.Path() / "empty-bin");
    ::setenv("PATH", (temp.Path() / "empty-bin").c_str(), 1);
    DeviceServices device(DeviceBackend::Desktop);
    const LogCapture capture;
    // The result is stored so that PATH can be restored before any check runs.
    const bool opened = device.OpenUrl("https://example.com");
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(capture.Contains(LogType::Error, "xdg-open"));
    // An address is recorded only after a successful start, so the failed attempt leaves the list
    // empty.
    EXPECT_TRUE(device.OpenedUrls().empty());
}

TEST_F(DeviceServicesTest, TheDeviceIdIsKeptPerDataFolder) {
    // The service is a temporary and is gone after this line, so the next one can learn the id
    // only from the folder.
    const std::string first = DeviceServices(DeviceBackend::Headless, Storage("a")).DeviceId();
    const std::string again = DeviceServices(DeviceBackend::Headless, Storage("a")).DeviceId();
    const std::string other = DeviceServices(DeviceBackend::Headless, Storage("b")).DeviceId();
    EXPECT_TRUE(IsHexId(first)) << first;
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_TRUE(IsHexId(other)) << other;
    EXPECT_EQ(Storage("a").Read("device_id"), first);

    // Without storage the id is stable for the instance only.
    const DeviceServices loose(DeviceBackend::Headless);
    EXPECT_EQ(loose.DeviceId(), loose.DeviceId());
    // Another service without storage makes up its own id, since the two share nothing.
    EXPECT_NE(loose.DeviceId(), DeviceServices(DeviceBackend::Headless).DeviceId());
}

TEST_F(DeviceServicesTest, AStoredIdIsNormalisedAndADamagedOneReplaced) {
    // Two leading spaces, a trailing line break and upper case letters are all tolerated: the text
    // is trimmed and put into lower case.
    ASSERT_TRUE(Storage("a").Write("device_id", "  0123456789ABCDEF0123456789abcdef\n"));
    EXPECT_EQ(DeviceServices(DeviceBackend::Headless, Storage("a")).DeviceId(), "0123456789abcdef0123456789abcdef");

    const struct {
        const char* label;
        // The first text has 4 digits in place of 32, the second has the right length but ends in
        // g, and the third has nothing at all.
        const char* text;
    } damaged[] = {{"too short", "0123"}, {"not hex", "0123456789abcdef0123456789abcdeg"}, {"empty", ""}};
    for (const auto& d : damaged) {
        // Deleting first keeps the good id of the previous round from coming back through the
        // backup, as it does for folder "c" below. In the first round there is no file yet, and
        // Delete must still return true.
        ASSERT_TRUE(Storage("b").Delete("device_id"));
        ASSERT_TRUE(Storage("b").Write("device_id", d.text));
        const LogCapture capture;
        const std::string made = DeviceServices(DeviceBackend::Headless, Storage("b")).DeviceId();
        EXPECT_TRUE(IsHexId(made)) << d.label;
        EXPECT_TRUE(capture.Contains(LogType::Warning, "device_id")) << d.label;
        // A further service finds the same id, so the replacement was saved and not just held in
        // memory.
        EXPECT_EQ(DeviceServices(DeviceBackend::Headless, Storage("b")).DeviceId(), made) << d.label;
    }

    // A damaged file whose backup holds a good id keeps that id.
    const std::string good = DeviceServices(DeviceBackend::Headless, Storage("c")).DeviceId();
    // This write turns the good id into the backup and leaves the unreadable text as the main
    // file.
    ASSERT_TRUE(Storage("c").Write("device_id", "garbage"));
    EXPECT_EQ(DeviceServices(DeviceBackend::Headless, Storage("c")).DeviceId(), good);
}

TEST_F(DeviceServicesTest, QualityLevelsAreBoundsChecked) {
    DeviceServices device(DeviceBackend::Headless);
    EXPECT_EQ(device.QualityNames(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(device.QualityLevel(), 2);
    const struct {
        int level;
        bool accepted;
    } cases[] = {{0, true}, {1, true}, {2, true}, {-1, false}, {3, false}, {1000, false}, {INT32_MIN, false}};
    for (const auto& c : cases) {
        // Back to 1 before each case, so a refused level shows as an unchanged 1 and no case
        // depends on the one before.
        ASSERT_TRUE(device.SetQualityLevel(1));
        const LogCapture capture;
        EXPECT_EQ(device.SetQualityLevel(c.level), c.accepted) << c.level;
        EXPECT_EQ(device.QualityLevel(), c.accepted ? c.level : 1) << c.level;
        // The error must name the level asked for, such as 1000, and an accepted level must not be
        // named in any error.
        EXPECT_EQ(capture.Contains(LogType::Error, std::to_string(c.level)), !c.accepted) << c.level;
    }

    ASSERT_TRUE(device.SetQualityLevel(2));
    ASSERT_TRUE(device.SetQualityNames({"Fastest", "Fast", "Simple", "Good", "Beautiful"}));
    EXPECT_EQ(device.QualityLevel(), 2); // still valid, kept
    // Level 4 is accepted now because five names give the levels 0 to 4.
    EXPECT_TRUE(device.SetQualityLevel(4));
    ASSERT_TRUE(device.SetQualityNames({"Only"}));
    EXPECT_EQ(device.QualityLevel(), 0); // no longer valid: the highest remaining
    EXPECT_FALSE(device.SetQualityLevel(1));

    const LogCapture capture;
    EXPECT_FALSE(device.SetQualityNames({}));
    // One empty name spoils the whole list, so "Low" is not taken over either.
    EXPECT_FALSE(device.SetQualityNames({"Low", ""}));
    EXPECT_EQ(device.QualityNames(), std::vector<std::string>{"Only"});
    EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u);
}

TEST_F(DeviceServicesTest, MemoryIsTheMachinesUnlessOverridden) {
    DeviceServices device(DeviceBackend::Headless);
    // The cast makes the product 64 bits wide before it can overflow. For example, 4194304 pages
    // of 4096 bytes come to 16384 MB.
    const long long fromPages =
        static_cast<long long>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGE_SIZE) / (1024 * 1024);
    const int real = device.SystemMemoryMb();
    EXPECT_GT(real, 0);
    // A difference of 1 is allowed for rounding.
    EXPECT_NEAR(real, fromPages, 1);

    EXPECT_TRUE(device.SetSystemMemoryMb(2048));
    EXPECT_EQ(device.SystemMemoryMb(), 2048);
    const LogCapture capture;
    EXPECT_FALSE(device.SetSystemMemoryMb(0));
    EXPECT_FALSE(device.SetSystemMemoryMb(-512));
    EXPECT_EQ(device.SystemMemoryMb(), 2048);
    EXPECT_TRUE(capture.Contains(LogType::Error, "-512"));
    // An empty optional removes the override, and the machine's own figure is reported again.
    EXPECT_TRUE(device.SetSystemMemoryMb(std::nullopt));
    EXPECT_EQ(device.SystemMemoryMb(), real);
}

TEST_F(DeviceServicesTest, ScreenAndSafeAreaStayConsistent) {
    DeviceServices device(DeviceBackend::Headless);
    EXPECT_EQ(device.SafeArea(),
              (ScreenRect{0, 0, static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())}));
    ASSERT_TRUE(device.SetScreen(2560, 1440, 144.0f));
    EXPECT_EQ(device.ScreenWidth(), 2560);
    EXPECT_EQ(device.ScreenHeight(), 1440);
    EXPECT_FLOAT_EQ(device.ScreenDpi(), 144.0f);
    // The area follows the new size and does not keep the old screen's rectangle.
    EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 2560, 1440}));

    const LogCapture capture;
    // Each entry breaks one rule: no width, a negative height, no dpi. The first is spelled as a
    // tuple to give the list its element type.
    for (const auto& [w, h, dpi] : {std::tuple{0, 100, 96.0f}, {100, -1, 96.0f}, {100, 100, 0.0f}})
        EXPECT_FALSE(device.SetScreen(w, h, dpi)) << w << "x" << h << "@" << dpi;
    EXPECT_EQ(device.ScreenWidth(), 2560);

    EXPECT_TRUE(device.SetSafeArea({80, 0, 2400, 1440}));
    EXPECT_EQ(device.SafeArea(), (ScreenRect{80, 0, 2400, 1440}));
    // The rectangles fail in turn on a negative edge, a width of 2561 on a 2560 screen, 100 + 2500
    // = 2600 across, 1000 + 441 = 1441 down on a height of 1440, and a negative width.
    for (const ScreenRect& bad : {ScreenRect{-1, 0, 10, 10}, ScreenRect{0, 0, 2561, 10}, ScreenRect{100, 0, 2500, 10},
                                  ScreenRect{0, 1000, 10, 441}, ScreenRect{0, 0, -5, 10}})
        EXPECT_FALSE(device.SetSafeArea(bad)) << bad.x << "," << bad.y << " " << bad.width << "x" << bad.height;
    EXPECT_EQ(device.SafeArea(), (ScreenRect{80, 0, 2400, 1440}));
}

TEST_F(DeviceServicesTest, SleepTimeoutTouchAndReachabilitySettings) {
    DeviceServices device(DeviceBackend::Headless);
    EXPECT_EQ(device.SleepTimeout(), DeviceServices::neverSleep);
    EXPECT_TRUE(device.SetSleepTimeout(30));
    EXPECT_EQ(device.SleepTimeout(), 30);
    const LogCapture capture;
    EXPECT_FALSE(device.SetSleepTimeout(0));
    // -1 is the one negative value with a meaning, neverSleep, so -2 is refused like any other.
    EXPECT_FALSE(device.SetSleepTimeout(-2));
    EXPECT_EQ(device.SleepTimeout(), 30);
    EXPECT_TRUE(device.SetSleepTimeout(DeviceServices::neverSleep));
    EXPECT_EQ(device.SleepTimeout(), -1);

    EXPECT_TRUE(device.MultiTouchEnabled());
    device.SetMultiTouchEnabled(false);
    EXPECT_FALSE(device.MultiTouchEnabled());

    EXPECT_EQ(device.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    for (const auto r : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
                         NetworkReachability::ReachableViaLocalAreaNetwork}) {
        device.SetInternetReachability(r);
        EXPECT_EQ(device.InternetReachability(), r);
    }
}

TEST_F(DeviceServicesTest, TheLocalClockIsTheSystemsUnlessSet) {
    DeviceServices device(DeviceBackend::Headless);
    // Read once and used for both checks. The 5 seconds added to the limit below cover the time
    // that passes between the clock readings.
    const auto utc =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Local time differs from UTC by the zone's offset, at most 14 hours either way.
    EXPECT_LE(std::abs(device.LocalNowSeconds() - utc), 14 * 3600 + 5);
    // A set time stands still: the getter returns exactly this number and does not count on from
    // it.
    device.SetLocalNowSeconds(1'700'000'000);
    EXPECT_EQ(device.LocalNowSeconds(), 1'700'000'000);
    device.SetLocalNowSeconds(std::nullopt);
    EXPECT_LE(std::abs(device.LocalNowSeconds() - utc), 14 * 3600 + 5);
}

TEST_F(DeviceServicesTest, TheFacadeForwardsToTheCurrentServices) {
    auto services = std::make_shared<DeviceServices>(DeviceBackend::Headless, Storage("a"));
    Device::SetCurrent(services);
    // Set on the object and read through the facade. The quality level below goes the other way,
    // so both directions are covered.
    services->SetSystemMemoryMb(3000);
    EXPECT_EQ(Device::SystemMemoryMb(), 3000);
    EXPECT_TRUE(Device::SetQualityLevel(0));
    EXPECT_EQ(services->QualityLevel(), 0);
    EXPECT_TRUE(Device::OpenUrl("https://example.com/news"));
    EXPECT_EQ(services->OpenedUrls(), std::vector<std::string>{"https://example.com/news"});
    EXPECT_EQ(Device::DeviceId(), services->DeviceId());
    services->SetLocalNowSeconds(86'400);
    EXPECT_EQ(Device::LocalNowSeconds(), 86'400);

    Device::SetCurrent(nullptr);
    const LogCapture capture;
    // With no services set, the first use has to supply headless ones. The capture starts after
    // SetCurrent, so the warning is expected from this use.
    EXPECT_EQ(Device::Current()->Backend(), DeviceBackend::Headless);
    EXPECT_NE(Device::Current(), services);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "headless"));
}

} // namespace
} // namespace engine
