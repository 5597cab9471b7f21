/*
 * Carries the player's name and avatar between the on-screen controls and the stored profile.
 * Start and SaveToJson both finish in LoadData, so what appears after a confirm is read back from
 * storage, not copied from the typed text. PlayerAvatar is the shared state: selecting or loading
 * sets it, and saving writes it out.
 */
#include "frontend/Store/JsnoReadWriteSystem.h"

#include "frontend/Store/PlayerProfile.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/storage/DataFolder.h"

void JsnoReadWriteSystem::Start() {
    LoadData();
}

std::string JsnoReadWriteSystem::SavePath() {
    // kFileName starts with a slash, and joining a path with a rooted one would drop the data
    // folder, so the first character is cut: "/PlayerProfileName.json" joins as
    // "PlayerProfileName.json".
    return (engine::DataFolder::Current().Root() / std::string(PlayerProfile::kFileName).substr(1)).string();
}

void JsnoReadWriteSystem::ShowAvatar() {
    // The index can come from the stored file, so it may not fit the list: 5 with four avatars
    // leaves both images as they were.
    if (PlayerAvatar < 0 || static_cast<std::size_t>(PlayerAvatar) >= avatars.size()) return;
    const engine::Image* avatar = avatars[static_cast<std::size_t>(PlayerAvatar)].Get();
    if (!avatar) return;
    if (engine::Image* image = finalizedAvatar.Get()) image->SetSprite(avatar->GetSprite());
    if (engine::Image* image = MainAvatar.Get()) image->SetSprite(avatar->GetSprite());
}

void JsnoReadWriteSystem::LoadData() {
    const std::optional<PlayerProfile> profile = PlayerProfile::Load();
    if (!profile) return;
    if (engine::InputField* field = PlayerNameIp.Get()) field->SetText(profile->PlayerName);
    if (engine::Text* text = NameUI.Get()) text->SetText(profile->PlayerName);
    // Set before ShowAvatar, which takes its index from this field.
    PlayerAvatar = profile->PlayerAvatar;
    ShowAvatar();
}

void JsnoReadWriteSystem::SaveToJson() {
    PlayerProfile profile;
    const engine::InputField* field = PlayerNameIp.Get();
    // A missing field counts as an empty one. A placeholder left in the field by LoadFrom is not
    // empty, so it is stored as the name.
    profile.PlayerName = field && !field->GetText().empty() ? field->GetText() : std::string(kDefaultName);
    profile.PlayerAvatar = PlayerAvatar;
    profile.PlayerGun = PlayerGunIndex;
    PlayerProfile::Save(profile);
    LoadData();
}

void JsnoReadWriteSystem::AvartarSelected(std::int32_t selectedIndex) {
    // Only records the choice; the images follow when SaveToJson reaches ShowAvatar through
    // LoadData.
    PlayerAvatar = selectedIndex;
}

void JsnoReadWriteSystem::LoadFrom() {
    const std::optional<PlayerProfile> profile = PlayerProfile::Load();
    engine::InputField* field = PlayerNameIp.Get();
    if (!profile) {
        // PlayerAvatar keeps its value here, since there is no stored one to take.
        if (field) field->SetText(kPlaceholderName);
        return;
    }
    if (field) field->SetText(profile->PlayerName);
    PlayerAvatar = profile->PlayerAvatar;
}

void JsnoReadWriteSystem::RegisterType() {
    auto t = engine::TypeRegistry::Register<JsnoReadWriteSystem, engine::Behaviour>(
        engine::detail::RegisteredName("JsnoReadWriteSystem"), "JsnoReadWriteSystem");
    TESS_FIELD(t, PlayerNameIp);
    TESS_FIELD(t, NameUI);
    TESS_FIELD(t, PlayerAvatar);
    TESS_FIELD(t, PlayerGunIndex);
    TESS_FIELD(t, avatars);
    TESS_FIELD(t, finalizedAvatar);
    TESS_FIELD(t, MainAvatar);
    TESS_METHOD(t, LoadData);
    TESS_METHOD(t, SaveToJson);
    TESS_METHOD(t, AvartarSelected);
    TESS_METHOD(t, LoadFrom);
}
