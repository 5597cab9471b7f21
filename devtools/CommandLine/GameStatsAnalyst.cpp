/*
 * Draws two counters at the top left of the screen and two panels of controller numbers at the top
 * right. Awake builds a small tree of child objects, and the active state of four of them is the
 * on/off switch that both Update and OnGUI consult. Update turns frame times and controller
 * readouts into stored texts; OnGUI lays the shown parts out and draws those texts. Layout and
 * text sizes are worked out in canvas units and then scaled to pixels.
 */
#include "devtools/CommandLine/GameStatsAnalyst.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiFont.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VeloranFPSRuntime::CoreModules {

namespace {

using GameContract::IControllerReadout;
using GameContract::IEnemyControllerReadout;

// The reference layout, canvas units.
constexpr float kPadding = 5.0f;          // left of the counters, right of the panels
constexpr float kSpacing = 5.0f;          // between the counters, between the panels
constexpr float kFpsWidth = 70.0f;        // the "FPS" counter
constexpr float kGpuTimeWidth = 165.0f;   // the "GPU Time" counter
constexpr float kCounterHeight = 20.0f;   //
constexpr float kLabelShare = 0.57f;      // the counter's label covers this much of it from the left
constexpr float kPanelWidth = 175.0f;     // a grid cell
constexpr float kPanelHeight = 80.0f;     //
constexpr float kPropertyLeft = 0.01f;    // the property column of a panel, as shares of its width
constexpr float kPropertyRight = 0.40f;   //
constexpr float kValueRight = 0.99f;      // the value column runs from kPropertyRight to here
constexpr float kMaxTextSize = 17.0f;     // best fit between 1 and this
constexpr float kMonospaceAdvance = 0.6f; // a character's width over the line height, for the best fit
constexpr float kPanelBackgroundAlpha = 0.6f;

constexpr engine::GuiWindowFlags kTextWindow = engine::GuiWindowFlags::NoTitleBar |
                                               engine::GuiWindowFlags::NoBackground |
                                               engine::GuiWindowFlags::NoScrollbar | engine::GuiWindowFlags::NoInputs;

engine::Transform* MakeChild(engine::Transform& parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform().SetParent(&parent, false);
    return &go->GetTransform();
}

void SetShown(const engine::Handle<engine::Transform>& part, bool shown) {
    if (engine::Transform* t = part.Get()) t->GetGameObject().SetActive(shown);
}

/// Lines of `text` and the length of its longest, characters.
std::pair<int, int> TextExtent(std::string_view text) {
    // Text without a line break counts as one line, so BestFit can divide by the count even for an
    // empty text.
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) { // count code points, not bytes
            longest = std::max(longest, ++current);
        }
    }
    return {lines, longest};
}

/// The largest text size, canvas units, at most kMaxTextSize and at least 1, at which `text` fits `width` x
/// `height` units.
float BestFit(std::string_view text, float width, float height) {
    const auto [lines, longest] = TextExtent(text);
    float size = std::min(kMaxTextSize, height / static_cast<float>(lines));
    // Example: "FPS:" in a label of 39.9 x 20 units: the height allows 17, the width 39.9 / (4 *
    // 0.6) = 16.6, so the result is 16 after the floor. The test avoids dividing by zero for an
    // empty text.
    if (longest > 0) size = std::min(size, width / (static_cast<float>(longest) * kMonospaceAdvance));
    return std::max(1.0f, std::floor(size));
}

engine::Rect Scaled(const engine::Rect& r, float scale) {
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

} // namespace

// ---------------------------------------------------------------- parts

bool GameStatsAnalyst::Shown(const engine::Handle<engine::Transform>& part) {
    const engine::Transform* t = part.Get();
    return t && t->GetGameObject().IsActiveInHierarchy();
}

void GameStatsAnalyst::ShowFPS(bool value) {
    SetShown(fpsCounter, value);
}

void GameStatsAnalyst::ShowGPUTime(bool value) {
    SetShown(gpuTimeCounter, value);
}

void GameStatsAnalyst::ShowControllerStats(bool value) {
    // The find is kept in the handle, so a later call searches again just when nothing was found
    // or the controller is gone.
    if (!controller) {
        // The first enabled one of the active objects, as a search by type would give.
        for (engine::Behaviour* behaviour : engine::GameObject::FindObjectsOfType<engine::Behaviour>())
            if (dynamic_cast<IControllerReadout*>(behaviour)) {
                controller = behaviour;
                break;
            }
    }
    // Without a controller the panel stays hidden even for true; the caller has to ask again once
    // one exists.
    SetShown(controllerStats, value && controller);
}

void GameStatsAnalyst::ShowAIControllerStats(IEnemyControllerReadout* value) {
    // The cast goes from the interface across to the component behind it, whose handle can tell
    // when it is gone. Null, or a readout that is no component, empties the handle and hides the
    // panel.
    aiController = dynamic_cast<engine::Component*>(value);
    SetShown(aiControllerStats, static_cast<bool>(aiController));
}

