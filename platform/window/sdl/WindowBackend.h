#pragma once
// The game in a window: the one entry point the executable needs. Start opens the window (SDL2, OpenGL 3.3 core),
// installs the window layer's pieces into the engine's services and hooks the per-frame work into the frame:
//
//   FrameBegin  WindowEvents   SDL events -> keyboard, mouse, gamepads, touches, UI pointers, on-screen controls,
//                              GUI key and text reports; window close -> quit; resizes -> screen services
//   Render      WindowRender   the frame: shadow map, cameras, post-process, debug lines, retained UI
//   GuiEnd      (GuiSystem)    the immediate-mode GUI's draw data, through the back end installed here
//   FrameEnd    WindowPresent  on-screen controls, then the frame goes to the window (vsync or not)
//
// Also installed: the real font's measure and line height (FontMetrics), the image file loader (Texture2D), the GUI
// back end (GuiSystem). The screen size goes to Screen, UIScreen (and through Screen to the GUI) at start and on
// every resize. Keys: F11 switches fullscreen, F3 the collider and navigation wireframes.
//
// One per engine: engine.GetService<WindowBackend>(), and one open window per process (its GL context stays current
// from Open to Close). Headless runs never make one.

#include "platform/window/ImageFiles.h"
#include "platform/window/sdl/WindowOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GLRenderer;
class RenderTexture;
class SdlEventPump;
class TouchOverlay;
class Window;

class WindowBackend {
public:
    /// Made by engine.GetService<WindowBackend>(); opens nothing until Open.
    explicit WindowBackend(Engine& engine);
    /// Closes the window.
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    /// Opens `engine`'s window as `options` say. False, with an error naming the reason (no display, no GL 3.3
    /// context), when there is none: the caller may run headless instead.
    static bool Start(Engine& engine, const WindowOptions& options);
    /// Opens the window (see Start); false when it cannot, or is open already.
    bool Open(const WindowOptions& options);
    /// Takes the hooks and the GUI back end out and closes the window. Harmless when not open.
    void Close();
    /// True while the window is open.
    bool IsOpen() const { return window_ != nullptr; }

    /// Writes the last frame shown (on-screen controls included) as a PNG file. False, with an error naming the path,
    /// when there is no frame yet or the file cannot be written.
    bool Screenshot(const std::string& path) const;
    /// The last frame shown; empty before the first.
    FrameImage ReadFrame() const;
    /// What a render-texture camera last drew (black before one has); empty while nothing has drawn into `texture`
    /// or shown it.
    FrameImage ReadRenderTexture(const RenderTexture& texture) const;

    /// Collider and navigation wireframes on or off.
    void SetDebugLines(bool on);
    bool GetDebugLines() const;
    /// Desktop fullscreen on or off; false when the window is not open or SDL refuses.
    bool SetFullscreen(bool on);
    /// Relative mouse mode on or off (for looking with the mouse); false when not open or the driver cannot.
    bool SetCaptureMouse(bool on);

    /// The window, or nullptr when not open.
    Window* GetWindow() const { return window_.get(); }
    /// The on-screen controls, or nullptr when they are off.
    TouchOverlay* GetTouchOverlay() const { return overlay_.get(); }

    /// The frame's steps, which the hooks run (call them by hand only when not stepping the engine's frame):
    /// handles the queued window events and feeds the input services.
    void PumpEvents();
    /// Draws the frame (without the GUI, which GuiSystem hands over at GuiEnd).
    void Render();
    /// Adds the on-screen controls and shows the frame in the window.
    void Present();

private:
    void PushScreenSize();

    Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<GLRenderer> renderer_; // shared with the GUI back end, which only holds it weakly
    std::unique_ptr<TouchOverlay> overlay_;
    std::unique_ptr<SdlEventPump> pump_;
    std::vector<std::uint64_t> hooks_;
};

} // namespace engine
