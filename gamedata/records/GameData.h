#pragma once
// The settings record: volumes, sound switches, auto fire, the equipped weapon and the current level. The live
// copy sits in the shared GlobalGameData asset; the settings file keeps it between runs.

#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

#include <cstdint>

namespace Quorvane {

struct GameData {
    float MasterVolume = 0.0f; ///< master slider, 0 to 1
    float MusicVolume = 0.0f;  ///< music slider, 0 to 1
    float SFXVolume = 0.0f;    ///< sound-effects slider, 0 to 1
    bool AutoFire = true;      ///< auto fire on
    bool masterVolume = false; ///< master sound on
    bool musicVolume = false;  ///< music on
    bool sfxVolume = false;    ///< sound effects on
    /// The equipped weapon's item asset (the weapons layer's EquippableItem, which derives from DataAsset), or
    /// none. Weak: the asset database owns it; a stored id that does not resolve reads as none.
    engine::AssetRef<engine::DataAsset> CurrentWeapon;
    /// The current level chosen in the menus, raised by 1 when the game advances; kept in the file only.
    std::int32_t CurrentLevelNumber = 0;

    /// Turns auto fire on.
    void EnableAutoFire() { AutoFire = true; }

    friend bool operator==(const GameData&, const GameData&) = default;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

} // namespace Quorvane