bool GameStatsAnalyst::ShowAIControllerStats(engine::GameObject& target) {
    auto* found = target.GetComponent<IEnemyControllerReadout>();
    ShowAIControllerStats(found);
    return found != nullptr;
}

void GameStatsAnalyst::RefreshTime(float time) {
    // Takes effect when the timer is next set; a wait already running keeps its old length.
    refreshTime = time;
}

// ---------------------------------------------------------------- numbers

float GameStatsAnalyst::CanvasScale(float screenWidth, float screenHeight) {
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
    const float logWidth = std::log2(screenWidth / kReferenceWidth);
    const float logHeight = std::log2(screenHeight / kReferenceHeight);
    // Blending the logarithms weighs doubling and halving equally: half the reference width (-1)
    // with twice its height (+1) and a match of 0.5 gives 2^0 = 1, where the plain mean of 0.5 and
    // 2 would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * kMatchWidthOrHeight);
}

std::string GameStatsAnalyst::FormatMilliseconds(double value) {
    if (!std::isfinite(value)) return "---";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string out = text;
    // The loop stops at the decimal point, before it can eat zeros of the whole part: 16.50
    // becomes 16.5, and 20.00 becomes "20." and then 20.
    while (out.back() == '0')
        out.pop_back();
    if (out.back() == '.') out.pop_back();
    if (out == "-0") out = "0";
    return out;
}

int GameStatsAnalyst::FramesPerSecond(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    // A float frame time of 1/60 s is stored a little long, so its inverse falls a hair below 60: truncating that
    // would read 59 at a steady 60.
    constexpr double kTolerance = 1e-4;
    const double rate = 1.0 / static_cast<double>(seconds);
    // Example: 59.9 frames a second times 1.0001 is 59.906 and still reads 59, while 59.9999
    // becomes 60.006 and reads 60. The cap keeps the cast within int for extremely short frames.
    return static_cast<int>(std::min(std::floor(rate * (1.0 + kTolerance)), 1e9));
}

// ---------------------------------------------------------------- engine steps

void GameStatsAnalyst::Awake() {
    Singleton::Awake();
    // The parts must exist before the calls below switch them off: on empty handles those calls
    // would do nothing.
    BuildUI();
    ShowFPS(false);
    ShowGPUTime(false);
    // Besides hiding the panel, this already looks for a controller and keeps it if one is found.
    ShowControllerStats(false);
    ShowAIControllerStats(nullptr);
}

void GameStatsAnalyst::BuildUI() {
    // The four kept handles matter for their active state; ComputeLayout places the drawing by its
    // own constants, not by these transforms.
    engine::Transform* root = MakeChild(GetTransform(), "Game Stats analysts");
    engine::Transform* system = MakeChild(*root, "System Stats");
    fpsCounter = MakeChild(*system, "FPS");
    MakeChild(*fpsCounter.Get(), "Label");
    MakeChild(*fpsCounter.Get(), "Count");
    gpuTimeCounter = MakeChild(*system, "GPU Time");
    MakeChild(*gpuTimeCounter.Get(), "Label");
    MakeChild(*gpuTimeCounter.Get(), "Ms");
    engine::Transform* grid = MakeChild(*root, "Grid Stats");
    controllerStats = MakeChild(*grid, "Controller");
    aiControllerStats = MakeChild(*grid, "AI Controller");
}

void GameStatsAnalyst::Update() {
    const float frame = engine::Time::UnscaledDeltaTime();
    // Moves a fixed share of the way to the newest frame time: with a share of 0.1, 10 ms followed
    // by a 20 ms frame becomes 11 ms. It runs while the counter is hidden too, so the average is
    // current once shown.
    delta += (frame - delta) * kSmoothing;

    const double now = engine::Time::UnscaledTime();
    // Both counters share this timer, in unscaled time so that a paused game still refreshes them.
    // One switched on during a wait shows its previous text until the timer runs out.
    if (now > timer) {
        // The newest frame alone is used here, not the smoothed value. A zero frame time keeps the
        // old text instead of showing 0.
        if (IsFPSShown() && frame > 0.0f) fpsText = std::to_string(FramesPerSecond(frame));
        if (IsGPUTimeShown()) gpuTimeText = FormatMilliseconds(static_cast<double>(delta) * 1000.0) + "ms";
        timer = now + static_cast<double>(refreshTime);
    }

    // A panel whose controller is gone is hidden rather than left showing its last numbers.
    if (IsControllerStatsShown() && !controller) SetShown(controllerStats, false);
    if (IsAIControllerStatsShown() && !aiController) SetShown(aiControllerStats, false);
    if (IsControllerStatsShown()) {
        // Readouts are taken outside the refresh timer, so a shown panel follows its controller
        // with each Update. The cast crosses from the component to its readout interface.
        if (const auto* readout = dynamic_cast<const IControllerReadout*>(controller.Get())) {
            const GameContract::ControllerReadout r = readout->GetControllerReadout();
            controllerProperties = kControllerProperties;
            // Line N here belongs to line N of kControllerProperties, so adding or moving a value
            // means changing both texts.
            controllerValues = engine::Log::Format(":{0}\n:{1}\n:{2}\n:{3}\n:{4}\n:{5}\n:{6}", r.speed, r.input,
                                                   r.velocity, r.state, r.grounded, r.moving, r.crouched);
        }
    }
    if (IsAIControllerStatsShown()) {
        if (const auto* readout = dynamic_cast<const IEnemyControllerReadout*>(aiController.Get())) {
            const GameContract::EnemyControllerReadout r = readout->GetEnemyControllerReadout();
            aiControllerProperties = kAIControllerProperties;
            aiControllerValues =
                engine::Log::Format(":{0}\n:{1}\n:{2}", r.velocity.Magnitude(), r.velocity, r.behaviour);
        }
    }
}

