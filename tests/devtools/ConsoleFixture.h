#pragma once
// A deterministic engine with the GUI on its recording back end and a 1920 x 1080 screen, the developer tools'
// types registered, an input receiver whose map "Player" the console switches, and helpers that press keys and
// type text as the window layer reports them.

#include "devtools/CommandLine/Console.h"
#include "devtools/CommandLine/IStatsOverlay.h"
#include "devtools/DevtoolsTypes.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiFont.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/RecordingGuiRenderer.h"
#include "platform/gui/SystemFontFinder.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"

#include "tests/support/InputAssets.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::CommandLine {
/// Log entries in test failures: kind, message and stack trace.
inline void PrintTo(const ConsoleLog::LogItem& item, std::ostream* out) {
    *out << "{" << static_cast<int>(item.type) << ", \"" << item.message << "\"";
    if (!item.stack_trace.empty()) *out << ", \"" << item.stack_trace << "\"";
    *out << "}";
}
} // namespace VeloranFPSRuntime::CoreModules::CommandLine

namespace devtools_test {

using VeloranFPSRuntime::CoreModules::CommandLine::CommandShell;
using VeloranFPSRuntime::CoreModules::CommandLine::Console;
using VeloranFPSRuntime::CoreModules::CommandLine::ConsoleLog;
using VeloranFPSRuntime::CoreModules::CommandLine::TerminalState;
using VeloranFPSRuntime::SystemModules::InputReceiver;
using LogType = ConsoleLog::LogType;

class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() {
        engine::Log::SetStderrEnabled(false);
        VeloranFPSRuntime::RegisterDevtoolsTypes();
        engine::RegisterRenderTypes();
        screen.SetResolution(1920, 1080);
        // The shipped fonts, and no operating-system fonts: "Courier New" is the shipped stand-in on every machine.
        engine::GuiFont::SetAssetsFolder(engine::test::SourceDir() / "assets");
        engine::GuiFont::SetSystemFontFolders({});
    }
    ~ConsoleFixture() override { engine::Log::SetStderrEnabled(true); }

    /// The scene's input receiver, with an asset whose map "Player" holds every action the receiver resolves.
    InputReceiver& AddReceiver() {
        engine::InputActionAsset& added = engine.GetService<engine::InputSystem>().AddAsset(
            engine::test::PlayerButtonsAsset(engine::test::ReceiverActionNames()));
        engine::GameObject* go = engine::GameObject::Create("Input");
        go->SetActive(false);
        auto* receiver = go->AddComponent<InputReceiver>();
        receiver->inputActions = VeloranFPSRuntime::SystemModules::InputActionsReference(added);
        go->SetActive(true);
        return *receiver;
    }
    /// True when the receiver's map "Player" is switched on.
    bool PlayerInputEnabled(InputReceiver& receiver) {
        return receiver.inputActions.Resolve()->FindActionMap("Player", true)->IsEnabled();
    }

    /// A console on a new object, set up by `configure` before it is switched on; one frame runs, so it has started.
    Console& AddConsole(const std::function<void(Console&)>& configure = {}) {
        engine::GameObject* go = engine::GameObject::Create("Console");
        go->SetActive(false);
        Console* console = go->AddComponent<Console>();
        if (configure) configure(*console);
        go->SetActive(true);
        engine.Frame();
        return *console;
    }

    /// Presses `key` (with Shift when asked) in one frame and lets go of it in the next; `typed` is the text the key
    /// types, reported after its press as the window layer does.
    void Tap(engine::KeyCode key, bool shift = false, const std::string& typed = {}) {
        if (shift) gui.ReportKey(engine::KeyCode::LeftShift, true);
        gui.ReportKey(key, true);
        if (!typed.empty()) gui.ReportText(typed);
        engine.Frame();
        gui.ReportKey(key, false);
        if (shift) gui.ReportKey(engine::KeyCode::LeftShift, false);
        engine.Frame();
    }
    /// Types `text` as the window layer reports it, in one frame.
    void Type(const std::string& text) {
        gui.ReportText(text);
        engine.Frame();
    }
    /// Runs frames until the console's slide has finished (at most 10 s of frames).
    void FinishSlide(const Console& console) {
        engine.RunUntil([&] { return console.GetCurrentOpen() == console.GetOpenTarget(); }, 600);
    }
    /// Opens the small console with its hot key and lets it slide down; the input line has the focus after.
    void OpenSmall(const Console& console) {
        Tap(engine::KeyCode::BackQuote);
        FinishSlide(console);
    }
    /// Runs `line` through the console as Return would.
    void Run(Console& console, const std::string& line) {
        console.SetCommandText(line);
        console.EnterCommand();
    }

    /// The console's message log.
    static std::vector<ConsoleLog::LogItem> Logs() { return Console::Buffer()->Logs(); }
    /// The messages of the entries of one kind, oldest first.
    static std::vector<std::string> Messages(LogType type) {
        std::vector<std::string> out;
        for (const auto& item : Logs())
            if (item.type == type) out.push_back(item.message);
        return out;
    }
    /// The messages of the entries logged since the log held `from` entries.
    static std::vector<ConsoleLog::LogItem> LogsFrom(std::size_t from) {
        const auto all = Logs();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    const engine::GuiFrameRecord& LastFrame() const { return gui.GetRecorder()->Last(); }

    // Declared before the engine: its shutdown still writes to it.
    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    engine::Screen& screen = engine.GetService<engine::Screen>();
    engine::GuiSystem& gui = engine.GetService<engine::GuiSystem>();
    engine::InputDevices& devices = engine.GetService<engine::InputDevices>();
};

} // namespace devtools_test
