// tessaryn: boots the first scene of the build list and runs the frame loop.

#include "app/CommandLine.h"
#include "app/GameRegistration.h"
#include "app/LevelRecord.h"
#include "app/LogFile.h"
#include "app/WorldStateHash.h"
#include "platform/ads/AdService.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/model/ModelLibrary.h"

#include "devtools/ConsoleRunner.h"
#include "gamedata/files/DataReadContext.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerNames.h"
#include "platform/core/Scene.h"
#include "platform/device/Device.h"
#include "platform/gui/GuiFont.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/AssetEventObjects.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneFiles.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SafeFile.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/window/ImageFiles.h"
#include "platform/window/sdl/WindowBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::atomic<bool> interrupted{false};

void OnSignal(int) {
    interrupted = true;
}

/// Sleeps what is left of a frame of `seconds` (none: nothing to wait for).
void SleepRestOfFrame(std::chrono::steady_clock::time_point frameStart, double seconds) {
    if (seconds <= 0.0) return;
    const auto budget = std::chrono::duration<double>(seconds);
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

/// Every scene that can be started by name: the build list's, then the scene files of the assets folder.
std::string SceneNames(const engine::SceneManager& scenes, int buildCount, const std::filesystem::path& assets) {
    std::vector<std::string> names;
    for (int i = 0; i < buildCount; ++i)
        names.push_back(scenes.GetSceneNameByBuildIndex(i));
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        const std::string file = entry.path().filename().string();
        const std::string suffix = ".scene.json";
        if (file.size() > suffix.size() && file.ends_with(suffix))
            files.push_back(file.substr(0, file.size() - suffix.size()));
    }
    std::sort(files.begin(), files.end());
    for (const std::string& name : files)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

} // namespace

