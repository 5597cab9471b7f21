#pragma once
// The engine's immediate-mode GUI: one GUI context per engine, driven by the frame.
//
// At FrameBegin (after the input devices latch) it takes the key and text reports of the last frame. At GuiBegin it
// adds the fonts made since the last pass to its font atlas, feeds the GUI the display size (Screen service), the
// frame's unscaled delta time and this frame's mouse, wheel, keys and typed characters, starts the GUI frame and
// opens a screen-sized, invisible root window, so that controls outside any window lay out from the screen's top-left
// corner. The engine then runs every OnGUI, which draws through the Gui functions. At GuiEnd it closes what OnGUI left
// open (reporting each), finishes the frame, works out whether it wants the mouse and the keyboard, and hands the
// draw data to the active back end: the recording one until the window layer installs its own.
//
// Input the GUI takes is kept from the game: while a text field has the keyboard focus, ReportKey keeps key presses
// from the keyboard device (modifier keys excepted, which type nothing and which shortcuts read); while the GUI wants
// the mouse, the window layer sends presses and the wheel to ReportMouseButton and ReportScroll instead of to the
// devices. Releases always reach the devices, so nothing stays held there.
//
// GUI pixels have their origin at the top-left of the screen and +Y down; platform/input's mouse position has its
// origin at the bottom-left, and ScreenToGui / GuiToScreen convert.
//
// Main thread only. A console that mirrors a log written from other threads must copy the lines under its own lock
// (for instance in a log sink) and draw only its copy.
// One instance per engine: engine.GetService<GuiSystem>(); the executable makes it at start-up.

#include "platform/core/Engine.h"
#include "platform/gui/GuiCapturedInput.h"
#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiEventQueue.h"
#include "platform/gui/GuiFrameRecord.h"
#include "platform/gui/GuiLayoutStack.h"
#include "platform/gui/IGuiRenderer.h"
#include "platform/input/InputDevices.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ImFont;
struct ImGuiContext;

namespace engine {

class GuiFont;
class RecordingGuiRenderer;
class Screen;
class Texture2D;

class GuiSystem {
public:
    /// The delta time the GUI gets for a frame of 0 s, seconds (its clocks need time to pass).
    static constexpr float kMinDeltaTime = 1e-4f;
    /// Fonts the atlas holds besides the default one, at most; fonts beyond are reported and drawn with the default.
    static constexpr std::size_t kMaxAtlasFonts = 16;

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
    /// keep their order within a frame. Takes effect at the next frame, as the device does. While WantsKeyboard(), a
    /// press of any key but Shift, Control, Alt and Meta goes to the GUI alone. False, with an error, for None or an
    /// unknown code.
    bool ReportKey(KeyCode code, bool down);
    /// Reports a mouse button event that the window layer keeps from the devices because the GUI wants the mouse
    /// (WantsMouseAt): a press the GUI alone sees, held until its release. A release of a button the GUI does not
    /// hold changes nothing (releases go to the devices as well). Takes effect at the next frame. False, with an
    /// error, for an unknown button.
    bool ReportMouseButton(MouseButton button, bool down);
    /// Reports wheel motion (notches, +Y away from the user) that the window layer keeps from the devices because
    /// the GUI wants the mouse; it scrolls the GUI in the next frame. False, with an error, when not finite.
    bool ReportScroll(Vector2 notches);
    /// Reports typed text (UTF-8, as the window system delivers it): one character event per code point, and the
    /// characters for the focused text field, at the next frame. False, with an error naming the byte, and nothing
    /// queued, when the text is not valid UTF-8.
    bool ReportText(std::string_view utf8);

    /// True between GuiBegin and GuiEnd, where the Gui functions draw.
    bool InPass() const { return inPass_; }
    /// The font atlas: the texture of every text draw command. Its rows are in the order of the GUI's texture
    /// coordinates (row 0 at v = 0), as every texture in the draw data is. A new texture replaces it at the start of
    /// a pass that added fonts.
    const std::shared_ptr<Texture2D>& GetFontTexture() const { return fontTexture_; }
    /// After the last pass: the pointer was over a GUI window that takes inputs (or a control outside any window), or
    /// a control was held with the mouse. Headless GUIs answer the same.
    bool WantsMouse() const;
    /// The same for a pointer at `screenPixels` (platform/input screen position, origin bottom-left), from the
    /// windows and controls of the last pass: where a press or the wheel at that point should go.
    bool WantsMouseAt(Vector2 screenPixels) const;
    /// After the last pass (or a later FocusControl("")): a text field has the keyboard focus.
    bool WantsKeyboard() const { return keyboardWanted_; }

    /// Has `font` added to the font atlas before the next pass (fonts drawn with are added anyway; GuiFont calls
    /// this when it makes one, so it draws from the next pass on). Null is ignored.
    void PrepareFont(const std::shared_ptr<GuiFont>& font);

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
        std::string name;        ///< window title or scroll view id
        int stylePushes = 0;     ///< a window's style colours, popped after its end
        bool fontPushed = false; ///< a window's style font, popped after its end
    };
    /// A font of the atlas; imFont is null for one that did not fit (drawn with the default font).
    struct AtlasEntry {
        std::shared_ptr<GuiFont> font;
        ImFont* imFont = nullptr;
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
    /// Keeps `record` (its window filled in) when the back end reads records.
    void RecordText(GuiTextRecord record);
    void RecordQuad(GuiQuadKind kind, const std::array<Vector2, 4>& corners, const Color& color,
                    std::shared_ptr<Texture2D> texture);
    /// The atlas's copy of `font`; null (the caller keeps the current font) while it waits for the next pass, or
    /// when it did not fit.
    ImFont* FindFont(const std::shared_ptr<GuiFont>& font);
    void AddPreparedFonts();
    /// Notes a rect (GUI pixels) where a press belongs to the GUI, for WantsMouseAt.
    void AddMouseRegion(const Rect& rect);
    void UpdateWants();
    /// The font the innermost window's style set, or null.
    std::shared_ptr<GuiFont> WindowFont() const;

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

    GuiCapturedInput captured_;
    Vector2 passPointer_;            ///< the pointer of the last pass, GUI pixels
    std::vector<Rect> passRegions_;  ///< rects taking the mouse, filled during the pass
    std::vector<Rect> mouseRegions_; ///< the last pass's
    bool mouseHeld_ = false;
    bool keyboardWanted_ = false;

    std::unordered_map<const GuiFont*, AtlasEntry> atlasFonts_;
    std::vector<std::shared_ptr<GuiFont>> preparedFonts_;
    std::shared_ptr<Texture2D> retiredFontTexture_; ///< the atlas before its last rebuild, alive one frame more
    bool atlasFullReported_ = false;
    std::vector<std::shared_ptr<GuiFont>> windowFonts_; ///< per open window: the font in effect; null: default

    /// The text field that had the keyboard focus at the end of its last call, and the text it left in the caller's
    /// string: a different string in the next call is the caller's change.
    unsigned editedField_ = 0;
    std::string editedText_;
    std::unordered_map<std::string, int> cursorRequests_; ///< per field name: the character to put the cursor before

    std::optional<std::string> nextName_;
    std::optional<std::string> focusRequest_;
    std::string focused_;                                  ///< the focused control's name at the end of the last pass
    std::optional<std::string> focusedThisPass_;           ///< set once the focused control is drawn in this pass
    std::unordered_map<unsigned, Vector2> scrollReported_; ///< per scroll view: the position handed out last
};

} // namespace engine
