// The console window: its sizes and slide, the hot keys and states with the player's input actions, the keys of
// the input line (Return, Up, Down, Tab, Escape), the colours of the log, the log mirror (also from 8 threads at
// once), the designer-set fields it checks, and the buttons.

#include "ConsoleFixture.h"
#include "ShellTestCommands.h"

#include "platform/core/Time.h"
#include "platform/render/material/Texture2D.h"
#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/LoadReport.h"
#include "platform/serialization/ObjectTreeReader.h"

#include <atomic>
#include <thread>

namespace devtools_test {
namespace {

using engine::KeyCode;
using Item = ConsoleLog::LogItem;

// The receiver is added in the constructor, before a test body adds its console, so that opening
// the console has input actions to switch off. The case without a working receiver therefore needs
// a fixture of its own, ConsoleWithoutReceiverTest below.
class ConsoleTest : public ConsoleFixture {
protected:
    ConsoleTest() : receiver(AddReceiver()) {}

    /// The recorded labels of the last frame inside the console window, in drawing order.
    std::vector<engine::GuiTextRecord> WindowLabels() const {
        std::vector<engine::GuiTextRecord> out;
        // The window name is compared whole, because the buttons are drawn in a window called
        // "##88buttons" and must not be counted here. The kind test leaves out the input line. The
        // prompt is a label too and stays in the list, so callers have to skip it or count it.
        for (const auto& text : LastFrame().texts)
            if (text.window == "##88" && text.kind == engine::GuiTextKind::Label) out.push_back(text);
        return out;
    }
    /// The input line as the last frame drew it.
    std::string FieldText() const {
        // The placeholder keeps a field that was not drawn apart from one drawn empty, so a test
        // that expects "" cannot pass on a frame without an input line.
        const engine::GuiTextRecord* field = LastFrame().FindNamed(Console::kCommandFieldName);
        return field ? field->text : "<no field>";
    }
    /// Types `text`, then Return, as a user does.
    void Enter(const std::string& text) {
        Type(text);
        Tap(KeyCode::Return);
    }

    InputReceiver& receiver;
};

// The full height is 0.7 of the screen, 1080 x 0.7 = 756 px, and the small one is 0.33 of that. At
// 360 px/s the window moves 6 px in a frame of 1/60 s. The font size is cut to a whole number:
// 1080 / 39 is 27.69 and gives 27. A new default for maxHeight, smallTerminalRatio or toggleSpeed
// changes the numbers here and in the tests below.
TEST_F(ConsoleTest, OnAFullHdScreenTheSizesAndTheSlideTimeFollowFromTheFields) {
    Console& console = AddConsole();
    EXPECT_EQ(console.fontSize, 27);                    // 1080 / 39
    EXPECT_EQ(LastFrame().FindWindow("##88"), nullptr); // closed: nothing drawn

    // The keys are reported by hand because Tap runs two frames, and the count below has to start
    // at the very frame that takes the key. Shift goes down first, so the backquote arrives as the
    // hot key of the full size.
    gui.ReportKey(KeyCode::LeftShift, true);
    gui.ReportKey(KeyCode::BackQuote, true);
    engine.Frame(); // the frame of the key: 1/60 s of slide
    gui.ReportKey(KeyCode::BackQuote, false);
    gui.ReportKey(KeyCode::LeftShift, false);
    EXPECT_EQ(console.GetState(), TerminalState::OpenFull);
    EXPECT_FLOAT_EQ(console.GetOpenTarget(), 756.0f);
    EXPECT_FLOAT_EQ(console.GetRealWindowSize(), 756.0f);
    int frames = 1;
    // The target jumps with the key, while GetCurrentOpen climbs towards it frame by frame. The
    // limit of 1000 ends the loop if the slide stalls, so the test then fails on the count instead
    // of hanging.
    while (console.GetCurrentOpen() < console.GetOpenTarget() && frames < 1000) {
        engine.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 126); // 756 px at 360 px/s: 2.1 s of 1/60 s frames
    const engine::GuiWindowRecord* window = LastFrame().FindWindow("##88");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->rect, engine::Rect(0.0f, 0.0f, 1920.0f, 756.0f));

