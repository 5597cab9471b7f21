#include "devtools/CommandLine/Console.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputErrors.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {

using engine::Gui;
using LogType = ConsoleLog::LogType;

/// Asking the scroll view for a position this far down shows the end of the log. Far enough for any log, but not
/// 2^31: GUI positions are floats, and content placed that far off loses its pixels and with them its height.
constexpr float kScrollToEnd = 1.0e6f;
/// The GUI puts items this many pixels apart, one below the other.
constexpr float kItemGap = 4.0f;
/// The window's id: its title shows nothing.
constexpr std::string_view kWindowTitle = "##88";
constexpr std::string_view kButtonsTitle = "##88buttons";

std::string PadRight(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

} // namespace

// ---------------------------------------------------------------- services and messages

void Console::Write(LogType type, std::string text) {
    if (buffer) buffer->HandleLog(std::move(text), type);
}

void Console::HandleEngineLog(const std::string& message, const std::string& stack_trace, engine::LogType type) {
    // The engine's kinds 0 to 4 are the first five of the console's, number for number.
    sinkBuffer->HandleLog(message, stack_trace, static_cast<LogType>(static_cast<int>(type)));
    scrollRequested.store(true, std::memory_order_relaxed);
}

// ---------------------------------------------------------------- engine steps

void Console::OnEnable() {
    if (bufferSize < 1) {
        engine::Log::Error("Console on '{0}': field bufferSize is {1}, but the log must keep at least 1 entry; 512 "
                           "is used",
                           GetGameObject().GetName(), bufferSize);
        bufferSize = 512;
    }
    sinkBuffer = std::make_shared<ConsoleLog>(bufferSize);
    buffer = sinkBuffer;
    shell = std::make_shared<CommandShell>();
    history = std::make_shared<CommandHistory>();
    autocomplete = std::make_shared<CommandAutoComplete>();
    sinkId = engine::Log::AddSink(
        [this](const engine::LogEntry& entry) { HandleEngineLog(entry.message, entry.stackTrace, entry.type); });
    sinkAdded = true;
    if (started) SetupShell(); // enabled again: the new shell needs its commands, which Start gave the first one
}

void Console::OnDisable() {
    if (sinkAdded) engine::Log::RemoveSink(sinkId); // waits for calls under way on other threads
    sinkAdded = false;
}

void Console::Start() {
    ValidateFields();
    previousScreenResolution = ScreenSize();
    if (autoResizeFont) ResizeFont();
    commandText.clear();
    cachedCommandText.clear();
    SetupFont();
    SetupWindow();
    SetupInput();
    SetupLabels();
    SetupShell();
    SetupKeyEvents();
    started = true;
}

void Console::SetupShell() {
    // The services of the console enabled last, which is this one unless another console came after it.
    const std::shared_ptr<CommandShell> commands = shell;
    commands->RegisterCommands();
    if (commands->HasIssuedError()) Log(LogType::Error, "Error: {0}", commands->GetIssuedErrorMessage());
    for (const auto& [name, info] : commands->GetCommands())
        autocomplete->Register(name);
}

void Console::ValidateFields() {
    const std::string& owner = GetGameObject().GetName();
    auto fraction = [&](float& value, const char* field, float fallback) {
        if (!(value > 0.0f && value <= 1.0f)) {
            engine::Log::Error("Console on '{0}': field {1} is {2}, but it must be above 0 and at most 1; {3} is used",
                               owner, field, value, fallback);
            value = fallback;
        }
    };
    fraction(maxHeight, "maxHeight", 0.7f);
    fraction(smallTerminalRatio, "smallTerminalRatio", 0.33f);
    if (!(toggleSpeed > 0.0f) || !std::isfinite(toggleSpeed)) {
        engine::Log::Error("Console on '{0}': field toggleSpeed is {1}, but it must be above 0; 360 is used", owner,
                           toggleSpeed);
        toggleSpeed = 360.0f;
    }
    if (fontSize < 1) {
        engine::Log::Error("Console on '{0}': field fontSize is {1}, but it must be at least 1; 15 is used", owner,
                           fontSize);
        fontSize = 15;
    }
    if (autoResizeFont && fontSizeRatio <= 0)
        engine::Log::Error("Console on '{0}': field fontSizeRatio is {1}, but it must be above 0 to size the text; "
                           "fontSize {2} is kept",
                           owner, fontSizeRatio, fontSize);
}

void Console::ResizeFont() {
    if (fontSizeRatio <= 0) return; // reported by ValidateFields; a zero size would hide every line
    const engine::Vector2 size = ScreenSize();
    const int smaller = static_cast<int>(std::min(size.x, size.y));
    fontSize = std::max(1, smaller / fontSizeRatio);
}

engine::Vector2 Console::ScreenSize() const {
    const engine::Screen& screen = engine::Screen::Current();
    return {static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight())};
}

