/*
 * Runs one Dear ImGui context through the engine's frame hooks. LatchReports fixes the input
 * reports a frame will use, BeginPass feeds them in and opens the root window, and EndPass closes
 * what is still open and hands the draw data to the renderer. Between the two, open windows,
 * scroll views and groups sit on blocks_, which has to stay in step with the layout scopes and
 * with ImGui's own Begin and End calls. Each finished pass leaves the mouse regions and the focus
 * state that decide where input reported afterwards goes.
 */
#include "platform/gui/GuiSystem.h"

#include "platform/gui/Gui.h"
#include "platform/gui/GuiFont.h"
#include "platform/gui/RecordingGuiRenderer.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/material/Texture2D.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

constexpr const char* kRootWindow = "##tess.gui.root";

// The index is a BlockKind cast to int, so both name tables must keep the order of that enum.
std::string_view BlockKindName(int kind) {
    constexpr std::string_view kNames[] = {"window", "scroll view", "horizontal group", "vertical group"};
    return kNames[kind];
}

std::string_view BlockOpener(int kind) {
    constexpr std::string_view kNames[] = {"BeginWindow", "BeginScrollView", "BeginHorizontal", "BeginVertical"};
    return kNames[kind];
}

/// The atlas as a texture, its rows as the GUI library lays them out (the top glyph row is row 0).
std::shared_ptr<Texture2D> MakeFontTexture(ImFontAtlas& atlas) {
    // The atlas owns this buffer, 4 bytes a pixel, and ClearTexData below frees it, so the colours
    // are copied out first.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    auto texture = std::make_shared<Texture2D>(width, height);
    std::vector<Color32> colors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = Color32(pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], pixels[4 * i + 3]);
    texture->SetPixels32(std::move(colors));
    texture->name = "gui font atlas";
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Apply();
    // The atlas keeps a bare pointer, so the caller has to hold the returned texture for as long
    // as draw data may name it.
    atlas.SetTexID(texture.get());
    atlas.ClearTexData(); // the texture holds the pixels now
    return texture;
}

bool IsModifier(KeyCode code) {
    switch (code) {
    case KeyCode::LeftShift:
    case KeyCode::RightShift:
    case KeyCode::LeftControl:
    case KeyCode::RightControl:
    case KeyCode::LeftAlt:
    case KeyCode::RightAlt:
    case KeyCode::LeftMeta:
    case KeyCode::RightMeta:
        return true;
    default:
        return false;
    }
}

// None and codes past the table fail here, so ReportKey passes them on to the devices, which
// refuse them, even while a text field has the focus.
bool IsKey(KeyCode code) {
    return code != KeyCode::None && static_cast<std::size_t>(code) < keyCodeCount;
}

// ImGui looks up its named keys through KeyMap, whose values are indices into KeysDown. FeedInput
// fills KeysDown by engine key code, so the code itself serves as the index.
void MapKeys(ImGuiIO& io) {
    const std::pair<ImGuiKey_, KeyCode> keys[] = {
        {ImGuiKey_Tab, KeyCode::Tab},
        {ImGuiKey_LeftArrow, KeyCode::LeftArrow},
        {ImGuiKey_RightArrow, KeyCode::RightArrow},
        {ImGuiKey_UpArrow, KeyCode::UpArrow},
        {ImGuiKey_DownArrow, KeyCode::DownArrow},
        {ImGuiKey_PageUp, KeyCode::PageUp},
        {ImGuiKey_PageDown, KeyCode::PageDown},
        {ImGuiKey_Home, KeyCode::Home},
        {ImGuiKey_End, KeyCode::End},
        {ImGuiKey_Insert, KeyCode::Insert},
        {ImGuiKey_Delete, KeyCode::Delete},
        {ImGuiKey_Backspace, KeyCode::Backspace},
        {ImGuiKey_Space, KeyCode::Space},
        {ImGuiKey_Enter, KeyCode::Return},
        {ImGuiKey_Escape, KeyCode::Escape},
        {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
        {ImGuiKey_A, KeyCode::A},
        {ImGuiKey_C, KeyCode::C},
        {ImGuiKey_V, KeyCode::V},
        {ImGuiKey_X, KeyCode::X},
        {ImGuiKey_Y, KeyCode::Y},
        {ImGuiKey_Z, KeyCode::Z},
    };
    static_assert(keyCodeCount <= sizeof(ImGuiIO::KeysDown) / sizeof(bool), "key codes index the GUI's key array");
    for (const auto& [gui, code] : keys)
        io.KeyMap[gui] = static_cast<int>(code);
}

} // namespace