    // The console has to be closed before the small size is asked for: a plain backquote at 756 px
    // would close the window rather than shrink it.
    Tap(KeyCode::Escape);
    FinishSlide(console);
    Tap(KeyCode::BackQuote);
    FinishSlide(console);
    EXPECT_EQ(console.GetState(), TerminalState::OpenSmall);
    EXPECT_FLOAT_EQ(console.GetOpenTarget(), 249.48f); // 0.7 x 1080 x 0.33
    EXPECT_FLOAT_EQ(console.GetWindow().height, 249.48f);
    EXPECT_FLOAT_EQ(console.GetWindow().y, 0.0f);
}

TEST_F(ConsoleTest, TheSlideRunsOnUnscaledTime) {
    Console& console = AddConsole();
    // With a time scale of 0, scaled time stands still, as in a paused game, and a slide driven by
    // it would stay at 0 px. On unscaled time the two frames of the tap move the window 2 x 6 = 12
    // px.
    engine::Time::SetTimeScale(0.0f);
    Tap(KeyCode::BackQuote); // two frames
    EXPECT_FLOAT_EQ(console.GetCurrentOpen(), 12.0f);
    // The window has its whole small height from the start and moves down from above the screen,
    // so the open amount is the position of its bottom edge. Here its top is at 12 - 249.48 =
    // -237.48.
    EXPECT_FLOAT_EQ(console.GetWindow().y, 12.0f - 249.48f);
    FinishSlide(console);
    EXPECT_FALSE(console.IsClosed());
    Tap(KeyCode::BackQuote);
    // The state names the goal and changes with the key, while IsClosed waits for the end of the
    // slide. Code that needs the window off the screen has to ask IsClosed and not compare the
    // state.
    EXPECT_EQ(console.GetState(), TerminalState::Close);
    EXPECT_FALSE(console.IsClosed()); // still sliding up
    FinishSlide(console);
    EXPECT_TRUE(console.IsClosed());
    engine.Frame();
    EXPECT_EQ(LastFrame().FindWindow("##88"), nullptr);
}

TEST_F(ConsoleTest, HotKeysEscapeAndSizeRequestsMoveBetweenTheStates) {
    struct Step {
        KeyCode key;
        bool shift;
        bool finishSlide;
    };
    const Step small{KeyCode::BackQuote, false, true}, full{KeyCode::BackQuote, true, true},
        fullNoWait{KeyCode::BackQuote, true, false}, escape{KeyCode::Escape, false, true};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        TerminalState state;
        float target;
    };
    // Whether a plain backquote shrinks or closes a full console depends on how far it is open,
    // not on its state. After a finished slide it stands at 756 px, above 249.48, so the key
    // closes it. After fullNoWait the two frames of the tap have opened 12 px, which is below
    // 249.48, so the same key lowers the target and the window goes on to the small size.
    const std::vector<Case> cases = {
        {"small", {small}, TerminalState::OpenSmall, 249.48f},
        {"small twice closes", {small, small}, TerminalState::Close, 0.0f},
        {"full", {full}, TerminalState::OpenFull, 756.0f},
        {"full twice closes", {full, full}, TerminalState::Close, 0.0f},
        {"small then full", {small, full}, TerminalState::OpenFull, 756.0f},
        {"small while taller closes", {full, small}, TerminalState::Close, 0.0f},
        {"small early shrinks the slide", {fullNoWait, small}, TerminalState::OpenSmall, 249.48f},
        {"escape", {full, escape}, TerminalState::Close, 0.0f},
        {"escape while closed", {escape}, TerminalState::Close, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Console& console = AddConsole();
        for (const Step& step : c.steps) {
            Tap(step.key, step.shift);
            if (step.finishSlide) FinishSlide(console);
        }
        EXPECT_EQ(console.GetState(), c.state);
        EXPECT_FLOAT_EQ(console.GetOpenTarget(), c.target);
        // The player's actions follow the state: on for Close, off for both open sizes. The case
        // that presses Escape on a closed console checks that they are not lost there either.
        EXPECT_EQ(PlayerInputEnabled(receiver), c.state == TerminalState::Close);
        // The frame after Destroy lets the object go before the next case adds its console, so
        // that no case starts with the console of the one before it.
        engine::Object::Destroy(&console.GetGameObject());
        engine.Frame();
    }
}

TEST_F(ConsoleTest, EscapeInTheFocusedLineClosesTheConsoleAndGivesTheInputActionsBack) {
    Console& console = AddConsole();
    ASSERT_TRUE(PlayerInputEnabled(receiver));
    OpenSmall(console);
    EXPECT_FALSE(PlayerInputEnabled(receiver));
    ASSERT_EQ(engine::Gui::GetNameOfFocusedControl(), Console::kCommandFieldName);
    Type("half a line");
    Tap(KeyCode::Escape);
    EXPECT_EQ(console.GetState(), TerminalState::Close);
    // The actions come back with the key itself. No FinishSlide has run here, so the player can
    // act while the window is still on its way up.
    EXPECT_TRUE(PlayerInputEnabled(receiver));
    // Closing has to give up the focus as well. A line that kept it would go on taking characters,
    // which the "x" typed next would show.
    EXPECT_EQ(engine::Gui::GetNameOfFocusedControl(), "");
    Type("x"); // typing while closed reaches no line
    EXPECT_EQ(console.GetCommandText(), "");
}

TEST_F(ConsoleTest, ReturnRunsTheLineAndUpAndDownBrowseTheHistory) {
    Console& console = AddConsole();
    OpenSmall(console);
    // Starting a console can leave entries in the log, so it is emptied before a test compares the
    // whole of Logs().
    Console::Buffer()->Clear();
    Enter("print hello");
    // The line is echoed as an Input entry with "> " in front before its output is written, and
    // the order of the two entries is part of the comparison.
    EXPECT_EQ(Logs(), (std::vector<Item>{{LogType::Input, "> print hello", ""}, {LogType::ShellMessage, "hello", ""}}));
    EXPECT_EQ(console.GetCommandText(), "");
    engine.Frame();
    EXPECT_EQ(engine::Gui::GetNameOfFocusedControl(), Console::kCommandFieldName); // the line keeps the keyboard
    Enter("print again");
    EXPECT_EQ(console.GetCommandText(), "");

    // Up starts at the newest entry and steps to older ones; Down past the newest gives an empty
    // line. GetCommandText is the console's own string and FieldText is what was drawn. Both are
    // compared, because a focused field can hold on to a text of its own and show something else
    // than the console would run.
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(console.GetCommandText(), "print again");
    EXPECT_EQ(FieldText(), "print again");
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(FieldText(), "print hello");
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(FieldText(), "print hello"); // the oldest stays
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(FieldText(), "print again");
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(console.GetCommandText(), "");
    EXPECT_EQ(FieldText(), "");
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::KeypadEnter); // the keypad's Enter runs the line too
    EXPECT_EQ(Messages(LogType::ShellMessage).back(), "again");
    // Running "print again" from the history adds an entry although it equals the one before it:
    // hello, again, again makes 3.
    EXPECT_EQ(Console::History()->Count(), 3);
}

