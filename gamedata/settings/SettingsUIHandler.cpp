/*
 * Ties the shared sound panel to the live SettingsManager, which is looked up again on each use
 * rather than stored. Awake shows the settings, a press on auto fire goes through the owner, and
 * OnDisable saves the record.
 */
#include "gamedata/settings/SettingsUIHandler.h"

#include "gamedata/managers/SaveManager.h"
#include "gamedata/settings/SettingsManager.h"

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

SoundSettingsOwner* SettingsUIHandler::Owner() const {
    return SettingsManager::Instance.Get().Get();
}

void SettingsUIHandler::Awake() {
    SetUp();
}

void SettingsUIHandler::OnDisable() {
    if (SoundSettingsOwner* owner = Owner()) owner->SaveSettings();
}

void SettingsUIHandler::SetDefaultSettings() {
    if (!SettingsData()) return;
    Paint(autoFireHigh, autoFireLow, SaveManager::Load().iSAutoFireEnabled);
    ShowSoundSettings(false);
}

void SettingsUIHandler::SetAutoFire() {
    GameData* data = SettingsData();
    SettingsManager* owner = SettingsManager::Instance.Get().Get();
    if (!data || !owner) return;
    // The flip starts from the live record, while SetDefaultSettings paints from the statistics
    // record; the owner's SetAutoFire writes the same value to both.
    const bool on = !data->AutoFire;
    Paint(autoFireHigh, autoFireLow, on);
    owner->SetAutoFire(on);
}

void SettingsUIHandler::RegisterType() {
    TESS_REGISTER_TYPE(SettingsUIHandler, SoundSettingsPanel, Quorvane);
}

} // namespace Quorvane
