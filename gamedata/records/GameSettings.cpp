/*
 * Registers the fields of an alternative settings record, whose member names partly differ from
 * those of GameData.
 */
#include "gamedata/records/GameSettings.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void GameSettings::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GameSettings, engine::NoBase, Quorvane);
    TESS_FIELD(t, MasterVolume);
    TESS_FIELD(t, BackgroundMusicVolume);
    TESS_FIELD(t, SFXVolume);
    TESS_FIELD(t, AutoFire);
    TESS_FIELD(t, currentWeapon);
}

} // namespace Quorvane
