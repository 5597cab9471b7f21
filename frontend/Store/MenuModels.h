#pragma once
// The 3D models the weapon inventory screen shows, one per menu model number of the weapon catalogue.

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/serialization/DataAsset.h"

#include <cstdint>
#include <vector>

/// One entry of the model table.
struct MenuModelsData {
    /// The model template (a prefab); it turns by its own behaviour.
    engine::Handle<engine::GameObject> Model;

    static void RegisterType();
};

class MenuModels : public engine::DataAsset {
public:
    std::vector<MenuModelsData> menuModels;

    /// The template of entry `index`; nullptr outside the table or for an empty entry.
    engine::GameObject* GetModel(std::int32_t index) const;

    /// Registers the asset type and its record.
    static void RegisterType();
};