int main(int argc, char** argv) {
    using namespace engine;
    const auto parsed = tessaryn::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fputs(tessaryn::UsageError("tessaryn", parsed.error).c_str(), stderr);
        return 2;
    }
    const tessaryn::CommandLine& options = parsed.options;
    if (options.help) {
        std::fputs(tessaryn::Usage().c_str(), stdout);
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

    // The settings below are the engine's own (EngineContext): it is made first.
    EngineConfig config;
    config.deterministic = headless || options.seed.has_value();
    config.seed = options.seed.value_or(0);
    Engine engine(config);
    // From here on an interrupt, even one during a long scene load, ends the run cleanly at the next frame.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    DataFolder data = options.dataDir.empty() ? DataFolder::FromEnvironment() : DataFolder(options.dataDir);
    if (!data.EnsureExists()) return 1;
    DataFolder::SetCurrent(data);
    if (auto logPath = data.Resolve("/log.txt")) {
        tessaryn::RotateLogFile(*logPath, tessaryn::kLogFileLimit);
        Log::OpenFile(logPath->string());
    }
    auto prefs = std::make_shared<PreferenceStore>(SafeFile(data));
    Preferences::SetCurrent(prefs);
    Device::SetCurrent(
        std::make_shared<DeviceServices>(headless ? DeviceBackend::Headless : DeviceBackend::Desktop, SafeFile(data)));

    if (const std::string fault = tessaryn::RegisterAllTypes(); !fault.empty()) {
        std::fprintf(stderr, "tessaryn: %s\n", fault.c_str());
        return 1;
    }
    const std::string assets = options.assetsDir.empty() ? TESS_DEFAULT_ASSETS_DIR : options.assetsDir;
    AudioClip::SetAssetsFolder(assets);
    ModelLibrary::SetAssetsFolder(assets);
    AnimationAssetLoader::SetAssetsFolder(assets);
    NavMeshBake::SetAssetsFolder(assets);
    // Layer names are project data: masks and objects built from names need them before any scene loads.
    for (const std::string& problem : LayerNames::Load((std::filesystem::path(assets) / "layers.json").string()))
        Log::Error("{0}", problem);
    // Scenes load textures (terrain layers) before any window opens, and headless runs have none.
    Texture2D::SetLoader(ImageFiles::MakeLoader(assets));
    GuiFont::SetAssetsFolder(assets);
    AudioSystem::UseDevice(!headless);
    // The local test ad network (no real one is connected): drawn over the game in a window, silent headless.
    AdService::backend.Get() = headless ? AdBackend::Headless : AdBackend::Window;

    // The assets folder's input actions, loaded once: scenes name them relative to the folder
    // ("input/Player.inputactions.json") and find these, wherever the game was started from.
    if (const std::string fault = tessaryn::LoadInputActions(engine, assets); !fault.empty()) {
        std::fprintf(stderr, "tessaryn: %s\n", fault.c_str());
        return 1;
    }

    // Before the scene loads, so what the player hands over when it is made is recorded too.
    std::optional<tessaryn::LevelRecord> level;
    if (!options.levelRecord.empty()) level.emplace(options.levelRecord);

    SceneManager& scenes = engine.GetSceneManager();
    auto assetDatabase = std::make_shared<AssetDatabase>(assets);
    InstallAssetEventObjects(assetDatabase);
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
        if (!std::filesystem::is_regular_file(file)) {
            std::fprintf(stderr,
                         "tessaryn: there is no scene named '%s' (names are case-sensitive); the scenes are: %s\n",
                         first.c_str(), SceneNames(scenes, sceneCount, assets).c_str());
            return 1;
        }
        scenes.AddScene(first, std::make_shared<SceneFileSource>(file, assetDatabase));
    }
    if (!scenes.LoadSceneNow(first)) {
        std::fprintf(stderr, "tessaryn: cannot start: the scene '%s' could not be loaded\n", first.c_str());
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
    // The UI's pointers: a window feeds them from the mouse and the touches, a headless run from its script.
    engine.GetService<EventSystem>();
    // In a window the console is always there for its key to open.
    if (!headless && !VeloranFPSRuntime::StartConsole())
        std::fprintf(stderr, "tessaryn: the developer console could not be started\n");

    if (!options.script.empty()) {
        std::string error;
        if (!LoadInputScript(engine, options.script, error)) {
            std::fprintf(stderr, "tessaryn: %s\n", error.c_str());
            return 1;
        }
    }

    std::optional<tessaryn::WorldStateHashFile> hashes;
    if (options.hashEvery > 0) {
        hashes.emplace(options.hashFile, options.hashEvery);
        if (!hashes->Ok()) {
            std::fprintf(stderr, "tessaryn: the hash file %s cannot be written\n", options.hashFile.c_str());
            return 1;
        }
    }

    // What the run was asked for and could not do: any such makes the exit code 1.
    bool failed = false;
    const auto finish = [&]() {
        engine.NotifyQuit();
        if (hashes && !hashes->Close()) {
            std::fprintf(stderr, "tessaryn: the hash file %s could not be written\n", options.hashFile.c_str());
            failed = true;
        }
        if (level && !level->Write()) {
            std::fprintf(stderr, "tessaryn: the level record %s could not be written\n", options.levelRecord.c_str());
            failed = true;
        }
        if (!Preferences::Save()) failed = true; // the store has logged why
        if (const ScriptedInput* script = engine.FindService<ScriptedInput>(); script && script->FailedCount() > 0) {
            std::fprintf(stderr, "tessaryn: %s of the script could not be played\n",
                         tessaryn::Counted(static_cast<long long>(script->FailedCount()), "event").c_str());
            failed = true;
        }
        return failed ? 1 : 0;
    };

    // Console commands run before the first frame; without --frames the run ends with them.
    if (!options.console.empty()) {
        // The console prints what is logged while it runs, so the log's own copy on stderr would say it twice.
        Log::SetStderrEnabled(false);
        failed = VeloranFPSRuntime::RunConsoleCommands(engine, options.console, std::cout) != 0;
        Log::SetStderrEnabled(true);
        if (!options.frames) return finish();
    }

    // Real time unless a frame count or --fast asks for frames back to back: a window waits for its target frame
    // rate, a fixed frame time (headless, or a seed) is slept out.
    const bool realTime = !options.fast && !options.frames;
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
        if (hashes) hashes->AfterFrame(frames, engine);
        if (config.deterministic) {
            if (realTime) SleepRestOfFrame(start, config.frameTime);
        } else if (!options.fast) {
            const int fps = Application::GetTargetFrameRate();
            if (fps > 0) SleepRestOfFrame(start, 1.0 / fps);
        }
    }
    if (!options.screenshot.empty() && !engine.GetService<WindowBackend>().Screenshot(options.screenshot)) {
        std::fprintf(stderr, "tessaryn: the screenshot could not be written to %s\n", options.screenshot.c_str());
        failed = true;
    }
    const int status = finish();
    std::printf("tessaryn: stopped after %s in scene '%s': %s.\n", tessaryn::Counted(frames, "frame").c_str(),
                scenes.GetActiveScene().GetName().c_str(), reason);
    return status;
}
