/*
 * Holds the console's command and variable tables and runs input lines against them.
 * RegisterCommands fills the command table from the reflected static methods. Running a line
 * splits it into words, replaces variables, checks the word count and calls the action, leaving a
 * failure as the shell's error message. Both tables are searched from front to back with
 * upper-case keys, so names ignore case and listings keep the order of insertion.
 */
#include "devtools/CommandLine/CommandShell.h"

#include "devtools/CommandLine/ConsoleCommandAttribute.h"

#include "platform/core/Guard.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <typeindex>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {

// Changes only a to z, whatever the locale, so other bytes, such as those of UTF-8 text, pass
// through and the length stays the same.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Where `needle` first occurs in `text`, comparing ASCII letters without regard to case; npos when it does not.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
    if (needle.size() > text.size()) return std::string_view::npos;
    // An empty needle is found at 0.
    for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
        bool same = true;
        for (std::size_t k = 0; k < needle.size() && same; ++k)
            same = UpperAscii(text[i + k]) == UpperAscii(needle[k]);
        if (same) return i;
    }
    return std::string_view::npos;
}

/// `text` without the first occurrence of `part` (any case).
std::string RemoveFirst(std::string_view text, std::string_view part) {
    std::string out(text);
    if (const std::size_t at = FindIgnoringCase(text, part); at != std::string_view::npos) out.erase(at, part.size());
    return out;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

/// How a usage line names a parameter that has no name of its own.
std::string TypeWord(std::type_index type) {
    // Both integer widths share one word, as do float and double, because the user types them the
    // same way. Unlisted types become "value".
    if (type == typeid(std::int32_t) || type == typeid(std::int64_t)) return "int";
    if (type == typeid(float) || type == typeid(double)) return "float";
    if (type == typeid(bool)) return "bool";
    if (type == typeid(std::string)) return "text";
    return "value";
}

/// Drops one leading "+", which the standard parsers refuse but users type.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" is left alone so that the parser refuses it instead of reading -5,
    // and a lone "+" is left to fail as well.
    return text.size() > 1 && text.front() == '+' && text[1] != '-' ? text.substr(1) : text;
}

} // namespace

// ---------------------------------------------------------------- Argument

std::optional<std::int32_t> CommandShell::Argument::ParseInt(std::string_view text) {
    text = WithoutPlus(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The parser must have used up the whole text, so "12abc" is refused and not read as 12. A
    // number outside 32 bits, such as 2147483648, comes back as an error and is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> CommandShell::Argument::ParseFloat(std::string_view text) {
    text = WithoutPlus(text);
    float value = 0.0f;
    // from_chars reads a '.' as the decimal separator whatever the locale. The general format
    // takes both "0.5" and "1e3".
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Infinity and NaN parse, but no command has a use for them (a time scale of NaN stops every clock).
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Takes the two words in any case, but not "1", "0", "yes" or "no".
std::optional<bool> CommandShell::Argument::ParseBool(std::string_view text) {
    const std::string upper = ToUpper(text);
    if (upper == "TRUE") return true;
    if (upper == "FALSE") return false;
    return std::nullopt;
}

std::optional<std::int32_t> CommandShell::Argument::GetIntValue(CommandShell& shell) const {
    // The getters issue the type error themselves, so a caller that gets nullopt only has to stop.
    const auto value = ParseInt(stringValue);
    if (!value) shell.IssueErrorMessage("Incorrect type for {0}, expected <{1}>", stringValue, "int");
    return value;
}

std::optional<float> CommandShell::Argument::GetFloatValue(CommandShell& shell) const {
    const auto value = ParseFloat(stringValue);
    if (!value) shell.IssueErrorMessage("Incorrect type for {0}, expected <{1}>", stringValue, "float");
    return value;
}

std::optional<bool> CommandShell::Argument::GetBoolValue(CommandShell& shell) const {
    const auto value = ParseBool(stringValue);
    if (!value) shell.IssueErrorMessage("Incorrect type for {0}, expected <{1}>", stringValue, "bool");
    return value;
}

// ---------------------------------------------------------------- registration

void CommandShell::RegisterCommands() {
    // Methods that cannot run as commands are gathered here and used after the loop, because such
    // a method may be met before the command it describes.
    RejectedTable rejected;
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        for (const engine::MethodInfo* method : engine::Reflection::Methods(*type)) {
            if (!method->isStatic || method->owner != type) continue; // a base's methods are listed with the base
            const ConsoleCommandEntry* entry = ConsoleCommandTable::Find(method);
            std::optional<ConsoleCommandAttribute> attribute;
            // A marked method without stored details gets the default attribute. An unmarked one
            // counts only if its name begins with "FrontCommand" in any case.
            if (method->HasAttribute(ConsoleCommandAttribute::kMarker))
                attribute = entry && entry->attribute ? *entry->attribute : ConsoleCommandAttribute{};
            else if (FindIgnoringCase(method->name, "FRONTCOMMAND") == 0)
                attribute = ConsoleCommandAttribute{};
            else
                continue;
            // A name given in the attribute wins over the inferred one. Inference maps
            // CommandSpawn and FrontCommandSpawn both to SPAWN, which is how a front method finds
            // its command.
            const std::string name = attribute->Name && !attribute->Name->empty() ? ToUpper(*attribute->Name)
                                                                                  : InferFrontCommandName(method->name);
            // Only a method with exactly one parameter, the argument list, and a stored action can
            // be called by the shell. Any other signature serves as a description of the
            // parameters.
            const bool takesArguments = method->parameterTypes.size() == 1 &&
                                        method->parameterTypes.front() == std::type_index(typeid(Arguments)) && entry &&
                                        entry->action;
            if (!takesArguments) {
                const bool known =
                    std::any_of(rejected.begin(), rejected.end(), [&](const auto& r) { return r.first == name; });
                // For a repeated name the first description is kept.
                if (!known) {
                    const FrontCommandParameters none;
                    const FrontCommandParameters& parameters = entry ? entry->parameters : none;
                    rejected.emplace_back(name, CommandFromParamInfo(name, *method, attribute->Help, parameters.names,
                                                                     parameters.optional));
                }
                continue;
            }
            AddCommand(name, entry->action, attribute->min_arg_count, attribute->max_arg_count, attribute->Help,
                       attribute->Hint);
        }
    }
    HandleRejectedCommands(rejected);
}

CommandShell::CommandInfo CommandShell::CommandFromParamInfo(std::string_view name, const engine::MethodInfo& method,
                                                             std::optional<std::string> help,
                                                             const std::vector<std::string>& names,
                                                             std::int32_t optional) {
    const auto count = static_cast<std::int32_t>(method.parameterTypes.size());
    // The clamp keeps the result between 0 and the parameter count even if more optional
    // parameters are declared than exist. With three parameters and one optional, two are
    // required.
    const std::int32_t required = std::clamp(count - optional, 0, count);
    std::string usage = ToLower(name);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // Parameters without a name show their type. For MOVE with a string named "target" and an
        // unnamed optional float the line is "move <target> [float]".
        const std::string word =
            at < names.size() && !names[at].empty() ? names[at] : TypeWord(method.parameterTypes[at]);
        usage += i < required ? " <" + word + ">" : " [" + word + "]";
    }
    // The fields are given by position, maximum before minimum. Both are integers, so swapping
    // them would still compile.
    return CommandInfo{Action(), count, required, std::move(help), std::move(usage)};
}