TEST_F(ConsoleTest, TabCompletesTheLastWordAndListsSeveralCandidates) {
    Console& console = AddConsole();
    OpenSmall(console);
    Console::Buffer()->Clear();
    Type("ti");
    // "ti" fits time and timescale. The word grows to their longest common beginning, "time", and
    // as more than one candidate remains, both are listed in the log. The names are padded to 13
    // characters, here four more than the longer one, which is why the expected text ends in
    // spaces.
    Tap(KeyCode::Tab);
    EXPECT_EQ(console.GetCommandText(), "time");
    EXPECT_EQ(FieldText(), "time");
    EXPECT_EQ(Logs(), (std::vector<Item>{{LogType::ShellMessage, "time         timescale    ", ""}}));
    // The candidates are sought for the last word alone: "his" becomes "history", and the "time "
    // in front of it stays as it is.
    console.SetCommandText("time his");
    Tap(KeyCode::Tab);
    EXPECT_EQ(console.GetCommandText(), "time history");
    EXPECT_EQ(Logs().size(), 1u); // one candidate: no listing
    console.SetCommandText("zzz");
    Tap(KeyCode::Tab);
    EXPECT_EQ(console.GetCommandText(), "zzz"); // no candidate: nothing changes
}

TEST_F(ConsoleTest, LogEntriesAreDrawnInTheColourOfTheirKind) {
    // Five different colours are set so that a mix-up shows. Plain engine messages take
    // ForegroundColor and text from Console::Log takes ShellColor, while engine asserts and
    // exceptions share ErrorColor with the shell's own errors.
    Console& console = AddConsole([](Console& c) {
        c.ForegroundColor = engine::Color(0.9f, 0.9f, 0.9f);
        c.ShellColor = engine::Color::Green();
        c.InputColor = engine::Color::Cyan();
        c.WarningColor = engine::Color::Yellow();
        c.ErrorColor = engine::Color::Red();
    });
    OpenSmall(console);
    Console::Buffer()->Clear();
    // This is no command, so the one line yields two entries, its echo in the input colour and an
    // error. The error writes the name in capitals whatever the user typed.
    Enter("nope");
    engine::Log::Write(engine::LogType::Log, "engine message");
    engine::Log::Write(engine::LogType::Warning, "engine warning");
    engine::Log::Write(engine::LogType::Assert, "engine assert");
    engine::Log::Write(engine::LogType::Exception, "engine exception");
    Console::Log("shell message");
    engine.RunFrames(2);
    const std::vector<std::pair<std::string, engine::Color>> expected = {
        {"> nope", engine::Color::Cyan()},
        {"Error: Command NOPE could not be found", engine::Color::Red()},
        {"engine message", engine::Color(0.9f, 0.9f, 0.9f)},
        {"engine warning", engine::Color::Yellow()},
        {"engine assert", engine::Color::Red()},
        {"engine exception", engine::Color::Red()},
        {"shell message", engine::Color::Green()},
    };
    std::vector<std::pair<std::string, engine::Color>> drawn;
    // The whole text is compared, so the echo "> nope" stays in the list and just the bare prompt
    // is skipped. The prompt gets its own check below.
    for (const auto& label : WindowLabels())
        if (label.text != ">") // the prompt
            drawn.emplace_back(label.text, label.color);
    EXPECT_EQ(drawn, expected);
    const engine::GuiTextRecord* prompt = LastFrame().FindText(">");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->color, engine::Color::Cyan());
}

TEST_F(ConsoleTest, TheLogSitsAboveTheInputLineInsideTheWindowAndScrollsToItsEnd) {
    Console& console = AddConsole();
    OpenSmall(console);
    Console::Buffer()->Clear();
    Console::Log("first");
    engine.RunFrames(3); // the layout settles in its second frame
    const engine::Rect window = console.GetWindow();
    const engine::GuiTextRecord* field = LastFrame().FindNamed(Console::kCommandFieldName);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->rect.YMax() <= window.YMax()) << field->rect.YMax() << " > " << window.YMax();
    const engine::GuiTextRecord* first = LastFrame().FindText("first");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->rect.y, window.y + window.height / 2); // at the bottom of the log, not its top
    EXPECT_LE(first->rect.YMax(), field->rect.y);

    // A hundred lines at a font size of 27 px need about 2700 px, far more than the 249.48 px of
    // the window, so "last" can lie inside it only if the log has scrolled.
    for (int i = 0; i < 100; ++i)
        Console::Log("line {0}", i);
    Enter("print last"); // a command scrolls the log to its end
    engine.RunFrames(2);
    const engine::GuiTextRecord* last = LastFrame().FindText("last");
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->rect.y, window.y);
    EXPECT_LE(last->rect.YMax(), field->rect.y + 1.0f);
}

