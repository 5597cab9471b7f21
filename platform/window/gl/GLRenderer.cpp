/*
 * Draws each frame into an offscreen framebuffer the renderer owns and copies it to the window
 * only in Present. RenderFrame draws the cameras, then debug lines, then the UI; DrawGui and
 * DrawOverlay add to the same image, so they belong between RenderFrame and Present. ReadFrame
 * reads that image back. These calls share framebuffer_ and its size, and do nothing while it is
 * zero, as it is for an empty window. They need a current GL context.
 */
#include "platform/window/gl/GLRenderer.h"

#include "platform/core/DebugLines.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/graphics/FontMetrics.h"
#include "platform/window/FontLibrary.h"
#include "platform/window/gl/GlApi.h"
#include "platform/window/gl/GlBatch.h"
#include "platform/window/gl/GlProgram.h"
#include "platform/window/gl/GlResources.h"
#include "platform/window/gl/GlShaders.h"
#include "platform/window/gl/GlyphAtlas.h"
#include "platform/window/gl/GuiDrawer.h"
#include "platform/window/gl/SceneRenderer.h"
#include "platform/window/gl/UiRenderer.h"

namespace engine {

namespace {

// Reads whichever framebuffer is bound, so callers bind it and choose the read buffer first. GL
// returns rows from the bottom up, the order FrameImage keeps.
FrameImage ReadBound(int width, int height) {
    FrameImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    const GlApi& gl = Gl();
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here:
// fonts_, resources_, batch_ and atlas_ must be declared before the members built from references
// to them.
GLRenderer::GLRenderer(Engine& engine, std::shared_ptr<FontLibrary> fonts)
    : engine_(engine), fonts_(std::move(fonts)), resources_(std::make_unique<GlResources>()),
      batch_(std::make_unique<GlBatch>()), atlas_(std::make_unique<GlyphAtlas>(*fonts_)),
      scene_(std::make_unique<SceneRenderer>(*resources_, *batch_)),
      ui_(std::make_unique<UiRenderer>(*resources_, *batch_, *atlas_)), gui_(std::make_unique<GuiDrawer>(*resources_)),
      lines_(std::make_unique<GlProgram>("lines", shaders::kBatchVertex, shaders::kBatchFragment)) {}

GLRenderer::~GLRenderer() {
    // A size of 0 x 0 deletes the buffers and creates none, so the GL context must still be
    // current here.
    EnsureFrameBuffer(0, 0);
}

void GLRenderer::EnsureFrameBuffer(int width, int height) {
    if (width == width_ && height == height_ && framebuffer_) return;
    const GlApi& gl = Gl();
    if (framebuffer_) {
        gl.DeleteFramebuffers(1, &framebuffer_);
        gl.DeleteRenderbuffers(1, &colorBuffer_);
        gl.DeleteRenderbuffers(1, &depthBuffer_);
        framebuffer_ = colorBuffer_ = depthBuffer_ = 0;
    }
    width_ = width;
    height_ = height;
    // New storage has undefined contents, so ReadFrame gives nothing until RenderFrame has
    // completed again.
    drawn_ = false;
    if (width <= 0 || height <= 0) return;
    gl.GenRenderbuffers(1, &colorBuffer_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenRenderbuffers(1, &depthBuffer_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.GenFramebuffers(1, &framebuffer_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
}

void GLRenderer::BindFrame() const {
    Gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GLRenderer::RenderFrame(int width, int height) {
    const GlApi& gl = Gl();
    EnsureFrameBuffer(width, height);
    if (!framebuffer_) return;
    atlas_->BeginFrame();
    const RenderScene scene = RenderScene::Build(engine_.GetService<RenderWorld>());

    // The main camera (else the first to draw on the screen) places shadows, debug lines and world-space canvases.
    const CameraView* main = nullptr;
    // Views with a render target are passed over. The first screen view is taken, then replaced if
    // the view of Camera::Main() turns up later. The pointer leads into scene, so it must not
    // outlive it.
    for (const CameraView& view : scene.GetCameras())
        if (!view.target && (!main || view.camera == Camera::Main())) main = &view;
    if (main && main->camera)
        scene_->PrepareShadows(scene, main->camera->GetTransform().GetPosition());
    else
        scene_->PrepareShadows(scene, Vector3::Zero());

    BindFrame();
    gl.Viewport(0, 0, width, height);
    // Clearing obeys the scissor test and the colour and depth masks, so state left by earlier
    // drawing could leave parts of the frame uncleared.
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f); // what no camera covers
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const CameraView& view : scene.GetCameras()) {
        DrawTarget target{framebuffer_, width, height, 24};
        if (view.target) {
            std::shared_ptr<const RenderTexture> owner;
            // The owner is passed along only when the camera still holds this very texture;
            // otherwise it stays null.
            if (view.camera && view.camera->targetTexture.get() == view.target) owner = view.camera->targetTexture;
            const GlTarget& t = resources_->GetTarget(*view.target, owner);
            target = {t.framebuffer, t.width, t.height, view.target->GetDepth()};
        }
        gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        scene_->DrawCamera(view, scene, target);
    }
    // The last camera may have drawn into a render texture, so the frame is bound again for the
    // lines and the UI.
    BindFrame();
    const Matrix4x4 mainViewProj = main ? main->projection * main->view : Matrix4x4::Identity();
    if (debugLines_ && main) DrawDebugLines(mainViewProj);
    // Set before Draw, so text is spaced with the current FontMetrics ratio.
    ui_->SetLineHeight(engine_.GetService<FontMetrics>().GetLineHeightRatio());
    ui_->Draw(UIModel::Build(engine_), width, height, main ? &mainViewProj : nullptr);
    drawn_ = true;
}

void GLRenderer::DrawDebugLines(const Matrix4x4& viewProj) {
    const GlApi& gl = Gl();
    if (const auto* sources = engine_.FindService<DebugLineSources>())
        for (const DebugLine& l : sources->Collect())
            batch_->AddLine(l.start, l.end, l.color);
    if (batch_->Empty()) return;
    gl.Viewport(0, 0, width_, height_);
    gl.Disable(GL_DEPTH_TEST); // wireframes show through walls: they are for finding things
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so the frame stays opaque: a line of alpha 0.5 over alpha 1 gives
    // 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    lines_->Use();
    lines_->Set("uViewProj", viewProj);
    lines_->Set("uTexture", 0);
    lines_->Set("uTint", Color::White());
    gl.ActiveTexture(GL_TEXTURE0);
    // The shader multiplies texture, vertex colour and tint, so white for both others leaves each
    // line its own colour.
    gl.BindTexture(GL_TEXTURE_2D, resources_->WhiteTexture());
    batch_->DrawLines();
    gl.Disable(GL_BLEND);
}

void GLRenderer::DrawGui(ImDrawData& data) {
    if (!framebuffer_) return;
    BindFrame();
    gui_->Draw(data, width_, height_);
}

void GLRenderer::DrawOverlay(const UICanvasDraw& overlay) {
    if (!framebuffer_ || overlay.items.empty()) return;
    BindFrame();
    ui_->Draw({overlay}, width_, height_, nullptr);
}

void GLRenderer::Present(int width, int height) {
    if (!framebuffer_) return;
    const GlApi& gl = Gl();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.Disable(GL_SCISSOR_TEST);
    // Equal sizes copy pixel for pixel; otherwise the image is stretched to the window with linear
    // filtering, whatever its proportions.
    gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                       width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Present does not do this, so the caller ends the frame itself.
void GLRenderer::EndFrame() {
    resources_->EndFrame();
}

FrameImage GLRenderer::ReadFrame() const {
    if (!framebuffer_ || !drawn_) return {};
    BindFrame();
    Gl().ReadBuffer(GL_COLOR_ATTACHMENT0);
    return ReadBound(width_, height_);
}

FrameImage GLRenderer::ReadTarget(const RenderTexture& texture) const {
    const GlTarget* target = resources_->FindTarget(texture);
    if (!target) return {};
    Gl().BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    Gl().ReadBuffer(GL_COLOR_ATTACHMENT0);
    FrameImage image = ReadBound(target->width, target->height);
    // Puts the frame back, so reading a texture does not redirect later drawing.
    BindFrame();
    return image;
}

} // namespace engine
