#pragma once
// A second form of the settings record that no file or screen reads or writes; registered like every record so
// that designer data may hold one.

#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

namespace Quorvane {

struct GameSettings {
    float MasterVolume = 0.0f;          ///< 0 to 1
    float BackgroundMusicVolume = 0.0f; ///< 0 to 1
    float SFXVolume = 0.0f;             ///< 0 to 1
    bool AutoFire = false;              ///< auto fire on
    /// An equippable item asset (the weapons layer's EquippableItem) or none; weak, owned by the asset database.
    engine::AssetRef<engine::DataAsset> currentWeapon;

    /// Registers the record's fields.
    static void RegisterType();
};

} // namespace Quorvane