TEST_F(ConsoleTest, EngineLogEntriesAreMirroredWithTheirKindAndStackTraceAndTheNewest512Stay) {
    AddConsole();
    Console::Buffer()->Clear();
    engine::Log::Write(engine::LogType::Assert, "checked", "at Frame()");
    EXPECT_EQ(Logs(), (std::vector<Item>{{LogType::Assert, "checked", "at Frame()"}}));
    // Together with the assert entry, 601 entries are written. The limit of 512 drops the oldest
    // 89, which are the assert and messages 0 to 87, so message 88 is now the oldest.
    for (int i = 0; i < 600; ++i)
        engine::Log::Message("message {0}", i);
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 512u);
    EXPECT_EQ(logs.front().message, "message 88");
    EXPECT_EQ(logs.back().message, "message 599");
}

TEST_F(ConsoleTest, EightThreadsLogWhileTheConsoleDraws) {
    constexpr int kThreads = 8;
    constexpr int kEach = 400;
    // The log holds exactly 8 x 400 = 3200 entries, so no message is dropped and the counts at the
    // end can be exact.
    Console& console = AddConsole([](Console& c) { c.bufferSize = kThreads * kEach; });
    OpenSmall(console);
    Console::Buffer()->Clear();
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &finished] {
            for (int i = 0; i < kEach; ++i)
                engine::Log::Message("{0}:{1}", t, i);
            // The counter goes up after the thread's last message, so once it reads kThreads no
            // thread has anything left to log. It is atomic because the main thread reads it while
            // the others still add to it.
            finished.fetch_add(1);
        });
    int frames = 0;
    // The second condition runs at least 3 frames even when the threads are done before the first
    // one has been drawn.
    while (finished.load() < kThreads || frames < 3) {
        engine.Frame(); // draws the log while the threads append to it
        ++frames;
    }
    // The threads are joined before anything is asserted. A failed ASSERT leaves the test at once,
    // and destroying a thread that is still joinable ends the whole program, so no ASSERT may
    // stand between their start and this loop.
    for (auto& t : threads)
        t.join();
    // The last frame of the loop may have been drawn before the final messages came in, so one
    // more is needed for the label count below.
    engine.Frame();
    // Messages of different threads may mix in any order, but those of one thread must keep
    // theirs. For "3:17" the thread is 3 and the index 17, so next[3] has to be 17 and then
    // becomes 18. When all counters end at 400, no message was lost or doubled.
    std::vector<int> next(kThreads, 0);
    for (const Item& item : Logs()) {
        ASSERT_EQ(item.type, LogType::Message);
        const int thread = std::stoi(item.message.substr(0, item.message.find(':')));
        const int index = std::stoi(item.message.substr(item.message.find(':') + 1));
        EXPECT_EQ(index, next[static_cast<std::size_t>(thread)]++) << item.message;
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
    // Entries scrolled out of view are recorded as well, so the number of labels equals the number
    // of entries and not what fits in the window.
    EXPECT_EQ(WindowLabels().size(), static_cast<std::size_t>(kThreads * kEach) + 1); // and the prompt
}

TEST_F(ConsoleTest, ADisabledConsoleStopsMirroringAndANewOneGetsNewServices) {
    Console& console = AddConsole();
    // Console::Buffer() answers for the current services, so the first log has to be kept here to
    // look into it after the console was disabled and enabled again.
    const auto firstLog = Console::Buffer();
    Console::Buffer()->Clear();
    console.SetEnabled(false);
    engine::Log::Message("unseen");
    EXPECT_TRUE(firstLog->Logs().empty());
    console.SetEnabled(true); // enabling makes new services
    // Code that keeps a result of Buffer() across an enabling goes on reading the old log. It has
    // to be asked for anew.
    EXPECT_NE(Console::Buffer(), firstLog);
    engine::Log::Message("seen");
    EXPECT_EQ(Messages(LogType::Message), std::vector<std::string>{"seen"});
    Console::Buffer()->Clear();
    Run(console, "help time"); // the new shell has the commands too
    EXPECT_EQ(Messages(LogType::ShellMessage), std::vector<std::string>{"Time the execution of a command"});
    EXPECT_FALSE(Console::Autocomplete()->KnownWords().empty());
}

TEST_F(ConsoleTest, StartLogsTheShellsRegistrationErrorAndRegistersTheNamesForCompletion) {
    // The commands have to be registered before the console is added, because the shell collects
    // them when the console starts. For the same reason the log is not cleared here: the expected
    // error is written during that start.
    ShellTestCommands::RegisterType(); // holds a front command without its command
    AddConsole();
    const auto errors = Messages(LogType::Error);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Error: SHELLTESTORPHAN is missing a front command."),
              errors.end());
    const auto& words = Console::Autocomplete()->KnownWords();
    // Names are offered for completion in lower case, although the shell's error messages write
    // them in capitals.
    for (const char* name : {"clear", "history", "help", "time", "timescale", "stats", "framerate", "print", "spawn",
                             "set", "noop", "quit", "shelltestecho"})
        EXPECT_NE(std::find(words.begin(), words.end(), name), words.end()) << name;
}

