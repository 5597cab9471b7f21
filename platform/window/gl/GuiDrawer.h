#pragma once
// Draws the immediate-mode GUI's draw data with OpenGL: every command list in order, clipped by its rectangle, each
// command's texture (a Texture2D, the font atlas among them) uploaded through GlResources.
// Needs the window's context current from construction to destruction.

#include "platform/window/gl/GlBatch.h"
#include "platform/window/gl/GlProgram.h"

#include <memory>

struct ImDrawData;

namespace engine {

class GlResources;

class GuiDrawer {
public:
    /// Uploads textures through `resources`, which must outlive it.
    explicit GuiDrawer(GlResources& resources);
    ~GuiDrawer();
    GuiDrawer(const GuiDrawer&) = delete;
    GuiDrawer& operator=(const GuiDrawer&) = delete;

    /// Draws `data` over the bound target of `width` x `height` pixels.
    void Draw(ImDrawData& data, int width, int height);

private:
    void SetState(const ImDrawData& data, int width, int height);

    GlResources& resources_;
    std::unique_ptr<GlProgram> program_;
    GlVertexArray arrays_;
};

} // namespace engine
