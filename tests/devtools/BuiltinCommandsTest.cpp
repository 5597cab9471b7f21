// The console's own commands, run through a started console as Return runs them: their names, limits and help
// texts, every message they write, what they change in the engine, and the refusal to act on a word that does not
// parse.

#include "ConsoleFixture.h"
#include "ShellTestCommands.h"

#include "devtools/CommandLine/BuiltinCommands.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/mesh/MeshFilter.h"

#include <regex>

namespace devtools_test {
namespace {

using Item = ConsoleLog::LogItem;
using VeloranFPSRuntime::CoreModules::CommandLine::BuiltinCommands;
using VeloranFPSRuntime::CoreModules::CommandLine::IStatsOverlay;

/// A started console with an empty log.
class BuiltinCommandsTest : public ConsoleFixture {
protected:
    // The first console is made by Restart as well, so it is set up just like those that replace
    // it later in a test.
    BuiltinCommandsTest() {
        ShellTestCommands::RegisterType(); // before the console registers its commands
        AddReceiver();
        Restart();
    }
    /// A new console in place of the old one: new services, so no history and no variables; an empty log.
    void Restart() {
        // On the first call there is no console yet and nothing to destroy. Later the whole game
        // object goes, not just the component.
        if (console) engine::Object::Destroy(&console->GetGameObject());
        console = &AddConsole();
        // Cleared last, so that anything logged while the new console started is gone as well.
        Console::Buffer()->Clear();
    }
    /// Runs `lines` in order; returns what the last one logged.
    std::vector<Item> RunLines(const std::vector<std::string>& lines) {
        // Taken anew ahead of each line, so after the loop it marks where the last line's output
        // begins. After "print a" the log holds 2 items; if "clear" follows, LogsFrom(2) is asked
        // of an empty log and has to give an empty list.
        std::size_t before = 0;
        for (const std::string& line : lines) {
            before = Logs().size();
            Run(*console, line);
        }
        return LogsFrom(before);
    }

