/*
 * Implements the console's built-in commands as static functions that keep no state between calls
 * except TIME's nesting counter. The shell checks the number of words against the limits given in
 * RegisterType before it calls a command, so TIMESCALE, FRAMERATE and SPAWN read args[0] without
 * testing for it. Commands fetch the shell, log or history through Console each time they run and
 * do nothing when the one they need is null. STATS and SPAWN are small languages of their own:
 * they walk their words in order and pass the complex ones to private helpers.
 */
#include "devtools/CommandLine/BuiltinCommands.h"

#include "devtools/CommandLine/Console.h"
#include "devtools/CommandLine/ConsoleCommandAttribute.h"
#include "devtools/CommandLine/IStatsOverlay.h"

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/mesh/PrimitiveObject.h"

#include <algorithm>
#include <chrono>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {

using LogType = ConsoleLog::LogType;

/// How far in front of the main camera SPAWN puts its object, metres.
constexpr float kSpawnDistance = 1.25f;

/// How many TIME commands may run inside one another: a variable holding "time $a" would otherwise run itself
/// until the stack runs out.
constexpr int kMaxTimeNesting = 16;

/// The largest time scale TIMESCALE accepts: a hundred times faster than real time (and never backwards).
constexpr int kMaxTimeScale = 100;

// Text already as wide as the column comes back whole, not cut. The test also keeps the unsigned
// subtraction from wrapping round to a huge count.
std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// substr stops at the end of a short text, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
// The size test must come first: with a text shorter than the suffix the unsigned subtraction
// would wrap and substr would throw.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

/// The text between `open` and a closing ")" that ends `text`, when `text` has exactly that form.
std::optional<std::string> Parenthesised(std::string_view text, std::string_view open) {
    // The length test comes first so that the subtraction below cannot wrap. For
    // "system_refresh(0.5)" the text has 19 characters and `open` 15, so 19 - 15 - 1 = 3
    // characters remain: "0.5". "AI()" has the form and gives an empty string, while "AI(" gives
    // nullopt.
    if (text.size() <= open.size() || !StartsWith(text, open) || !EndsWith(text, ")")) return std::nullopt;
    return std::string(text.substr(open.size(), text.size() - open.size() - 1));
}

/// The first registered component type with that simple name, or nullptr.
const engine::TypeInfo* ComponentTypeNamed(std::string_view name) {
    // The match is exact, including case. Types without a createComponent function are passed
    // over, so the caller never receives one that has no way to make a component.
    for (const engine::TypeInfo* type : engine::TypeRegistry::All())
        if (type->name == name && type->isComponent && type->createComponent) return type;
    return nullptr;
}

} // namespace

// A start at or past the end gives "", which is how "set a" stores an empty value. Runs of spaces
// the user typed are already lost here, because the shell drops them while splitting the line.
std::string BuiltinCommands::JoinArguments(const Arguments& args, std::size_t start) {
    std::string joined;
    for (std::size_t i = start; i < args.size(); ++i) {
        if (i > start) joined += ' ';
        joined += args[i].stringValue;
    }
    return joined;
}

void BuiltinCommands::CommandClear(const Arguments&) {
    if (const auto buffer = Console::Buffer()) buffer->Clear();
}

void BuiltinCommands::CommandHistory(const Arguments&) {
    const auto history = Console::History();
    if (!history) return;
    if (history->Count() == 0) {
        Console::Log(LogType::Warning, "History is empty");
        return;
    }
    Console::Log(LogType::Warning, "History has {0} command{1}", history->Count(), history->Count() == 1 ? "" : "s");
    // A reference to the live list, not a copy. The numbers shown count from 1, the indices from
    // 0.
    const std::vector<std::string>& lines = history->Commands();
    for (std::size_t i = 0; i < lines.size(); ++i)
        Console::Log("{0}: {1}", i + 1, lines[i]);
}

