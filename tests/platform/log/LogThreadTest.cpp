/*
 * Logs from several threads at once and checks that the capture and the file both hold every entry
 * whole and in order per thread. Each message carries its thread, a running index and a payload
 * unique to that thread. After the threads are joined and the file is closed, CheckEntry replays
 * both records against one expected index per thread. Entries of different threads may interleave
 * freely.
 */
#include "platform/log/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// At most 26, because Payload gives each thread its own lowercase letter.
constexpr int threadCount = 8;
constexpr int perThread = 5000;

// Thread 0 gets 96 times 'a' and thread 7 gets 96 times 'h', so text mixed in from another thread
// shows up as a wrong letter.
std::string Payload(int thread) {
    return std::string(96, static_cast<char>('a' + thread));
}

// Checks one "t<thread> n<index> <payload>" text and advances that thread's expected index, so a lost,
// duplicated, reordered or torn entry fails.
void CheckEntry(const std::string& text, std::vector<int>& nextIndex, std::size_t position) {
    int thread = -1;
    int index = -1;
    int consumed = 0;
    // The %n stores how many characters were read and is not counted in the result, hence 2. For
    // "t3 n12 ddd" it stores 7, the offset where the payload starts.
    ASSERT_EQ(std::sscanf(text.c_str(), "t%d n%d %n", &thread, &index, &consumed), 2) << "entry " << position;
    // The range must be checked before the thread number is used to index nextIndex.
    ASSERT_GE(thread, 0);
    ASSERT_LT(thread, threadCount);
    ASSERT_EQ(text.substr(static_cast<std::size_t>(consumed)), Payload(thread)) << "torn entry " << position;
    ASSERT_EQ(index, nextIndex[static_cast<std::size_t>(thread)]) << "thread " << thread << " entry " << position;
    ++nextIndex[static_cast<std::size_t>(thread)];
}

TEST(LogThreads, EightThreadsLoseNothingAndNeverTearAnEntry) {
    Log::SetStderrEnabled(false);
    const test::TempFolder folder{"tess_logthreads"}; // goes on every way out, after the file is closed
    const auto path = folder.Path() / "log.txt";
    ASSERT_TRUE(Log::OpenFile(path.string()));

    std::vector<LogEntry> entries;
    {
        const LogCapture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back([t] {
                const std::string payload = Payload(t);
                for (int i = 0; i < perThread; ++i)
                    Log::Message("t{0} n{1} {2}", t, i, payload);
            });
        for (auto& thread : threads)
            thread.join();
        // Copied after the join, when no more entries can arrive, and before the capture goes out
        // of scope.
        entries = capture.Entries();
    }
    // The file is closed before it is read below, and the global settings are restored before the
    // checks that may return early.
    Log::OpenFile("");
    Log::SetStderrEnabled(true);

    ASSERT_EQ(entries.size(), static_cast<std::size_t>(threadCount * perThread));
    std::vector<int> nextIndex(threadCount, 0);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(entries[i].type, LogType::Log);
        CheckEntry(entries[i].message, nextIndex, i);
        // A failed ASSERT leaves only CheckEntry, so the loop has to stop itself. Otherwise one
        // lost entry would make the later ones of that thread fail too.
        if (HasFatalFailure()) return;
    }

    std::ifstream in(path);
    std::vector<int> nextFileIndex(threadCount, 0);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        // Searching backwards from position 0 can only match at the start of the line. The 6 below
        // is the length of this prefix.
        ASSERT_EQ(line.rfind("[Log] ", 0), 0u) << "line " << lines << ": " << line;
        CheckEntry(line.substr(6), nextFileIndex, lines);
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(lines, static_cast<std::size_t>(threadCount * perThread));
}

} // namespace
} // namespace engine