    // Owned by its game object, not by the fixture. Restart replaces it, so a copy of this pointer
    // must not be kept across a Restart.
    Console* console = nullptr;
};

TEST_F(BuiltinCommandsTest, TheTwelveCommandsAreRegisteredWithTheirLimitsAndHelp) {
    struct Case {
        const char* name;
        // A maximum of -1 means no upper limit: "noop 1 2 3" runs without an error. Where both
        // limits are equal, as with TIMESCALE, the error for a wrong count says "exactly".
        std::int32_t min, max;
        const char* help;
    };
    const std::vector<Case> cases = {
        {"CLEAR", 0, 0, "Clear the command console"},
        {"HISTORY", 0, 0, "History of console commands"},
        {"HELP", 0, 1, "Display help information about a command"},
        {"TIME", 1, -1, "Time the execution of a command"},
        {"TIMESCALE", 1, 1, "Set time scale."},
        {"STATS", 1, -1, "Show stats analyst."},
        {"FRAMERATE", 1, 1, "Edit game frame rate."},
        {"PRINT", 0, -1, "Output message"},
        {"SPAWN", 1, 99, "Spawn object."},
        {"SET", 0, -1, "List all variables or set a variable value"},
        {"NOOP", 0, -1, "No operation"},
        {"QUIT", 0, 0, "Quit running application"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandShell::CommandInfo* info = Console::Shell()->FindCommand(c.name);
        // Stops the test here if the command is absent, since the checks below read through the
        // pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->minArgCount, c.min);
        EXPECT_EQ(info->maxArgCount, c.max);
        EXPECT_EQ(info->help, c.help);
        EXPECT_EQ(info->hint, std::nullopt);
    }
}

TEST_F(BuiltinCommandsTest, EachLineLogsItselfThenItsMessagesOrItsError) {
    // A hundred arguments, one more than the 99 SPAWN takes. Each word brings its own leading
    // space, so the string can be put straight after the command's name.
    const std::string hundred = [] {
        std::string words;
        for (int i = 0; i < 100; ++i)
            words += " a";
        return words;
    }();
    // The lines ahead of the last one only prepare history, variables or log; what they write
    // themselves is not compared.
    struct Case {
        std::vector<std::string> lines; // the last one is checked
        std::vector<Item> logged;
    };
    // The input item repeats the line exactly as typed, extra spaces included, while the command
    // sees only the separate words: "print a  {0}   b" writes "a {0} b". The history line being
    // run does not count itself, so alone it finds the history empty. A number can be refused in
    // two ways: "nan" fails as a type, whereas -1 and 1e30 parse and then fail the range from 0 to
    // 100. Error texts give a command's name in upper case but quote arguments as typed.
    const std::vector<Case> cases = {
        {{"history"}, {{LogType::Input, "> history", ""}, {LogType::Warning, "History is empty", ""}}},
        {{"noop", "history"},
         {{LogType::Input, "> history", ""},
          {LogType::Warning, "History has 1 command", ""},
          {LogType::ShellMessage, "1: noop", ""}}},
        {{"noop a", "print x", "history"},
         {{LogType::Input, "> history", ""},
          {LogType::Warning, "History has 2 commands", ""},
          {LogType::ShellMessage, "1: noop a", ""},
          {LogType::ShellMessage, "2: print x", ""}}},
        {{"help time"},
         {{LogType::Input, "> help time", ""}, {LogType::ShellMessage, "Time the execution of a command", ""}}},
        {{"  help   time  "},
         {{LogType::Input, ">   help   time  ", ""}, {LogType::ShellMessage, "Time the execution of a command", ""}}},
        {{"help shelltestecho"},
         {{LogType::Input, "> help shelltestecho", ""},
          {LogType::ShellMessage, "Echo the words\nUsage: echo <words>", ""}}},
        {{"help shelltestunmarked"},
         {{LogType::Input, "> help shelltestunmarked", ""},
          {LogType::ShellMessage, "SHELLTESTUNMARKED does not provide any help documentation.", ""}}},
        {{"help nope"},
         {{LogType::Input, "> help nope", ""}, {LogType::Error, "Error: Command NOPE could not be found.", ""}}},
        {{"nope"}, {{LogType::Input, "> nope", ""}, {LogType::Error, "Error: Command NOPE could not be found", ""}}},
        {{"timescale"},
         {{LogType::Input, "> timescale", ""}, {LogType::Error, "Error: TIMESCALE requires exactly 1 argument", ""}}},
        {{"spawn" + hundred},
         {{LogType::Input, "> spawn" + hundred, ""},
          {LogType::Error, "Error: SPAWN requires at most 99 arguments", ""}}},
        {{"clear extra"},
         {{LogType::Input, "> clear extra", ""}, {LogType::Error, "Error: CLEAR requires exactly 0 arguments", ""}}},
        {{"timescale x"},
         {{LogType::Input, "> timescale x", ""},
          {LogType::Error, "Error: Incorrect type for x, expected <float>", ""}}},
        {{"timescale -1"},
         {{LogType::Input, "> timescale -1", ""},
          {LogType::Error, "Error: TIMESCALE needs a scale from 0 to 100, not -1", ""}}},
        {{"timescale 1e30"},
         {{LogType::Input, "> timescale 1e30", ""},
          {LogType::Error, "Error: TIMESCALE needs a scale from 0 to 100, not 1e30", ""}}},
        {{"timescale nan"},
         {{LogType::Input, "> timescale nan", ""},
          {LogType::Error, "Error: Incorrect type for nan, expected <float>", ""}}},
        {{"framerate 30"},
         {{LogType::Input, "> framerate 30", ""}, {LogType::Warning, "Game frame rate locked to 30.", ""}}},
        {{"framerate 0"}, {{LogType::Input, "> framerate 0", ""}, {LogType::Warning, "Game frame rate unlocked.", ""}}},
        {{"framerate -5"},
         {{LogType::Input, "> framerate -5", ""}, {LogType::Warning, "Game frame rate unlocked.", ""}}},
        {{"framerate 2.5"},
         {{LogType::Input, "> framerate 2.5", ""},
          {LogType::Error, "Error: Incorrect type for 2.5, expected <int>", ""}}},
        {{"print a  {0}   b"}, {{LogType::Input, "> print a  {0}   b", ""}, {LogType::ShellMessage, "a {0} b", ""}}},
        {{"print"}, {{LogType::Input, "> print", ""}, {LogType::ShellMessage, "", ""}}},
        {{"set $x 5"},
         {{LogType::Input, "> set $x 5", ""}, {LogType::Warning, "Warning: Variable name starts with '$': '$x'.", ""}}},
        {{"set x 6", "print $x"}, {{LogType::Input, "> print $x", ""}, {LogType::ShellMessage, "6", ""}}},
        {{"print $x"}, {{LogType::Input, "> print $x", ""}, {LogType::ShellMessage, "$x", ""}}},
        {{"set speed 5", "set name a  b", "set"},
         {{LogType::Input, "> set", ""},
          {LogType::ShellMessage, "SPEED           : 5", ""},
          {LogType::ShellMessage, "NAME            : a b", ""}}},
        {{"noop 1 2 3"}, {{LogType::Input, "> noop 1 2 3", ""}}},
        {{"stats fps"},
         {{LogType::Input, "> stats fps", ""},
          {LogType::Error, "Error: STATS cannot run: the statistics overlay is not part of this build.", ""}}},
        {{"print a", "clear"}, {}}, // the line itself is cleared away too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // Without a new console the cases would see each other's state: "print $x" expects "$x"
        // back, but would write 6 after the case that sets x to 6.
        Restart();
        // The whole list is compared, so a surplus message fails as well as a missing or altered
        // one.
        EXPECT_EQ(RunLines(c.lines), c.logged);
    }
}

// Names are looked up in upper case here although they are typed in lower case. Dollar words are
// replaced before SET sees its arguments, so even the word that names the variable can be
// replaced.
TEST_F(BuiltinCommandsTest, SetStoresUnderTheNameAsTypedAndDollarWordsStandForExistingVariables) {
    Run(*console, "set $x 5"); // no X yet: "$x" stays as typed
    EXPECT_EQ(Console::Shell()->GetVariable("$X").stringValue, "5");
    Run(*console, "set x 6");
    Run(*console, "set $x 7"); // now "$x" is 6, so this sets the variable 6
    // Unchanged, because the line before reached SET as "set 6 7" and so wrote to another
    // variable.
    EXPECT_EQ(Console::Shell()->GetVariable("$X").stringValue, "5");
    EXPECT_EQ(Console::Shell()->GetVariable("6").stringValue, "7");
    // A name without a value stores an empty text; only SET with no words at all lists the
    // variables.
    Run(*console, "set y");
    EXPECT_EQ(Console::Shell()->GetVariable("Y").stringValue, "");
    // The first line drew a warning about the leading '$', and a warning does not count as an
    // issued error.
    EXPECT_FALSE(Console::IssuedError());
}

TEST_F(BuiltinCommandsTest, HelpWithoutAnArgumentListsEveryCommandPaddedTo16) {
    const std::vector<Item> logged = RunLines({"help"});
    // One item for the input line and one for each registered command, those of other classes
    // included.
    ASSERT_EQ(logged.size(), 1 + Console::Shell()->GetCommands().size());
    // The twelve come in their registration order; where they stand among other classes' commands depends on
    // which class registered first.
    const std::vector<std::string> builtins = {
        "CLEAR           : Clear the command console",
        "HISTORY         : History of console commands",
        "HELP            : Display help information about a command",
        "TIME            : Time the execution of a command",
        "TIMESCALE       : Set time scale.",
        "STATS           : Show stats analyst.",
        "FRAMERATE       : Edit game frame rate.",
        "PRINT           : Output message",
        "SPAWN           : Spawn object.",
        "SET             : List all variables or set a variable value",
        "NOOP            : No operation",
        "QUIT            : Quit running application",
    };
    // CLEAR is registered first of the twelve, so its line is found by its full text and the
    // others are read from there on.
    const auto clear =
        std::find_if(logged.begin(), logged.end(), [&](const Item& i) { return i.message == builtins.front(); });
    // The loop below reads clear[0] to clear[11], so all twelve lines must lie within the log.
    // With 20 commands the log has 21 items, and CLEAR could stand at index 9 at the latest.
    ASSERT_LE(clear + static_cast<std::ptrdiff_t>(builtins.size()), logged.end());
    for (std::size_t i = 0; i < builtins.size(); ++i) {
        EXPECT_EQ(clear[static_cast<std::ptrdiff_t>(i)].message, builtins[i]);
        EXPECT_EQ(clear[static_cast<std::ptrdiff_t>(i)].type, LogType::ShellMessage);
    }
    // Searching backwards from position 0 can match only at the very start, so this finds the line
    // that begins with the name whatever follows it.
    const auto unmarked = std::find_if(logged.begin(), logged.end(),
                                       [](const Item& i) { return i.message.rfind("SHELLTESTUNMARKED", 0) == 0; });
    ASSERT_NE(unmarked, logged.end());
    EXPECT_EQ(unmarked->message, "SHELLTESTUNMARKED: "); // longer than 16: not cut; no help: empty
}

// TIME joins its arguments into a new line and runs that. The inner line is not logged as input of
// its own: the three items are the typed line, what PRINT wrote and the measured time.
TEST_F(BuiltinCommandsTest, TimeRunsTheRestOfTheLineAndTellsTheMilliseconds) {
    const std::vector<Item> logged = RunLines({"time print hi there"});
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[1].message, "hi there");
    // The time differs from run to run, so only its form is checked. The pattern also lets through
    // an exponent, as in 1.5e-05.
    EXPECT_TRUE(std::regex_match(logged[2].message, std::regex(R"(Time: [0-9.e+-]+ms)"))) << logged[2].message;

    const std::vector<Item> failed = RunLines({"time nope"});
    ASSERT_EQ(failed.size(), 3u);
    // The error stands last, behind the input line and one more item that is not checked here.
    EXPECT_EQ(failed.back().message, "Error: Command NOPE could not be found"); // the inner line's error
}

// While A does not exist, "$a" is kept as typed, so A comes to hold "time $a". Running "time $a"
// then expands to "time time $a", and each inner line expands again in the same way. The plain
// TIME at the end would be refused too if the depth reached here were not given up again.
TEST_F(BuiltinCommandsTest, TimeThatRunsItselfStopsAtItsNestingBoundWithAnError) {
    // The variable holds a line that times itself: without a bound this recurses until the stack overflows.
    const std::vector<Item> logged = RunLines({"set a time $a", "time $a"});
    // back() needs at least one item, so an empty log has to end the test first.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back().type, LogType::Error);
    // Only the last item is checked, so the test does not depend on what the outer levels write on
    // their way back.
    EXPECT_EQ(logged.back().message, "Error: TIME cannot run: TIME commands are nested more than 16 deep");
    // The console goes on working once the line is done.
    EXPECT_EQ(RunLines({"time print ok"}).at(1).message, "ok");
}

// The steps build on each other: each refused value is checked against the one set before it, so a
// refusal shows as no change.
TEST_F(BuiltinCommandsTest, TimeScaleFrameRateClearAndQuitChangeTheEngine) {
    Run(*console, "timescale 0.5");
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    Run(*console, "timescale x"); // not 0: a typo must not freeze the game
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // These lie below the range, just above it and infinitely far above it. Only the unchanged
    // scale is checked here, not the messages.
    for (const char* outOfRange : {"timescale -1", "timescale 101", "timescale inf"}) {
        Run(*console, outOfRange);
        EXPECT_EQ(engine::Time::TimeScale(), 0.5f) << outOfRange;
    }
    // Both ends of the range are allowed: 100 here and 0, which stops game time, below.
    Run(*console, "timescale 100");
    EXPECT_EQ(engine::Time::TimeScale(), 100.0f);
    Run(*console, "timescale 0");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Run(*console, "framerate 45");
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 45);
    // A word that is no number leaves the limit at 45; it is not read as 0, which would unlock the
    // rate.
    Run(*console, "framerate fast");
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), 45);
    Run(*console, "framerate 0");
    // The engine holds "unlocked" as -1, so the 0 that was typed is not what comes back.
    EXPECT_EQ(engine::Application::GetTargetFrameRate(), -1);
    Run(*console, "print something");
    Run(*console, "clear");
    EXPECT_TRUE(Logs().empty());
    // Checked beforehand, so that the request seen below can only come from "quit". The command
    // only asks for the end, and the test goes on running.
    EXPECT_FALSE(engine.IsQuitRequested());
    Run(*console, "quit");
    EXPECT_TRUE(engine.IsQuitRequested());
}

