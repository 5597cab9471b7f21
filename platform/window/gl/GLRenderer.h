#pragma once
// Draws a frame of the engine with OpenGL into an off-screen colour buffer the size of the window, which Present then
// copies to the window. Keeping the frame off-screen lets the post-process read it and a screenshot be taken at any
// time after the frame was drawn.
//
// Per frame: RenderFrame (Render stage) draws the shadow map, then every camera in the RenderScene's order (render
// texture cameras into their targets first), the debug lines when they are on, and the retained UI; DrawGui
// (GuiEnd) draws the immediate-mode GUI over it; DrawOverlay adds the touch controls; EndFrame lets go of uploads
// nothing uses any more.
//
// Needs the window's context current from construction to destruction.

#include "platform/math/Matrix4x4.h"
#include "platform/ui/model/UIModel.h"
#include "platform/window/ImageFiles.h"

#include <memory>

struct ImDrawData;

namespace engine {

class Engine;
class FontLibrary;
class GlBatch;
class GlProgram;
class GlResources;
class GlyphAtlas;
class GuiDrawer;
class RenderTexture;
class SceneRenderer;
class UiRenderer;

class GLRenderer {
public:
    /// Draws `engine`'s frames with the faces of `fonts`.
    GLRenderer(Engine& engine, std::shared_ptr<FontLibrary> fonts);
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    /// Draws the cameras, the debug lines and the retained UI into a frame of `width` x `height` pixels.
    void RenderFrame(int width, int height);
    /// Draws the GUI's draw data over the frame.
    void DrawGui(ImDrawData& data);
    /// Draws one screen-space canvas (the touch controls) over the frame.
    void DrawOverlay(const UICanvasDraw& overlay);
    /// Copies the frame into the window's own frame buffer of `width` x `height` pixels.
    void Present(int width, int height);
    /// Releases uploads of assets that are gone.
    void EndFrame();

    /// Whether collider wireframes and navigation meshes are drawn.
    bool GetDebugLines() const { return debugLines_; }
    void SetDebugLines(bool on) { debugLines_ = on; }

    /// The last frame drawn; empty before the first.
    FrameImage ReadFrame() const;
    /// What the last camera drawing into `texture` left there (black before one has); empty while nothing has drawn
    /// into it or shown it.
    FrameImage ReadTarget(const RenderTexture& texture) const;

    /// Size of the frame, pixels.
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

private:
    void EnsureFrameBuffer(int width, int height);
    void DrawDebugLines(const Matrix4x4& viewProj);
    void BindFrame() const;

    Engine& engine_;
    std::shared_ptr<FontLibrary> fonts_;
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlBatch> batch_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<GuiDrawer> gui_;
    std::unique_ptr<GlProgram> lines_;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    int width_ = 0, height_ = 0;
    bool drawn_ = false;
    bool debugLines_ = false;
};

} // namespace engine
