#pragma once
// A deterministic engine with the GUI on its recording back end, a component whose OnGUI runs a test's function, and
// helpers that feed the mouse and keyboard through platform/input.

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/RecordingGuiRenderer.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace engine::test {

/// Runs `draw` in every OnGUI.
class GuiScript : public Behaviour {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GuiTest : public ::testing::Test {
protected:
    GuiTest() { Log::SetStderrEnabled(false); }
    ~GuiTest() override { Log::SetStderrEnabled(true); }

    /// Adds a component whose OnGUI runs `draw`; components run in the order they were added.
    GuiScript& OnGui(std::function<void()> draw) {
        GuiScript* script = GameObject::Create("gui")->AddComponent<GuiScript>();
        script->draw = std::move(draw);
        return *script;
    }
    /// The newest recorded frame.
    const GuiFrameRecord& Last() const { return gui.GetRecorder()->Last(); }
    /// Puts the pointer at a point in GUI pixels.
    void PointAt(Vector2 guiPixels) { devices.SetMousePosition(gui.GuiToScreen(guiPixels)); }
    /// A left click at a point in GUI pixels: one frame pressed, one released.
    void Click(Vector2 guiPixels) {
        PointAt(guiPixels);
        devices.SetMouseButton(MouseButton::Left, true);
        engine.Frame();
        devices.SetMouseButton(MouseButton::Left, false);
        engine.Frame();
    }
    /// A key pressed in one frame and released in the next, reported as the window layer does.
    void Tap(KeyCode key) {
        gui.ReportKey(key, true);
        engine.Frame();
        gui.ReportKey(key, false);
        engine.Frame();
    }

    // Declared before the engine: its shutdown still writes to it.
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
    GuiSystem& gui = engine.GetService<GuiSystem>();
    InputDevices& devices = engine.GetService<InputDevices>();
};

/// True when `inner` lies within `outer` (edges included).
inline bool Inside(const Rect& inner, const Rect& outer) {
    return inner.XMin() >= outer.XMin() && inner.XMax() <= outer.XMax() && inner.YMin() >= outer.YMin() &&
           inner.YMax() <= outer.YMax();
}

} // namespace engine::test
