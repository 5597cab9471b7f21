#pragma once
// The drop-down developer console. A hot key slides it down from the top of the screen at a small or a full
// height, and the player's input actions are switched off while it is open. The user types a line; Return runs
// it through the command shell, Tab completes its last word, Up and Down browse the history, Escape closes the
// console. Every entry of the engine's log is mirrored into the console's message log and drawn in a colour by
// its kind.
//
// The console's services (message log, shell, history, completion) are static, so commands reach them without a
// reference; each console that is enabled makes new ones. Keys are taken from the frame's GUI events in the order
// they arrived: while the console is closed only the two hot keys are read (and open it); while it is open, the
// hot keys toggle it and the editing keys act.
//
// Main thread only, except the log mirror (see ConsoleLog.h).

#include "devtools/CommandLine/CommandAutoComplete.h"
#include "devtools/CommandLine/CommandHistory.h"
#include "devtools/CommandLine/CommandShell.h"
#include "devtools/CommandLine/ConsoleKeyEvent.h"
#include "devtools/CommandLine/ConsoleLog.h"

#include "foundation/Input/InputReceiver.h"
#include "foundation/Pattern/Singleton.h"

#include "platform/core/Handle.h"
#include "platform/gui/GuiFont.h"
#include "platform/gui/GuiStyle.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

enum class TerminalState { Close = 0, OpenSmall = 1, OpenFull = 2 };

class Console : public Pattern::Singleton<Console> {
public:
    /// The name of the input line, for focus.
    static constexpr std::string_view kCommandFieldName = "command_text_field";
    /// The operating system's font the console's text is drawn in when consoleFont is null.
    static constexpr std::string_view kSystemFontName = "Courier New";
    /// Room inside the window's edges and around the input line's text, pixels.
    static constexpr float kPadding = 4.0f;
    /// The input line's height over fontSize.
    static constexpr float kInputHeightRatio = 1.6f;

    // --- designer-set fields

    /// Opens the small console (a key description, see ConsoleKeyEvent.h).
    std::string toggleHotkey = "`";
    /// Opens the full console; "#" is Shift.
    std::string toggleFullHotkey = "#`";
    /// Derive fontSize from the screen: the smaller side over fontSizeRatio.
    bool autoResizeFont = true;
    /// Text size, pixels.
    std::int32_t fontSize = 15;
    /// The font of all the console's text: a TrueType file (drawn at fontSize whatever size it was read at); null
    /// draws kSystemFontName, or the monospaced face that stands in for it where the system has none.
    std::shared_ptr<engine::GuiFont> consoleFont;
    /// Screen side per text pixel for autoResizeFont; 0 or less keeps fontSize as set.
    std::int32_t fontSizeRatio = 39;
    /// The prompt left of the input line; empty draws none.
    std::string inputCaret = ">";
    /// Draw the Small, Full and run buttons.
    bool showGUIButtons = false;
    /// Put the Small and Full buttons at the right edge.
    bool rightAlignButtons = false;
    /// How much darker than the background the input line's background is (0..1, per colour channel).
    float inputContrast = 0.0f;
    /// Opacity of the input line's background (0..1).
    float inputAlpha = 0.5f;
    engine::Color BackgroundColor = engine::Color::Black();
    /// Normal text and Message entries.
    engine::Color ForegroundColor = engine::Color::White();
    /// ShellMessage entries.
    engine::Color ShellColor = engine::Color::White();
    /// The prompt and Input entries.
    engine::Color InputColor = engine::Color::Cyan();
    /// Warning entries.
    engine::Color WarningColor = engine::Color::Yellow();
    /// Error, Assert and Exception entries.
    engine::Color ErrorColor = engine::Color::Red();
    /// Entries the message log keeps (at least 1).
    std::int32_t bufferSize = 512;
    /// Full height as a fraction of the screen height (above 0, at most 1).
    float maxHeight = 0.7f;
    /// Small height as a fraction of the full height (above 0, at most 1).
    float smallTerminalRatio = 0.33f;
    /// Slide speed, pixels per second of unscaled time (above 0).
    float toggleSpeed = 360.0f;

    // --- the services; each is replaced when a console is enabled, and is null before the first one

    static std::shared_ptr<ConsoleLog> Buffer() { return buffer; }
    static std::shared_ptr<CommandShell> Shell() { return shell; }
    static std::shared_ptr<CommandHistory> History() { return history; }
    static std::shared_ptr<CommandAutoComplete> Autocomplete() { return autocomplete; }
    /// True when the shell holds an error text.
    static bool IssuedError() { return shell && shell->HasIssuedError(); }

    /// Stores `format`, with "{0}"-style arguments filled in, into Buffer as a ShellMessage. A format without
    /// arguments is stored literally. Nothing happens before the first console is enabled.
    template <class... A> static void Log(std::string_view format, const A&... message) {
        Write(ConsoleLog::LogType::ShellMessage, engine::Log::Format(format, message...));
    }
    /// The same with the entry's kind.
    template <class... A> static void Log(ConsoleLog::LogType type, std::string_view format, const A&... message) {
        Write(type, engine::Log::Format(format, message...));
    }

    // --- states

