/*
 * Exercises where log entries go once they are written: captures, sinks added by callers, the log
 * file and standard error. Those outputs belong to the process and not to a test, so the fixture
 * switches standard error off before each test and resets both it and the file afterwards, and
 * tests remove the sinks they add. Most tests log through Log and then read back a LogCapture, a
 * local record filled by a sink, or the file. The harder cases log, add or remove sinks from
 * inside a sink or while other threads are logging.
 */
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Shared setup for tests that touch the global log state. A new fixture object is built for each
// test, so each also gets its own folder.
class LogSinkTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderrEnabled(false); }
    void TearDown() override {
        // An empty path closes the current log file and opens no other. It runs for tests that
        // never opened a file too.
        Log::OpenFile("");
        Log::SetStderrEnabled(true);
    }

    /// The test's own folder, removed with the fixture, after TearDown has closed the log file.
    const std::filesystem::path& Folder() const { return folder_.Path(); }

    // Returns the lines without their newlines, so a final newline adds no empty entry. A file
    // that can't be opened gives an empty vector, which is why callers must check before using
    // back().
    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

private:
    const test::TempFolder folder_{"tess_log"};
};

TEST_F(LogSinkTest, EachKindReachesTheCaptureWithItsType) {
    const struct {
        // The call is stored and not made here, because it must run only after the capture for its
        // row exists.
        std::function<void()> log;
        LogType type;
        const char* message;
    } cases[] = {
        {[] { Log::Message("m {0}", 1); }, LogType::Log, "m 1"},
        {[] { Log::Warning("w {0}", 2); }, LogType::Warning, "w 2"},
        {[] { Log::Error("e {0}", 3); }, LogType::Error, "e 3"},
        {[] { Log::Exception("x {0}", 4); }, LogType::Exception, "x 4"},
        {[] { Log::Assert(false, "a {0}", 5); }, LogType::Assert, "a 5"},
        {[] { Log::Write(LogType::Error, "raw {0}"); }, LogType::Error, "raw {0}"},
    };
    for (const auto& c : cases) {
        // Built anew in each pass, so every row starts from zero entries and the size check of 1
        // holds.
        const LogCapture capture;
        c.log();
        const auto entries = capture.Entries();
        // Must stop the test on failure, since entries[0] is read next.
        ASSERT_EQ(entries.size(), 1u) << c.message;
        EXPECT_EQ(entries[0].type, c.type) << c.message;
        EXPECT_EQ(entries[0].message, c.message);
        EXPECT_TRUE(capture.Contains(c.type, c.message));
    }
}

TEST_F(LogSinkTest, CaptureQueriesSeparateTypesAndClear) {
    LogCapture capture;
    // An assertion that holds writes nothing, so the count below is 4 for the five calls.
    Log::Assert(true, "never logged");
    Log::Message("first");
    Log::Warning("careful: {0}", "ammo low");
    Log::Message("second");
    // The third argument is a stack trace. It is kept apart from the message, and line breaks in
    // it are preserved in the entry.
    Log::Write(LogType::Exception, "boom", "at Fire()\nat Update()");

    EXPECT_EQ(capture.Count(), 4u);
    EXPECT_EQ(capture.Messages(LogType::Log), (std::vector<std::string>{"first", "second"}));
    // Contains matches part of a message: "ammo" is found inside "careful: ammo low", but only
    // under the type it was logged with.
    EXPECT_TRUE(capture.Contains(LogType::Warning, "ammo"));
    EXPECT_FALSE(capture.Contains(LogType::Error, "ammo"));
    EXPECT_FALSE(capture.Contains(LogType::Assert, "never"));
    EXPECT_EQ(capture.Entries().back().stackTrace, "at Fire()\nat Update()");

    capture.Entries(); // reading does not consume
    EXPECT_EQ(capture.Count(), 4u);
    capture.Clear();
    EXPECT_EQ(capture.Count(), 0u);
    Log::Message("after clear");
    EXPECT_EQ(capture.Messages(LogType::Log), (std::vector<std::string>{"after clear"}));
}

TEST_F(LogSinkTest, NestedCapturesBothReceiveEntriesUntilDestroyed) {
    const LogCapture outer;
    {
        // Destroying the inner capture must detach it alone; the outer one goes on receiving
        // entries.
        const LogCapture inner;
        Log::Message("both");
        EXPECT_EQ(inner.Count(), 1u);
    }
    Log::Message("outer only");
    EXPECT_EQ(outer.Messages(LogType::Log), (std::vector<std::string>{"both", "outer only"}));
}

TEST_F(LogSinkTest, SinksAreCalledInTheOrderAdded) {
    std::vector<int> order;
    // The sinks hold a reference to the local vector, so all three must be removed before the test
    // returns.
    const Log::SinkId a = Log::AddSink([&](const LogEntry&) { order.push_back(1); });
    const Log::SinkId b = Log::AddSink([&](const LogEntry&) { order.push_back(2); });
    const Log::SinkId c = Log::AddSink([&](const LogEntry&) { order.push_back(3); });
    Log::Message("x");
    Log::RemoveSink(b);
    Log::Message("y");
    Log::RemoveSink(a);
    Log::RemoveSink(c);
    Log::RemoveSink(c); // unknown ids are ignored
    Log::Message("z");
    // "x" reaches all three sinks, giving 1, 2, 3. "y" comes after b is removed and gives 1, 3.
    // "z" finds none of them left.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3}));
}

