#pragma once
// The developer console's command shell: a table of named commands, found among the program's registered static
// methods, that a typed line runs. A line is split into words at spaces; a word "$name" stands for the variable
// of that name; the first word names the command and the rest are its arguments, checked against the command's
// argument limits before it runs. Every failure leaves one error text behind (the last one wins), which the
// console prints after the line; the next line clears it.
//
// Main thread only.

#include "platform/log/Log.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
struct MethodInfo;
}

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class CommandShell {
public:
    /// One word of a command line.
    struct Argument {
        std::string stringValue;

        /// The word as typed.
        const std::string& GetStringValue() const { return stringValue; }
        void SetStringValue(std::string value) { stringValue = std::move(value); }
        /// The word as a decimal 32-bit integer (optional sign, digits only). When it is none, `shell` gets the
        /// type error "Incorrect type for <word>, expected <int>" and nothing is returned: a command must not run
        /// on a value the user did not type.
        std::optional<std::int32_t> GetIntValue(CommandShell& shell) const;
        /// The word as a finite float ("1.5", "-2", "3e2"; "." is the decimal separator); else the type error
        /// with <float> and nothing.
        std::optional<float> GetFloatValue(CommandShell& shell) const;
        /// true for "TRUE" and false for "FALSE", in any case; else the type error with <bool> and nothing.
        std::optional<bool> GetBoolValue(CommandShell& shell) const;
        /// The text form: the word as typed.
        const std::string& ToString() const { return stringValue; }

        /// The parsers behind the typed views, without an error report.
        static std::optional<std::int32_t> ParseInt(std::string_view text);
        static std::optional<float> ParseFloat(std::string_view text);
        static std::optional<bool> ParseBool(std::string_view text);

        friend bool operator==(const Argument&, const Argument&) = default;
    };

    using Arguments = std::vector<Argument>;
    /// What a command runs: it receives the words after the command name.
    using Action = std::function<void(const Arguments&)>;

    /// A registered command.
    struct CommandInfo {
        Action action;
        /// Most arguments accepted; -1 for no upper limit.
        std::int32_t maxArgCount = -1;
        /// Fewest arguments accepted.
        std::int32_t minArgCount = 0;
        /// One line saying what the command does; none when it has no documentation.
        std::optional<std::string> help;
        /// A usage line shown when the arguments break the limits; none when it has none.
        std::optional<std::string> hint;
    };

    /// Name and entry, in the order they were registered (the order HELP and SET list them in).
    using CommandTable = std::vector<std::pair<std::string, CommandInfo>>;
    using VariableTable = std::vector<std::pair<std::string, Argument>>;

    /// Finds and registers every command: each static method of a registered type that carries the console
    /// command marker, or whose name begins with "FRONTCOMMAND" in any case (see ConsoleCommandAttribute.h),
    /// type by type in registration order. Methods that do not take the argument list are "front commands": they
    /// lend their parameter count (trailing parameters with defaults may be left out), help and usage line to the
    /// command of the same name, or, when there is none, leave the error "<NAME> is missing a front command.".
    /// Called once by the console when it starts.
    void RegisterCommands();

    /// Parses and runs one line (see the top of this file). An unknown command leaves the error
    /// "Command <NAME> could not be found".
    void RunCommand(std::string_view line);
    /// Runs the command `commandName` (any case) with `arguments` when their number is within its limits; else
    /// leaves the error "<NAME> requires <at least|at most|exactly> <n> argument[s]", followed by
    /// "\n    -> Usage: <hint>" when the command has a hint, and does not run it.
    void RunCommand(std::string_view commandName, const Arguments& arguments);

    /// Registers `info` under the upper-cased `name`; a name taken already keeps its first entry and leaves the
    /// error "Command <NAME> is already defined.".
    void AddCommand(std::string_view name, CommandInfo info);
    /// The same from the entry's parts.
    void AddCommand(std::string_view name, Action action, std::int32_t minArgs, std::int32_t maxArgs,
                    std::optional<std::string> help, std::optional<std::string> hint);

    /// Stores a variable under the upper-cased `name`, replacing an old value (which keeps its place in the list).
    void SetVariable(std::string_view name, std::string value);
    void SetVariable(std::string_view name, Argument value);
    /// The value of the variable `name` (any case); when there is none, the error "No variable named <NAME>" and
    /// an empty argument.
    Argument GetVariable(std::string_view name);

    /// Sets the error text to `format` with "{0}"-style arguments filled in (a format without arguments is taken
    /// literally).
    template <class... A> void IssueErrorMessage(std::string_view format, const A&... message) {
        issuedErrorMessage = engine::Log::Format(format, message...);
    }

    const CommandTable& GetCommands() const { return commands; }
    const VariableTable& GetVariables() const { return variables; }
    /// The last error since the line began; "" when there is none.
    const std::string& GetIssuedErrorMessage() const { return issuedErrorMessage; }
    /// True when an error is waiting to be shown.
    bool HasIssuedError() const { return !issuedErrorMessage.empty(); }
    /// Forgets the error.
    void ClearIssuedError() { issuedErrorMessage.clear(); }

    /// The registered entry of `name` (any case), or nullptr.
    const CommandInfo* FindCommand(std::string_view name) const;

    /// A command's name from its method's name: the first "COMMAND" (any case) removed, and upper-cased
    /// ("CommandTimeScale" gives "TIMESCALE").
    static std::string InferCommandName(std::string_view methodName);
    /// The same after first removing the first "FRONT" (any case): "FrontCommandSpawn" gives "SPAWN".
    static std::string InferFrontCommandName(std::string_view methodName);
    /// Cuts the first word off `text`: the text up to its first space, and what follows that space (empty when
    /// there is no space).
    static std::pair<std::string_view, std::string_view> EatArgument(std::string_view text);
    /// ASCII upper case, as command and variable names are stored.
    static std::string ToUpper(std::string_view text);

    /// Registers the class and its Argument record.
    static void RegisterType();

private:
    /// Front commands by name, in the order they were found.
    using RejectedTable = std::vector<std::pair<std::string, CommandInfo>>;

    /// A front command's entry under `name`: no action, at most as many arguments as the method has parameters and
    /// at least those without a default value (`optional` trailing ones have one), the marker's help, and a usage
    /// line made from the parameters: "name <first> [second]", each named by `names` or else by its type.
    static CommandInfo CommandFromParamInfo(std::string_view name, const engine::MethodInfo& method,
                                            std::optional<std::string> help, const std::vector<std::string>& names,
                                            std::int32_t optional);
    /// Gives each front command's limits, help and usage line to the command of its name, or reports it when there
    /// is none.
    void HandleRejectedCommands(const RejectedTable& rejected);
    CommandInfo* FindEntry(std::string_view upperName);
    const Argument* FindVariable(std::string_view upperName) const;

    CommandTable commands;
    VariableTable variables;
    std::string issuedErrorMessage;
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
