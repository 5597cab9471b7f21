#include "app/GameRegistration.h"

#include "ai/AITypes.h"
#include "devtools/DevtoolsTypes.h"
#include "foundation/FoundationTypes.h"
#include "gamedata/GameDataTypes.h"
#include "platform/animation/AnimationAssetLoader.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/LayerNames.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputActionAsset.h"
#include "platform/model/ModelReader.h"
#include "platform/model/ModelTypes.h"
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
    VeloranFPSRuntime::RegisterDevtoolsTypes();
    return {};
} catch (const engine::RegistrationError& e) {
    return e.what();
}

namespace {
/// A validator from a checker that reports "<path>: <what>" lines.
engine::FileValidator FromMessages(std::function<std::vector<std::string>(const std::filesystem::path&)> check) {
    return [check = std::move(check)](const std::filesystem::path& path, const std::string& file,
                                      engine::ValidationContext&) {
        engine::LoadReport report;
        const std::string prefix = path.string() + ": ";
        for (std::string e : check(path)) {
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
    engine::FileValidators::Register("layers.json", FromMessages([](const std::filesystem::path& p) {
                                         return engine::LayerNames::Load(p.string());
                                     }));
    engine::FileValidators::Register(
        ".wav", FromMessages([](const std::filesystem::path& p) {
            const auto result = engine::AudioClip::TryLoad(std::filesystem::absolute(p).string());
            return result.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{result.error};
        }));
}

} // namespace tessaryn