// The product this * f, with f acting on a point first. A move by 10 in x after a scale of 2 gives
// a = 2 and tx = 10, so x = 3 becomes 16; the other way round it would become 26.
GuiSystem::Affine GuiSystem::Affine::After(const Affine& f) const {
    return {a * f.a + b * f.c, a * f.b + b * f.d,        c * f.a + d * f.c,
            c * f.b + d * f.d, a * f.tx + b * f.ty + tx, c * f.tx + d * f.ty + ty};
}

GuiSystem::GuiSystem(Engine& engine)
    : engine_(engine), devices_(engine.GetService<InputDevices>()), screen_(engine.GetService<Screen>()) {
    IMGUI_CHECKVERSION();
    // The caller's context is put back at the end of the set-up, so making a GUI does not switch
    // the context under other ImGui code.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // windows sit where the game puts them; nothing to remember between runs
    io.LogFilename = nullptr;
    io.BackendPlatformName = "tessaryn";
    // Lets ImGui give draw commands a vertex offset, so one draw list can pass the reach of 16-bit
    // indices. A back end must add that offset when it draws.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    MapKeys(io);
    ImGui::StyleColorsDark();
    fontTexture_ = MakeFontTexture(*io.Fonts);
    ImGui::SetCurrentContext(previous);

    renderer_ = std::make_unique<RecordingGuiRenderer>();
    recorder_ = static_cast<RecordingGuiRenderer*>(renderer_.get());
    // The hooks capture this, so their ids are kept for the destructor to remove them.
    hooks_.push_back(engine_.AddHook(FrameHook::GuiInputLatch, [this] { LatchReports(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::GuiBegin, [this] { BeginPass(); }));
    hooks_.push_back(engine_.AddHook(FrameHook::GuiEnd, [this] { EndPass(); }));
}

// The hooks go first, so that no frame can call into a destroyed context.
GuiSystem::~GuiSystem() {
    for (const Engine::HookId id : hooks_)
        engine_.RemoveHook(id);
    ImGui::DestroyContext(context_);
}

GuiSystem* GuiSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetService<GuiSystem>() : nullptr;
}

// recorder_ is a second view of the object renderer_ owns, so the two must change together; it is
// null for any other kind of back end.
void GuiSystem::SetRenderer(std::unique_ptr<IGuiRenderer> renderer) {
    if (!renderer) renderer = std::make_unique<RecordingGuiRenderer>();
    renderer_ = std::move(renderer);
    recorder_ = dynamic_cast<RecordingGuiRenderer*>(renderer_.get());
}

bool GuiSystem::ReportKey(KeyCode code, bool down) {
    // A key typed into a focused text field is the GUI's alone; its release reaches the devices as well, so that
    // nothing there stays held.
    if (IsKey(code) && down && keyboardWanted_ && !IsModifier(code)) return queue_.PushKey(code, true);
    // The device decides whether the code is valid. When it refuses, nothing is queued, so the GUI
    // and the device do not disagree about the key.
    if (!devices_.SetKey(code, down)) return false;
    return queue_.PushKey(code, down);
}

bool GuiSystem::ReportMouseButton(MouseButton button, bool down) {
    // The unsigned cast makes a negative value huge, so one comparison rejects both ends.
    if (static_cast<unsigned>(button) >= static_cast<unsigned>(MouseButton::Count)) {
        Log::Error("GuiSystem.ReportMouseButton: mouse button {0} does not exist; ignored", static_cast<int>(button));
        return false;
    }
    // A release for a press the GUI never took is no error: the devices hold that button and get
    // the release themselves, and an event here would have no matching press.
    if (!down && !captured_.Holds(button)) return true;
    captured_.SetButton(button, down);
    queue_.PushMouseButton(button, down);
    return true;
}

bool GuiSystem::ReportScroll(Vector2 notches) {
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) {
        Log::Error("GuiSystem.ReportScroll: wheel motion {0} is not finite; ignored", notches);
        return false;
    }
    captured_.AddScroll(notches);
    return true;
}

bool GuiSystem::ReportText(std::string_view utf8) {
    return queue_.PushText(utf8);
}

// Uses the pointer FeedInput stored for the pass, whereas WantsMouseAt tests a point the caller
// gives. A held control wins over the regions in both.
bool GuiSystem::WantsMouse() const {
    return mouseHeld_ || std::any_of(mouseRegions_.begin(), mouseRegions_.end(),
                                     [&](const Rect& r) { return r.Contains(passPointer_); });
}

