#include "platform/window/sdl/WindowBackend.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputDevices.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/canvas/UIScreen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/graphics/FontMetrics.h"
#include "platform/window/FontLibrary.h"
#include "platform/window/gl/GLRenderer.h"
#include "platform/window/sdl/SdlEventPump.h"
#include "platform/window/sdl/TouchOverlay.h"
#include "platform/window/sdl/Window.h"

#include <SDL2/SDL_touch.h>

#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

/// The GUI's back end while the window is open. The GUI system owns it, and may outlive the window: it holds the
/// renderer weakly and draws nothing once the renderer is gone.
class WindowGuiRenderer final : public IGuiRenderer {
public:
    explicit WindowGuiRenderer(std::weak_ptr<GLRenderer> renderer) : renderer_(std::move(renderer)) {}
    void RenderFrame(ImDrawData& drawData, const GuiFrameRecord&) override {
        if (const auto r = renderer_.lock()) r->DrawGui(drawData);
    }

private:
    std::weak_ptr<GLRenderer> renderer_;
};

} // namespace

WindowBackend::WindowBackend(Engine& engine) : engine_(engine) {}

WindowBackend::~WindowBackend() {
    Close();
}

bool WindowBackend::Start(Engine& engine, const WindowOptions& options) {
    // The services the window feeds are made first, so that the engine (which destroys services newest first) tears
    // the window down while they all still exist.
    engine.GetService<InputDevices>();
    engine.GetService<TouchControls>();
    engine.GetService<EventSystem>();
    engine.GetService<GuiSystem>();
    engine.GetService<FontMetrics>();
    engine.GetService<RenderWorld>();
    engine.GetService<Screen>();
    engine.GetService<UIScreen>();
    return engine.GetService<WindowBackend>().Open(options);
}

bool WindowBackend::Open(const WindowOptions& options) {
    if (window_) {
        Log::Error("WindowBackend.Open: the window is open already");
        return false;
    }
    Window::OpenResult opened = Window::Open(options);
    if (!opened.window) {
        Log::Error("WindowBackend.Open: cannot open a window: {0}", opened.error);
        return false;
    }
    options_ = options;
    window_ = std::move(opened.window);
    const std::string assets = options.assetsDir.empty() ? std::string("assets") : options.assetsDir;
    auto fonts = std::make_shared<FontLibrary>((std::filesystem::path(assets) / "fonts").string());
    try {
        renderer_ = std::make_shared<GLRenderer>(engine_, fonts);
    } catch (const std::exception& e) {
        Log::Error("WindowBackend.Open: the OpenGL renderer did not start on '{0}': {1}", window_->RendererName(),
                   e.what());
        window_.reset();
        return false;
    }
    renderer_->SetDebugLines(options.debugLines);
    Log::Message("WindowBackend: drawing with OpenGL on '{0}'", window_->RendererName());

    // Layout measures with the face that draws, so what the UI wraps and fits is what shows.
    FontMetrics& metrics = engine_.GetService<FontMetrics>();
    metrics.SetGlyphMeasure([fonts](std::string_view font, std::string_view glyph, float size, bool bold, bool) {
        return fonts->Advance(fonts->Face(font, bold), FontLibrary::DecodeFirst(glyph), size);
    });
    metrics.SetLineHeightRatio(fonts->LineHeight(fonts->Face({}, false)));
    Texture2D::SetLoader(ImageFiles::MakeLoader(assets));

    if (options.touchControls) overlay_ = std::make_unique<TouchOverlay>();
    // Asking for the overlay says the screen is worked by touch as well.
    engine_.GetService<TouchControls>().SetTouchScreen(options.touchControls || SDL_GetNumTouchDevices() > 0);
    pump_ = std::make_unique<SdlEventPump>(engine_, *window_, overlay_.get());
    engine_.GetService<GuiSystem>().SetRenderer(std::make_unique<WindowGuiRenderer>(renderer_));
    PushScreenSize();
    if (options.captureMouse) SetCaptureMouse(true);

    hooks_.push_back(engine_.AddHook(FrameHook::WindowEvents, [this] { PumpEvents(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::WindowRender, [this] { Render(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::WindowPresent, [this] { Present(); }));
    return true;
}

void WindowBackend::Close() {
    if (!window_) return;
    for (const auto id : hooks_)
        engine_.RemoveHook(id);
    hooks_.clear();
    if (auto* gui = engine_.FindService<GuiSystem>()) gui->SetRenderer(nullptr); // back to the recording back end
    pump_.reset();
    overlay_.reset();
    renderer_.reset(); // GL objects go while the context is still current
    window_.reset();
}

void WindowBackend::PushScreenSize() {
    const int w = window_->DrawableWidth(), h = window_->DrawableHeight();
    if (w <= 0 || h <= 0) return; // minimised: keep the last size
    engine_.GetService<Screen>().SetResolution(w, h);
    engine_.GetService<UIScreen>().SetSize(w, h);
    if (overlay_) overlay_->SetScreenSize(w, h);
}

void WindowBackend::PumpEvents() {
    if (!window_) return;
    const PumpResult result = pump_->Pump();
    if (result.quit) engine_.RequestQuit(); // what Application::Quit does, for this engine whichever is current
    if (result.resized) PushScreenSize();
    if (result.toggleFullscreen) SetFullscreen(!window_->IsFullscreen());
    if (result.toggleDebugLines) SetDebugLines(!GetDebugLines());
}

void WindowBackend::Render() {
    if (window_) renderer_->RenderFrame(window_->DrawableWidth(), window_->DrawableHeight());
}

void WindowBackend::Present() {
    if (!window_) return;
    // A target frame rate means the executable paces the frames; waiting for the display as well would halve it.
    window_->SetVsync(options_.vsync && Application::GetTargetFrameRate() <= 0);
    if (overlay_ && !engine_.GetService<TouchControls>().HasSceneControls()) renderer_->DrawOverlay(overlay_->Build());
    renderer_->Present(window_->DrawableWidth(), window_->DrawableHeight());
    window_->Swap();
    renderer_->EndFrame();
}

bool WindowBackend::Screenshot(const std::string& path) const {
    const FrameImage frame = ReadFrame();
    if (frame.Empty()) {
        Log::Error("WindowBackend.Screenshot: no frame has been drawn yet, so {0} was not written", path);
        return false;
    }
    if (const std::string error = ImageFiles::WritePng(path, frame); !error.empty()) {
        Log::Error("WindowBackend.Screenshot: {0}", error);
        return false;
    }
    return true;
}

FrameImage WindowBackend::ReadFrame() const {
    return renderer_ ? renderer_->ReadFrame() : FrameImage{};
}

FrameImage WindowBackend::ReadRenderTexture(const RenderTexture& texture) const {
    return renderer_ ? renderer_->ReadTarget(texture) : FrameImage{};
}

void WindowBackend::SetDebugLines(bool on) {
    options_.debugLines = on;
    if (renderer_) renderer_->SetDebugLines(on);
}

bool WindowBackend::GetDebugLines() const {
    return options_.debugLines;
}

bool WindowBackend::SetFullscreen(bool on) {
    return window_ && window_->SetFullscreen(on);
}

bool WindowBackend::SetCaptureMouse(bool on) {
    if (!window_) return false;
    if (!window_->SetRelativeMouse(on)) {
        Log::Warning("WindowBackend.SetCaptureMouse: the video driver cannot hold the mouse");
        return false;
    }
    return true;
}

} // namespace engine
