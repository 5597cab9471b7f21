#pragma once
// Data holders of the level's HUD and flow that no operation reads: the crosshair HUD reference, the scene indices
// of the current and next scene, and a data asset that names one template.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/serialization/DataAsset.h"

#include <cstdint>

namespace engine {
class GameObject;
}

namespace Quorvane {

/// Holds the crosshair HUD's object for the scene.
class HudData : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> CrossHairHud;

    static void RegisterType();
};

/// The build indices of the scene being played and the one to load next.
struct GamePlayGlobalClasses {
    std::int32_t CurrentSceneIndex = 0;
    std::int32_t NextSceneIndex = 0;

    static void RegisterType();
};

/// A data asset naming one object template.
class GenericScriptable : public engine::DataAsset {
public:
    engine::Handle<engine::GameObject> GenericPrefab;

    static void RegisterType();
};

} // namespace Quorvane
