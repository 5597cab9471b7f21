#pragma once
// The engine's immediate-mode GUI: one GUI context per engine, driven by the frame.
//
// At FrameBegin (after the input devices latch) it takes the key and text reports of the last frame. At GuiBegin it
// feeds the GUI the display size (Screen service), the frame's unscaled delta time and this frame's mouse, wheel,
// keys and typed characters, starts the GUI frame and opens a screen-sized, invisible root window, so that controls
// outside any window lay out from the screen's top-left corner. The engine then runs every OnGUI, which draws through
// the Gui functions. At GuiEnd it closes what OnGUI left open (reporting each), finishes the frame and hands the draw
// data to the active back end: the recording one until the window layer installs its own.
//
// GUI pixels have their origin at the top-left of the screen and +Y down; platform/input's mouse position has its
// origin at the bottom-left, and ScreenToGui / GuiToScreen convert.
//
// Main thread only. A console that mirrors a log written from other threads must copy the lines under its own lock
// (for instance in a log sink) and draw only its copy.
// One instance per engine: engine.GetService<GuiSystem>(); the executable makes it at start-up.

#include "platform/core/Engine.h"
#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiEventQueue.h"
#include "platform/gui/GuiFrameRecord.h"
#include "platform/gui/GuiLayoutStack.h"
#include "platform/gui/IGuiRenderer.h"
#include "platform/input/InputDevices.h"
#include "platform/math/Vector2.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImGuiContext;

namespace engine {

class RecordingGuiRenderer;
class Screen;
class Texture2D;

class GuiSystem {
public:
    /// FrameBegin order of the report latch: right after the input devices latch.
    static constexpr int kLatchOrder = InputDevices::hookOrder + 50;
    /// The delta time the GUI gets for a frame of 0 s, seconds (its clocks need time to pass).
    static constexpr float kMinDeltaTime = 1e-4f;

    /// Makes the GUI context and the font atlas, installs the recording back end and hooks into the frame.
    explicit GuiSystem(Engine& engine);
    ~GuiSystem();
    GuiSystem(const GuiSystem&) = delete;
    GuiSystem& operator=(const GuiSystem&) = delete;

    /// The current engine's GUI (made on first use), or nullptr without an engine.
    static GuiSystem* Current();

    /// Installs a back end, owned from now on; null installs a new recording back end.
    void SetRenderer(std::unique_ptr<IGuiRenderer> renderer);
    /// The active back end.
    IGuiRenderer& GetRenderer() const { return *renderer_; }
    /// The active back end when it is the recording one, else nullptr.
    RecordingGuiRenderer* GetRecorder() const { return recorder_; }

    /// Reports a key going down or up: sets it on the keyboard device and queues the GUI's key event, so that events
    /// keep their order within a frame. Takes effect at the next frame, as the device does. False, with an error, for
    /// None or an unknown code.
    bool ReportKey(KeyCode code, bool down);
    /// Reports typed text (UTF-8, as the window system delivers it): one character event per code point, and the
    /// characters for the focused text field, at the next frame. False, with an error naming the byte, and nothing
    /// queued, when the text is not valid UTF-8.
    bool ReportText(std::string_view utf8);

    /// True between GuiBegin and GuiEnd, where the Gui functions draw.
    bool InPass() const { return inPass_; }
    /// The font atlas: the texture of every text draw command. Its rows are in the order of the GUI's texture
    /// coordinates (row 0 at v = 0), as every texture in the draw data is.
    const std::shared_ptr<Texture2D>& GetFontTexture() const { return fontTexture_; }
    /// GUI pixels (origin top-left) of a platform/input screen position (origin bottom-left), for this screen size.
    Vector2 ScreenToGui(Vector2 screenPixels) const;
    /// The platform/input screen position of a point in GUI pixels.
    Vector2 GuiToScreen(Vector2 guiPixels) const;

private:
    friend class Gui;

    enum class BlockKind { Window, ScrollView, Horizontal, Vertical };
    /// Something a Begin call opened; closed by its End call, or at GuiEnd.
    struct Block {
        BlockKind kind;
        std::string name; ///< window title or scroll view id
    };
    /// x' = a x + b y + tx, y' = c x + d y + ty: the drawing matrix, in screen GUI pixels.
    struct Affine {
        float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
        Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
        /// This matrix applied after `first`.
        Affine After(const Affine& first) const;
    };

    void LatchReports();
    void BeginPass();
    void FeedInput();
    void EndPass();
    /// True, with the context current, inside the pass; else false, reporting the first such call by `api`.
    bool Enter(std::string_view api);
    /// Closes the innermost open block of `kind` (and, reporting each, what is open inside it) for `api`; false, with
    /// an error, when none is open in the current window.
    bool CloseBlock(BlockKind kind, std::string_view api);
    void CloseTopBlock();
    std::optional<std::string> TakeNextName();
    std::string CurrentWindowTitle() const;
    void RecordText(GuiTextKind kind, std::string_view text, const Rect& rect, const Color& color,
                    const std::optional<std::string>& name);
    void RecordQuad(GuiQuadKind kind, const std::array<Vector2, 4>& corners, const Color& color,
                    std::shared_ptr<Texture2D> texture);

    Engine& engine_;
    InputDevices& devices_;
    Screen& screen_;
    ImGuiContext* context_ = nullptr;
    std::shared_ptr<Texture2D> fontTexture_;
    std::unique_ptr<IGuiRenderer> renderer_;
    RecordingGuiRenderer* recorder_ = nullptr;
    std::vector<Engine::HookId> hooks_;

    GuiEventQueue queue_;
    std::vector<GuiEvent> events_; ///< this pass's events
    GuiEvent repaint_;             ///< what CurrentEvent gives when the pass has no event
    bool inPass_ = false;
    bool outsideReported_ = false;

    bool recording_ = false;
    GuiFrameRecord record_;
    GuiLayoutStack layout_;
    std::vector<Block> blocks_;
    std::vector<std::shared_ptr<Texture2D>> frameTextures_; ///< kept alive until the draw data is gone
    Affine matrix_;

    std::optional<std::string> nextName_;
    std::optional<std::string> focusRequest_;
    std::string focused_;                                  ///< the focused control's name at the end of the last pass
    std::optional<std::string> focusedThisPass_;           ///< set once the focused control is drawn in this pass
    std::unordered_map<unsigned, Vector2> scrollReported_; ///< per scroll view: the position handed out last
};

} // namespace engine
