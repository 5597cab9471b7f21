// Running console commands without a window: splitting at ";", the printed log with its kind prefixes, the exit
// code, stopping at QUIT, and using the scene's console when there is one.

#include "ConsoleFixture.h"

#include "devtools/ConsoleRunner.h"

#include <sstream>

namespace devtools_test {
namespace {

class ConsoleRunnerTest : public ConsoleFixture {
protected:
    /// Runs `commands`; returns the exit code, and the printed text in `printed`.
    int RunCommands(const std::string& commands) {
        std::ostringstream out;
        const int code = VeloranFPSRuntime::RunConsoleCommands(engine, commands, out);
        printed = out.str();
        return code;
    }
    /// The printed text from the first command's line on (a console made on demand may first report what its
    /// start found, such as the test commands' front command without its command).
    std::string FromFirstCommand() const {
        const std::size_t first = printed.rfind("> ", 0) == 0 ? 0 : printed.find("\n> ");
        return first == std::string::npos ? printed : printed.substr(first == 0 ? 0 : first + 1);
    }
    std::string printed;
};

TEST_F(ConsoleRunnerTest, RunsEachCommandInTurnAndPrintsTheLog) {
    EXPECT_EQ(RunCommands("print hello;  set x 5 ;; print $x ;framerate 30"), 0);
    EXPECT_EQ(FromFirstCommand(), "> print hello\n"
                                  "hello\n"
                                  "> set x 5\n"
                                  "> print $x\n"
                                  "5\n"
                                  "> framerate 30\n"
                                  "[Warning] Game frame rate locked to 30.\n");
    EXPECT_NE(engine::GameObject::Find("[Singleton] - Console"), nullptr); // made on demand
}

TEST_F(ConsoleRunnerTest, AFailingCommandMakesTheExitCodeOneAndTheRestStillRun) {
    EXPECT_EQ(RunCommands("nope; print after; set $y 1"), 1);
    // The kind is said once, in brackets: the console's own "Error: " and "Warning: " are not repeated.
    EXPECT_EQ(FromFirstCommand(), "> nope\n"
                                  "[Error] Command NOPE could not be found\n"
                                  "> print after\n"
                                  "after\n"
                                  "> set $y 1\n"
                                  "[Warning] Variable name starts with '$': '$y'.\n");
}

TEST_F(ConsoleRunnerTest, QuitStopsTheRun) {
    EXPECT_EQ(RunCommands("print before; quit; print never"), 0);
    EXPECT_TRUE(engine.IsQuitRequested());
    EXPECT_EQ(printed.find("never"), std::string::npos);
    EXPECT_NE(printed.find("> quit\n"), std::string::npos);
}

TEST_F(ConsoleRunnerTest, TheScenesConsoleIsUsedAndEngineMessagesArePrintedWithTheirKind) {
    AddReceiver();
    Console& console = AddConsole();
    Console::Buffer()->Clear();
    engine::Log::Error("loading failed");
    EXPECT_EQ(RunCommands("noop"), 0);
    EXPECT_EQ(printed, "[Error] loading failed\n> noop\n");
    EXPECT_EQ(Console::GetRuntimeInstance(), &console);
    EXPECT_EQ(engine::GameObject::Find("[Singleton] - Console"), nullptr);
}

} // namespace
} // namespace devtools_test
