#pragma once
// An SDL2 window with an OpenGL 3.3 core context. Which video driver SDL uses comes from the environment
// (SDL_VIDEODRIVER: "offscreen" draws with no display through EGL, e.g. Mesa's software renderer), so the same
// code opens a desktop window or an invisible one for tests and screenshots.
//
// Owns the SDL video subsystem reference, the window and the context; the context is current from Open until the
// window goes. Main thread only.

#include "platform/window/sdl/WindowOptions.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    /// The window, or the reason there is none (no display, no GL 3.3 context, missing GL entry points).
    struct OpenResult {
        std::unique_ptr<Window> window;
        std::string error;
    };
    /// Opens a window as `options` say and makes its context current.
    static OpenResult Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size of what GL draws into, pixels (differs from the window's size on high-density displays).
    int DrawableWidth() const;
    int DrawableHeight() const;
    /// Size of the window in the units SDL's mouse and touch events use.
    int WindowWidth() const;
    int WindowHeight() const;

    /// Switches desktop fullscreen on or off; false, with an error, when SDL refuses.
    bool SetFullscreen(bool on);
    bool IsFullscreen() const;
    /// Presenting waits for the display's refresh when on; false when the driver cannot.
    bool SetVsync(bool on);
    /// Relative mouse mode (hidden, held pointer; only motion is reported). False when the driver cannot.
    bool SetRelativeMouse(bool on);
    bool IsRelativeMouse() const;
    /// Shows what was drawn into the window's frame buffer.
    void Swap();

    /// SDL's id of the window, which its events carry.
    unsigned Id() const;
    /// The OpenGL renderer's description, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    const std::string& RendererName() const { return renderer_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string renderer_;
    int swapInterval_ = -2;   // not set yet
    unsigned subsystems_ = 0; // SDL subsystems this window started and must stop
};

} // namespace engine