bool GuiSystem::WantsMouseAt(Vector2 screenPixels) const {
    const Vector2 p = ScreenToGui(screenPixels);
    return mouseHeld_ ||
           std::any_of(mouseRegions_.begin(), mouseRegions_.end(), [&](const Rect& r) { return r.Contains(p); });
}

// An atlas entry counts even when its imFont is null, so a font that was refused is not queued
// again every time it is drawn.
void GuiSystem::PrepareFont(const std::shared_ptr<GuiFont>& font) {
    if (!font || atlasFonts_.count(font.get())) return;
    if (std::find(preparedFonts_.begin(), preparedFonts_.end(), font) == preparedFonts_.end())
        preparedFonts_.push_back(font);
}

// Null tells the caller to keep its current font. A font not met before is queued on the way,
// because the atlas must not change during a pass.
ImFont* GuiSystem::FindFont(const std::shared_ptr<GuiFont>& font) {
    if (!font) return nullptr;
    if (const auto it = atlasFonts_.find(font.get()); it != atlasFonts_.end()) return it->second.imFont;
    PrepareFont(font);
    return nullptr;
}

void GuiSystem::AddPreparedFonts() {
    if (preparedFonts_.empty()) return;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    bool added = false;
    // The exchange empties the queue before the loop, so each font is handled once, whether it
    // fits or not.
    for (const std::shared_ptr<GuiFont>& font : std::exchange(preparedFonts_, {})) {
        AtlasEntry& entry = atlasFonts_[font.get()];
        entry.font = font;
        // The entry is already inserted, so 16 fonts pass and the 17th is refused. Its entry stays
        // with a null imFont, which is how FindFont knows to answer with the default font.
        if (atlasFonts_.size() > kMaxAtlasFonts) {
            if (!atlasFullReported_)
                Log::Error("GuiSystem: the font atlas holds {0} fonts already; {1} at {2} pixels, and every font "
                           "after it, draws with the default font",
                           kMaxAtlasFonts, font->GetPath(), font->GetPixels());
            atlasFullReported_ = true;
            continue;
        }
        // The atlas frees the copy it is given.
        const std::span<const std::uint8_t> data = font->GetData();
        void* copy = IM_ALLOC(data.size());
        std::memcpy(copy, data.data(), data.size());
        ImFontConfig config;
        config.FontDataOwnedByAtlas = true;
        entry.imFont = atlas.AddFontFromMemoryTTF(copy, static_cast<int>(data.size()), font->GetPixels(), &config,
                                                  atlas.GetGlyphRangesDefault());
        // Only a font that went in calls for a new texture; if all were refused, the old one
        // stays.
        added = added || entry.imFont;
    }
    if (!added) return;
    // A new texture rather than new pixels in the old one, whose size may change: the old one stays alive for a
    // frame, so a back end that caches by address sweeps it before a new texture can take its address.
    retiredFontTexture_ = std::move(fontTexture_);
    fontTexture_ = MakeFontTexture(atlas);
}

// Flips y about the screen height: on a screen 600 high, y = 590 becomes 10. The flip is its own
// inverse, so GuiToScreen does the same sum.
Vector2 GuiSystem::ScreenToGui(Vector2 screenPixels) const {
    return {screenPixels.x, static_cast<float>(screen_.GetHeight()) - screenPixels.y};
}

Vector2 GuiSystem::GuiToScreen(Vector2 guiPixels) const {
    return {guiPixels.x, static_cast<float>(screen_.GetHeight()) - guiPixels.y};
}

// Must run before the pass begins, since FeedInput reads what was latched here; reports that come
// later wait for the next latch.
void GuiSystem::LatchReports() {
    queue_.Latch();
    captured_.Latch();
}

