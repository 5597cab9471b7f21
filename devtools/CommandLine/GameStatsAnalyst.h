#pragma once
// The statistics overlay: a frame-rate counter and a frame-time counter at the top left of the screen, and at the
// top right a panel with the player controller's readouts and one with an enemy controller's. It is made on demand
// (the console's STATS command finds it through its singleton look-up) and every part starts hidden.
//
// It builds its object tree when created: "Game Stats analysts" with "System Stats" (the counters "FPS" and
// "GPU Time") and "Grid Stats" (the panels "Controller" and "AI Controller"); a part is shown while its object is
// active. It draws with the immediate-mode GUI, laid out on an 800 x 600 reference canvas scaled to the screen
// (width and height weighed half and half), so it looks the same on every screen size.
//
// The counters are rewritten every refreshTime seconds of unscaled time; a panel, every frame while it is shown.
// Controllers are read through the narrow readouts of GameContract/StatsReadouts.h. Main thread only.

#include "devtools/CommandLine/IStatsOverlay.h"

#include "foundation/GameContract/StatsReadouts.h"
#include "foundation/Pattern/Singleton.h"

#include "platform/core/Handle.h"
#include "platform/math/Rect.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Component;
class GuiFont;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::CoreModules {

class GameStatsAnalyst : public Pattern::Singleton<GameStatsAnalyst>, public CommandLine::IStatsOverlay {
public:
    /// The reference canvas, in canvas units, and how much its height weighs against its width when scaling.
    static constexpr float kReferenceWidth = 800.0f;
    static constexpr float kReferenceHeight = 600.0f;
    static constexpr float kMatchWidthOrHeight = 0.5f;
    /// The operating system's font of every text (the shipped monospaced face stands in where it is missing).
    static constexpr std::string_view kFontName = "Courier New";
    /// Weight of a new frame time in the smoothed one.
    static constexpr float kSmoothing = 0.1f;
    /// The panels' texts of property names.
    static constexpr std::string_view kControllerProperties = "Speed\nInput\nVelocity\nState\nIsGrounded\nIsMoving\n"
                                                              "IsCrouched";
    static constexpr std::string_view kAIControllerProperties = "Speed\nVelocity\nBehaviour";

    // --- the texts as drawn
    std::string fpsText = "---";
    std::string gpuTimeText = "---";
    std::string controllerProperties;
    std::string controllerValues;
    std::string aiControllerProperties;
    std::string aiControllerValues;
    /// Seconds of unscaled time between two rewrites of the counters.
    float refreshTime = 0.25f;

    // --- the four parts, shown and hidden as wholes (made when the overlay is created)
    engine::Handle<engine::Transform> fpsCounter;
    engine::Handle<engine::Transform> gpuTimeCounter;
    engine::Handle<engine::Transform> controllerStats;
    engine::Handle<engine::Transform> aiControllerStats;

    /// Shows or hides the frame-rate counter.
    void ShowFPS(bool value) override;
    /// Shows or hides the frame-time counter.
    void ShowGPUTime(bool value) override;
    /// Finds the scene's player controller when none is known; shows the panel only when asked to and a controller
    /// exists, hides it otherwise.
    void ShowControllerStats(bool value) override;
    /// Remembers `aiController`; shows its panel when it is set, hides the panel when it is null.
    void ShowAIControllerStats(GameContract::IEnemyControllerReadout* aiController);
    /// The same with the enemy controller on `target`; false, hiding the panel, when it holds none.
    bool ShowAIControllerStats(engine::GameObject& target) override;
    /// Sets refreshTime.
    void RefreshTime(float time) override;

    /// Whether a part is shown.
    bool IsFPSShown() const { return Shown(fpsCounter); }
    bool IsGPUTimeShown() const { return Shown(gpuTimeCounter); }
    bool IsControllerStatsShown() const { return Shown(controllerStats); }
    bool IsAIControllerStatsShown() const { return Shown(aiControllerStats); }
    /// The smoothed frame time, seconds.
    float GetDelta() const { return delta; }

    /// Where each shown part sits on a screen of that size, GUI pixels (a hidden part's rect is empty).
    struct Layout {
        float scale = 1.0f; ///< screen pixels per canvas unit
        engine::Rect fps, gpuTime, controller, aiController;
    };
    Layout ComputeLayout(float screenWidth, float screenHeight) const;
    /// Screen pixels per canvas unit on a screen of that size.
    static float CanvasScale(float screenWidth, float screenHeight);
    /// `value` with at most two decimals, trailing zeros left out, and at least one digit before the point
    /// ("16.67", "16.5", "0.25", "0").
    static std::string FormatMilliseconds(double value);
    /// The frame-rate counter's number for a frame of `seconds`: whole frames per second, read so that a frame time
    /// stored a hair long (1/60 s as a float) still counts as 60; 0 for a frame without time.
    static int FramesPerSecond(float seconds);

    /// Runs the singleton's creation step, builds the object tree and hides every part.
    void Awake() override;
    /// Smooths the frame time, rewrites the counters when due and the shown panels.
    void Update() override;
    /// Draws the shown parts.
    void OnGUI() override;

    /// Installs the overlay as the current engine's statistics overlay for the console (made on demand).
    static void InstallProvider();
    /// Registers the component and its fields.
    static void RegisterType();

private:
    static bool Shown(const engine::Handle<engine::Transform>& part);
    void BuildUI();
    /// A label centred in `cell` in white on black, at the largest size up to 17 units that fits.
    void DrawCounterCell(std::string_view id, const engine::Rect& cell, const std::string& text, float scale);
    void DrawPanel(std::string_view id, const engine::Rect& cell, const std::string& properties,
                   const std::string& values, float scale);
    void DrawColumn(std::string_view id, const engine::Rect& column, const std::string& text, float pixels);
    const std::shared_ptr<engine::GuiFont>& FontAt(float pixels);

    engine::Handle<engine::Component> controller;   // the player's controller, an IControllerReadout
    engine::Handle<engine::Component> aiController; // the enemy's controller, an IEnemyControllerReadout
    /// Unscaled time of the next rewrite of the counters, seconds.
    double timer = 0.0;
    /// Smoothed frame time, seconds.
    float delta = 0.0f;
    std::map<int, std::shared_ptr<engine::GuiFont>> fonts; // by whole pixels
};

} // namespace VeloranFPSRuntime::CoreModules