    /// Opens small or full, or closes (see the state rules in Console.cpp). Caches and clears the input line.
    void SetState(TerminalState newState);
    /// SetState, except that asking for the current state closes the console.
    void ToggleState(TerminalState newState);
    /// The state asked for last.
    TerminalState GetState() const { return state; }
    /// The state is Close and the window has slid up out of sight.
    bool IsClosed() const;

    // --- read-outs for tools and tests

    /// How far the window has slid down, pixels.
    float GetCurrentOpen() const { return currentOpen; }
    /// How far it is sliding to, pixels.
    float GetOpenTarget() const { return openTarget; }
    /// The window's height, pixels.
    float GetRealWindowSize() const { return realWindowSize; }
    /// The window's rect on the screen, GUI pixels.
    const engine::Rect& GetWindow() const { return window; }
    /// The input line.
    const std::string& GetCommandText() const { return commandText; }
    /// Replaces the input line; the line shows it from its next draw, whether it has the keyboard focus or not.
    void SetCommandText(std::string text) { commandText = std::move(text); }
    /// The font the console draws with: consoleFont at fontSize, or the system's (or its stand-in); null only when
    /// none could be read (the GUI's default font draws then).
    const std::shared_ptr<engine::GuiFont>& GetFont() const { return font; }

    /// Runs the input line: logs it after the prompt as Input, runs it, adds it to the history, logs the shell's
    /// error as "Error: <text>", clears the line and scrolls the log to its end.
    void EnterCommand();

    // --- engine steps

    /// Makes the services and starts mirroring the engine's log; once started, also registers the commands again.
    void OnEnable() override;
    /// Stops mirroring the engine's log.
    void OnDisable() override;
    /// Checks the designer-set fields, sizes the text, makes the window's textures and styles, registers the
    /// commands and their names for completion, and reads the hot keys. (The input receiver is taken when the
    /// console first opens or closes.)
    void Start() override;
    /// Reads the keys, slides the window and draws it.
    void OnGUI() override;

    /// Registers the component and its fields.
    static void RegisterType();

private:
    static void Write(ConsoleLog::LogType type, std::string text);

    void ValidateFields();
    void ResizeFont();
    /// Makes the font at fontSize and gives the styles its size.
    void SetupFont();
    void SetupWindow();
    void SetupInput();
    void SetupLabels();
    void SetupKeyEvents();
    /// Registers the commands in the shell (logging its error) and their names for completion.
    void SetupShell();
    void HandleKeys();
    void DrawConsole();
    void DrawLogs();
    void DrawGUIButtons();
    void HandleOpenness();
    void CompleteCommand();
    /// Puts the input line's text cursor at the end of the line (when it has the keyboard focus, or is taking it).
    void CursorToEnd();
    void ScrollToEnd();
    void SetInputEnabled(bool enabled);
    engine::Color GetLogColor(ConsoleLog::LogType type) const;
    /// The log sink: stores an engine entry with its stack trace and kind. Any thread.
    void HandleEngineLog(const std::string& message, const std::string& stack_trace, engine::LogType type);
    engine::Vector2 ScreenSize() const;

    static inline std::shared_ptr<ConsoleLog> buffer;
    static inline std::shared_ptr<CommandShell> shell;
    static inline std::shared_ptr<CommandHistory> history;
    static inline std::shared_ptr<CommandAutoComplete> autocomplete;

    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    bool inputFailureReported = false;
    bool started = false;
    TerminalState state = TerminalState::Close;
    bool inputFix = false;
    bool moveCursor = false;
    bool initialOpen = false;
    engine::Rect window;
    float currentOpen = 0.0f;
    float openTarget = 0.0f;
    float realWindowSize = 0.0f;
    std::string commandText;
    std::string cachedCommandText;
    engine::Vector2 scrollPosition;
    engine::Vector2 previousScreenResolution;
    std::shared_ptr<engine::GuiFont> font;
    engine::GuiStyle windowStyle;
    engine::GuiStyle labelStyle;
    engine::GuiStyle inputStyle;
    engine::GuiStyle caretStyle; ///< the input style, fontSize wide
    ConsoleKeyEvent toggleKeyEvent;
    ConsoleKeyEvent fullToggleKeyEvent;
    ConsoleKeyEvent returnKeyEvent;
    ConsoleKeyEvent enterKeyEvent;
    ConsoleKeyEvent tabKeyEvent;
    ConsoleKeyEvent escapeKeyEvent;
    ConsoleKeyEvent upKeyEvent;
    ConsoleKeyEvent downKeyEvent;

    /// The log this console's sink writes to (its own Buffer), kept apart from the static so that the sink, on any
    /// thread, never reads a static the main thread may replace.
    std::shared_ptr<ConsoleLog> sinkBuffer;
    engine::Log::SinkId sinkId = 0;
    bool sinkAdded = false;
    /// Set by the sink on any thread; the next GUI pass scrolls to the end.
    std::atomic<bool> scrollRequested{false};
    /// The copy of the log that the GUI pass draws, and the log revision it was taken at.
    std::vector<ConsoleLog::LogItem> drawnLogs;
    std::uint64_t drawnRevision = ~std::uint64_t{0};
    const ConsoleLog* drawnFrom = nullptr;
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