void Console::SetupFont() {
    // Each size of a font is one more in the GUI's atlas; the same file at the same size is the same font.
    font = consoleFont ? consoleFont->WithPixels(static_cast<float>(fontSize))
                       : engine::GuiFont::FromSystem(kSystemFontName, static_cast<float>(fontSize));
    const float size = static_cast<float>(fontSize);
    for (engine::GuiStyle* style : {&windowStyle, &labelStyle, &inputStyle, &caretStyle}) {
        style->font = font;
        style->fontSize = size;
    }
    inputStyle.fixedHeight = caretStyle.fixedHeight = size * kInputHeightRatio;
    caretStyle.fixedWidth = size;
}

void Console::SetupWindow() {
    const engine::Vector2 size = ScreenSize();
    realWindowSize = maxHeight * size.y / 3.0f;
    window = engine::Rect(0.0f, currentOpen - realWindowSize, size.x, realWindowSize);
    windowStyle.color = ForegroundColor;
    windowStyle.backgroundTexture = Gui::MakeTexture(1, 1, BackgroundColor);
    windowStyle.padding = engine::Vector2(kPadding, kPadding);
}

void Console::SetupInput() {
    auto channel = [&](float value) { return engine::Mathf::Clamp01(value - inputContrast); };
    const engine::Color background(channel(BackgroundColor.r), channel(BackgroundColor.g), channel(BackgroundColor.b),
                                   engine::Mathf::Clamp01(inputAlpha));
    inputStyle.color = InputColor;
    inputStyle.backgroundTexture = Gui::MakeTexture(1, 1, background);
    inputStyle.padding = engine::Vector2(kPadding, kPadding);
    caretStyle = inputStyle;
    caretStyle.fixedWidth = static_cast<float>(fontSize);
}

void Console::SetupLabels() {
    labelStyle.color = ForegroundColor;
    labelStyle.wordWrap = true;
}

void Console::SetupKeyEvents() {
    const std::string& owner = GetGameObject().GetName();
    auto read = [&](const std::string& description, const char* field, std::string_view fallback) {
        if (auto parsed = ConsoleKeyEvent::Parse(description)) return *parsed;
        engine::Log::Error("Console on '{0}': field {1} is '{2}', which names no key; '{3}' is used", owner, field,
                           description, fallback);
        return *ConsoleKeyEvent::Parse(fallback);
    };
    toggleKeyEvent = read(toggleHotkey, "toggleHotkey", "`");
    fullToggleKeyEvent = read(toggleFullHotkey, "toggleFullHotkey", "#`");
    returnKeyEvent = *ConsoleKeyEvent::Parse("return");
    enterKeyEvent = *ConsoleKeyEvent::Parse("[enter]");
    tabKeyEvent = *ConsoleKeyEvent::Parse("tab");
    escapeKeyEvent = *ConsoleKeyEvent::Parse("escape");
    upKeyEvent = *ConsoleKeyEvent::Parse("up");
    downKeyEvent = *ConsoleKeyEvent::Parse("down");
}

// ---------------------------------------------------------------- states

void Console::SetState(TerminalState newState) {
    cachedCommandText = commandText;
    commandText.clear();
    inputFix = true;
    const float screenHeight = ScreenSize().y;
    switch (newState) {
    case TerminalState::OpenSmall: {
        SetInputEnabled(false);
        const float target = maxHeight * screenHeight * smallTerminalRatio;
        if (currentOpen > target) {
            // Asking for the small size while the window is taller closes it.
            SetInputEnabled(true);
            openTarget = 0.0f;
            newState = TerminalState::Close;
        } else {
            openTarget = realWindowSize = target;
            ScrollToEnd();
        }
        break;
    }
    case TerminalState::OpenFull:
        SetInputEnabled(false);
        openTarget = realWindowSize = maxHeight * screenHeight;
        break;
    case TerminalState::Close:
        SetInputEnabled(true);
        openTarget = 0.0f;
        break;
    }
    state = newState;
    if (state == TerminalState::Close)
        Gui::FocusControl(""); // typing must not go on into a closing line
    else
        CursorToEnd();
}

void Console::ToggleState(TerminalState newState) {
    SetState(state == newState ? TerminalState::Close : newState);
}

bool Console::IsClosed() const {
    return state == TerminalState::Close && engine::Mathf::Approximately(currentOpen, openTarget);
}

