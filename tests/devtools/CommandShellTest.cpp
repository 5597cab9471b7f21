// The command shell: typed views of arguments and their type error, splitting a line into words with variables,
// the argument limits and their messages, the command table, variables, names from method names, and finding
// commands among the registered static methods (markers, names, front commands).

#include "ShellTestCommands.h"

#include "devtools/CommandLine/CommandShell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace devtools_test {
namespace {

using Argument = CommandShell::Argument;
using Arguments = CommandShell::Arguments;

/// A shell with the command ECHO, which writes down the words it got.
class CommandShellTest : public ::testing::Test {
protected:
    // The command has limits 0 and -1, so it takes any number of words; tests read `ran` to see
    // whether a line reached a command and how it was split.
    CommandShellTest() {
        shell.AddCommand(
            "echo", [this](const Arguments& args) { ran.push_back(Words(args)); }, 0, -1, "Echo the words",
            std::nullopt);
    }
    static std::vector<std::string> Words(const Arguments& args) {
        std::vector<std::string> words;
        for (const Argument& a : args)
            words.push_back(a.stringValue);
        return words;
    }

    CommandShell shell;
    std::vector<std::vector<std::string>> ran;
};

TEST_F(CommandShellTest, TypedViewsParseTheWordOrLeaveTheTypeErrorAndNoValue) {
    using Expected = std::variant<std::int32_t, float, bool>;
    struct Case {
        const char* word;
        char kind; // 'i' int, 'f' float, 'b' bool
        // Empty when the word must fail to parse as this kind; the loop then expects the type
        // error as well.
        std::optional<Expected> value;
    };
    // The type of each literal picks the alternative of the variant, and alternatives of different
    // types compare unequal. So "3" as a float is written 3.0f: a plain 3 would be stored as an
    // int and never equal the parsed float.
    const std::vector<Case> cases = {
        {"42", 'i', 42},
        {"-7", 'i', -7},
        {"+3", 'i', 3},
        {"2147483647", 'i', 2147483647},
        {"2147483648", 'i', std::nullopt}, // out of range
        {"1.5", 'i', std::nullopt},
        {"12abc", 'i', std::nullopt},
        {"x", 'i', std::nullopt},
        {"1.5", 'f', 1.5f},
        {"-0.25", 'f', -0.25f},
        {"3", 'f', 3.0f},
        {"1e2", 'f', 100.0f},
        {"+2", 'f', 2.0f},
        {"1,5", 'f', std::nullopt},
        {"x", 'f', std::nullopt},
        {"nan", 'f', std::nullopt},
        {"inf", 'f', std::nullopt},
        {"1e99", 'f', std::nullopt},
        {"TRUE", 'b', true},
        {"true", 'b', true},
        {"False", 'b', false},
        {"fAlSe", 'b', false},
        {"yes", 'b', std::nullopt},
        {"1", 'b', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " as " + c.kind);
        // The views are called directly here, with no command line in between to clear the error,
        // so the one left by a failing case would otherwise still be there for the next.
        shell.ClearIssuedError();
        const Argument arg{c.word};
        std::optional<Expected> got;
        const char* typeWord = "";
        if (c.kind == 'i') {
            typeWord = "int";
            if (auto v = arg.GetIntValue(shell)) got = *v;
        } else if (c.kind == 'f') {
            typeWord = "float";
            if (auto v = arg.GetFloatValue(shell)) got = *v;
        } else {
            typeWord = "bool";
            if (auto v = arg.GetBoolValue(shell)) got = *v;
        }
        // Equal when both are empty, or when both hold the same alternative with the same value.
        // Exact comparison of floats works because values such as 1.5 and -0.25 have exact binary
        // forms.
        EXPECT_EQ(got, c.value);
        // For "12abc" as an int this gives "Incorrect type for 12abc, expected <int>"; a word that
        // parses must leave the error text empty.
        const std::string error =
            c.value ? "" : "Incorrect type for " + std::string(c.word) + ", expected <" + typeWord + ">";
        EXPECT_EQ(shell.GetIssuedErrorMessage(), error);
        // Parsing, whether it worked or not, must leave the word as typed.
        EXPECT_EQ(arg.ToString(), c.word);
    }
}

TEST_F(CommandShellTest, ACommandWhoseArgumentFailsToParseDoesNotActOnIt) {
    float applied = 1.0f;
    // The lambda refers to the local `applied`, while the fixture's shell keeps the command until
    // after the test body, so "scale" must not be run once this test has returned.
    shell.AddCommand(
        "scale",
        [&](const Arguments& args) {
            // The limits 1 and 1 refuse other counts before the command runs, so args[0] exists
            // here. The empty optional is the command's sign to leave its state alone; the error
            // text has already been set by the view.
            if (const auto v = args[0].GetFloatValue(shell)) applied = *v;
        },
        1, 1, std::nullopt, std::nullopt);
    shell.RunCommand("scale x");
    EXPECT_EQ(applied, 1.0f); // not 0: "scale x" must not stop the game
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "Incorrect type for x, expected <float>");
    shell.RunCommand("scale 0.5");
    EXPECT_EQ(applied, 0.5f);
    EXPECT_FALSE(shell.HasIssuedError());
}

