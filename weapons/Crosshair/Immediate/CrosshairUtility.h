#pragma once
// Helpers of the immediate-mode crosshair: the screen centre and plain one-pixel textures.

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <memory>

namespace engine {
class Texture2D;
}

namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair {

class CrosshairUtility {
public:
    CrosshairUtility() = delete;
    /// (screen width / 2, screen height / 2), each an integer division, in GUI pixels.
    static engine::Vector2 GetScreenCenter();
    /// A new 1 x 1 white texture.
    static std::shared_ptr<engine::Texture2D> CreateTexture();
    /// A new 1 x 1 texture of `color`.
    static std::shared_ptr<engine::Texture2D> CreateTexture(const engine::Color& color);
};

} // namespace VeloranFPSRuntime::UIModules::IMGUI::Crosshair
