// The command history: pushing lines, browsing with Previous and Next at both ends, duplicates and clearing.

#include "devtools/CommandLine/CommandHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devtools_test {
namespace {

using VeloranFPSRuntime::CoreModules::CommandLine::CommandHistory;

TEST(CommandHistoryTest, BrowsingStopsAtTheOldestEntryAndGivesNothingPastTheNewest) {
    CommandHistory history;
    for (const char* line : {"help", "", "time 5", "help"}) // the empty line is not kept; duplicates are
        history.Push(line);
    ASSERT_EQ(history.Commands(), (std::vector<std::string>{"help", "time 5", "help"}));
    ASSERT_EQ(history.Count(), 3);
    // Each step: 'p' Previous or 'n' Next, and what it returns.
    const std::vector<std::pair<char, std::string>> steps = {
        {'p', "help"},   {'p', "time 5"}, {'p', "help"}, {'p', "help"}, {'p', "help"}, // stays on the oldest
        {'n', "time 5"}, {'n', "help"},   {'n', ""},     {'n', ""},                    // past the newest: ""
        {'p', "help"},                                                                 // back from just past it
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(steps[i].first == 'p' ? history.Previous() : history.Next(), steps[i].second);
    }
}

TEST(CommandHistoryTest, PushMovesTheCursorPastTheNewestAndClearEmptiesIt) {
    CommandHistory history;
    EXPECT_EQ(history.Previous(), "");
    EXPECT_EQ(history.Next(), "");
    history.Push("a");
    history.Push("b");
    EXPECT_EQ(history.Previous(), "b");
    EXPECT_EQ(history.Previous(), "a");
    history.Push("c"); // browsing ends: the next Previous is the newest again
    EXPECT_EQ(history.Previous(), "c");
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_EQ(history.Previous(), "");
    history.Push("d");
    EXPECT_EQ(history.Previous(), "d");
    EXPECT_EQ(history.Next(), "");
}

} // namespace
} // namespace devtools_test