// ---------------------------------------------------------------- SPAWN

class SpawnTest : public BuiltinCommandsTest {
protected:
    /// A main camera at (0, 1, 0) looking along +X.
    engine::Camera& AddCamera() {
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->SetTag(std::string(engine::Camera::kMainCameraTag));
        // A turn of 90 degrees about the Y axis takes the forward direction from +Z to +X.
        go->GetTransform().SetPositionAndRotation({0.0f, 1.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        return *go->AddComponent<engine::Camera>();
    }
    /// The cubes in the scene, oldest first.
    static std::vector<engine::GameObject*> Cubes() {
        // Cubes are recognised by their mesh filter. The camera object has none, so it is not
        // counted.
        std::vector<engine::GameObject*> out;
        for (engine::MeshFilter* filter : engine::GameObject::FindObjectsOfType<engine::MeshFilter>())
            out.push_back(&filter->GetGameObject());
        return out;
    }
};

TEST_F(SpawnTest, ACubeAppearsInFrontOfTheMainCameraWithItsOptionsApplied) {
    AddCamera();
    struct Case {
        const char* line;
        // The first message is the number of words after "spawn", with "cube" itself counted:
        // "spawn cube name:Crate pos:1,2.5,-3 comp:Light" gives 4. An error about an option comes
        // after it.
        std::vector<std::string> messages; // after the input line
        const char* name;
        engine::Vector3 position;
        bool light;
    };
    // The camera's place (0, 1, 0) moved 1.25 along its forward direction +X.
    const engine::Vector3 inFront(1.25f, 1.0f, 0.0f);
    // A faulty option is reported but does not stop the spawn. A bad position leaves the cube in
    // front of the camera, and the options behind an unknown word still apply: "wobble name:B"
    // gives an error and a cube named B.
    const std::vector<Case> cases = {
        {"spawn cube", {"1"}, "Cube", inFront, false},
        {"spawn cube name:Crate pos:1,2.5,-3 comp:Light", {"4"}, "Crate", {1.0f, 2.5f, -3.0f}, true},
        {"spawn cube comp:NoSuchType name:A", {"3"}, "A", inFront, false}, // an unknown type adds nothing
        {"spawn cube pos:1,x,3", {"2", "Error: Incorrect type for x, expected <float>"}, "Cube", inFront, false},
        {"spawn cube pos:1,2",
         {"2", "Error: Position 1,2 needs three numbers separated by commas."},
         "Cube",
         inFront,
         false},
        {"spawn cube pos:1,2,3,4",
         {"2", "Error: Position 1,2,3,4 needs three numbers separated by commas."},
         "Cube",
         inFront,
         false},
        {"spawn cube wobble name:B", {"3", "Error: wobble argument not found for spawn command!"}, "B", inFront, false},
    };
    // The cubes of earlier cases stay in the scene, so each case counts them first and then takes
    // the newest one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::size_t before = Cubes().size();
        const std::vector<Item> logged = RunLines({c.line});
        std::vector<std::string> messages;
        // Starts at 1 to leave out the input line.
        for (std::size_t i = 1; i < logged.size(); ++i)
            messages.push_back(logged[i].message);
        EXPECT_EQ(messages, c.messages);
        const auto cubes = Cubes();
        // Exactly one more cube, in the cases with an error too. It also makes sure that back()
        // below has something to return.
        ASSERT_EQ(cubes.size(), before + 1);
        engine::GameObject& cube = *cubes.back();
        EXPECT_EQ(cube.GetName(), c.name);
        const engine::Vector3 p = cube.GetTransform().GetPosition();
        // The place is worked out through a rotation, which is not exact in floating point, hence
        // the small tolerance.
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(p.z, c.position.z, 1e-4f);
        const engine::Vector3 facing = cube.GetTransform().GetForward();
        // Holds for a cube with its own position as well: "pos:" changes where it stands, not
        // where it faces.
        EXPECT_NEAR(facing.x, 1.0f, 1e-4f); // the camera's forward
        EXPECT_EQ(cube.GetComponent<engine::Light>() != nullptr, c.light);
    }
}

// No camera is added here, so the last spawn has no view to place the cube by.
TEST_F(SpawnTest, OnlyCubeSpawnsAndWithoutACameraTheCubeGoesToTheOrigin) {
    EXPECT_EQ(RunLines({"spawn sphere"}).back().message, "Error: sphere cannot be spawned: SPAWN makes only cube.");
    // The kind of object is matched with its case, unlike the names of commands.
    EXPECT_EQ(RunLines({"spawn Cube"}).back().message, "Error: Cube cannot be spawned: SPAWN makes only cube.");
    EXPECT_TRUE(Cubes().empty());
    const std::vector<Item> logged = RunLines({"spawn cube"});
    // The input line, the warning and one more item. The warning must come directly after the
    // input line, and the spawn still takes place.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[1], (Item{LogType::Warning, "No main camera: the cube is placed at the world origin.", ""}));
    ASSERT_EQ(Cubes().size(), 1u);
    // Compared exactly, since no camera calculation goes into this place.
    EXPECT_EQ(Cubes()[0]->GetTransform().GetPosition(), engine::Vector3::Zero());
}

// ---------------------------------------------------------------- STATS

/// Writes down what STATS asks of the overlay; it knows the enemy controller of the object "Enemy" only.
class FakeOverlay : public IStatsOverlay {
public:
    // In the order they came in, which the cases compare as well.
    std::vector<std::string> calls;
    // std::to_string writes six decimals, so 0.5 is noted as "refresh 0.500000".
    void RefreshTime(float seconds) override { calls.push_back("refresh " + std::to_string(seconds)); }
    void ShowFPS(bool show) override { calls.push_back(show ? "fps on" : "fps off"); }
    void ShowGPUTime(bool show) override { calls.push_back(show ? "gpu on" : "gpu off"); }
    void ShowControllerStats(bool show) override { calls.push_back(show ? "controller on" : "controller off"); }
    bool ShowAIControllerStats(engine::GameObject& target) override {
        // A refused object is not noted, so such a case expects an empty list of calls along with
        // the error.
        if (target.GetName() != "Enemy") return false;
        calls.push_back("ai " + target.GetName());
        return true;
    }
};

TEST_F(BuiltinCommandsTest, StatsDrivesTheOverlayArgumentByArgument) {
    FakeOverlay overlay;
    // Must be set before the first line runs: with no overlay to drive, STATS answers that it is
    // not part of this build, as the table of messages above expects.
    IStatsOverlay::SetProvider([&overlay] { return &overlay; });
    engine::GameObject::Create("Enemy");
    engine::GameObject::Create("Crate"); // exists, but holds no enemy controller
    struct Case {
        const char* line;
        std::vector<std::string> calls;
        std::vector<std::string> messages; // after the input line
    };
    // A leading '-' switches a display off. The refresh time may have a comma for its decimal
    // point, so "0,75" arrives as 0.75; a missing, negative or unreadable time never reaches the
    // overlay. Arguments are matched with their case, so "FPS" is unknown. An unknown one is
    // reported without stopping the rest: "fps bogus gpu_time" still switches both displays on. A
    // missing object and one without an enemy controller get the same error.
    const std::vector<Case> cases = {
        {"stats fps -fps gpu_time -gpu_time controller -controller",
         {"fps on", "fps off", "gpu on", "gpu off", "controller on", "controller off"},
         {}},
        {"stats system_refresh(0.5)", {"refresh 0.500000"}, {}},
        {"stats system_refresh(0,75)", {"refresh 0.750000"}, {}},
        {"stats system_refresh(x)", {}, {"Invalid input refresh time. Format: system_refresh(value)"}},
        {"stats system_refresh", {}, {"Invalid input refresh time. Format: system_refresh(value)"}},
        {"stats system_refresh(-1)", {}, {"Invalid input refresh time. Format: system_refresh(value)"}},
        {"stats AI(Enemy)", {"ai Enemy"}, {}},
        {"stats AI(Ghost)", {}, {"Error: AI controller with target name Ghost not found!"}},
        {"stats AI(Crate)", {}, {"Error: AI controller with target name Crate not found!"}},
        {"stats FPS", {}, {"Error: FPS argument not found for stats command!"}},
        {"stats fps bogus gpu_time", {"fps on", "gpu on"}, {"Error: bogus argument not found for stats command!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // One overlay serves all the cases, so the calls of the case before have to go first.
        overlay.calls.clear();
        const std::vector<Item> logged = RunLines({c.line});
        std::vector<std::string> messages;
        for (std::size_t i = 1; i < logged.size(); ++i)
            messages.push_back(logged[i].message);
        EXPECT_EQ(overlay.calls, c.calls);
        EXPECT_EQ(messages, c.messages);
    }
}

// An argument that itself contains a space is taken over unchanged, so the joined text no longer
// shows where one argument ended.
TEST(BuiltinCommandsJoinTest, JoinArgumentsSeparatesTheWordsFromStartWithSingleSpaces) {
    const CommandShell::Arguments args = {{"a"}, {"b c"}, {"d"}};
    EXPECT_EQ(BuiltinCommands::JoinArguments(args, 0), "a b c d");
    EXPECT_EQ(BuiltinCommands::JoinArguments(args, 1), "b c d");
    // A start equal to the number of arguments, or beyond it as with 7 below, gives an empty text
    // and no error.
    EXPECT_EQ(BuiltinCommands::JoinArguments(args, 3), "");
    EXPECT_EQ(BuiltinCommands::JoinArguments(args, 7), "");
}

} // namespace
} // namespace devtools_test