TEST_F(ConsoleTest, DesignerSetFieldsOutsideTheirRangeAreReportedAndReplaced) {
    struct Case {
        // set spoils one field before the console starts, and replaced looks at the console after
        // it has started. The message is compared by its full wording, so a changed text or
        // default has to be changed here too.
        std::function<void(Console&)> set;
        const char* message;
        std::function<bool(const Console&)> replaced;
    };
    const std::vector<Case> cases = {
        {[](Console& c) { c.maxHeight = 0.0f; },
         "Console on 'Console': field maxHeight is 0, but it must be above 0 and at most 1; 0.7 is used",
         [](const Console& c) { return c.maxHeight == 0.7f; }},
        {[](Console& c) { c.smallTerminalRatio = 1.5f; },
         "Console on 'Console': field smallTerminalRatio is 1.5, but it must be above 0 and at most 1; 0.33 is used",
         [](const Console& c) { return c.smallTerminalRatio == 0.33f; }},
        {[](Console& c) { c.toggleSpeed = -1.0f; },
         "Console on 'Console': field toggleSpeed is -1, but it must be above 0; 360 is used",
         [](const Console& c) { return c.toggleSpeed == 360.0f; }},
        {[](Console& c) { c.bufferSize = 0; },
         "Console on 'Console': field bufferSize is 0, but the log must keep at least 1 entry; 512 is used",
         [](const Console& c) { return c.bufferSize == 512 && Console::Buffer()->MaxItems() == 512; }},
        {[](Console& c) {
             // The automatic size has to be off, or the font size would be worked out from the
             // screen height and the 0 would not count.
             c.autoResizeFont = false;
             c.fontSize = 0;
         },
         "Console on 'Console': field fontSize is 0, but it must be at least 1; 15 is used",
         [](const Console& c) { return c.fontSize == 15; }},
        {[](Console& c) { c.fontSizeRatio = 0; },
         "Console on 'Console': field fontSizeRatio is 0, but it must be above 0 to size the text; fontSize 15 is kept",
         [](const Console& c) { return c.fontSize == 15; }},
        {[](Console& c) { c.toggleHotkey = "nokey"; },
         "Console on 'Console': field toggleHotkey is 'nokey', which names no key; '`' is used",
         [](const Console& c) { return c.GetState() == TerminalState::Close; }},
        {[](Console& c) { c.toggleFullHotkey = "[x]"; },
         "Console on 'Console': field toggleFullHotkey is '[x]', which names no key; '#`' is used",
         [](const Console&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // An error left by an earlier case must not satisfy this one.
        log.Clear();
        Console& console = AddConsole(c.set);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.message))
            << ::testing::PrintToString(log.Messages(engine::LogType::Error));
        EXPECT_TRUE(c.replaced(console));
        engine::Object::Destroy(&console.GetGameObject());
        engine.Frame();
    }
}

TEST_F(ConsoleTest, ABadHotKeyFallsBackToTheBackquoteAndACustomOneOpens) {
    Console& fallback = AddConsole([](Console& c) { c.toggleHotkey = "nokey"; });
    OpenSmall(fallback);
    EXPECT_EQ(fallback.GetState(), TerminalState::OpenSmall);
    engine::Object::Destroy(&fallback.GetGameObject());
    engine.Frame();

    // In the text of a hot key, ^ asks for Control, as # asks for Shift in the default '#`'. K
    // without Control must therefore leave the console closed.
    Console& custom = AddConsole([](Console& c) { c.toggleHotkey = "^k"; });
    Tap(KeyCode::K);
    EXPECT_EQ(custom.GetState(), TerminalState::Close); // without Control
    // Control stays down around the whole tap, so it is held in the frame that takes the K.
    gui.ReportKey(KeyCode::LeftControl, true);
    Tap(KeyCode::K);
    gui.ReportKey(KeyCode::LeftControl, false);
    EXPECT_EQ(custom.GetState(), TerminalState::OpenSmall);
}

TEST_F(ConsoleTest, ThePromptTheFontAndTheWindowFollowTheScreenSize) {
    Console& console = AddConsole();
    OpenSmall(console);
    // The sizes are not fixed at the start: a console that is already open has to take over the
    // new screen size.
    screen.SetResolution(800, 600);
    engine.RunFrames(2);
    EXPECT_EQ(console.fontSize, 15); // 600 / 39
    EXPECT_FLOAT_EQ(console.GetWindow().width, 800.0f);
    const engine::GuiTextRecord* prompt = LastFrame().FindText(">");
    ASSERT_NE(prompt, nullptr);
    EXPECT_NEAR(prompt->rect.height, 15.0f, 1.0f); // drawn at the font size

    // With the automatic size off, 20 is kept although this screen would give 15. An empty prompt
    // has to be accepted too.
    Console& fixed = AddConsole([](Console& c) {
        c.autoResizeFont = false;
        c.fontSize = 20;
        c.inputCaret = "";
    });
    EXPECT_EQ(fixed.fontSize, 20);
}

