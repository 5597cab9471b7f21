// The message log: its bound, stack traces, clearing, the revision drawers key on, and appends from many threads
// while another thread copies it.

#include "devtools/CommandLine/ConsoleLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace devtools_test {
namespace {

using VeloranFPSRuntime::CoreModules::CommandLine::ConsoleLog;
using LogType = ConsoleLog::LogType;

TEST(ConsoleLogTest, KeepsTheNewestEntriesUpToItsBound) {
    struct Case {
        std::int32_t maxItems;
        int appended;
        // Empty when the bound is 0 and nothing may be kept.
        std::vector<std::string> kept; // first and last message kept
    };
    // Once the bound is passed the oldest entries go first: after 2000 messages into 512 places,
    // the first one left is number 2000 - 512 = 1488. With a bound of 1 the first and last kept
    // are the same entry.
    const std::vector<Case> cases = {
        {512, 512, {"0", "511"}},
        {512, 513, {"1", "512"}},
        {512, 2000, {"1488", "1999"}},
        {1, 3, {"2", "2"}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.appended) + " into " + std::to_string(c.maxItems));
        ConsoleLog log(c.maxItems);
        for (int i = 0; i < c.appended; ++i)
            log.HandleLog(std::to_string(i), LogType::Message);
        const auto items = log.Logs();
        ASSERT_EQ(items.size(), log.Count());
        if (c.kept.empty()) {
            EXPECT_TRUE(items.empty());
            // An empty list has no front or back, so the checks below must not be reached.
            continue;
        }
        ASSERT_EQ(static_cast<int>(items.size()), std::min(c.appended, c.maxItems));
        EXPECT_EQ(items.front().message, c.kept[0]);
        EXPECT_EQ(items.back().message, c.kept[1]);
    }
}

TEST(ConsoleLogTest, EntriesKeepTheirKindAndStackTraceAndClearEmptiesTheLog) {
    ConsoleLog log(4);
    const std::uint64_t start = log.Revision();
    // The overload without a stack trace stores an empty one, as the comparison below expects.
    log.HandleLog("plain", LogType::Input);
    log.HandleLog("failed", "at Frame()", LogType::Exception);
    // The test asks just that the revision differs, not by how much, since drawers need to know
    // only that the log has changed.
    EXPECT_NE(log.Revision(), start);
    EXPECT_EQ(log.Logs(), (std::vector<ConsoleLog::LogItem>{{LogType::Input, "plain", ""},
                                                            {LogType::Exception, "failed", "at Frame()"}}));
    // Read again after the appends, so that the change seen below can come from Clear alone.
    const std::uint64_t beforeClear = log.Revision();
    log.Clear();
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_NE(log.Revision(), beforeClear);
}

TEST(ConsoleLogTest, EightThreadsAppendWhileAReaderCopiesWithoutLosingOrTearingEntries) {
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    // Room for all 8 * 2000 = 16000 entries, so that an entry missing at the end was lost by the
    // appends and not dropped by the bound.
    ConsoleLog log(kThreads * kEach);
    std::atomic<bool> done{false};
    std::atomic<int> readerPasses{0};
    std::thread reader([&] {
        while (!done.load()) {
            for (const auto& item : log.Logs()) // a torn entry would fail to read as "<thread>:<index>"
                if (item.message.find(':') == std::string::npos) ADD_FAILURE() << "torn entry '" << item.message << "'";
            readerPasses.fetch_add(1);
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&log, t] {
            for (int i = 0; i < kEach; ++i)
                log.HandleLog(std::to_string(t) + ":" + std::to_string(i), LogType::Message);
        });
    for (auto& w : writers)
        w.join();
    // Set after the writers have finished, so the reader copies during the whole of the writing.
    // It must come before the join, as the reader loops until it sees the flag.
    done = true;
    reader.join();
    EXPECT_GT(readerPasses.load(), 0);
    // Every entry is there once, and each thread's entries are in the order that thread wrote them.
    std::vector<int> next(kThreads, 0);
    for (const auto& item : log.Logs()) {
        const int thread = std::stoi(item.message.substr(0, item.message.find(':')));
        const int index = std::stoi(item.message.substr(item.message.find(':') + 1));
        EXPECT_EQ(index, next[static_cast<std::size_t>(thread)]++);
    }
    // Finds what the loop cannot: entries missing from the end of a thread's sequence leave its
    // count below 2000.
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
}

} // namespace
} // namespace devtools_test