TEST_F(CommandShellTest, ALineIsSplitAtSpacesAndDollarWordsStandForVariables) {
    shell.SetVariable("x", "5");
    // The space in the value shows that splitting comes before replacement: "$phrase" must arrive
    // as the single word "a b", not as two.
    shell.SetVariable("Phrase", "a b");
    shell.SetVariable("cmd", "echo");
    struct Case {
        const char* line;
        // One inner list for each time ECHO ran. {{}} is one run without words, while {} means
        // that nothing ran.
        std::vector<std::vector<std::string>> runs;
    };
    const std::vector<Case> cases = {
        {"echo a b", {{"a", "b"}}},
        {"   echo   a    b  ", {{"a", "b"}}},
        {"EcHo", {{}}},
        {"", {}},
        {"     ", {}},
        {"echo $x $X", {{"5", "5"}}},
        {"echo $y", {{"$y"}}}, // no such variable: the word stays as typed
        {"echo $", {{"$"}}},
        {"echo x$x", {{"x$x"}}},     // only a word that starts with "$"
        {"echo $phrase", {{"a b"}}}, // one word, spaces and all
        {"$cmd go", {{"go"}}},       // the command name may come from a variable too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("line '") + c.line + "'");
        ran.clear();
        shell.RunCommand(c.line);
        EXPECT_EQ(ran, c.runs);
        // A blank line is no error either: it runs nothing and leaves no message.
        EXPECT_EQ(shell.GetIssuedErrorMessage(), "");
    }
}

TEST_F(CommandShellTest, ArgumentCountsOutsideTheLimitsLeaveTheirMessageAndDoNotRun) {
    struct Case {
        // A maximum of -1 means no upper limit, which is why 50 arguments pass with 0 and -1.
        std::int32_t min, max;
        std::optional<std::string> hint;
        int count;
        const char* error; // "" when it runs
    };
    // Equal limits give "exactly" whichever side is missed; otherwise too few gives "at least" and
    // too many "at most". The noun follows the limit, not the count typed: 2 arguments against a
    // limit of 1 still reads "1 argument". A hint adds a usage line after the message.
    const std::vector<Case> cases = {
        {1, 1, {}, 0, "CMD requires exactly 1 argument"},
        {1, 1, {}, 2, "CMD requires exactly 1 argument"},
        {0, 0, {}, 1, "CMD requires exactly 0 arguments"},
        {2, 2, {}, 3, "CMD requires exactly 2 arguments"},
        {2, -1, {}, 1, "CMD requires at least 2 arguments"},
        {1, -1, {}, 0, "CMD requires at least 1 argument"},
        {0, 1, {}, 2, "CMD requires at most 1 argument"},
        {1, 99, {}, 100, "CMD requires at most 99 arguments"},
        {1, 1, "cmd <value>", 0, "CMD requires exactly 1 argument\n    -> Usage: cmd <value>"},
        {1, 3, {}, 2, ""},
        {1, 3, {}, 3, ""},
        {0, -1, {}, 50, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " with " + std::to_string(c.count));
        // A new shell for each case, because a name can be defined just once: in a shared shell
        // the first "cmd" would keep its limits for the later cases.
        CommandShell s;
        int runs = 0;
        s.AddCommand(
            "cmd", [&](const Arguments&) { ++runs; }, c.min, c.max, std::nullopt, c.hint);
        // A count of 2 builds "cmd a a"; a count of 0 leaves the bare name.
        std::string line = "cmd";
        for (int i = 0; i < c.count; ++i)
            line += " a";
        s.RunCommand(line);
        EXPECT_EQ(s.GetIssuedErrorMessage(), c.error);
        // *c.error is the first character of the expected message, which is the terminating zero
        // when the message is empty, so an empty message expects one run and any other expects
        // none.
        EXPECT_EQ(runs, *c.error ? 0 : 1);
    }
}

