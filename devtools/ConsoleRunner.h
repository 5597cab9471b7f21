#pragma once
// Running console commands without a window (`tessaryn --console "CMD; CMD"`), and the console of a windowed run.

#include <ostream>
#include <string_view>

namespace engine {
class Engine;
}

namespace VeloranFPSRuntime {

/// Runs the commands of `commands` (separated by ";", each trimmed; empty ones skipped) one after the other through
/// the scene's console, made on demand, exactly as if each were typed and entered; stops after a command that asks
/// the application to quit. Then writes the console's message log to `out`, one entry per line: warnings, errors,
/// asserts and exceptions after "[Warning] ", "[Error] ", "[Assert] " or "[Exception] " (without the same word
/// that the console put before the message: "Error: X" is printed "[Error] X"), everything else as it stands. Returns 0
/// when every command ran without an error, else 1. `engine` must be the current engine; when the console has not
/// started yet, one frame is run first so that it registers its commands.
int RunConsoleCommands(engine::Engine& engine, std::string_view commands, std::ostream& out);

/// Makes sure a console is there for the user to open (the scene's own, or one made now that lives across scene
/// loads). False when none can be made (no engine runs, or the application is quitting).
bool StartConsole();

} // namespace VeloranFPSRuntime
