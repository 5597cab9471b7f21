/*
 * Holds the pixel size and safe area the UI is laid out on, and bumps the layout generation after
 * each accepted change so that cached layouts go stale. Both setters check their input first; a
 * refused call changes nothing. SetSize replaces the safe area too, so a smaller one has to be set
 * after it.
 */
#include "platform/ui/canvas/UIScreen.h"

#include "platform/log/Log.h"
#include "platform/ui/canvas/LayoutGeneration.h"

#include <cmath>

namespace engine {

UIScreen::UIScreen(Engine& engine) {
    (void)engine;
}

bool UIScreen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("UIScreen::SetSize: the size {0} x {1} is not positive; the screen stays {2} x {3}.", width, height,
                   width_, height_);
        return false;
    }
    width_ = width;
    height_ = height;
    safeArea_ = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    detail::BumpLayoutGeneration();
    return true;
}

bool UIScreen::SetSafeArea(const Rect& pixels) {
    const bool finite = std::isfinite(pixels.x) && std::isfinite(pixels.y) && std::isfinite(pixels.width) &&
                        std::isfinite(pixels.height);
    const float slack = 0.5f; // half a pixel of rounding from the platform's report is fine
    // On a 1280 x 720 screen an XMax of 1280.4 passes and 1281 does not. The rect is stored as
    // given, overhang included.
    if (!finite || pixels.width <= 0.0f || pixels.height <= 0.0f || pixels.XMin() < -slack || pixels.YMin() < -slack ||
        pixels.XMax() > static_cast<float>(width_) + slack || pixels.YMax() > static_cast<float>(height_) + slack) {
        Log::Error("UIScreen::SetSafeArea: safeArea {0} is empty or outside the {1} x {2} screen; it stays {3}.",
                   pixels, width_, height_, safeArea_);
        return false;
    }
    safeArea_ = pixels;
    detail::BumpLayoutGeneration();
    return true;
}

} // namespace engine
