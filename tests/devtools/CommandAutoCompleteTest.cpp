// Word completion: the last word of the line against the registered words, in any case, with the longest shared
// beginning, the candidates in registration order and the width of the longest.

#include "devtools/CommandLine/CommandAutoComplete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace devtools_test {
namespace {

using VeloranFPSRuntime::CoreModules::CommandLine::CommandAutoComplete;

TEST(CommandAutoCompleteTest, CompletesTheLastWordToTheLongestSharedBeginning) {
    CommandAutoComplete complete;
    for (const char* word : {"TIME", "TimeScale", "help", "history", "stats"})
        complete.Register(word);
    EXPECT_EQ(complete.KnownWords(), (std::vector<std::string>{"time", "timescale", "help", "history", "stats"}));
    struct Case {
        const char* text;
        std::size_t width;
        const char* completed;
        std::vector<std::string> candidates;
        std::size_t formatWidth;
    };
    const std::vector<Case> cases = {
        {"ti", 0, "time", {"time", "timescale"}, 9},
        {"TI", 0, "time", {"time", "timescale"}, 9},
        {"times", 0, "timescale", {"timescale"}, 9},
        {"h", 0, "h", {"help", "history"}, 7},
        {"he", 0, "help", {"help"}, 4},
        {"help ti", 0, "help time", {"time", "timescale"}, 9},
        {"a b  st", 0, "a b  stats", {"stats"}, 5},
        {"zz", 0, "", {}, 0}, // no candidate: the partial word is dropped
        {"help zz", 3, "help ", {}, 3},
        {"", 0, "", {"time", "timescale", "help", "history", "stats"}, 9},
        {"st", 12, "stats", {"stats"}, 12}, // the width only grows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        const auto result = complete.Complete(c.text, c.width);
        EXPECT_EQ(result.text, c.completed);
        EXPECT_EQ(result.candidates, c.candidates);
        EXPECT_EQ(result.formatWidth, c.formatWidth);
    }
}

} // namespace
} // namespace devtools_test