TEST_F(LogSinkTest, ASinkThatLogsReachesTheOtherSinksButNotItself) {
    // One capture is registered before the echoing sink and one after it, to show that the
    // position relative to the logging sink does not change what is delivered.
    const LogCapture before;
    int echoCalls = 0;
    const Log::SinkId echo = Log::AddSink([&](const LogEntry& entry) {
        ++echoCalls;
        // Logging from inside a sink re-enters the log. The sink already running on this thread is
        // skipped for the nested entry; otherwise this call would recurse without end.
        Log::Warning("echo of {0}", entry.message);
    });
    const LogCapture after;

    Log::Message("shot");

    EXPECT_EQ(echoCalls, 1);
    for (const LogCapture* capture : {&before, &after}) {
        EXPECT_TRUE(capture->Contains(LogType::Log, "shot"));
        EXPECT_EQ(capture->Messages(LogType::Warning), (std::vector<std::string>{"echo of shot"}));
    }
    Log::RemoveSink(echo);
}

TEST_F(LogSinkTest, TwoSinksThatLogEachOtherStopAfterOneRound) {
    const LogCapture capture;
    int aCalls = 0;
    int bCalls = 0;
    const Log::SinkId a = Log::AddSink([&](const LogEntry& e) {
        ++aCalls;
        Log::Message("a saw {0}", e.message);
    });
    const Log::SinkId b = Log::AddSink([&](const LogEntry& e) {
        ++bCalls;
        Log::Message("b saw {0}", e.message);
    });

    Log::Message("start");

    // start -> a logs "a saw start" -> b (a is running) -> b logs, which reaches neither a nor b.
    // Then b gets "start" and logs "b saw start", which reaches a, which logs once more.
    EXPECT_EQ(aCalls, 2);
    // The five entries are "start", "a saw start", "b saw a saw start", "b saw start" and "a saw b
    // saw start". The capture logs nothing itself, so it is never skipped and sees them all.
    EXPECT_EQ(bCalls, 2);
    EXPECT_TRUE(capture.Contains(LogType::Log, "b saw a saw start"));
    EXPECT_TRUE(capture.Contains(LogType::Log, "a saw b saw start"));
    EXPECT_EQ(capture.Count(), 5u);
    Log::RemoveSink(a);
    Log::RemoveSink(b);
}

TEST_F(LogSinkTest, ASinkCanAddAndRemoveSinksWhileBeingCalled) {
    const LogCapture capture;
    int laterCalls = 0;
    Log::SinkId later = 0;
    int selfCalls = 0;
    // Declared before the sink because the lambda uses its own id. The id is assigned when AddSink
    // returns, which is before the first message can invoke the lambda.
    Log::SinkId self = 0;
    self = Log::AddSink([&](const LogEntry&) {
        ++selfCalls;
        later = Log::AddSink([&](const LogEntry&) { ++laterCalls; });
        // Removing itself from within its own call must return and not wait for that call to end.
        // It also keeps a second message from overwriting the id in later, which is needed for the
        // cleanup.
        Log::RemoveSink(self);
    });

    Log::Message("one");
    Log::Message("two");

    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(laterCalls, 1); // added during "one", so it sees "two" only
    EXPECT_EQ(capture.Count(), 2u);
    Log::RemoveSink(later);
}

TEST_F(LogSinkTest, ASinkRemovedDuringAWriteDoesNotGetThatEntry) {
    std::vector<std::string> seenByVictim;
    Log::SinkId victim = 0;
    // Must be added before the victim: sinks run in the order added, so the removal happens while
    // the victim is still waiting for its turn with the same entry.
    const Log::SinkId remover = Log::AddSink([&](const LogEntry& e) {
        if (e.message == "remove now") Log::RemoveSink(victim);
    });
    victim = Log::AddSink([&](const LogEntry& e) { seenByVictim.push_back(e.message); });

    Log::Message("before");
    Log::Message("remove now");
    Log::Message("after");

    // "remove now" is absent although the victim was registered when that write began.
    EXPECT_EQ(seenByVictim, (std::vector<std::string>{"before"}));
    Log::RemoveSink(remover);
}