// Names longer than the 16-character column are printed whole and push their help text to the
// right. A command without help still appears in the full list, with nothing after the colon.
void BuiltinCommands::CommandHelp(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    if (args.empty()) {
        for (const auto& [name, info] : shell->GetCommands())
            Console::Log("{0}: {1}", PadRight(name, 16), info.help.value_or(""));
        return;
    }
    // The table look-up ignores case anyway; the upper-case copy makes the messages show the name
    // as the list does.
    const std::string name = CommandShell::ToUpper(args[0].stringValue);
    const CommandShell::CommandInfo* info = shell->FindCommand(name);
    if (!info)
        shell->IssueErrorMessage("Command {0} could not be found.", name);
    else if (!info->help)
        Console::Log("{0} does not provide any help documentation.", name);
    else if (info->hint)
        Console::Log("{0}\nUsage: {1}", *info->help, *info->hint);
    else
        Console::Log("{0}", *info->help);
}

void BuiltinCommands::CommandTime(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    // Counts the TIME commands running at this moment, not those run so far. With a limit of 16,
    // the seventeenth one inside the others is refused before it runs anything.
    static int depth = 0;
    if (depth >= kMaxTimeNesting) {
        shell->IssueErrorMessage("TIME cannot run: TIME commands are nested more than {0} deep", kMaxTimeNesting);
        return;
    }
    // The destructor lowers the count on every way out of the block, including an exception
    // passing through, so a failed inner command cannot use up a level for good.
    struct Nested {
        Nested() { ++depth; }
        ~Nested() { --depth; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;
    };
    // The steady clock never jumps when the system time is changed, so the difference cannot be
    // negative. The measured span includes splitting the line and finding the command, not just
    // its action.
    const auto start = std::chrono::steady_clock::now();
    {
        const Nested nested;
        // The joined words are split and have their variables replaced a second time. If a holds
        // "print hi", "time $a" arrives as the single word "print hi" and runs PRINT with "hi".
        // The inner run clears the shell's error when it starts, so an error it leaves is still
        // there when TIME returns.
        shell->RunCommand(JoinArguments(args, 0));
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    Console::Log("Time: {0}ms", elapsed.count());
}

void BuiltinCommands::CommandTimeScale(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    // A word that is not a number has already had its error issued by GetFloatValue, so returning
    // is enough.
    const auto scale = args[0].GetFloatValue(*shell);
    if (!scale) return;
    // Both ends are allowed: 0 and 100 pass, -0.1 and 100.5 do not. NaN would slip through these
    // comparisons, but ParseFloat has already refused it.
    if (*scale < 0.0f || *scale > static_cast<float>(kMaxTimeScale)) {
        shell->IssueErrorMessage("TIMESCALE needs a scale from 0 to {0}, not {1}", kMaxTimeScale, args[0].stringValue);
        return;
    }
    engine::Time::SetTimeScale(*scale);
}

void BuiltinCommands::CommandFrameRate(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    const auto rate = args[0].GetIntValue(*shell);
    if (!rate) return;
    // Zero and negative rates go to the engine unchanged; the test below only chooses the message.
    engine::Application::SetTargetFrameRate(*rate);
    if (*rate <= 0)
        Console::Log(LogType::Warning, "Game frame rate unlocked.");
    else
        Console::Log(LogType::Warning, "Game frame rate locked to {0}.", *rate);
}

void BuiltinCommands::CommandPrint(const Arguments& args) {
    Console::Log("{0}", JoinArguments(args, 0));
}

void BuiltinCommands::CommandSet(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    if (args.empty()) {
        for (const auto& [name, value] : shell->GetVariables())
            Console::Log("{0}: {1}", PadRight(name, 16), value.stringValue);
        return;
    }
    // A word such as "$a" is replaced by its value before SET sees it if a is already set, so a
    // '$' here normally means no such variable was found. It is only a warning: the variable is
    // stored with the '$' in its name and is read back as "$$a".
    const std::string& name = args[0].stringValue;
    if (StartsWith(name, "$")) Console::Log(LogType::Warning, "Warning: Variable name starts with '$': '{0}'.", name);
    shell->SetVariable(name, JoinArguments(args, 1));
}

void BuiltinCommands::CommandNoop(const Arguments&) {}

void BuiltinCommands::CommandQuit(const Arguments&) {
    engine::Application::Quit();
}

// ---------------------------------------------------------------- STATS

void BuiltinCommands::CommandStats(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    IStatsOverlay* overlay = IStatsOverlay::Find();
    if (!overlay) {
        shell->IssueErrorMessage("STATS cannot run: the statistics overlay is not part of this build.");
        return;
    }
    // Words are handled independently: an unknown one issues an error and the next ones still
    // apply. A leading '-' hides a part that the plain word shows.
    for (const CommandShell::Argument& arg : args) {
        const std::string& text = arg.stringValue;
        // Searched for anywhere in the word, so that a misshapen request still reaches
        // StatsRefresh and gets its format hint.
        if (text.find("system_refresh") != std::string::npos)
            StatsRefresh(text);
        else if (StartsWith(text, "AI("))
            StatsAIController(text);
        else if (text == "fps" || text == "-fps")
            overlay->ShowFPS(text == "fps");
        else if (text == "gpu_time" || text == "-gpu_time")
            overlay->ShowGPUTime(text == "gpu_time");
        else if (text == "controller" || text == "-controller")
            overlay->ShowControllerStats(text == "controller");
        else
            shell->IssueErrorMessage("{0} argument not found for stats command!", text);
    }
}

void BuiltinCommands::StatsRefresh(const std::string& text) {
    // Either decimal separator is taken, so "system_refresh(0.5)" and "system_refresh(0,5)" read the same on every
    // machine.
    std::optional<float> seconds;
    if (auto inner = Parenthesised(text, "system_refresh(")) {
        std::replace(inner->begin(), inner->end(), ',', '.');
        seconds = CommandShell::Argument::ParseFloat(*inner);
    }
    // Zero is accepted. A missing bracket, an empty value and text such as "1,2,3", which becomes
    // "1.2.3", all leave `seconds` empty and end here.
    if (!seconds || *seconds < 0.0f) {
        Console::Log("Invalid input refresh time. Format: system_refresh(value)");
        return;
    }
    if (IStatsOverlay* overlay = IStatsOverlay::Find()) overlay->RefreshTime(*seconds);
}

void BuiltinCommands::StatsAIController(const std::string& text) {
    // The closing bracket is optional: "AI(Guard" falls back to the text after the first three
    // characters, "Guard". CommandStats has checked that those three are there.
    const std::string name = Parenthesised(text, "AI(").value_or(text.substr(3));
    engine::GameObject* target = name.empty() ? nullptr : engine::GameObject::Find(name);
    IStatsOverlay* overlay = IStatsOverlay::Find();
    // A missing object, a missing overlay and an object the overlay refuses share one message. The
    // order matters, since the last test dereferences both pointers.
    if (!target || !overlay || !overlay->ShowAIControllerStats(*target))
        if (const auto shell = Console::Shell())
            shell->IssueErrorMessage("AI controller with target name {0} not found!", name);
}

// ---------------------------------------------------------------- SPAWN

void BuiltinCommands::CommandSpawn(const Arguments& args) {
    const auto shell = Console::Shell();
    if (!shell) return;
    if (args[0].stringValue != "cube") {
        shell->IssueErrorMessage("{0} cannot be spawned: SPAWN makes only cube.", args[0].stringValue);
        return;
    }
    engine::GameObject* cube = engine::CreatePrimitiveObject(engine::PrimitiveType::Cube);
    if (!cube) return;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Transform& view = camera->GetTransform();
        const engine::Vector3 forward = view.GetForward();
        // Puts the cube along the view direction and turns it the same way. With the camera at (0,
        // 2, 0) looking along (0, 0, 1), it lands at (0, 2, 1.25).
        cube->GetTransform().SetPositionAndRotation(view.GetPosition() + forward * kSpawnDistance,
                                                    engine::Quaternion::LookRotation(forward));
    } else {
        Console::Log(LogType::Warning, "No main camera: the cube is placed at the world origin.");
    }
    Console::Log("{0}", args.size());
    // Starts at 1 because word 0 is the kind of object. The options run after the placement above,
    // so a pos: option replaces it, and of two pos: or name: options the later one wins.
    for (std::size_t i = 1; i < args.size(); ++i)
        SpawnOption(*cube, args[i].stringValue);
}

void BuiltinCommands::SpawnOption(engine::GameObject& object, const std::string& option) {
    const auto shell = Console::Shell();
    if (StartsWith(option, "name:")) {
        // A typed name ends at the first space, but a variable's value stays one word: after "set
        // a name:Big Cube", "spawn cube $a" gives the name "Big Cube".
        object.SetName(option.substr(5));
    } else if (StartsWith(option, "comp:")) {
        // A name that matches no component type adds nothing and issues no error.
        if (const engine::TypeInfo* type = ComponentTypeNamed(option.substr(5))) object.AddComponent(*type);
    } else if (StartsWith(option, "pos:")) {
        const std::string value = option.substr(4);
        std::vector<std::string> parts;
        // Splits at commas and keeps empty pieces, so the count below is exact: "1,2,3" gives
        // three, "1,2" two and "" one. "1,,3" passes the count but fails when its empty middle
        // piece is read as a number.
        for (std::size_t begin = 0;;) {
            const std::size_t comma = value.find(',', begin);
            parts.push_back(value.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
            if (comma == std::string::npos) break;
            begin = comma + 1;
        }
        if (parts.size() != 3) {
            shell->IssueErrorMessage("Position {0} needs three numbers separated by commas.", value);
            return;
        }
        // All three numbers are read before the object moves, so a bad one cannot leave it half
        // placed.
        float xyz[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto parsed = CommandShell::Argument{parts[i]}.GetFloatValue(*shell);
            if (!parsed) return; // the type error is issued; the object stays where it is
            xyz[i] = *parsed;
        }
        object.GetTransform().SetPosition(engine::Vector3(xyz[0], xyz[1], xyz[2]));
    } else {
        shell->IssueErrorMessage("{0} argument not found for spawn command!", option);
    }
}

// ---------------------------------------------------------------- registration

void BuiltinCommands::RegisterType() {
    // Names are inferred by cutting "Command" out of the method name, so CommandTimeScale becomes
    // TIMESCALE and renaming a method renames its command. A maximum of -1 means no upper limit.
    auto t = TESS_REGISTER_TYPE(BuiltinCommands, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    // Unnamed: each command's name comes from its method's name.
    auto command = [](std::int32_t min, std::int32_t max, std::string help) {
        return ConsoleCommandAttribute{
            .min_arg_count = min, .max_arg_count = max, .Name = {}, .Help = std::move(help), .Hint = {}};
    };
    TESS_CONSOLE_COMMAND(t, CommandClear, command(0, 0, "Clear the command console"));
    TESS_CONSOLE_COMMAND(t, CommandHistory, command(0, 0, "History of console commands"));
    TESS_CONSOLE_COMMAND(t, CommandHelp, command(0, 1, "Display help information about a command"));
    TESS_CONSOLE_COMMAND(t, CommandTime, command(1, -1, "Time the execution of a command"));
    TESS_CONSOLE_COMMAND(t, CommandTimeScale, command(1, 1, "Set time scale."));
    TESS_CONSOLE_COMMAND(t, CommandStats, command(1, -1, "Show stats analyst."));
    TESS_CONSOLE_COMMAND(t, CommandFrameRate, command(1, 1, "Edit game frame rate."));
    TESS_CONSOLE_COMMAND(t, CommandPrint, command(0, -1, "Output message"));
    TESS_CONSOLE_COMMAND(t, CommandSpawn, command(1, 99, "Spawn object."));
    TESS_CONSOLE_COMMAND(t, CommandSet, command(0, -1, "List all variables or set a variable value"));
    TESS_CONSOLE_COMMAND(t, CommandNoop, command(0, -1, "No operation"));
    TESS_CONSOLE_COMMAND(t, CommandQuit, command(0, 0, "Quit running application"));
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
