#pragma once
// The size of the screen the cameras draw to, in pixels. Headless runs set it by hand; the window layer sets it from
// the window (and again whenever the window is resized). One instance per engine: engine.GetService<Screen>().

namespace engine {

class Engine;

class Screen {
public:
    /// Width used until someone sets the size, pixels.
    static constexpr int kDefaultWidth = 1280;
    /// Height used until someone sets the size, pixels.
    static constexpr int kDefaultHeight = 720;
    /// Largest accepted width or height, pixels; beyond it a value is far more likely a bug than a display.
    static constexpr int kMaxSize = 16384;

    /// Made by engine.GetService<Screen>() at the default size.
    explicit Screen(Engine& engine);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// Width in pixels.
    int GetWidth() const { return width_; }
    /// Height in pixels.
    int GetHeight() const { return height_; }
    /// Sets the size in pixels (1..kMaxSize each). Other values are refused with an error naming them, and the size
    /// is kept; returns whether the size was taken.
    bool SetResolution(int width, int height);

    /// The current engine's screen. Without an engine: a fixed default-sized screen, so maths on a stray camera still
    /// has a size to work with.
    static Screen& Current();
    /// Current().GetWidth().
    static int Width() { return Current().GetWidth(); }
    /// Current().GetHeight().
    static int Height() { return Current().GetHeight(); }

private:
    Screen() = default;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

} // namespace engine