TEST_F(CommandShellTest, UnknownCommandsAreReportedAndTheNextLineClearsTheError) {
    shell.RunCommand("nothing here");
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "Command NOTHING could not be found");
    // This overload takes the name and the arguments apart. The name is still put in upper case
    // for the message, and the word "Command" is not cut from it as it is from method names.
    shell.RunCommand("Command", {});
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "Command COMMAND could not be found");
    shell.RunCommand("echo ok");
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "");
    EXPECT_EQ(ran, (std::vector<std::vector<std::string>>{{"ok"}}));
}

TEST_F(CommandShellTest, ACommandThatThrowsLeavesItsFailureAsTheError) {
    shell.AddCommand(
        "boom", [](const Arguments&) { throw std::runtime_error("went wrong"); }, 0, 0, std::nullopt, std::nullopt);
    // The exception must not leave RunCommand: it ends there as an error text made of the
    // upper-case name and what().
    shell.RunCommand("boom");
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "Command BOOM failed: went wrong");

    // Not a std::exception: still the command's failure, and the shell takes the next line.
    shell.AddCommand(
        "odd", [](const Arguments&) { throw 42; }, 0, 0, std::nullopt, std::nullopt);
    shell.RunCommand("odd");
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "Command ODD failed: an exception that is not a std::exception");
    shell.RunCommand("echo ok");
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "");
}

TEST_F(CommandShellTest, ANameIsDefinedOnceAndListedInRegistrationOrder) {
    bool secondRan = false;
    // "Echo" clashes with the fixture's "echo" because names are compared in upper case. The
    // second definition is refused with an error and changes nothing in the first.
    shell.AddCommand(
        "Echo", [&](const Arguments&) { secondRan = true; }, 0, 0, "second", std::nullopt);
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "Command ECHO is already defined.");
    // These two entries have no behaviour and are never run; they are added in reverse
    // alphabetical order so that a sorted table would fail the check below.
    shell.AddCommand("zeta", CommandShell::CommandInfo{});
    shell.AddCommand("alpha", CommandShell::CommandInfo{});
    // The refused entry allowed 0 arguments, so had it taken over the limits, three words would be
    // turned away and `ran` would stay empty.
    shell.RunCommand("echo a b c"); // the first entry, with its limits, is kept
    EXPECT_FALSE(secondRan);
    ASSERT_EQ(ran.size(), 1u);
    std::vector<std::string> names;
    for (const auto& [name, info] : shell.GetCommands())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ECHO", "ZETA", "ALPHA"}));
    EXPECT_EQ(shell.FindCommand("eCHO")->help, "Echo the words");
    EXPECT_EQ(shell.FindCommand("missing"), nullptr);
}

TEST_F(CommandShellTest, VariablesAreStoredByUpperCaseNameAndReplacedInPlace) {
    shell.SetVariable("speed", "5");
    shell.SetVariable("gravity", Argument{"9.81"});
    // The third call finds the entry made by "speed" and replaces its value where it stands, so
    // there are two variables and SPEED keeps index 0, before GRAVITY.
    shell.SetVariable("SPEED", "7");
    ASSERT_EQ(shell.GetVariables().size(), 2u);
    EXPECT_EQ(shell.GetVariables()[0].first, "SPEED");
    EXPECT_EQ(shell.GetVariables()[1].first, "GRAVITY");
    EXPECT_EQ(shell.GetVariable("Speed").stringValue, "7");
    EXPECT_FALSE(shell.HasIssuedError());
    // A lookup that fails returns an empty argument and sets the error, so the check that no error
    // exists has to come before it.
    EXPECT_EQ(shell.GetVariable("nope"), Argument{});
    EXPECT_EQ(shell.GetIssuedErrorMessage(), "No variable named NOPE");
}