void CommandShell::HandleRejectedCommands(const RejectedTable& rejected) {
    for (const auto& [name, front] : rejected) {
        // The command keeps its action but takes the limits, help and usage from the described
        // signature, even where these are empty. A command open to any number of words thus
        // becomes 1 to 2 if its front method has two parameters, one of them optional.
        if (CommandInfo* command = FindEntry(name)) {
            command->maxArgCount = front.maxArgCount;
            command->minArgCount = front.minArgCount;
            command->help = front.help;
            command->hint = front.hint;
        } else {
            IssueErrorMessage("{0} is missing a front command.", name);
        }
    }
}

void CommandShell::AddCommand(std::string_view name, CommandInfo info) {
    std::string upper = ToUpper(name);
    // The first definition of a name stays; a later one is dropped with an error.
    if (FindEntry(upper)) {
        IssueErrorMessage("Command {0} is already defined.", upper);
        return;
    }
    commands.emplace_back(std::move(upper), std::move(info));
}

void CommandShell::AddCommand(std::string_view name, Action action, std::int32_t minArgs, std::int32_t maxArgs,
                              std::optional<std::string> help, std::optional<std::string> hint) {
    AddCommand(name, CommandInfo{std::move(action), maxArgs, minArgs, std::move(help), std::move(hint)});
}

// ---------------------------------------------------------------- running

void CommandShell::RunCommand(std::string_view line) {
    // Cleared before anything else, so after the call the message belongs to this line and not to
    // an earlier one.
    issuedErrorMessage.clear();
    Arguments words;
    // The words are views into `line` until they are copied into the list, so the caller's text
    // must stay alive for this loop.
    for (std::string_view text = line; !text.empty();) {
        const auto [word, rest] = EatArgument(text);
        text = rest;
        if (word.empty()) continue; // repeated spaces
        // Only a whole word is replaced, and its value stays a single argument even with spaces
        // inside: with a set to "x y", "print $a" passes one argument. An unknown "$b" is passed
        // on as typed, without an error.
        if (word.front() == '$')
            if (const Argument* value = FindVariable(ToUpper(word.substr(1)))) {
                words.push_back(*value);
                continue;
            }
        words.push_back(Argument{std::string(word)});
    }
    if (words.empty()) return;
    // The first word may come from a variable too, but its whole value is the name: "print hi"
    // would be looked up as PRINT HI.
    const std::string name = ToUpper(words.front().stringValue);
    words.erase(words.begin());
    if (!FindEntry(name)) {
        IssueErrorMessage("Command {0} could not be found", name);
        return;
    }
    RunCommand(name, words);
}

