#pragma once
// The screen the UI is laid out on: its size in pixels and the safe area (the part not covered by notches,
// rounded corners or system bars). Headless runs set it from code; the window layer sets it from the window.
// One instance per engine: engine.GetService<UIScreen>().

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace engine {

class Engine;

class UIScreen {
public:
    /// Width used until something sets the size, in pixels.
    static constexpr int kDefaultWidth = 1280;
    /// Height used until something sets the size, in pixels.
    static constexpr int kDefaultHeight = 720;

    /// A 1280 x 720 screen whose safe area is all of it.
    explicit UIScreen(Engine& engine);

    /// Screen width in pixels.
    int GetWidth() const { return width_; }
    /// Screen height in pixels.
    int GetHeight() const { return height_; }
    /// (width, height) in pixels.
    Vector2 GetSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Sets the screen size in pixels and resets the safe area to the whole screen. False, with an error naming
    /// the values, when either is not positive.
    bool SetSize(int width, int height);

    /// The safe area in pixels, origin at the bottom-left.
    const Rect& GetSafeArea() const { return safeArea_; }
    /// Sets the safe area in pixels. False, with an error naming the rect, when it is empty, not finite or
    /// reaches outside the screen.
    bool SetSafeArea(const Rect& pixels);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    Rect safeArea_{0.0f, 0.0f, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
};

} // namespace engine