TEST_F(CommandShellTest, CommandNamesComeFromMethodNames) {
    struct Case {
        const char* method;
        const char* name;
        const char* frontName;
    };
    // The plain name drops the first "Command" in any letter case, wherever it stands, and is put
    // in upper case: "FrontCommandSpawn" becomes "FrontSpawn", then FRONTSPAWN. The front name
    // drops "FrontCommand" as a whole, giving SPAWN, and matches the plain name when that prefix
    // is absent. This is how a front command finds the command it belongs to.
    const std::vector<Case> cases = {
        {"CommandTimeScale", "TIMESCALE", "TIMESCALE"},
        {"commandprint", "PRINT", "PRINT"},
        {"FrontCommandSpawn", "FRONTSPAWN", "SPAWN"},
        {"FRONTCOMMANDX", "FRONTX", "X"},
        {"MyCommandThing", "MYTHING", "MYTHING"},
        {"CommandCommand", "COMMAND", "COMMAND"}, // only the first is removed
        {"Help", "HELP", "HELP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(CommandShell::InferCommandName(c.method), c.name);
        EXPECT_EQ(CommandShell::InferFrontCommandName(c.method), c.frontName);
    }
}

TEST_F(CommandShellTest, EatArgumentCutsAtTheFirstSpace) {
    using Cut = std::pair<std::string_view, std::string_view>;
    // The first part ends before the first space and that one space is dropped. Further spaces
    // stay in the rest, so "a  b" gives " b", and a leading space gives an empty first part.
    EXPECT_EQ(CommandShell::EatArgument("help time"), Cut("help", "time"));
    EXPECT_EQ(CommandShell::EatArgument("help"), Cut("help", ""));
    EXPECT_EQ(CommandShell::EatArgument(" help"), Cut("", "help"));
    EXPECT_EQ(CommandShell::EatArgument("a  b"), Cut("a", " b"));
    EXPECT_EQ(CommandShell::EatArgument(""), Cut("", ""));
}

class CommandRegistrationTest : public CommandShellTest {
protected:
    CommandRegistrationTest() {
        // The type has to be registered before RegisterCommands, which finds its commands among
        // the registered methods. The call list is static and shared between tests, so it is
        // emptied before each one.
        ShellTestCommands::RegisterType();
        ShellTestCommands::Calls().clear();
        registered.RegisterCommands();
    }
    // Kept apart from the inherited `shell`, so the hand-made ECHO is not among the commands found
    // by registration.
    CommandShell registered;
};

TEST_F(CommandRegistrationTest, MarkedAndFrontNamedStaticMethodsBecomeCommands) {
    struct Case {
        const char* name;
        std::int32_t min, max;
        std::optional<std::string> help, hint;
        const char* line;
        const char* call;
    };
    // Without a front command the limits come from the marker or default to 0 and -1. With one,
    // they come from its parameters: SHELLTESTGIVE has one required and one defaulted parameter,
    // so its limits are 1 and 2 and its usage shows <item> and [int].
    const std::vector<Case> cases = {
        {"SHELLTESTECHO", 0, -1, "Echo the words", "echo <words>", "shellTestEcho a", "echo a"},
        {"SHELLTESTRENAMED", 1, 2, std::nullopt, std::nullopt, "shelltestrenamed a b", "renamed a b"},
        {"SHELLTESTUNMARKED", 0, -1, std::nullopt, std::nullopt, "shelltestunmarked", "unmarked"},
        // The front command lends its two parameters, its help and a usage line in place of the hint.
        {"SHELLTESTMOVE", 2, 2, "Move by x and y", "shelltestmove <float> <float>", "shelltestmove 1 2", "move 1 2"},
        // A trailing parameter with a default may be left out; a parameter without a name is named by its type.
        {"SHELLTESTGIVE", 1, 2, "Give an item", "shelltestgive <item> [int]", "shelltestgive ammo", "give ammo"},
        {"SHELLTESTGIVE", 1, 2, "Give an item", "shelltestgive <item> [int]", "shelltestgive ammo 3", "give ammo 3"},
        {"SHELLTESTTWICE", 0, -1, "first", std::nullopt, "shelltesttwice", "twice first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandShell::CommandInfo* info = registered.FindCommand(c.name);
        // Stops the test when the command is missing, since the checks below read through the
        // pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->minArgCount, c.min);
        EXPECT_EQ(info->maxArgCount, c.max);
        EXPECT_EQ(info->help, c.help);
        EXPECT_EQ(info->hint, c.hint);
        // Emptied for each case, so the comparison below also proves that the line made exactly
        // one call.
        ShellTestCommands::Calls().clear();
        registered.RunCommand(c.line);
        EXPECT_EQ(ShellTestCommands::Calls(), std::vector<std::string>{c.call});
    }
    EXPECT_EQ(registered.FindCommand("SHELLTESTNOTMARKED"), nullptr); // neither marked nor named FrontCommand
    EXPECT_EQ(registered.FindCommand("RENAMED"), nullptr);
    EXPECT_EQ(registered.FindCommand("SHELLTESTORPHAN"), nullptr);
}

TEST_F(CommandRegistrationTest, AnArgumentCountOutsideTheFrontCommandsIsRefusedWithItsUsage) {
    // With limits 1 and 2, the first line has no argument and the second has three, so one misses
    // each limit. Both messages must carry the usage built from the front command's parameters.
    for (const char* line : {"shelltestgive", "shelltestgive ammo 3 4"}) {
        SCOPED_TRACE(line);
        ShellTestCommands::Calls().clear();
        registered.RunCommand(line);
        EXPECT_TRUE(ShellTestCommands::Calls().empty());
        EXPECT_NE(registered.GetIssuedErrorMessage().find("\n    -> Usage: shelltestgive <item> [int]"),
                  std::string::npos)
            << registered.GetIssuedErrorMessage();
    }
    // The error still belongs to the last line of the loop, the one with three arguments. rfind
    // with position 0 returns 0 just when the text starts with this message.
    EXPECT_EQ(registered.GetIssuedErrorMessage().rfind("SHELLTESTGIVE requires at most 2 arguments", 0), 0u);
}

TEST_F(CommandRegistrationTest, AFrontCommandWithoutItsCommandIsReported) {
    // The reports of one registration share the one error text; the front commands are handled last.
    EXPECT_EQ(registered.GetIssuedErrorMessage(), "SHELLTESTORPHAN is missing a front command.");
}

TEST_F(CommandRegistrationTest, ArgumentListCommandsCannotBeCalledThroughTheGenericByNameCall) {
    const engine::TypeInfo* type = engine::TypeRegistry::Of<ShellTestCommands>();
    ASSERT_NE(type, nullptr);
    // The parameter types are part of the lookup, so this finds the method that takes an argument
    // list.
    const engine::MethodInfo* echo = engine::Reflection::FindMethod(*type, "CommandShellTestEcho",
                                                                    {std::type_index(typeid(CommandShell::Arguments))});
    ASSERT_NE(echo, nullptr);
    EXPECT_TRUE(echo->HasAttribute(ConsoleCommandAttribute::kMarker));
    // This switch is global, so it has to be turned on again after the refused call or later tests
    // would run without stderr output.
    engine::Log::SetStderrEnabled(false);
    const engine::Value args[] = {engine::Value(std::string("a"))};
    // The object is null because the method is static. The value holds a string where the method
    // takes an argument list, so the method body must not run and the call list stays empty.
    echo->Invoke(nullptr, args); // refused: no value holds an argument list
    engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(ShellTestCommands::Calls().empty());
}

} // namespace
} // namespace devtools_test