void GuiSystem::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(screen_.GetWidth()), static_cast<float>(screen_.GetHeight()));
    // ImGui needs a delta time above 0, so a frame of 0 s counts as 0.0001 s. Unscaled time keeps
    // the GUI running while game time is slowed or stopped.
    io.DeltaTime = std::max(engine_.GetTime().unscaledDeltaTime, kMinDeltaTime);

    // What the devices hold and what the GUI kept from them: a press is in one or the other.
    const Mouse& mouse = devices_.GetMouse();
    const Vector2 pointer = ScreenToGui(mouse.Position());
    passPointer_ = pointer;
    io.MousePos = ImVec2(pointer.x, pointer.y);
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b) {
        const auto button = static_cast<MouseButton>(b);
        io.MouseDown[b] = mouse.GetButton(button) || captured_.ButtonHeld(button);
    }
    io.MouseWheel = mouse.Scroll().y + captured_.Scroll().y;
    io.MouseWheelH = mouse.Scroll().x + captured_.Scroll().x;

    // The keys as this frame's events leave them, not as the devices sampled them: several presses of one key in
    // a frame are spread over frames by the queue, and each must reach the GUI.
    const Keyboard& keyboard = devices_.GetKeyboard();
    // Collect comes before the key state is read: AnnouncedDown answers for the events announced
    // up to and including this frame.
    events_ = queue_.Collect(keyboard, mouse, pointer);
    const auto down = [&](KeyCode code) { return queue_.AnnouncedDown(code); };
    for (std::size_t k = 1; k < keyCodeCount; ++k)
        io.KeysDown[k] = down(static_cast<KeyCode>(k));
    io.KeyCtrl = down(KeyCode::LeftControl) || down(KeyCode::RightControl);
    io.KeyShift = down(KeyCode::LeftShift) || down(KeyCode::RightShift);
    io.KeyAlt = down(KeyCode::LeftAlt) || down(KeyCode::RightAlt);
    io.KeySuper = down(KeyCode::LeftMeta) || down(KeyCode::RightMeta);

    for (const GuiEvent& e : events_)
        if (e.character != 0) io.AddInputCharacter(static_cast<unsigned>(e.character));
}

void GuiSystem::BeginPass() {
    if (inPass_) EndPass(); // a pass that never ended (a failed stage) must not leave the GUI frame open
    // Set before anything else, as the font and input steps below reach the context through
    // ImGui::GetIO.
    ImGui::SetCurrentContext(context_);
    frameTextures_.clear();
    // The texture replaced in the last rebuild has lived through one whole pass by now. This comes
    // before AddPreparedFonts, which may retire the current one.
    retiredFontTexture_.reset();
    AddPreparedFonts(); // while the atlas may change: before the GUI frame starts
    FeedInput();
    renderer_->BeginFrame();
    ImGui::NewFrame();

    // Read once a pass, so the record is either kept for the whole pass or not at all.
    recording_ = renderer_->WantsFrameRecord();
    record_ = GuiFrameRecord{};
    record_.frame = engine_.GetTime().frameCount;
    Gui::color = Color::White();
    matrix_ = Affine{};
    nextName_.reset();
    focusedThisPass_.reset();
    blocks_.clear();
    windowFonts_.clear();
    passRegions_.clear();
    layout_.BeginPass();

    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // The root window covers the whole screen, so it must not come to the front when clicked, or
    // it would lie over the windows opened in OnGUI.
    constexpr ImGuiWindowFlags kRootFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                            ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                            ImGuiWindowFlags_NoBringToFrontOnFocus |
                                            ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin(kRootWindow, nullptr, kRootFlags);
    // ImGui took the padding and border at Begin; popping here gives the windows OnGUI opens the
    // normal style again.
    ImGui::PopStyleVar(2);
    layout_.PushScope();
    inPass_ = true;
}

void GuiSystem::EndPass() {
    if (!inPass_) return;
    ImGui::SetCurrentContext(context_);
    // Blocks close from the innermost outwards, before the root scope and window, because ImGui
    // needs its Begin and End calls to nest. The error is logged first, since top refers into
    // blocks_ and dies with the pop.
    while (!blocks_.empty()) {
        const Block& top = blocks_.back();
        const int kind = static_cast<int>(top.kind);
        Log::Error("Gui: {0} '{1}' opened with Gui.{2} was still open at the end of the GUI pass; closed there",
                   BlockKindName(kind), top.name, BlockOpener(kind));
        CloseTopBlock();
    }
    layout_.PopScope();
    ImGui::End();
    inPass_ = false;
    events_.clear();
    // A focused field that was not drawn in this pass leaves no name here, so focus is dropped
    // together with the control.
    focused_ = focusedThisPass_.value_or(std::string());
    UpdateWants();
    ImGui::Render();
    renderer_->RenderFrame(*ImGui::GetDrawData(), record_);
}

// Gui functions call this first. It makes the context current each time, as other code may have
// switched it, and reports only the first call outside a pass so that a per-frame mistake does not
// flood the log.
bool GuiSystem::Enter(std::string_view api) {
    // Made by the first Gui call of an OnGUI step, the GUI missed this frame's "GUI begin": its pass opens now.
    if (!inPass_ && engine_.IsInGuiStep()) BeginPass();
    if (!inPass_) {
        if (!outsideReported_)
            Log::Error("Gui.{0}: called outside the GUI pass; ignored, as every later such call is. Only OnGUI may "
                       "draw, and the GUI pass runs from the first frame after GetService<GuiSystem>() made the GUI",
                       api);
        outsideReported_ = true;
        return false;
    }
    ImGui::SetCurrentContext(context_);
    return true;
}