void Console::SetInputEnabled(bool enabled) {
    // Taken at the first toggle rather than at the start: a console that never opens (a headless run of commands)
    // must not make a receiver, which without its asset only fails.
    if (!inputReceiver) inputReceiver = SystemModules::InputReceiver::GetRuntimeInstance();
    SystemModules::InputReceiver* receiver = inputReceiver.Get();
    if (!receiver) return;
    try {
        if (enabled)
            receiver->Enable(true);
        else
            receiver->Disable(true);
    } catch (const engine::InputNotFoundError& e) {
        // A receiver without its asset has no actions to switch; say so once, not at every toggle.
        if (!inputFailureReported)
            engine::Log::Warning("Console on '{0}': the player's input actions cannot be switched {1}: {2}",
                                 GetGameObject().GetName(), enabled ? "on" : "off", e.what());
        inputFailureReported = true;
    }
}

// ---------------------------------------------------------------- the GUI pass

void Console::OnGUI() {
    if (autoResizeFont && ScreenSize() != previousScreenResolution) {
        ResizeFont();
        previousScreenResolution = ScreenSize();
        SetupFont();
    }
    if (scrollRequested.exchange(false, std::memory_order_relaxed)) ScrollToEnd();
    HandleKeys();
    if (showGUIButtons) DrawGUIButtons();
    if (state == TerminalState::Close && engine::Mathf::Approximately(currentOpen, openTarget)) return;
    HandleOpenness();
    if (Gui::BeginWindow(kWindowTitle, window, engine::GuiWindowFlags::NoTitleBar | engine::GuiWindowFlags::NoScrollbar,
                         windowStyle))
        DrawConsole();
    Gui::EndWindow();
}

void Console::HandleKeys() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    const engine::Keyboard& keyboard = engine->GetService<engine::InputDevices>().GetKeyboard();
    // A hot key keeps the line: its own character must not land in it, but what was typed stays.
    auto byHotKey = [this](TerminalState target, bool toggle) {
        if (toggle)
            ToggleState(target);
        else
            SetState(target);
        commandText = cachedCommandText;
    };
    for (engine::GuiEvent& event : Gui::Events()) {
        if (event.type != engine::GuiEventType::KeyDown) continue;
        // One press acts once: while closed only the hot keys open the console; once open they toggle it.
        if (state == TerminalState::Close) {
            if (toggleKeyEvent.Matches(event, keyboard))
                byHotKey(TerminalState::OpenSmall, false);
            else if (fullToggleKeyEvent.Matches(event, keyboard))
                byHotKey(TerminalState::OpenFull, false);
            else
                continue;
            initialOpen = true;
        } else if (escapeKeyEvent.Matches(event, keyboard)) {
            SetState(TerminalState::Close);
        } else if (returnKeyEvent.Matches(event, keyboard) || enterKeyEvent.Matches(event, keyboard)) {
            EnterCommand();
        } else if (upKeyEvent.Matches(event, keyboard)) {
            commandText = history->Previous();
            moveCursor = true;
        } else if (downKeyEvent.Matches(event, keyboard)) {
            commandText = history->Next();
            moveCursor = true;
        } else if (toggleKeyEvent.Matches(event, keyboard)) {
            byHotKey(TerminalState::OpenSmall, true);
        } else if (fullToggleKeyEvent.Matches(event, keyboard)) {
            byHotKey(TerminalState::OpenFull, true);
        } else if (tabKeyEvent.Matches(event, keyboard)) {
            CompleteCommand();
            moveCursor = true;
        } else {
            continue;
        }
        event.Use();
    }
}

void Console::HandleOpenness() {
    if (engine::Mathf::Approximately(currentOpen, openTarget)) {
        inputFix = false;
    } else {
        const float step = toggleSpeed * engine::Time::UnscaledDeltaTime();
        currentOpen = engine::Mathf::MoveTowards(currentOpen, openTarget, step);
    }
    // Always from the current screen, so the window follows a resize.
    window = engine::Rect(0.0f, currentOpen - realWindowSize, ScreenSize().x, realWindowSize);
}

void Console::DrawGUIButtons() {
    const float size = static_cast<float>(fontSize);
    const float x = rightAlignButtons ? ScreenSize().x - 7.0f * size : 0.0f;
    if (Gui::BeginWindow(kButtonsTitle, engine::Rect(x, currentOpen, 7.0f * size, 2.0f * size),
                         engine::GuiWindowFlags::NoTitleBar | engine::GuiWindowFlags::NoBackground |
                             engine::GuiWindowFlags::NoScrollbar)) {
        Gui::BeginHorizontal();
        if (Gui::Button("Small")) ToggleState(TerminalState::OpenSmall);
        if (Gui::Button("Full")) ToggleState(TerminalState::OpenFull);
        Gui::EndHorizontal();
    }
    Gui::EndWindow();
}

