// A writer of gold, items and statistics killed at random moments never loses stored progress.

#include "GameDataFixture.h"

#include "gamedata/managers/GamePlayDataManager.h"
#include "gamedata/managers/PlayerDataManager.h"
#include "gamedata/managers/SaveManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Quorvane::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// One round of progress: a gold coin, a grenade and a kill, each through its own file.
void EarnOnce() {
    PlayerDataManager::AddGoldPoints(1);
    GamePlayDataManager::AddItem(ItemType::Grenade, 1);
    JsonDataSaverObject record = SaveManager::Load();
    ++record.totalKills;
    SaveManager::Save(record);
}

[[noreturn]] void EarnForever() {
    ::alarm(30); // never outlive the test, whatever happens to the parent
    for (;;)
        EarnOnce();
}

struct Progress {
    std::int32_t gold = 0;
    std::int32_t grenades = 0;
    std::int32_t kills = 0;
};

Progress Stored() {
    return {PlayerDataManager::GetCurrency(CurrencyType::Gold), GamePlayDataManager::GetItemAmount(ItemType::Grenade),
            SaveManager::Load().totalKills};
}

/// Runs a new process that earns until it is killed after the delay.
void KillEarnerAfter(std::chrono::microseconds delay) {
    PlayerDataManager::totalGold = -1; // the child is a new run that reads the stored total
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) EarnForever();
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

using DataFileKillTest = GameDataTest;

TEST_F(DataFileKillTest, AWriterKilledAtAnyMomentNeverLosesStoredProgress) {
    const auto started = Clock::now();
    for (int i = 0; i < 3; ++i)
        EarnOnce();
    const auto roundTime = std::max<Clock::duration>((Clock::now() - started) / 3, std::chrono::microseconds(300));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delayUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(roundTime * 3).count());
    Progress last = Stored();
    ASSERT_EQ(last.gold, 3);
    int killedMidWrite = 0;
    int advanced = 0;
    int iterations = 0;
    // A count of rounds, not a time: a loaded machine makes each round slower, never fewer. The deadline only stops
    // a run that has gone wrong.
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    for (; iterations < 40 && Clock::now() < deadline; ++iterations) {
        KillEarnerAfter(std::chrono::microseconds(delayUs(random)));
        if (HasFatalFailure()) return;

        for (const char* name : {"/Currency.dat", "/GameplayData.dat", "/SavePlayerData/PlayerProfile.txt"})
            killedMidWrite += fs::exists(OnDisk(std::string(name) + ".tmp")) ? 1 : 0;
        ASSERT_TRUE(PlayerDataManager::GetCurrencyList().has_value())
            << "iteration " << iterations << ", seed " << seed;
        ASSERT_TRUE(GamePlayDataManager::GetItemsList().has_value()) << "iteration " << iterations << ", seed " << seed;
        const Progress now = Stored();
        ASSERT_GE(now.gold, last.gold) << "gold was lost at iteration " << iterations << ", seed " << seed;
        ASSERT_GE(now.grenades, last.grenades) << "grenades were lost at iteration " << iterations << ", seed " << seed;
        ASSERT_GE(now.kills, last.kills) << "kills were lost at iteration " << iterations << ", seed " << seed;
        advanced += now.gold > last.gold ? 1 : 0;
        last = now;
    }

    EXPECT_GE(iterations, 20);
    // Without kills inside a write and rounds that completed, the loop would prove nothing.
    EXPECT_GT(killedMidWrite, 0) << "seed " << seed;
    EXPECT_GT(advanced, 0) << "seed " << seed;
    // A round writes gold, then grenades, then kills, and a kill can cut it short: the counts may drift apart,
    // but never out of that order.
    EXPECT_GE(last.gold, last.grenades) << "seed " << seed;
    EXPECT_GE(last.grenades, last.kills) << "seed " << seed;
}

TEST_F(DataFileKillTest, FilesDamagedAfterAKillComeBackFromTheirBackups) {
    const auto started = Clock::now();
    for (int i = 0; i < 3; ++i)
        EarnOnce();
    const auto roundTime = std::max<Clock::duration>((Clock::now() - started) / 3, std::chrono::microseconds(300));

    std::mt19937 random(26); // a fixed seed: the same delays on every run
    std::uniform_int_distribution<long long> delayUs(
        0, std::chrono::duration_cast<std::chrono::microseconds>(roundTime * 3).count());
    Progress last = Stored();
    int rounds = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(90);
    for (; rounds < 16 && Clock::now() < deadline; ++rounds) {
        KillEarnerAfter(std::chrono::microseconds(delayUs(random)));
        if (HasFatalFailure()) return;
        // Every file is cut short in place, to nothing or to half, as a bad sector or a full disk leaves it.
        for (const char* name : {"/Currency.dat", "/GameplayData.dat", "/SavePlayerData/PlayerProfile.txt"}) {
            std::error_code error;
            const auto size = std::filesystem::file_size(OnDisk(name), error);
            if (!error) ::truncate(OnDisk(name).c_str(), rounds % 2 == 0 ? 0 : static_cast<off_t>(size / 2));
        }
        ASSERT_TRUE(PlayerDataManager::GetCurrencyList().has_value()) << "gold was lost in round " << rounds;
        ASSERT_TRUE(GamePlayDataManager::GetItemsList().has_value()) << "items were lost in round " << rounds;
        // A damaged file reads as its backup, the text before its last write: when the killed writer finished no
        // write of that file since the last look, that one step is all that may go; the file itself never does.
        const Progress now = Stored();
        ASSERT_GE(now.gold + 1, last.gold) << "round " << rounds;
        ASSERT_GE(now.grenades + 1, last.grenades) << "round " << rounds;
        ASSERT_GE(now.kills + 1, last.kills) << "round " << rounds;
        last = now;
    }
    EXPECT_GE(rounds, 10);
    EXPECT_GT(last.gold, 3) << "no round ever completed";
}

} // namespace
} // namespace Quorvane::test
