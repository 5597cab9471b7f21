#include "platform/storage/SafeFile.h"

#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Every line names the version and its own position, and the line count depends on the version, so any mix
// of two versions, a cut-off tail or an empty file is detected.
std::string Version(int version) {
    const int lines = 30000 + (version % 7) * 1500;
    std::string text;
    text.reserve(static_cast<std::size_t>(lines + 1) * 28);
    char line[64];
    for (int i = 0; i < lines; ++i) {
        std::snprintf(line, sizeof line, "version %07d line %06d\n", version, i);
        text += line;
    }
    std::snprintf(line, sizeof line, "end of version %07d\n", version);
    text += line;
    return text;
}

// The version the text is, or -1 when it is not exactly one complete version.
int CompleteVersion(const std::string& text) {
    int version = -1;
    if (std::sscanf(text.c_str(), "version %d", &version) != 1 || version < 0) return -1;
    return text == Version(version) ? version : -1;
}

[[noreturn]] void WriteForever(const SafeFile& files, int version, const SafeFile::Check& check = {}) {
    ::alarm(30); // never outlive the test, whatever happens to the parent
    for (;;)
        files.Write("/SavePlayerData/save.txt", Version(++version), check);
}

// Starts a writer, kills it after the given delay and returns once it is gone.
void KillWriterAfter(const SafeFile& files, int version, const SafeFile::Check& check,
                     std::chrono::microseconds delay) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) WriteForever(files, version, check);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(SafeFileKill, AWriterKilledAtAnyMomentNeverLosesThePreviousText) {
    Log::SetStderrEnabled(false);
    const test::TempFolder temp{"tess_storage"};
    const SafeFile files{DataFolder(temp.Path())};
    const char* name = "/SavePlayerData/save.txt";

    // Time a few writes so the kills land anywhere in a write, however fast this machine's disk is.
    const auto started = Clock::now();
    for (int v = 0; v < 3; ++v)
        ASSERT_TRUE(files.Write(name, Version(v)));
    const auto writeTime = std::max<Clock::duration>((Clock::now() - started) / 3, std::chrono::microseconds(200));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delayUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(writeTime * 3).count());
    int version = 2;
    int killedMidWrite = 0;
    int advanced = 0;
    int iterations = 0;
    // A count of rounds, not a time: a loaded machine makes each round slower, never fewer. The deadline only stops
    // a run that has gone wrong.
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    for (; iterations < 40 && Clock::now() < deadline; ++iterations) {
        KillWriterAfter(files, version, {}, std::chrono::microseconds(delayUs(random)));
        if (HasFatalFailure()) return;

        killedMidWrite += fs::exists(temp.Path() / "SavePlayerData" / "save.txt.tmp") ? 1 : 0;
        const auto text = files.Read(name);
        ASSERT_TRUE(text.has_value()) << "iteration " << iterations << ", seed " << seed;
        const int found = CompleteVersion(*text);
        ASSERT_NE(found, -1) << "torn text (" << text->size() << " bytes) at iteration " << iterations << ", seed "
                             << seed;
        ASSERT_GE(found, version) << "an older text came back at iteration " << iterations << ", seed " << seed;
        advanced += found > version ? 1 : 0;
        version = found;
    }
    Log::SetStderrEnabled(true);

    EXPECT_GE(iterations, 20);
    // Without kills inside a write and writes that completed, the loop would prove nothing.
    EXPECT_GT(killedMidWrite, 0) << "seed " << seed;
    EXPECT_GT(advanced, 0) << "seed " << seed;
}

TEST(SafeFileKill, AFileDamagedAfterAKillComesBackFromItsBackup) {
    Log::SetStderrEnabled(false);
    const test::TempFolder temp{"tess_storage"};
    const SafeFile files{DataFolder(temp.Path())};
    const char* name = "/SavePlayerData/save.txt";
    const fs::path main = temp.Path() / "SavePlayerData" / "save.txt";
    const SafeFile::Check whole = [](std::string_view text) { return CompleteVersion(std::string(text)) != -1; };

    const auto started = Clock::now();
    for (int v = 0; v < 3; ++v)
        ASSERT_TRUE(files.Write(name, Version(v), whole));
    const auto writeTime = std::max<Clock::duration>((Clock::now() - started) / 3, std::chrono::microseconds(200));

    // A fixed seed: the same delays on every run, so a failure can be chased.
    std::mt19937 random(24);
    std::uniform_int_distribution<long long> delayUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(writeTime * 3).count());
    int version = 2;
    int damaged = 0;
    int rounds = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    for (; rounds < 20 && Clock::now() < deadline; ++rounds) {
        // Every fourth writer is given long enough to finish a write even on a loaded machine, so that damage to
        // a newer file is met as well as to the first one.
        const auto delay = rounds % 4 == 3 ? std::chrono::duration_cast<std::chrono::microseconds>(writeTime * 8) +
                                                 std::chrono::milliseconds(200)
                                           : std::chrono::microseconds(delayUs(random));
        KillWriterAfter(files, version, whole, delay);
        if (HasFatalFailure()) return;
        // The damage a bad sector or a full disk leaves: the file cut short in place, to nothing or to half.
        std::error_code error;
        const auto size = fs::file_size(main, error);
        if (!error) damaged += ::truncate(main.c_str(), rounds % 2 == 0 ? 0 : static_cast<off_t>(size / 2)) == 0;
        const auto text = files.Read(name, whole);
        ASSERT_TRUE(text.has_value()) << "the value was lost in round " << rounds;
        const int found = CompleteVersion(*text);
        ASSERT_NE(found, -1) << "round " << rounds;
        ASSERT_GE(found, version) << "an older text came back in round " << rounds;
        version = found;
    }
    Log::SetStderrEnabled(true);

    EXPECT_GE(rounds, 10);
    EXPECT_GT(damaged, rounds / 2);
    EXPECT_GT(version, 2) << "no write ever completed";
}

} // namespace
} // namespace engine