GameStatsAnalyst::Layout GameStatsAnalyst::ComputeLayout(float screenWidth, float screenHeight) const {
    Layout layout;
    layout.scale = CanvasScale(screenWidth, screenHeight);
    const float canvasWidth = screenWidth / layout.scale;

    // The counters: a row from the top left; a hidden one leaves no gap.
    float x = kPadding;
    if (IsFPSShown()) {
        layout.fps = engine::Rect(x, 0.0f, kFpsWidth, kCounterHeight);
        x += kFpsWidth + kSpacing;
    }
    if (IsGPUTimeShown()) layout.gpuTime = engine::Rect(x, 0.0f, kGpuTimeWidth, kCounterHeight);

    // The panels: one row of cells, flush with the right padding, in their order.
    const int cells = (IsControllerStatsShown() ? 1 : 0) + (IsAIControllerStatsShown() ? 1 : 0);
    // Example: two cells on a canvas 1920 units wide start at 1920 - 5 - 350 - 5 = 1560, so the
    // second runs from 1740 to 1915. The max keeps the gap count at 0, not -1, when no panel is
    // shown.
    float cellX = canvasWidth - kPadding - static_cast<float>(cells) * kPanelWidth -
                  static_cast<float>(std::max(cells - 1, 0)) * kSpacing;
    if (IsControllerStatsShown()) {
        layout.controller = engine::Rect(cellX, 0.0f, kPanelWidth, kPanelHeight);
        cellX += kPanelWidth + kSpacing;
    }
    if (IsAIControllerStatsShown()) layout.aiController = engine::Rect(cellX, 0.0f, kPanelWidth, kPanelHeight);

    layout.fps = Scaled(layout.fps, layout.scale);
    layout.gpuTime = Scaled(layout.gpuTime, layout.scale);
    layout.controller = Scaled(layout.controller, layout.scale);
    layout.aiController = Scaled(layout.aiController, layout.scale);
    return layout;
}

// ---------------------------------------------------------------- drawing

const std::shared_ptr<engine::GuiFont>& GameStatsAnalyst::FontAt(float pixels) {
    // Rounding to whole pixels lets nearby sizes share one cached font, and the clamp bounds how
    // many can be made.
    const int size =
        static_cast<int>(std::clamp(std::round(pixels), engine::GuiFont::kMinPixels, engine::GuiFont::kMaxPixels));
    std::shared_ptr<engine::GuiFont>& font = fonts[size];
    if (!font) font = engine::GuiFont::FromSystem(kFontName, static_cast<float>(size));
    return font;
}

void GameStatsAnalyst::DrawCounterCell(std::string_view id, const engine::Rect& cell, const std::string& text,
                                       float scale) {
    // BestFit works in canvas units, hence the division and the multiplication back: at scale 1.5
    // the "FPS:" label, 59.85 pixels wide, is fitted as 39.9 units, gets size 16 and is drawn at
    // 24 pixels.
    const float size = BestFit(text, cell.width / scale, cell.height / scale) * scale;
    engine::GuiStyle style;
    style.font = FontAt(size);
    style.fontSize = std::max(size, engine::GuiFont::kMinPixels);
    style.color = engine::Color::White();
    style.backgroundColor = engine::Color::Black();
    style.fixedWidth = cell.width;
    style.fixedHeight = cell.height;
    // Centred: the room left of a monospaced line is half of what it leaves free.
    const float textWidth = static_cast<float>(TextExtent(text).second) * kMonospaceAdvance * style.fontSize;
    // Example: "60" at size 17 is about 2 * 0.6 * 17 = 20.4 wide, so a cell of 30.1 gets 4.85 on
    // the left. Text wider than the cell starts at its left edge.
    style.padding = engine::Vector2(std::max(0.0f, (cell.width - textWidth) * 0.5f), 0.0f);
    engine::GuiStyle window;
    window.padding = engine::Vector2(0.0f, 0.0f);
    engine::Gui::BeginWindow(id, cell, kTextWindow, window);
    engine::Gui::Label(text, style);
    engine::Gui::EndWindow();
}