// Removal has two guarantees to keep while four threads log constantly: no call is still running
// when RemoveSink returns, and none starts later. Callers depend on this to destroy whatever a
// sink refers to.
TEST_F(LogSinkTest, RemoveSinkWaitsForCallsOnOtherThreadsAndNoCallFollows) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 4; ++t)
        loggers.emplace_back([&stop] {
            while (!stop.load())
                Log::Message("busy");
        });

    for (int round = 0; round < 200; ++round) {
        // These counters live for one round only, and the sink refers to them, so a call that
        // outlasted RemoveSink would touch dead variables.
        std::atomic<int> inside{0};
        std::atomic<int> calls{0};
        const Log::SinkId id = Log::AddSink([&](const LogEntry&) {
            ++inside;
            ++calls;
            // Yielding between the increment and the decrement lengthens the call, so a removal is
            // more likely to overlap one.
            std::this_thread::yield();
            --inside;
        });
        // Waits for the first call, so that the sink is known to be in use by the loggers when it
        // is removed.
        while (calls.load() == 0)
            std::this_thread::yield();
        Log::RemoveSink(id);
        EXPECT_EQ(inside.load(), 0) << "round " << round;
        const int callsAtRemoval = calls.load();
        // Leaves time for a late call to show up; comparing the counts at once could miss it.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(calls.load(), callsAtRemoval) << "round " << round;
    }
    {
        // A capture destroyed while other threads log must not be written after it is gone.
        for (int round = 0; round < 200; ++round) {
            const LogCapture capture;
            // Once one entry has arrived, the loop ends and the capture is destroyed while the
            // loggers are still writing.
            while (capture.Count() == 0)
                std::this_thread::yield();
        }
    }
    // Must be set before joining, as the loggers loop until they see it.
    stop = true;
    for (auto& t : loggers)
        t.join();
}

TEST_F(LogSinkTest, AThrowingSinkDoesNotKeepOthersFromTheEntry) {
    // Added before the capture, so it runs and throws first. The exception must stop neither the
    // delivery to later sinks nor the caller of Log::Error.
    const Log::SinkId thrower = Log::AddSink([](const LogEntry&) { throw std::runtime_error("sink failed"); });
    const LogCapture capture;
    Log::Error("still delivered");
    EXPECT_TRUE(capture.Contains(LogType::Error, "still delivered"));
    Log::RemoveSink(thrower);
}

TEST_F(LogSinkTest, FileGetsOneLinePerEntryWithTheTypeAndAppends) {
    const auto path = Folder() / "log.txt";
    {
        // The inner scope closes this stream, and so flushes it, before the log opens the same
        // path. The line must survive as the first one, which shows that opening does not
        // truncate.
        std::ofstream existing(path);
        existing << "earlier run\n";
    }
    ASSERT_TRUE(Log::OpenFile(path.string()));
    Log::Message("loaded {0}", "level1");
    // Line breaks inside a message are written as the two characters backslash and n, or backslash
    // and r, so that one entry always stays on one line. A stack trace is escaped in the same way
    // and follows the message after " | ".
    Log::Warning("two\nlines\r");
    Log::Error("bad {0}", 7);
    Log::Write(LogType::Exception, "thrown", "frame 1\nframe 2");
    Log::Assert(false, "a");
    // Closing by empty path counts as success, and entries logged afterwards no longer reach the
    // file.
    ASSERT_TRUE(Log::OpenFile(""));
    Log::Message("not in the file");

    EXPECT_EQ(ReadLines(path), (std::vector<std::string>{
                                   "earlier run",
                                   "[Log] loaded level1",
                                   "[Warning] two\\nlines\\r",
                                   "[Error] bad 7",
                                   "[Exception] thrown | frame 1\\nframe 2",
                                   "[Assert] a",
                               }));
}

TEST_F(LogSinkTest, AFileThatCannotBeOpenedIsReportedAndThePreviousFileKept) {
    const auto path = Folder() / "log.txt";
    ASSERT_TRUE(Log::OpenFile(path.string()));
    const LogCapture capture;
    // The parent folder is never created, so opening this path fails.
    const auto bad = Folder() / "missing-folder" / "log.txt";
    EXPECT_FALSE(Log::OpenFile(bad.string()));
    EXPECT_TRUE(capture.Contains(LogType::Error, bad.string()));
    Log::Message("still here");
    // The file is read while the log still has it open, so an entry has to be on disk as soon as
    // the logging call returns. Only the last line is checked for its content.
    const auto lines = ReadLines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[Log] still here");
}

TEST_F(LogSinkTest, StandardErrorCanBeSilencedAndTurnedBackOn) {
    // Undoes the silence set in SetUp. The capture that follows redirects the stream for both
    // calls, so "hidden" would be seen if it were written.
    Log::SetStderrEnabled(true);
    ::testing::internal::CaptureStderr();
    Log::Warning("visible {0}", 1);
    Log::SetStderrEnabled(false);
    Log::Warning("hidden");
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("[Warning] visible 1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden"), std::string::npos) << text;
}

// A plain TEST and not the fixture: SetUp would run in the new process as well and turn off the
// very default being checked.
TEST(LogDefaults, StandardErrorIsOnInAFreshProcess) {
    // "threadsafe" re-runs this test in a new process, so no earlier test can have changed the setting.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child, which must exit by itself with code 0. The pattern is a
    // regular expression matched against the child's standard error, hence the escaped brackets.
    EXPECT_EXIT(
        {
            Log::Error("default output {0}", 42);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[Error\\] default output 42");
}

} // namespace
} // namespace engine
