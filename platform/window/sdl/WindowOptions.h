#pragma once
// How the window opens.

#include <string>

namespace engine {

struct WindowOptions {
    /// Client area at start, pixels (the window manager may give another size; the drawable's size wins).
    int width = 1280;
    int height = 720;
    /// Window title.
    std::string title = "Tessaryn";
    /// Start in desktop fullscreen. F11 switches at run time.
    bool fullscreen = false;
    /// Wait for the display's refresh when presenting, unless Application::SetTargetFrameRate asks for a rate
    /// (then the executable paces the frames itself and presenting does not wait).
    bool vsync = true;
    /// Whether the user may resize the window.
    bool resizable = true;
    /// Show and run the on-screen stick and buttons (for touch screens; they work with the mouse too).
    bool touchControls = false;
    /// Relative mouse mode: the pointer is hidden and held in the window, and motion turns the view.
    bool captureMouse = false;
    /// Draw collider wireframes and navigation meshes from the start. F3 switches at run time.
    bool debugLines = false;
    /// The assets folder: fonts come from <assetsDir>/fonts and relative image paths are read from here.
    std::string assetsDir;
};

} // namespace engine
