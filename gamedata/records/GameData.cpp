/*
 * Registers the settings fields in file order, so moving a line changes the written layout.
 */
#include "gamedata/records/GameData.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void GameData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GameData, engine::NoBase, Quorvane);
    TESS_FIELD(t, MasterVolume);
    TESS_FIELD(t, MusicVolume);
    TESS_FIELD(t, SFXVolume);
    TESS_FIELD(t, AutoFire);
    // These three are on/off switches, distinct from the sliders above whose names differ only in
    // case.
    TESS_FIELD(t, masterVolume);
    TESS_FIELD(t, musicVolume);
    TESS_FIELD(t, sfxVolume);
    TESS_FIELD(t, CurrentWeapon);
    TESS_FIELD(t, CurrentLevelNumber);
}

} // namespace Quorvane
