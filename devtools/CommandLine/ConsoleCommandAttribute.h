#pragma once
// How a static method becomes a console command: one registration line beside the method's class, in its
// registration function.
//
//   static void RegisterType() {
//       auto t = TESS_REGISTER_TYPE(CheatCommands, engine::NoBase, VeloranFPSRuntime::WeaponModules);
//       TESS_CONSOLE_COMMAND(t, CommandGod,
//                            ConsoleCommandAttribute{.min_arg_count = 0, .max_arg_count = 1, .Name = {},
//                                                    .Help = "Toggle god mode", .Hint = "god [on|off]"});
//   }
//
// A command method takes the argument list, `void F(const CommandShell::Arguments&)`. The method is listed with
// the engine's reflection (marked with the attribute text kMarker), and its action and marker values are kept
// here, keyed by the reflection entry, because reflection attributes are plain texts and its by-name calls take
// only the engine's plain values. Such an entry cannot be called through MethodInfo::Invoke (no value holds an
// argument list, so every such call is refused); the shell runs it through its stored action.
//
// A method with ordinary parameters may be registered the same way: it is a "front command", whose parameter count
// (and help) the shell gives to the argument-list command of the same name. A function type does not carry default
// values, so a front command whose trailing parameters may be left out says how many with FrontCommandParameters
// (and may name its parameters for the usage line):
//
//   RegisterConsoleCommand(t, "FrontCommandGive", &CheatCommands::FrontCommandGive, std::nullopt,
//                          FrontCommandParameters{.names = {"item", "amount"}, .optional = 1}); Static methods whose
//                          names begin with
// "FrontCommand" (any case) count as marked without any marker; registering them with TESS_STATIC_METHOD is enough.
//
// Registration happens at start-up on one thread; look-ups are read-only afterwards.

#include "devtools/CommandLine/CommandShell.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

/// The marker of a console command. Its members are read and written directly (the attribute's properties).
struct ConsoleCommandAttribute {
    /// The reflection attribute text that marks a command method.
    static constexpr std::string_view kMarker = "ConsoleCommand";

    /// Fewest arguments accepted.
    std::int32_t min_arg_count = 0;
    /// Most arguments accepted; -1 for no upper limit.
    std::int32_t max_arg_count = -1;
    /// The command's name; none derives it from the method's name.
    std::optional<std::string> Name;
    /// One line saying what the command does.
    std::optional<std::string> Help;
    /// A usage line shown when the arguments break the limits.
    std::optional<std::string> Hint;

    /// Registers the record with its argument limits (the optional texts have no file form).
    static void RegisterType();
};

/// What a front command's function type does not tell of its parameters.
struct FrontCommandParameters {
    /// The parameters' names, in order, for the usage line; a missing name is shown as the parameter's type.
    std::vector<std::string> names;
    /// How many trailing parameters have default values and may be left out.
    std::int32_t optional = 0;
};

/// What the shell needs of a registered command method beyond its reflection entry.
struct ConsoleCommandEntry {
    /// The marker, when the method was registered with one.
    std::optional<ConsoleCommandAttribute> attribute;
    /// The method itself, for argument-list methods; empty for front commands.
    CommandShell::Action action;
    /// For front commands: their parameters' names and how many may be left out.
    FrontCommandParameters parameters;
};

/// The store of ConsoleCommandEntry values by reflection entry.
class ConsoleCommandTable {
public:
    ConsoleCommandTable() = delete;

    /// Keeps `entry` for `method` (not owned; reflection entries live as long as the process). A method stored
    /// already keeps its first entry, as reflection keeps the first registration.
    static void Add(const engine::MethodInfo* method, ConsoleCommandEntry entry);
    /// The entry of `method`, or nullptr when it was not registered here.
    static const ConsoleCommandEntry* Find(const engine::MethodInfo* method);
};

/// Registers the static function `function` of T under `methodName` as a command method: with `attribute` it
/// carries the marker; with std::nullopt it counts as a command only when its name begins with "FrontCommand".
/// `parameters` is read for front commands only. Returns the reflection entry, or nullptr (with an error) for an
/// empty name.
template <class T, class F>
const engine::MethodInfo* RegisterConsoleCommand(engine::TypeBuilder<T>& builder, std::string methodName, F function,
                                                 std::optional<ConsoleCommandAttribute> attribute = {},
                                                 FrontCommandParameters parameters = {}) {
    static_assert(std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>,
                  "console commands are static functions");
    std::vector<std::string> markers;
    if (attribute) markers.emplace_back(ConsoleCommandAttribute::kMarker);
    const engine::MethodInfo* method = nullptr;
    CommandShell::Action action;
    if constexpr (std::is_convertible_v<F, void (*)(const CommandShell::Arguments&)>) {
        engine::MethodInfo info;
        info.name = std::move(methodName);
        info.parameterTypes = {std::type_index(typeid(CommandShell::Arguments))};
        info.returnType = typeid(void);
        info.isStatic = true;
        info.isPublic = true;
        info.attributes = std::move(markers);
        method = engine::Reflection::Add(builder.Info(), std::move(info));
        action = function;
    } else {
        method = engine::RegisterMethod(builder, std::move(methodName), function, engine::Access::Public,
                                        std::move(markers));
    }
    if (method)
        ConsoleCommandTable::Add(method,
                                 ConsoleCommandEntry{std::move(attribute), std::move(action), std::move(parameters)});
    return method;
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine

/// Registers the static function `function` of the builder's type as a command method under its own name,
/// optionally with its attribute: TESS_CONSOLE_COMMAND(t, CommandClear, ConsoleCommandAttribute{...}).
#define TESS_CONSOLE_COMMAND(builder, function, ...)                                                                   \
    ::VeloranFPSRuntime::CoreModules::CommandLine::RegisterConsoleCommand(                                             \
        builder, #function, &TESS_REFLECTED_TYPE(builder)::function __VA_OPT__(, ) __VA_ARGS__)