void CommandShell::RunCommand(std::string_view commandName, const Arguments& arguments) {
    // This copy is also what the failure message uses after the action has run, when `info` may no
    // longer be valid.
    const std::string name = ToUpper(commandName);
    const CommandInfo* info = FindEntry(name);
    if (!info) {
        IssueErrorMessage("Command {0} could not be found", name);
        return;
    }
    const auto count = static_cast<std::int64_t>(arguments.size());
    std::string_view limit;
    std::int32_t bound = 0;
    if (count < info->minArgCount) {
        // At most one limit can be broken, and `limit` stays empty when the count fits. A negative
        // maximum switches off the upper test.
        limit = "at least";
        bound = info->minArgCount;
    } else if (info->maxArgCount >= 0 && count > info->maxArgCount) {
        limit = "at most";
        bound = info->maxArgCount;
    }
    if (!limit.empty()) {
        // Equal limits read better as one number: TIMESCALE without a word gives "TIMESCALE
        // requires exactly 1 argument".
        if (info->minArgCount == info->maxArgCount) limit = "exactly";
        std::string text =
            engine::Log::Format("{0} requires {1} {2} argument{3}", name, limit, bound, bound == 1 ? "" : "s");
        if (info->hint) text += engine::Log::Format("\n    -> Usage: {0}", *info->hint);
        issuedErrorMessage = std::move(text);
        return;
    }
    // A copy: the command may add commands, which moves the table's entries.
    const Action action = info->action;
    // An entry without an action counts as run and does nothing.
    if (!action) return;
    // The console must finish the line (history, error line) whatever a command does.
    if (const auto reason = engine::Attempt([&] { action(arguments); }))
        IssueErrorMessage("Command {0} failed: {1}", name, *reason);
}

// ---------------------------------------------------------------- variables and look-ups

void CommandShell::SetVariable(std::string_view name, std::string value) {
    SetVariable(name, Argument{std::move(value)});
}

void CommandShell::SetVariable(std::string_view name, Argument value) {
    // Setting a known name replaces its value in place, so it keeps its position in the listing.
    std::string upper = ToUpper(name);
    for (auto& [key, stored] : variables)
        if (key == upper) {
            stored = std::move(value);
            return;
        }
    variables.emplace_back(std::move(upper), std::move(value));
}

CommandShell::Argument CommandShell::GetVariable(std::string_view name) {
    const std::string upper = ToUpper(name);
    // Unlike the replacement in RunCommand, which uses FindVariable directly, asking for a missing
    // variable here issues an error and returns an empty argument.
    if (const Argument* value = FindVariable(upper)) return *value;
    IssueErrorMessage("No variable named {0}", upper);
    return Argument{};
}

// The pointer leads into the table and holds only until a command is added, which can move the
// entries.
const CommandShell::CommandInfo* CommandShell::FindCommand(std::string_view name) const {
    const std::string upper = ToUpper(name);
    for (const auto& [key, info] : commands)
        if (key == upper) return &info;
    return nullptr;
}

// Expects a name that is already in upper case; any other spelling finds nothing. The result can
// be modified, which HandleRejectedCommands relies on.
CommandShell::CommandInfo* CommandShell::FindEntry(std::string_view upperName) {
    for (auto& [key, info] : commands)
        if (key == upperName) return &info;
    return nullptr;
}

// Also expects upper case, and its pointer holds only until a new variable is added.
const CommandShell::Argument* CommandShell::FindVariable(std::string_view upperName) const {
    for (const auto& [key, value] : variables)
        if (key == upperName) return &value;
    return nullptr;
}

// ---------------------------------------------------------------- text helpers

std::string CommandShell::InferCommandName(std::string_view methodName) {
    // "COMMAND" is cut wherever it first stands, so CommandHelp and HelpCommand both give HELP.
    return ToUpper(RemoveFirst(methodName, "COMMAND"));
}

std::string CommandShell::InferFrontCommandName(std::string_view methodName) {
    // A name without "FRONT" passes through unchanged, so ordinary command methods can use this
    // too.
    return InferCommandName(RemoveFirst(methodName, "FRONT"));
}

std::pair<std::string_view, std::string_view> CommandShell::EatArgument(std::string_view text) {
    // Only the space character separates; tabs and quotes are ordinary text. "a  b" gives "a" and
    // " b", and the next call returns an empty word, which RunCommand skips.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return {text, std::string_view()};
    return {text.substr(0, space), text.substr(space + 1)};
}

void CommandShell::RegisterType() {
    TESS_REGISTER_TYPE(CommandShell, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    // Argument is registered under the shell's own scope because it is a nested type.
    auto argument =
        TESS_REGISTER_TYPE(Argument, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine::CommandShell);
    TESS_FIELD(argument, stringValue);
}

std::string CommandShell::ToUpper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
    return out;
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