TEST_F(ConsoleTest, KeysAndCharactersOfOneFrameAreAllTakenInTheirOrder) {
    Console& console = AddConsole();
    OpenSmall(console);
    Console::Buffer()->Clear();
    // A fast typist: the last character, Return and the next line's first character between two frames.
    Type("hel");
    // These events are reported with no frame between them. If Return were handled before the
    // characters, the line would run as "hel"; if it were handled after all of them, as "helpx".
    // Taken in order, "help" runs and "x" is left in the new, empty line.
    gui.ReportKey(KeyCode::P, true);
    gui.ReportText("p");
    gui.ReportKey(KeyCode::P, false);
    gui.ReportKey(KeyCode::Return, true);
    gui.ReportKey(KeyCode::Return, false);
    gui.ReportKey(KeyCode::X, true);
    gui.ReportText("x");
    gui.ReportKey(KeyCode::X, false);
    engine.RunFrames(6);
    ASSERT_FALSE(Logs().empty());
    EXPECT_EQ(Logs().front().message, "> help");
    EXPECT_FALSE(Console::IssuedError());
    EXPECT_EQ(console.GetCommandText(), "x");

    // Fourteen presses of Backspace between two frames delete fourteen characters.
    Type("print abcdefghijklmnop"); // "x" + 22 characters
    // The line holds 23 characters, and 14 deletions leave 9, "xprint ab". Treating the presses of
    // one key between two frames as a single press would delete fewer.
    for (int i = 0; i < 14; ++i) {
        gui.ReportKey(KeyCode::Backspace, true);
        gui.ReportKey(KeyCode::Backspace, false);
    }
    engine.RunFrames(30);
    EXPECT_EQ(console.GetCommandText(), "xprint ab");
}

TEST_F(ConsoleTest, HotKeysKeepTheLineWhileEscapeClearsIt) {
    Console& console = AddConsole();
    OpenSmall(console);
    Type("spawn cube");
    // The third argument is the character the key types along with its press. The hot key has to
    // swallow it, or the line would read "spawn cube~".
    Tap(KeyCode::BackQuote, true, "~"); // Shift + backquote types its character too
    EXPECT_EQ(console.GetState(), TerminalState::OpenFull);
    EXPECT_EQ(console.GetCommandText(), "spawn cube");
    engine.Frame();
    EXPECT_EQ(FieldText(), "spawn cube");
    Tap(KeyCode::BackQuote, false, "`"); // asking for the small size while taller: closed, line kept
    EXPECT_EQ(console.GetState(), TerminalState::Close);
    FinishSlide(console);
    Tap(KeyCode::BackQuote, false, "`");
    FinishSlide(console);
    EXPECT_EQ(console.GetCommandText(), "spawn cube");
    EXPECT_EQ(FieldText(), "spawn cube");
    Tap(KeyCode::Escape);
    EXPECT_EQ(console.GetCommandText(), "");
}

TEST_F(ConsoleTest, WhileClosedOnlyTheHotKeysAct) {
    Console& console = AddConsole();
    Console::Buffer()->Clear();
    // The text is set by code because typing reaches no line while the console is closed. Return
    // must not run it, and Escape, which clears the line of an open console, must leave it alone
    // here.
    console.SetCommandText("print sneaky");
    for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Tab, KeyCode::UpArrow, KeyCode::Escape})
        Tap(key);
    EXPECT_TRUE(Logs().empty());
    EXPECT_EQ(console.GetCommandText(), "print sneaky");
    EXPECT_EQ(console.GetState(), TerminalState::Close);
}

TEST_F(ConsoleTest, TheButtonsSwitchTheSizesAndRunTheLine) {
    Console& console = AddConsole([](Console& c) { c.showGUIButtons = true; });
    engine.Frame();
    auto buttonCentre = [&](const char* caption) {
        // An EXPECT is used because ASSERT needs a function that returns void. A missing button is
        // reported here and gives a default position, so the lambda does not read through a null
        // pointer.
        const engine::GuiTextRecord* button = LastFrame().FindText(caption);
        EXPECT_NE(button, nullptr) << caption;
        return button
                   ? engine::Vector2(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2)
                   : engine::Vector2();
    };
    auto click = [&](const char* caption) {
        // The position comes from the last frame drawn, and the buttons move along with the lower
        // edge of the window. That is why the test finishes the slide and runs one more frame
        // before it clicks again. GuiToScreen turns the GUI's coordinates into those of the mouse.
        devices.SetMousePosition(gui.GuiToScreen(buttonCentre(caption)));
        engine.Frame();
        // Moving, pressing and releasing get a frame each, so the pointer is over the button
        // before the press, and press and release are seen as two events.
        devices.SetMouseButton(engine::MouseButton::Left, true);
        engine.Frame();
        devices.SetMouseButton(engine::MouseButton::Left, false);
        engine.Frame();
    };
    click("Small");
    EXPECT_EQ(console.GetState(), TerminalState::OpenSmall);
    FinishSlide(console);
    engine.Frame();
    click("Full");
    EXPECT_EQ(console.GetState(), TerminalState::OpenFull);
    FinishSlide(console);
    engine.Frame();
    Console::Buffer()->Clear();
    console.SetCommandText("print clicked");
    engine.Frame();
    click("| run");
    EXPECT_EQ(Messages(LogType::ShellMessage), std::vector<std::string>{"clicked"});
    // At full size a second click on Full closes the console, just as the hot key does.
    click("Full");
    EXPECT_EQ(console.GetState(), TerminalState::Close);
}

