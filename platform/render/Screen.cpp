/*
 * Stores one pixel size for the cameras to use. Both axes are checked before either is written, so
 * a refused size never leaves half a change behind.
 */
#include "platform/render/Screen.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace engine {

Screen::Screen(Engine& engine) {
    (void)engine;
}

bool Screen::SetResolution(int width, int height) {
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize) {
        Log::Error("Screen.SetResolution: {0} x {1} pixels is outside 1..{2} on each axis; the screen stays {3} x {4}.",
                   width, height, kMaxSize, width_, height_);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

Screen& Screen::Current() {
    if (Engine* e = Engine::Current()) return e->GetService<Screen>();
    // Static, so the returned reference stays valid after the call.
    static Screen fallback;
    // Nobody may leave a changed size behind for the next stray caller.
    fallback.width_ = kDefaultWidth;
    fallback.height_ = kDefaultHeight;
    return fallback;
}

} // namespace engine
