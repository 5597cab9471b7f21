#pragma once
// The console's own commands. Each takes the words after its name and reaches the console's services through
// Console's statics; what it reports goes to the console's message log, and what fails is left as the shell's
// error. RegisterType lists them with their limits and help texts; the shell finds them there.
//
//   CLEAR      0..0   empties the message log
//   HISTORY    0..0   lists the lines entered so far
//   HELP       0..1   lists every command with its help, or shows one command's help
//   TIME       1..    runs the rest of the line as a line and tells how long it took
//   TIMESCALE  1..1   sets the engine's time scale
//   STATS      1..    shows and hides parts of the statistics overlay
//   FRAMERATE  1..1   sets the target frame rate (0 or less: as fast as it goes)
//   PRINT      0..    writes its words to the log
//   SPAWN      1..99  makes a cube in front of the main camera, with name:, comp: and pos: options
//   SET        0..    lists the variables, or sets one
//   NOOP       0..    does nothing
//   QUIT       0..0   quits the application

#include "devtools/CommandLine/CommandShell.h"

#include <cstddef>
#include <string>

namespace engine {
class GameObject;
}

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class BuiltinCommands {
public:
    using Arguments = CommandShell::Arguments;

    BuiltinCommands() = delete;

    static void CommandClear(const Arguments& args);
    static void CommandHistory(const Arguments& args);
    static void CommandHelp(const Arguments& args);
    static void CommandTime(const Arguments& args);
    static void CommandTimeScale(const Arguments& args);
    static void CommandStats(const Arguments& args);
    static void CommandFrameRate(const Arguments& args);
    static void CommandPrint(const Arguments& args);
    static void CommandSpawn(const Arguments& args);
    static void CommandSet(const Arguments& args);
    static void CommandNoop(const Arguments& args);
    static void CommandQuit(const Arguments& args);

    /// The words from `start` on, separated by single spaces ("" when there are none).
    static std::string JoinArguments(const Arguments& args, std::size_t start);

    /// Registers the class with the twelve commands.
    static void RegisterType();

private:
    /// The STATS argument "system_refresh(<seconds>)".
    static void StatsRefresh(const std::string& text);
    /// The STATS argument "AI(<object name>)".
    static void StatsAIController(const std::string& text);
    /// Applies one of SPAWN's later arguments to the spawned object.
    static void SpawnOption(engine::GameObject& object, const std::string& option);
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