bool GuiSystem::CloseBlock(BlockKind kind, std::string_view api) {
    std::size_t found = blocks_.size();
    for (std::size_t i = blocks_.size(); i-- > 0;) {
        // The kind is tested before the window stop, so a window can close itself while a group
        // search ends at the window's edge.
        if (blocks_[i].kind == kind) {
            found = i;
            break;
        }
        if (blocks_[i].kind == BlockKind::Window) break; // a group never spans a window's edge
    }
    if (found == blocks_.size()) {
        Log::Error("Gui.{0}: no {1} is open here; ignored", api, BlockKindName(static_cast<int>(kind)));
        return false;
    }
    // With a window, a horizontal and a vertical group open, closing the horizontal one finds
    // index 1. The size 3 is above 2, so the vertical group is reported and closed first, then the
    // horizontal one.
    while (blocks_.size() > found + 1) {
        const Block& top = blocks_.back();
        const int k = static_cast<int>(top.kind);
        Log::Error("Gui.{0}: {1} '{2}' opened with Gui.{3} inside it is still open; closed first", api,
                   BlockKindName(k), top.name, BlockOpener(k));
        CloseTopBlock();
    }
    CloseTopBlock();
    return true;
}

void GuiSystem::UpdateWants() {
    // Regions are gathered during a pass and swapped in whole at its end, so queries made while a
    // pass runs never see a half-filled list.
    mouseRegions_.swap(passRegions_);
    passRegions_.clear();
    // A control pressed with the mouse keeps it while the button is down, wherever the pointer goes.
    const ImGuiContext& g = *context_;
    const int button = g.ActiveIdMouseButton;
    mouseHeld_ =
        g.ActiveId != 0 && button >= 0 && button < static_cast<int>(MouseButton::Count) && g.IO.MouseDown[button];
    keyboardWanted_ = focusedThisPass_.has_value();
}

void GuiSystem::AddMouseRegion(const Rect& rect) {
    passRegions_.push_back(rect);
}

std::shared_ptr<GuiFont> GuiSystem::WindowFont() const {
    return windowFonts_.empty() ? nullptr : windowFonts_.back();
}

void GuiSystem::CloseTopBlock() {
    // A copy, because pop_back destroys the element while its fields are still needed below.
    const Block block = blocks_.back();
    blocks_.pop_back();
    switch (block.kind) {
    case BlockKind::Window:
        layout_.PopScope();
        // ImGui wants End and EndChild even when Begin or BeginChild returned false, so they are
        // called without a condition.
        ImGui::End();
        // Pushed before the window began, so that its title and its stack checks see them.
        ImGui::PopStyleColor(block.stylePushes);
        if (block.fontPushed) ImGui::PopFont();
        if (!windowFonts_.empty()) windowFonts_.pop_back();
        break;
    case BlockKind::ScrollView:
        layout_.PopScope();
        ImGui::EndChild();
        // The finished scroll view counts as one item of the level around it, so this comes after
        // its own scope is popped. EndGroup does the like for groups.
        layout_.AfterItem();
        break;
    case BlockKind::Horizontal:
    case BlockKind::Vertical:
        layout_.EndGroup();
        break;
    }
}

// Reading the name also clears it, so it applies to one control only.
std::optional<std::string> GuiSystem::TakeNextName() {
    return std::exchange(nextName_, std::nullopt);
}

// Scroll views and groups are skipped to find the innermost window; drawing straight on the root
// window gives an empty title.
std::string GuiSystem::CurrentWindowTitle() const {
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
        if (it->kind == BlockKind::Window) return it->name;
    return {};
}

// The window is filled in here, so callers leave it unset. Order of calls is kept, and without a
// back end that reads records nothing is stored.
void GuiSystem::RecordText(GuiTextRecord record) {
    if (!recording_) return;
    record.window = CurrentWindowTitle();
    record_.texts.push_back(std::move(record));
}

void GuiSystem::RecordQuad(GuiQuadKind kind, const std::array<Vector2, 4>& corners, const Color& color,
                           std::shared_ptr<Texture2D> texture) {
    if (!recording_) return;
    record_.quads.push_back({kind, corners, color, std::move(texture), CurrentWindowTitle()});
}

} // namespace engine
