#include "platform/gui/GuiSystem.h"

#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGuiRenderer.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/material/Texture2D.h"

#include <imgui.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr const char* kRootWindow = "##tess.gui.root";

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
    atlas.SetTexID(texture.get());
    atlas.ClearTexData(); // the texture holds the pixels now
    return texture;
}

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

GuiSystem::Affine GuiSystem::Affine::After(const Affine& f) const {
    return {a * f.a + b * f.c, a * f.b + b * f.d,        c * f.a + d * f.c,
            c * f.b + d * f.d, a * f.tx + b * f.ty + tx, c * f.tx + d * f.ty + ty};
}

GuiSystem::GuiSystem(Engine& engine)
    : engine_(engine), devices_(engine.GetService<InputDevices>()), screen_(engine.GetService<Screen>()) {
    IMGUI_CHECKVERSION();
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // windows sit where the game puts them; nothing to remember between runs
    io.LogFilename = nullptr;
    io.BackendPlatformName = "tessaryn";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    MapKeys(io);
    ImGui::StyleColorsDark();
    fontTexture_ = MakeFontTexture(*io.Fonts);
    ImGui::SetCurrentContext(previous);

    renderer_ = std::make_unique<RecordingGuiRenderer>();
    recorder_ = static_cast<RecordingGuiRenderer*>(renderer_.get());
    hooks_.push_back(engine_.AddHook(
        FrameStage::FrameBegin, [this] { LatchReports(); }, kLatchOrder));
    hooks_.push_back(engine_.AddHook(FrameStage::GuiBegin, [this] { BeginPass(); }));
    hooks_.push_back(engine_.AddHook(FrameStage::GuiEnd, [this] { EndPass(); }));
}

GuiSystem::~GuiSystem() {
    for (const Engine::HookId id : hooks_)
        engine_.RemoveHook(id);
    ImGui::DestroyContext(context_);
}

GuiSystem* GuiSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetService<GuiSystem>() : nullptr;
}

void GuiSystem::SetRenderer(std::unique_ptr<IGuiRenderer> renderer) {
    if (!renderer) renderer = std::make_unique<RecordingGuiRenderer>();
    renderer_ = std::move(renderer);
    recorder_ = dynamic_cast<RecordingGuiRenderer*>(renderer_.get());
}

bool GuiSystem::ReportKey(KeyCode code, bool down) {
    if (!devices_.SetKey(code, down)) return false;
    return queue_.PushKey(code, down);
}

bool GuiSystem::ReportText(std::string_view utf8) {
    return queue_.PushText(utf8);
}

Vector2 GuiSystem::ScreenToGui(Vector2 screenPixels) const {
    return {screenPixels.x, static_cast<float>(screen_.GetHeight()) - screenPixels.y};
}

Vector2 GuiSystem::GuiToScreen(Vector2 guiPixels) const {
    return {guiPixels.x, static_cast<float>(screen_.GetHeight()) - guiPixels.y};
}

void GuiSystem::LatchReports() {
    queue_.Latch();
}

void GuiSystem::FeedInput() {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(screen_.GetWidth()), static_cast<float>(screen_.GetHeight()));
    io.DeltaTime = std::max(engine_.GetTime().unscaledDeltaTime, kMinDeltaTime);

    const Mouse& mouse = devices_.GetMouse();
    const Vector2 pointer = ScreenToGui(mouse.Position());
    io.MousePos = ImVec2(pointer.x, pointer.y);
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        io.MouseDown[b] = mouse.GetButton(static_cast<MouseButton>(b));
    io.MouseWheel = mouse.Scroll().y;
    io.MouseWheelH = mouse.Scroll().x;

    const Keyboard& keyboard = devices_.GetKeyboard();
    for (std::size_t k = 1; k < keyCodeCount; ++k)
        io.KeysDown[k] = keyboard.GetKey(static_cast<KeyCode>(k));
    io.KeyCtrl = keyboard.GetKey(KeyCode::LeftControl) || keyboard.GetKey(KeyCode::RightControl);
    io.KeyShift = keyboard.GetKey(KeyCode::LeftShift) || keyboard.GetKey(KeyCode::RightShift);
    io.KeyAlt = keyboard.GetKey(KeyCode::LeftAlt) || keyboard.GetKey(KeyCode::RightAlt);
    io.KeySuper = keyboard.GetKey(KeyCode::LeftMeta) || keyboard.GetKey(KeyCode::RightMeta);

    events_ = queue_.Collect(keyboard, mouse, pointer);
    for (const GuiEvent& e : events_)
        if (e.character != 0) io.AddInputCharacter(static_cast<unsigned>(e.character));
}

void GuiSystem::BeginPass() {
    if (inPass_) EndPass(); // a pass that never ended (a failed stage) must not leave the GUI frame open
    ImGui::SetCurrentContext(context_);
    frameTextures_.clear();
    FeedInput();
    renderer_->BeginFrame();
    ImGui::NewFrame();

    recording_ = renderer_->WantsFrameRecord();
    record_ = GuiFrameRecord{};
    record_.frame = engine_.GetTime().frameCount;
    Gui::color = Color::White();
    matrix_ = Affine{};
    nextName_.reset();
    focusedThisPass_.reset();
    blocks_.clear();
    layout_.BeginPass();

    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    constexpr ImGuiWindowFlags kRootFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                            ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                            ImGuiWindowFlags_NoBringToFrontOnFocus |
                                            ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::Begin(kRootWindow, nullptr, kRootFlags);
    ImGui::PopStyleVar(2);
    layout_.PushScope();
    inPass_ = true;
}

void GuiSystem::EndPass() {
    if (!inPass_) return;
    ImGui::SetCurrentContext(context_);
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
    focused_ = focusedThisPass_.value_or(std::string());
    ImGui::Render();
    renderer_->RenderFrame(*ImGui::GetDrawData(), record_);
}

bool GuiSystem::Enter(std::string_view api) {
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

void GuiSystem::CloseTopBlock() {
    const BlockKind kind = blocks_.back().kind;
    blocks_.pop_back();
    switch (kind) {
    case BlockKind::Window:
        layout_.PopScope();
        ImGui::End();
        break;
    case BlockKind::ScrollView:
        layout_.PopScope();
        ImGui::EndChild();
        layout_.AfterItem();
        break;
    case BlockKind::Horizontal:
    case BlockKind::Vertical:
        layout_.EndGroup();
        break;
    }
}

std::optional<std::string> GuiSystem::TakeNextName() {
    return std::exchange(nextName_, std::nullopt);
}

std::string GuiSystem::CurrentWindowTitle() const {
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
        if (it->kind == BlockKind::Window) return it->name;
    return {};
}

void GuiSystem::RecordText(GuiTextKind kind, std::string_view text, const Rect& rect, const Color& color,
                           const std::optional<std::string>& name) {
    if (!recording_) return;
    record_.texts.push_back({kind, std::string(text), rect, color, CurrentWindowTitle(), name.value_or(std::string())});
}

void GuiSystem::RecordQuad(GuiQuadKind kind, const std::array<Vector2, 4>& corners, const Color& color,
                           std::shared_ptr<Texture2D> texture) {
    if (!recording_) return;
    record_.quads.push_back({kind, corners, color, std::move(texture), CurrentWindowTitle()});
}

} // namespace engine