void GameStatsAnalyst::DrawColumn(std::string_view id, const engine::Rect& column, const std::string& text,
                                  float pixels) {
    engine::GuiStyle style;
    style.font = FontAt(pixels);
    style.fontSize = std::max(pixels, engine::GuiFont::kMinPixels);
    style.color = engine::Color::White();
    style.fixedWidth = column.width;
    engine::GuiStyle window;
    window.padding = engine::Vector2(0.0f, 0.0f);
    engine::Gui::BeginWindow(id, column, kTextWindow, window);
    engine::Gui::Label(text, style);
    engine::Gui::EndWindow();
}

void GameStatsAnalyst::DrawPanel(std::string_view id, const engine::Rect& cell, const std::string& properties,
                                 const std::string& values, float scale) {
    engine::GuiStyle background;
    background.backgroundColor = engine::Color(0.0f, 0.0f, 0.0f, kPanelBackgroundAlpha);
    background.padding = engine::Vector2(0.0f, 0.0f);
    engine::Gui::BeginWindow(std::string(id) + "##background", cell,
                             engine::GuiWindowFlags::NoTitleBar | engine::GuiWindowFlags::NoScrollbar |
                                 engine::GuiWindowFlags::NoInputs,
                             background);
    engine::Gui::EndWindow();

    // In a cell 175 units wide the names run from 1.75 to 70 and the values from 70 to 173.25.
    const engine::Rect property(cell.x + cell.width * kPropertyLeft, cell.y,
                                cell.width * (kPropertyRight - kPropertyLeft), cell.height);
    const engine::Rect value(cell.x + cell.width * kPropertyRight, cell.y, cell.width * (kValueRight - kPropertyRight),
                             cell.height);
    // Both columns at one size, the largest at which both fit.
    const float size = std::min(BestFit(properties, property.width / scale, property.height / scale),
                                BestFit(values, value.width / scale, value.height / scale)) *
                       scale;
    // One size for both keeps line N of the names level with line N of the values. Seven lines in
    // 80 units allow at most 80 / 7 = 11.4, floored to 11.
    DrawColumn(std::string(id) + "##properties", property, properties, size);
    DrawColumn(std::string(id) + "##values", value, values, size);
}

void GameStatsAnalyst::OnGUI() {
    const engine::Screen& screen = engine::Screen::Current();
    const Layout layout = ComputeLayout(static_cast<float>(screen.GetWidth()), static_cast<float>(screen.GetHeight()));
    const auto split = [](const engine::Rect& item) {
        const float labelWidth = item.width * kLabelShare;
        // The second rect takes the remainder, so the two meet without a gap: 70 units split into
        // 39.9 and 30.1.
        return std::pair{engine::Rect(item.x, item.y, labelWidth, item.height),
                         engine::Rect(item.x + labelWidth, item.y, item.width - labelWidth, item.height)};
    };
    if (IsFPSShown()) {
        const auto [label, count] = split(layout.fps);
        DrawCounterCell("FPS##stats_label", label, "FPS:", layout.scale);
        DrawCounterCell("FPS##stats_count", count, fpsText, layout.scale);
    }
    if (IsGPUTimeShown()) {
        const auto [label, ms] = split(layout.gpuTime);
        DrawCounterCell("GPU Time##stats_label", label, "GPU Time:", layout.scale);
        DrawCounterCell("GPU Time##stats_ms", ms, gpuTimeText, layout.scale);
    }
    if (IsControllerStatsShown())
        DrawPanel("Controller##stats", layout.controller, controllerProperties, controllerValues, layout.scale);
    if (IsAIControllerStatsShown())
        DrawPanel("AI Controller##stats", layout.aiController, aiControllerProperties, aiControllerValues,
                  layout.scale);
}

// ---------------------------------------------------------------- registration

void GameStatsAnalyst::InstallProvider() {
    // The provider asks for the instance when it is called instead of holding a pointer, so it
    // does not go stale when the instance is replaced.
    CommandLine::IStatsOverlay::SetProvider(
        []() -> CommandLine::IStatsOverlay* { return GameStatsAnalyst::GetRuntimeInstance(); });
}

void GameStatsAnalyst::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GameStatsAnalyst, engine::Behaviour, VeloranFPSRuntime::CoreModules);
    TESS_FIELD(t, refreshTime);
}

} // namespace VeloranFPSRuntime::CoreModules
