/*
 * Registers the foundation's types, then the console's classes, then the statistics overlay and
 * the scene tools. The console entry points run it before asking for a console, because the shell
 * finds its commands among the registered types.
 */
#include "devtools/DevtoolsTypes.h"

#include "devtools/CommandLine/BuiltinCommands.h"
#include "devtools/CommandLine/CommandAutoComplete.h"
#include "devtools/CommandLine/CommandHistory.h"
#include "devtools/CommandLine/CommandShell.h"
#include "devtools/CommandLine/Console.h"
#include "devtools/CommandLine/ConsoleCommandAttribute.h"
#include "devtools/CommandLine/ConsoleKeyEvent.h"
#include "devtools/CommandLine/ConsoleLog.h"
#include "devtools/CommandLine/GameStatsAnalyst.h"
#include "devtools/CommandLine/IStatsOverlay.h"
#include "devtools/SceneTools/SceneTools.h"

#include "foundation/FoundationTypes.h"

namespace VeloranFPSRuntime {

void RegisterDevtoolsTypes() {
    // Bases first; each registration returns the first entry when repeated.
    RegisterFoundationTypes();
    using namespace CoreModules::CommandLine;
    CommandShell::RegisterType(); // with its Argument record
    ConsoleCommandAttribute::RegisterType();
    CommandHistory::RegisterType();
    CommandAutoComplete::RegisterType();
    ConsoleLog::RegisterType(); // with LogItem and LogType
    ConsoleKeyEvent::RegisterType();
    // GameStatsAnalyst derives from this interface, so the interface has to stay ahead of it in
    // this list.
    IStatsOverlay::RegisterType();
    Console::RegisterType(); // with TerminalState
    BuiltinCommands::RegisterType();
    CoreModules::GameStatsAnalyst::RegisterType();
    // Covers the scene components as a group; a new one is added inside that function, not here.
    CoreModules::SceneTools::RegisterSceneTools();
}

} // namespace VeloranFPSRuntime
