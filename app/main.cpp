// tessaryn: boots the first scene of the build list and runs the frame loop.

#include "app/CommandLine.h"
#include "app/GameRegistration.h"

#include "devtools/ConsoleRunner.h"
#include "gamedata/DataReadContext.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/gui/GuiFont.h"
#include "platform/input/InputErrors.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneFiles.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SafeFile.h"
#include "platform/window/ImageFiles.h"
#include "platform/window/WindowBackend.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) {
    interrupted = true;
}

/// Sleeps what is left of the frame when a target frame rate is set (real-time runs only).
void PaceFrame(std::chrono::steady_clock::time_point frameStart) {
    const int fps = engine::Application::GetTargetFrameRate();
    if (fps <= 0) return;
    const auto budget = std::chrono::duration<double>(1.0 / fps);
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    const auto parsed = tessaryn::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tessaryn: %s\n%s", parsed.error.c_str(), tessaryn::Usage());
        return 2;
    }
    const tessaryn::CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(tessaryn::Usage(), stdout);
        return 0;
    }

    // A window needs a display, or SDL's offscreen driver (screenshots without a display).
    const bool haveDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    bool headless = options.headless || !haveDisplay;
    if (!options.screenshot.empty() && headless) {
        std::fprintf(stderr, "tessaryn: --screenshot needs a window: run without --headless, with a display or "
                             "SDL_VIDEODRIVER=offscreen\n");
        return 2;
    }

    DataFolder data = options.dataDir.empty() ? DataFolder::FromEnvironment() : DataFolder(options.dataDir);
    if (!data.EnsureExists()) return 1;
    DataFolder::SetCurrent(data);
    if (auto logPath = data.Resolve("/log.txt")) Log::OpenFile(logPath->string());
    auto prefs = std::make_shared<PreferenceStore>(SafeFile(data));
    Preferences::SetCurrent(prefs);
    Device::SetCurrent(
        std::make_shared<DeviceServices>(headless ? DeviceBackend::Headless : DeviceBackend::Desktop, SafeFile(data)));

    tessaryn::RegisterAllTypes();
    const std::string assets = options.assetsDir.empty() ? TESS_DEFAULT_ASSETS_DIR : options.assetsDir;
    AudioClip::SetAssetsFolder(assets);
    // Scenes load textures (terrain layers) before any window opens, and headless runs have none.
    Texture2D::SetLoader(ImageFiles::MakeLoader(assets));
    GuiFont::SetAssetsFolder(assets);
    AudioSystem::UseDevice(!headless);

    EngineConfig config;
    config.deterministic = headless || options.seed.has_value();
    config.seed = options.seed.value_or(0);
    Engine engine(config);

    // The assets folder's input actions, loaded once: scenes name them relative to the folder
    // ("input/Player.inputactions.json") and find these, wherever the game was started from.
    std::error_code inputDirError;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(assets) / "input", inputDirError))
        if (entry.path().string().ends_with(".inputactions.json")) {
            try {
                engine.GetService<engine::InputSystem>().LoadAsset(entry.path());
            } catch (const engine::InputAssetError& e) {
                std::fprintf(stderr, "tessaryn: %s\n", e.what());
            }
        }

    SceneManager& scenes = engine.GetSceneManager();
    auto assetDatabase = std::make_shared<AssetDatabase>(assets);
    Quorvane::DataReadContext::SetAssetDatabase(assetDatabase);
    const int sceneCount = RegisterBuildScenes(scenes, assets, assetDatabase);
    if (sceneCount <= 0) {
        std::fprintf(stderr, "tessaryn: no scenes to play: check %s/build.json\n", assets.c_str());
        return 1;
    }
    const std::string first = options.scene.empty() ? scenes.GetSceneNameByBuildIndex(0) : options.scene;
    // A scene outside the build list (a demo or test scene) may still be started by name.
    if (scenes.GetBuildIndex(first) < 0) {
        const auto file = std::filesystem::path(assets) / "scenes" / (first + ".scene.json");
        if (std::filesystem::exists(file))
            scenes.AddScene(first, std::make_shared<SceneFileSource>(file, assetDatabase));
    }
    if (!scenes.LoadSceneNow(first)) {
        std::fprintf(stderr, "tessaryn: cannot start: no scene named '%s' in the build list\n", first.c_str());
        return 1;
    }

    if (!headless) {
        WindowOptions window;
        window.assetsDir = assets;
        if (!WindowBackend::Start(engine, window)) {
            std::fprintf(stderr, "tessaryn: the window could not be opened; running headless\n");
            headless = true;
        }
    }

    if (!options.script.empty()) {
        std::string error;
        if (!LoadInputScript(engine, options.script, error)) {
            std::fprintf(stderr, "tessaryn: %s\n", error.c_str());
            return 1;
        }
    }

    // Console commands run before the first frame; without --frames the run ends with them.
    if (!options.console.empty()) {
        const int status = VeloranFPSRuntime::RunConsoleCommands(engine, options.console, std::cout);
        if (!options.frames) {
            engine.NotifyQuit();
            Preferences::Save();
            return status;
        }
    }

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    long long frames = 0;
    const char* reason = "the game quit";
    while (!engine.IsQuitting()) {
        if (options.frames && frames >= *options.frames) {
            reason = "the requested number of frames ran";
            break;
        }
        if (interrupted) {
            reason = "it was interrupted";
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        ++frames;
        if (!config.deterministic) PaceFrame(start);
    }
    if (!options.screenshot.empty() && !engine.GetService<WindowBackend>().Screenshot(options.screenshot)) {
        std::fprintf(stderr, "tessaryn: the screenshot could not be written to %s\n", options.screenshot.c_str());
        return 1;
    }
    engine.NotifyQuit();
    Preferences::Save();
    std::printf("tessaryn: stopped after %lld frames in scene '%s': %s.\n", frames,
                scenes.GetActiveScene().GetName().c_str(), reason);
    return 0;
}
