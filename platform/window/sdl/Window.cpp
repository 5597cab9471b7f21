/*
 * Opens an SDL window with an OpenGL context and wraps the SDL calls made on it afterwards. Open
 * builds the Window step by step and hands it over only when every required step has worked; on an
 * early return the destructor undoes just what was reached. The remaining methods ask SDL for the
 * current state instead of caching it, except for the swap interval.
 */
#include "platform/window/sdl/Window.h"

#include "platform/log/Log.h"
#include "platform/window/gl/GlApi.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {
std::string DriverName() {
    // SDL returns null when no video driver is running, and a std::string must not be built from
    // null.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "none";
}
} // namespace

Window::OpenResult Window::Open(const WindowOptions& options) {
    OpenResult result;
    std::unique_ptr<Window> w(new Window());
    // The executable handles interruption itself; SDL would turn it into a quit event only while events are pumped.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        result.error = std::string("the video subsystem did not start: ") + SDL_GetError();
        return result;
    }
    // Recorded only after the start succeeded, so the destructor stops exactly what was started.
    // Missing gamepad support is only a warning.
    w->subsystems_ = SDL_INIT_VIDEO;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        w->subsystems_ |= SDL_INIT_GAMECONTROLLER;
    else
        Log::Warning("Window: gamepads are not available: {0}", SDL_GetError());

    // SDL reads these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // frames are drawn off-screen with their own depth buffer
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Zero or negative sizes fall back to the default, each dimension on its own.
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        result.error = "no window could be made with the '" + DriverName() + "' video driver: " + SDL_GetError();
        return result;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        result.error = "no OpenGL 3.3 core context with the '" + DriverName() + "' video driver: " + SDL_GetError();
        return result;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // Needs the context made current just above; the Gl() calls below rely on the entry points
    // loaded here.
    if (const std::string missing = LoadGl(SDL_GL_GetProcAddress); !missing.empty()) {
        result.error = "the OpenGL driver lacks " + missing;
        return result;
    }
    // Starting from 0 makes a failed query count as too old. Version 3.2 is refused, while 4.0
    // passes because the minor number matters only for major version 3.
    GLint major = 0, minor = 0;
    Gl().GetIntegerv(GL_MAJOR_VERSION, &major);
    Gl().GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        result.error =
            "the OpenGL context is version " + std::to_string(major) + "." + std::to_string(minor) + "; 3.3 is needed";
        return result;
    }
    // GetString may return null; the name then stays empty.
    if (const auto* name = reinterpret_cast<const char*>(Gl().GetString(GL_RENDERER))) w->renderer_ = name;
    // The result is ignored: a driver that refuses the setting does not stop the window from
    // opening.
    w->SetVsync(options.vsync);
    result.window = std::move(w);
    return result;
}

Window::~Window() {
    // Reverse order of creation: the context goes before its window, and the video subsystem last.
    // Each part is checked because Open can fail between any two of them. GL objects must be
    // deleted before this runs.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) SDL_QuitSubSystem(subsystems_);
}

int Window::DrawableWidth() const {
    // The zeros stand if SDL reports nothing; WindowBackend::PushScreenSize skips sizes of zero.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

int Window::WindowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::WindowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

bool Window::SetFullscreen(bool on) {
    // A flag of 0 means going back to a normal window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error("Window: cannot switch fullscreen {0}: {1}", on ? "on" : "off", SDL_GetError());
        return false;
    }
    return true;
}

bool Window::IsFullscreen() const {
    // The desktop flag contains SDL's plain fullscreen bit, so either kind of fullscreen counts.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::SetVsync(bool on) {
    const int wanted = on ? 1 : 0;
    // WindowBackend::Present calls this every frame, so an unchanged request stops here. The
    // initial -2 matches neither 0 nor 1, so the first request always reaches SDL.
    if (wanted == swapInterval_) return true;
    swapInterval_ = wanted;
    return SDL_GL_SetSwapInterval(wanted) == 0;
}

bool Window::SetRelativeMouse(bool on) {
    return SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0;
}

bool Window::IsRelativeMouse() const {
    // SDL keeps this mode for the whole process, not per window.
    return SDL_GetRelativeMouseMode() == SDL_TRUE;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

unsigned Window::Id() const {
    return SDL_GetWindowID(window_);
}

} // namespace engine
