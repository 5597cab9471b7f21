#pragma once
// What the console's STATS command drives on the statistics overlay. The overlay lives beside the console; it
// makes itself known by installing a provider at start-up (normally its own on-demand singleton look-up), so the
// console can be built and run without it: STATS then reports that the overlay is missing.

#include <functional>

namespace engine {
class GameObject;
}

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class IStatsOverlay {
public:
    /// Gives the overlay, made on demand; nullptr when it cannot be had (no engine, or the application is
    /// quitting).
    using Provider = std::function<IStatsOverlay*()>;

    virtual ~IStatsOverlay() = default;

    /// How often the counters are rewritten, seconds of unscaled time.
    virtual void RefreshTime(float seconds) = 0;
    /// Shows or hides the frame-rate counter.
    virtual void ShowFPS(bool show) = 0;
    /// Shows or hides the frame-time counter.
    virtual void ShowGPUTime(bool show) = 0;
    /// Shows or hides the player controller panel.
    virtual void ShowControllerStats(bool show) = 0;
    /// Shows the panel of the enemy controller on `target`; false, showing nothing, when it holds none.
    virtual bool ShowAIControllerStats(engine::GameObject& target) = 0;

    /// Installs the current engine's overlay provider (an empty one removes it). Start-up, main thread.
    static void SetProvider(Provider provider);
    /// The overlay through the provider; nullptr when none is installed or it gives none.
    static IStatsOverlay* Find();

    /// Registers the interface's name.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