TEST_F(ConsoleTest, TheButtonsSitAtTheLeftOrTheRightBelowTheWindow) {
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        Console& console = AddConsole([right](Console& c) {
            c.showGUIButtons = true;
            c.rightAlignButtons = right;
        });
        engine.Frame();
        const engine::GuiWindowRecord* area = LastFrame().FindWindow("##88buttons");
        ASSERT_NE(area, nullptr);
        // At the right the area starts 7 font sizes from the screen edge: 1920 - 7 x 27 = 1731.
        // Its top is the open amount, so with the console closed the buttons stand at the top of
        // the screen.
        EXPECT_FLOAT_EQ(area->rect.x, right ? 1920.0f - 7.0f * 27.0f : 0.0f);
        EXPECT_FLOAT_EQ(area->rect.y, console.GetCurrentOpen());
        engine::Object::Destroy(&console.GetGameObject());
        engine.Frame();
    }
}

TEST_F(ConsoleTest, AfterUpAndTabTheFocusedLineShowsTheNewLineAndTypingGoesOnAtItsEnd) {
    Console& console = AddConsole();
    OpenSmall(console);
    Enter("print hello");
    engine.Frame();
    ASSERT_EQ(engine::Gui::GetNameOfFocusedControl(), Console::kCommandFieldName);
    Type("pri"); // the cursor stands after "pri", in what will be the middle of the history line
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(FieldText(), "print hello");
    // When the console replaces the text, the cursor has to move to its end. Had it stayed after
    // "pri", these characters would give "pri worldnt hello".
    Type(" world");
    EXPECT_EQ(console.GetCommandText(), "print hello world");
    EXPECT_EQ(FieldText(), "print hello world");

    console.SetCommandText(""); // shows at once, focused or not
    engine.Frame();
    EXPECT_EQ(FieldText(), "");
    Type("ti");
    // The same holds for completion: with the cursor left after "ti", the typing below would give
    // "tiscale 1me".
    Tap(KeyCode::Tab);
    EXPECT_EQ(FieldText(), "time");
    Type("scale 1");
    EXPECT_EQ(console.GetCommandText(), "timescale 1");
    EXPECT_EQ(engine::Gui::GetNameOfFocusedControl(), Console::kCommandFieldName);
}

TEST_F(ConsoleTest, TheWindowTheLogAndTheInputLineAreDrawnInTheConsolesStyles) {
    const engine::Color background(0.2f, 0.3f, 0.4f, 0.9f);
    Console& console = AddConsole([&](Console& c) {
        c.BackgroundColor = background;
        c.ForegroundColor = engine::Color(0.9f, 0.9f, 0.8f);
        c.InputColor = engine::Color::Green();
        c.inputContrast = 0.1f;
        c.inputAlpha = 0.6f;
    });
    OpenSmall(console);
    // Two words of 600 characters with one space between them. Breaking at the space alone would
    // give two lines, so the height of three lines asked for below shows that a word wider than
    // the window is broken inside as well.
    const std::string longLine(600, 'x');
    Console::Log("{0}", longLine + " " + longLine);
    engine.RunFrames(2);
    // Backgrounds are textures, so the colour is read from the first pixel, and a missing texture
    // gives the default colour. The expected colours are converted to 32 bits too, so that both
    // sides are rounded.
    const auto pixel = [](const std::shared_ptr<engine::Texture2D>& t) {
        return t ? t->GetPixels32().at(0) : engine::Color32();
    };
    const std::shared_ptr<engine::GuiFont>& font = console.GetFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFile().filename(), "DejaVuSansMono.ttf") << "stands in for Courier New";
    EXPECT_FLOAT_EQ(font->GetPixels(), 27.0f);

    const engine::GuiWindowRecord* window = LastFrame().FindWindow("##88");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(pixel(window->backgroundTexture), background.ToColor32());
    EXPECT_EQ(window->padding, engine::Vector2(4.0f, 4.0f));
    EXPECT_EQ(window->textColor, engine::Color(0.9f, 0.9f, 0.8f));
    EXPECT_FLOAT_EQ(window->fontSize, 27.0f);
    EXPECT_EQ(window->font, font);

    // The input background is the window's colour with inputContrast taken off red, green and
    // blue: 0.2, 0.3 and 0.4 less 0.1 give 0.1, 0.2 and 0.3. The alpha does not come from the
    // window's 0.9 but from inputAlpha.
    const engine::Color32 inputBackground = engine::Color(0.1f, 0.2f, 0.3f, 0.6f).ToColor32();
    const engine::GuiTextRecord* field = LastFrame().FindNamed(Console::kCommandFieldName);
    const engine::GuiTextRecord* caret = LastFrame().FindText(">");
    ASSERT_TRUE(field && caret);
    EXPECT_EQ(field->color, engine::Color::Green());
    EXPECT_FLOAT_EQ(field->rect.height, 27.0f * 1.6f);
    EXPECT_FLOAT_EQ(field->fontSize, 27.0f);
    EXPECT_EQ(field->font, font);
    EXPECT_EQ(pixel(field->backgroundTexture), inputBackground);
    EXPECT_EQ(caret->color, engine::Color::Green());
    EXPECT_FLOAT_EQ(caret->frame.width, 27.0f);
    EXPECT_FLOAT_EQ(caret->frame.height, 27.0f * 1.6f);
    EXPECT_EQ(pixel(caret->backgroundTexture), inputBackground);
    EXPECT_FLOAT_EQ(caret->frame.y, field->rect.y) << "one line";

    const engine::GuiTextRecord* wrapped = LastFrame().FindText(longLine + " " + longLine);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_EQ(wrapped->font, font);
    EXPECT_FLOAT_EQ(wrapped->fontSize, 27.0f);
    EXPECT_LE(wrapped->rect.XMax(), window->rect.XMax());
    EXPECT_GE(wrapped->rect.height, 3.0f * 27.0f) << "broken into lines that fit the window";

    screen.SetResolution(800, 600); // the text sizes follow: 600 / 39
    engine.RunFrames(2);
    // The field is looked up again because the record above describes a frame from before the
    // resize.
    field = LastFrame().FindNamed(Console::kCommandFieldName);
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->fontSize, 15.0f);
    EXPECT_FLOAT_EQ(field->rect.height, 15.0f * 1.6f);
    EXPECT_FLOAT_EQ(console.GetFont()->GetPixels(), 15.0f);
    EXPECT_FLOAT_EQ(LastFrame().FindWindow("##88")->fontSize, 15.0f);
}

