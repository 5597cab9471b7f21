#pragma once
// Command methods that only the tests register, one of each kind the shell's registration meets: marked, renamed,
// found by name alone, not a command, a command with its front command, a front command without a command, and
// two methods that give the same name, and a front command whose last parameter may be left out. Each call is written
// down in `Calls()`.

#include "devtools/CommandLine/ConsoleCommandAttribute.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace devtools_test {

using VeloranFPSRuntime::CoreModules::CommandLine::CommandShell;
using VeloranFPSRuntime::CoreModules::CommandLine::ConsoleCommandAttribute;
using VeloranFPSRuntime::CoreModules::CommandLine::RegisterConsoleCommand;

struct ShellTestCommands {
    ShellTestCommands() = delete;
    using Arguments = CommandShell::Arguments;

    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static void Record(const std::string& what, const Arguments& args) {
        std::string line = what;
        for (const auto& a : args)
            line += " " + a.stringValue;
        Calls().push_back(line);
    }

    static void CommandShellTestEcho(const Arguments& args) { Record("echo", args); }
    static void Renamed(const Arguments& args) { Record("renamed", args); }
    static void FrontCommandShellTestUnmarked(const Arguments& args) { Record("unmarked", args); }
    static void CommandShellTestNotMarked(const Arguments& args) { Record("not marked", args); }
    static void CommandShellTestMove(const Arguments& args) { Record("move", args); }
    static void FrontCommandShellTestMove(float, float) {}
    static void FrontCommandShellTestOrphan(int) {}
    static void CommandShellTestGive(const Arguments& args) { Record("give", args); }
    static void FrontCommandShellTestGive(std::string, int) {} // the amount has a default
    static void CommandShellTestTwice(const Arguments& args) { Record("twice first", args); }
    static void ShellTestTwiceCommand(const Arguments& args) { Record("twice second", args); }

    static ConsoleCommandAttribute Marker(int min, int max, std::optional<std::string> help,
                                          std::optional<std::string> hint = {}, std::optional<std::string> name = {}) {
        return ConsoleCommandAttribute{.min_arg_count = min,
                                       .max_arg_count = max,
                                       .Name = std::move(name),
                                       .Help = std::move(help),
                                       .Hint = std::move(hint)};
    }

    /// Registers the class; safe to call more than once.
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<ShellTestCommands>("ShellTestCommands");
        using S = ShellTestCommands;
        RegisterConsoleCommand(t, "CommandShellTestEcho", &S::CommandShellTestEcho,
                               Marker(0, -1, "Echo the words", "echo <words>"));
        RegisterConsoleCommand(t, "Renamed", &S::Renamed, Marker(1, 2, std::nullopt, std::nullopt, "shellTestRenamed"));
        RegisterConsoleCommand(t, "FrontCommandShellTestUnmarked", &S::FrontCommandShellTestUnmarked);
        RegisterConsoleCommand(t, "CommandShellTestNotMarked", &S::CommandShellTestNotMarked);
        RegisterConsoleCommand(t, "CommandShellTestMove", &S::CommandShellTestMove,
                               Marker(0, -1, "Argument-list help", "move <x> <y>"));
        RegisterConsoleCommand(t, "FrontCommandShellTestMove", &S::FrontCommandShellTestMove,
                               Marker(0, -1, "Move by x and y"));
        TESS_STATIC_METHOD(t, FrontCommandShellTestOrphan);
        RegisterConsoleCommand(t, "CommandShellTestGive", &S::CommandShellTestGive, Marker(0, -1, std::nullopt));
        RegisterConsoleCommand(
            t, "FrontCommandShellTestGive", &S::FrontCommandShellTestGive, Marker(0, -1, "Give an item"),
            VeloranFPSRuntime::CoreModules::CommandLine::FrontCommandParameters{.names = {"item"}, .optional = 1});
        RegisterConsoleCommand(t, "CommandShellTestTwice", &S::CommandShellTestTwice, Marker(0, -1, "first"));
        RegisterConsoleCommand(t, "ShellTestTwiceCommand", &S::ShellTestTwiceCommand, Marker(0, -1, "second"));
    }
};

} // namespace devtools_test