void Console::DrawConsole() {
    Gui::BeginVertical();
    // The log takes the window's room but the input line's (the field and the prompt are as high) and a gap.
    const float inputLine = inputStyle.fixedHeight + kItemGap;
    scrollPosition = Gui::BeginScrollView("console_log", scrollPosition, engine::Vector2(0.0f, -inputLine));
    Gui::FlexibleSpace(); // the log sits on the bottom of the view
    DrawLogs();
    Gui::EndScrollView();
    if (moveCursor) {
        CursorToEnd();
        moveCursor = false;
    }
    // Before the field is drawn, so that the field takes the focus, and the cursor asked for with it, from the
    // next frame.
    if (initialOpen) {
        Gui::FocusControl(kCommandFieldName);
        initialOpen = false;
    }
    Gui::BeginHorizontal();
    if (!inputCaret.empty()) Gui::Label(inputCaret, caretStyle);
    // Before the field: the field stretches to the window's right edge, so nothing fits after it.
    if (showGUIButtons && Gui::Button("| run")) EnterCommand();
    Gui::SetNextControlName(kCommandFieldName);
    const bool changed = Gui::TextField(kCommandFieldName, commandText, 0, inputStyle);
    if (inputFix && changed) {
        // The hot key's own character reached the line while it opened or closed: put back what was there.
        commandText = cachedCommandText;
        inputFix = false;
        if (state != TerminalState::Close) CursorToEnd();
    }
    Gui::EndHorizontal();
    Gui::EndVertical();
}

void Console::DrawLogs() {
    // Drawing works on a copy taken under the log's lock (see ConsoleLog.h); it is renewed when the log changed.
    if (drawnFrom != buffer.get() || drawnRevision != buffer->Revision()) {
        drawnRevision = buffer->Revision();
        drawnLogs = buffer->Logs();
        drawnFrom = buffer.get();
    }
    engine::GuiStyle style = labelStyle;
    for (const ConsoleLog::LogItem& item : drawnLogs) {
        style.color = GetLogColor(item.type);
        Gui::Label(item.message, style);
    }
}

engine::Color Console::GetLogColor(LogType type) const {
    switch (type) {
    case LogType::Warning:
        return WarningColor;
    case LogType::Message:
        return ForegroundColor;
    case LogType::Input:
        return InputColor;
    case LogType::ShellMessage:
        return ShellColor;
    default:
        return ErrorColor;
    }
}

void Console::CursorToEnd() {
    Gui::SetTextCursor(kCommandFieldName, Gui::kTextEnd);
}

void Console::ScrollToEnd() {
    scrollPosition.y = kScrollToEnd;
}

// ---------------------------------------------------------------- running and completing

void Console::EnterCommand() {
    const std::string line = commandText;
    // Held for the whole line: a command may enable another console, which replaces the statics.
    const std::shared_ptr<CommandShell> commands = shell;
    const std::shared_ptr<CommandHistory> lines = history;
    if (!commands) return;
    Log(LogType::Input, "{0} {1}", inputCaret, line);
    commands->RunCommand(line);
    lines->Push(line);
    if (commands->HasIssuedError()) Log(LogType::Error, "Error: {0}", commands->GetIssuedErrorMessage());
    commandText.clear();
    if (state != TerminalState::Close) {
        // Return ends the field's editing; the console keeps the keyboard on its line, now empty.
        Gui::FocusControl("");
        Gui::FocusControl(kCommandFieldName);
    }
    ScrollToEnd();
}

void Console::CompleteCommand() {
    const CommandAutoComplete::Completion completion = autocomplete->Complete(commandText, 0);
    if (completion.candidates.empty()) return;
    commandText = completion.text;
    if (completion.candidates.size() < 2) return;
    std::string listing;
    for (const std::string& candidate : completion.candidates)
        listing += PadRight(candidate, completion.formatWidth + 4);
    Log("{0}", listing);
    ScrollToEnd();
}

// ---------------------------------------------------------------- registration

void Console::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Console, engine::Behaviour, VeloranFPSRuntime::CoreModules::CommandLine);
    TESS_FIELD(t, toggleHotkey);
    TESS_FIELD(t, toggleFullHotkey);
    TESS_FIELD(t, autoResizeFont);
    TESS_FIELD(t, fontSize);
    TESS_FIELD(t, fontSizeRatio);
    TESS_FIELD(t, consoleFont);
    TESS_FIELD(t, inputCaret);
    TESS_FIELD(t, showGUIButtons);
    TESS_FIELD(t, rightAlignButtons);
    TESS_FIELD(t, inputContrast);
    TESS_FIELD(t, inputAlpha);
    TESS_FIELD(t, BackgroundColor);
    TESS_FIELD(t, ForegroundColor);
    TESS_FIELD(t, ShellColor);
    TESS_FIELD(t, InputColor);
    TESS_FIELD(t, WarningColor);
    TESS_FIELD(t, ErrorColor);
    TESS_FIELD(t, bufferSize);
    TESS_FIELD(t, maxHeight);
    TESS_FIELD(t, smallTerminalRatio);
    TESS_FIELD(t, toggleSpeed);
    TESS_REGISTER_ENUM(TerminalState, Close, OpenSmall, OpenFull);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