TEST_F(ConsoleTest, AConsoleFontReadFromASceneFileDrawsAtTheFontSizeAndABadPathIsReported) {
    struct Case {
        const char* value;
        const char* drawn;
        bool error;
    };
    // The value is pasted into the scene as JSON text, so a path brings its own quotes and null
    // has none. null means that no font was chosen and is no error. A missing file is one, yet the
    // console still draws with its default font.
    const Case cases[] = {
        {R"("fonts/DejaVuSans.ttf")", "DejaVuSans.ttf", false},
        {"null", "DejaVuSansMono.ttf", false},
        {R"("fonts/Missing.ttf")", "DejaVuSansMono.ttf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The fixed size of 20 differs from the 27 this screen would give, so the last check shows
        // that the font is made at the size from the file.
        const engine::Json scene = engine::Json::parse(std::string(R"({"objects": [{"id": 1, "name": "Console",
            "components": [{"type": "Console", "id": 2, "fields": {"autoResizeFont": false, "fontSize": 20,
            "consoleFont": )") + c.value + "}}]}]}");
        engine::LoadReport report;
        // The scene is read inside a batch, and the inner block ends the context before the batch
        // does. The report is declared outside that block because it is read afterwards.
        engine.BeginBatch();
        {
            engine::FileReadContext ctx("console.scene.json", report, nullptr);
            engine::ObjectTreeReader(ctx, false).ReadScene(scene);
            ctx.Finish();
        }
        engine.EndBatch();
        EXPECT_EQ(report.Ok(), !c.error) << report.ToString();
        if (c.error) {
            const std::string errors = report.ToString();
            // The report gives the file and the path of the field within it, with objects and
            // components counted from 0, so a scene author can find the bad value.
            EXPECT_NE(errors.find("console.scene.json: /objects/0/components/0/fields/consoleFont"), std::string::npos)
                << errors;
            EXPECT_NE(errors.find("'fonts/Missing.ttf'"), std::string::npos) << errors;
        }
        engine.Frame();
        engine::GameObject* go = engine::GameObject::Find("Console");
        ASSERT_NE(go, nullptr);
        const Console* console = go->GetComponent<Console>();
        ASSERT_NE(console->GetFont(), nullptr);
        EXPECT_EQ(console->GetFont()->GetFile().filename(), c.drawn);
        EXPECT_FLOAT_EQ(console->GetFont()->GetPixels(), 20.0f);
        engine::Object::Destroy(go);
        engine.Frame();
    }
}

class ConsoleWithoutReceiverTest : public ConsoleFixture {};

TEST_F(ConsoleWithoutReceiverTest, AReceiverWithoutItsAssetIsReportedOnceAndTheConsoleStillOpens) {
    Console& console = AddConsole();
    EXPECT_EQ(engine::GameObject::Find("[Singleton] - InputReceiver"), nullptr); // none made before the first open
    // The console is opened twice because the failure is met at an opening, and the second one
    // must not repeat the warning.
    for (int i = 0; i < 2; ++i) {
        OpenSmall(console);
        EXPECT_EQ(console.GetState(), TerminalState::OpenSmall);
        Tap(KeyCode::BackQuote);
        FinishSlide(console);
    }
    std::vector<std::string> warnings;
    // rfind with position 0 tests for a beginning. The reason that follows the colon is left open.
    for (const std::string& w : log.Messages(engine::LogType::Warning))
        if (w.rfind("Console on 'Console': the player's input actions cannot be switched off: ", 0) == 0)
            warnings.push_back(w);
    EXPECT_EQ(warnings.size(), 1u) << ::testing::PrintToString(log.Messages(engine::LogType::Warning));
}

} // namespace
} // namespace devtools_test
