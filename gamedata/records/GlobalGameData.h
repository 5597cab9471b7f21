#pragma once
// The live settings record, shared by reference by every settings owner that names this asset. Run-time changes
// last until the process ends; the settings file, not the asset, keeps them between runs.

#include "gamedata/records/GameData.h"

#include "platform/serialization/DataAsset.h"

namespace Quorvane {

class GlobalGameData : public engine::DataAsset {
public:
    GameData GlobalData; ///< the settings in use

    /// Registers the asset type and its field.
    static void RegisterType();
};

} // namespace Quorvane
