#pragma once
// The shipped assets folder set up for a game played in a test's own engine, as the executable sets it up: the
// process-wide model, clip, sound, picture and navigation loaders point at it while this lives, and the engine has
// its layer names and the player's input actions.

#include "platform/animation/AnimationAssetLoader.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerNames.h"
#include "platform/input/InputSystem.h"
#include "platform/model/ModelLibrary.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/render/material/Texture2D.h"
#include "platform/window/ImageFiles.h"

#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tessaryn {

class ShippedAssets {
public:
    /// The shipped assets folder of the source tree.
    static std::filesystem::path Folder() { return engine::test::SourceDir() / "assets"; }

    explicit ShippedAssets(engine::Engine& engine) {
        const std::filesystem::path folder = Folder();
        engine::ModelLibrary::SetAssetsFolder(folder);
        engine::AnimationAssetLoader::SetAssetsFolder(folder.string());
        engine::AudioClip::SetAssetsFolder(folder);
        engine::Texture2D::SetLoader(engine::ImageFiles::MakeLoader(folder.string()));
        engine::NavMeshBake::SetAssetsFolder(folder);
        for (const std::string& problem : engine::LayerNames::Load((folder / "layers.json").string()))
            ADD_FAILURE() << problem;
        engine.GetService<engine::InputSystem>().LoadAsset(folder / "input/Player.inputactions.json");
    }
    ~ShippedAssets() {
        engine::AnimationAssetLoader::SetAssetsFolder({});
        engine::AudioClip::SetAssetsFolder({});
        engine::Texture2D::SetLoader(nullptr);
    }
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;
};

} // namespace tessaryn
