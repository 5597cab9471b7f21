/*
 * Gets types, file checks and input assets ready for use. Type registration and input loading each
 * turn one expected exception type into a returned message, so a caller tests for an empty string
 * instead of catching. The file checks are adapters: each hands a path to the loader of that
 * format, and FromMessages turns the loader's error strings into the report that the validation
 * command expects.
 */
#include "app/GameRegistration.h"

#include "ai/AITypes.h"
#include "devtools/DevtoolsTypes.h"
#include "foundation/FoundationTypes.h"
#include "frontend/FrontendTypes.h"
#include "gamedata/GameDataTypes.h"
#include "level/LevelTypes.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputErrors.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/model/ModelReader.h"
#include "platform/model/ModelTypes.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/serialization/FileValidators.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/terrain/TerrainTypes.h"
#include "platform/ui/UITypes.h"
#include "player/PlayerTypes.h"
#include "weapons/WeaponsTypes.h"

namespace tessaryn {

// The handler covers the whole body, so the first RegistrationError ends the sequence and the
// later calls do not run. Any other exception type passes on to the caller. A new subsystem's call
// belongs after those that register the bases of its types.
std::string RegisterAllTypes() try {
    engine::RegisterPlatformTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterAudioTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUITypes();
    engine::RegisterPhysicsTypes();
    engine::RegisterNavigationTypes();
    engine::RegisterTerrainTypes();
    engine::RegisterModelTypes();
    VeloranFPSRuntime::RegisterFoundationTypes();
    Quorvane::RegisterGameDataTypes();
    VeloranFPSRuntime::RegisterPlayerTypes();
    VeloranFPSRuntime::RegisterWeaponsTypes();
    VeloranFPSRuntime::RegisterAITypes();
    Quorvane::RegisterLevelTypes();
    Quorvane::RegisterFrontendTypes();
    VeloranFPSRuntime::RegisterDevtoolsTypes();
    return {};
} catch (const engine::RegistrationError& e) {
    return e.what();
}

namespace {
/// A validator from a checker that reports "<path>: <what>" lines.
engine::FileValidator FromMessages(std::function<std::vector<std::string>(const std::filesystem::path&)> check) {
    // The checker is moved into the returned lambda, which then owns it and can run long after
    // this call. For the path a/b.clip.json, the message "a/b.clip.json: no keys" is reported as
    // "no keys", because the report is given the file name separately.
    return [check = std::move(check)](const std::filesystem::path& path, const std::string& file,
                                      engine::ValidationContext&) {
        engine::LoadReport report;
        const std::string prefix = path.string() + ": ";
        for (std::string e : check(path)) {
            // Searching backwards from position 0 can match only at the very start; a message
            // without the prefix is kept whole.
            if (e.rfind(prefix, 0) == 0) e.erase(0, prefix.size());
            report.Add(file, "", std::move(e));
        }
        return report;
    };
}
} // namespace

void RegisterFileValidators() {
    using engine::AnimationAssetLoader;
    engine::FileValidators::Register(".inputactions.json", FromMessages(engine::ValidateInputActionsFile));
    engine::FileValidators::Register(".clip.json", FromMessages([](const std::filesystem::path& p) {
                                         return AnimationAssetLoader::LoadClip(p.string()).errors;
                                     }));
    engine::FileValidators::Register(".controller.json", FromMessages([](const std::filesystem::path& p) {
                                         return AnimationAssetLoader::LoadController(p.string()).errors;
                                     }));
    engine::FileValidators::Register(".avatar.json", FromMessages([](const std::filesystem::path& p) {
                                         return AnimationAssetLoader::LoadAvatar(p.string()).errors;
                                     }));
    for (const char* extension : {".glb", ".gltf"})
        engine::FileValidators::Register(extension, FromMessages([](const std::filesystem::path& p) {
                                             return engine::ModelReader::ReadFile(p.string()).errors;
                                         }));
    // A baked navigation mesh reports what is wrong with it to the log as it is read.
    engine::FileValidators::Register(".navmesh", FromMessages([](const std::filesystem::path& p) {
                                         // The capture has to exist before the load, since the
                                         // messages it gathers are the only result used.
                                         const engine::LogCapture errors;
                                         engine::NavMeshSource::LoadBakedFile(p.string());
                                         return errors.Messages(engine::LogType::Error);
                                     }));
    // A whole file name stands here in place of an extension. The check is the same call that
    // start-up makes to load the names.
    engine::FileValidators::Register("layers.json", FromMessages([](const std::filesystem::path& p) {
                                         return engine::LayerNames::Load(p.string());
                                     }));
    engine::FileValidators::Register(
        ".wav", FromMessages([](const std::filesystem::path& p) {
            const auto result = engine::AudioClip::TryLoad(std::filesystem::absolute(p).string());
            // One error string becomes a list of one, and an empty string an empty list, which
            // reports nothing.
            return result.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{result.error};
        }));
}

std::string LoadInputActions(engine::Engine& engine, const std::filesystem::path& assets) {
    // With an error code passed, a missing folder gives an empty iteration instead of an
    // exception, so assets without an input folder count as success.
    std::error_code folderError;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "input", folderError))
        if (entry.path().string().ends_with(".inputactions.json")) {
            // The first asset that fails ends the loop, and nothing here unloads the earlier ones.
            // Directory order is unspecified, so with two bad files either may be the one named.
            try {
                engine.GetService<engine::InputSystem>().LoadAsset(entry.path());
            } catch (const engine::InputAssetError& e) {
                return e.what();
            }
        }
    return {};
}

} // namespace tessaryn
