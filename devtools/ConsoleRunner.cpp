/*
 * Feeds a batch of commands to the console as typed input, then turns its log into text and an
 * exit code. Both entry points register the types and install the overlay provider before they ask
 * for the console, so STATS can find its overlay from the first command on. The log is written
 * once, after the last command, not as each one runs.
 */
#include "devtools/ConsoleRunner.h"

#include "devtools/CommandLine/Console.h"
#include "devtools/CommandLine/GameStatsAnalyst.h"
#include "devtools/DevtoolsTypes.h"

#include "platform/core/Engine.h"

#include <string>
#include <vector>

namespace VeloranFPSRuntime {

namespace {

using CoreModules::CommandLine::Console;
using CoreModules::CommandLine::ConsoleLog;

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Splits at each semicolon, even one inside quotes: "STATS; ;HELP" gives "STATS" and "HELP", the
// blank piece being dropped.
std::vector<std::string> SplitCommands(std::string_view commands) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t semicolon = commands.find(';');
        // With no semicolon left the length is npos, and substr then takes the whole rest.
        const std::string_view line = Trimmed(commands.substr(0, semicolon));
        if (!line.empty()) lines.emplace_back(line);
        if (semicolon == std::string_view::npos) return lines;
        commands.remove_prefix(semicolon + 1);
    }
}

std::string_view TypeWord(ConsoleLog::LogType type) {
    switch (type) {
    case ConsoleLog::LogType::Warning:
        return "Warning";
    case ConsoleLog::LogType::Error:
        return "Error";
    case ConsoleLog::LogType::Assert:
        return "Assert";
    case ConsoleLog::LogType::Exception:
        return "Exception";
    default:
        return "";
    }
}

/// The entry as one line of text: its type in brackets, then the message without the same word the console
/// already put before it ("Error: ..." is printed "[Error] ...").
std::string Line(const ConsoleLog::LogItem& item) {
    const std::string_view word = TypeWord(item.type);
    if (word.empty()) return item.message;
    std::string_view message = item.message;
    // For the word "Error", "Error: X" has 8 characters, more than 6, so the first 7 are cut and
    // "X" stays. "Errors: X" fails the ": " comparison and is kept whole.
    if (message.size() > word.size() + 1 && message.substr(0, word.size()) == word &&
        message.substr(word.size(), 2) == ": ")
        message.remove_prefix(word.size() + 2);
    return "[" + std::string(word) + "] " + std::string(message);
}

} // namespace

int RunConsoleCommands(engine::Engine& engine, std::string_view commands, std::ostream& out) {
    RegisterDevtoolsTypes();
    CoreModules::GameStatsAnalyst::InstallProvider();
    Console* console = Console::GetRuntimeInstance();
    if (!console) {
        out << "[Error] The console cannot be made: no engine runs, or the application is quitting.\n";
        return 1;
    }
    if (Console::Shell()->GetCommands().empty()) engine.Frame(); // the console registers its commands when it starts
    bool failed = false;
    for (const std::string& line : SplitCommands(commands)) {
        console->SetCommandText(line);
        console->EnterCommand();
        // Kept across commands, so a later success cannot clear an earlier failure. It stands
        // before the quit test so that an error of the quitting command counts too.
        failed = failed || Console::IssuedError();
        if (engine.IsQuitRequested()) break;
    }
    for (const ConsoleLog::LogItem& item : Console::Buffer()->Logs())
        out << Line(item) << '\n';
    return failed ? 1 : 0;
}

bool StartConsole() {
    RegisterDevtoolsTypes();
    CoreModules::GameStatsAnalyst::InstallProvider();
    return Console::GetRuntimeInstance() != nullptr;
}

} // namespace VeloranFPSRuntime
