/*
 * Fills the profile screen from two sources: the lifetime counters and the stored profile. Awake
 * restores the stored avatar by the same SelectedAvatar call that a click can make, while OnEnable
 * refreshes the statistics each time the screen is enabled. Choosing an avatar here changes only
 * this screen's images and selectedAvatar; nothing is written to the profile.
 */
#include "frontend/Store/PlayerProfileController.h"

#include "frontend/Store/JsnoReadWriteSystem.h"
#include "frontend/Store/PlayerProfile.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/HandleSetters.h"

namespace {

// Skips an index past the end or an empty handle, so the background, box and border lists may be
// shorter than the avatar list.
void Paint(const std::vector<engine::Handle<engine::Image>>& images, std::size_t index, const engine::Color& colour) {
    if (index >= images.size()) return;
    if (engine::Image* image = images[index].Get()) image->color = colour;
}

} // namespace

void PlayerProfileController::Awake() {
    // Without a stored profile no avatar is selected, and the images keep the colours they were
    // given in the scene.
    if (const std::optional<PlayerProfile> profile = PlayerProfile::Load()) SelectedAvatar(profile->PlayerAvatar);
}

void PlayerProfileController::OnEnable() {
    DisplayProilePanelData();
}

std::string PlayerProfileController::SavePath() {
    return JsnoReadWriteSystem::SavePath();
}

void PlayerProfileController::DisplayProilePanelData() {
    using Quorvane::GamePlayDataManager;
    // Both counts are read once, so the kills text and the "kills/deaths" text agree.
    const std::int32_t kills = GamePlayDataManager::totalKills.Get();
    const std::int32_t deaths = GamePlayDataManager::totalDeaths.Get();
    SetText(totalKills, std::to_string(kills));
    // 12 kills and 4 deaths show as "12/4"; nothing is divided, so zero deaths needs no special
    // case.
    SetText(killsOverDeathRatio, std::to_string(kills) + "/" + std::to_string(deaths));
    SetText(totalWins, std::to_string(GamePlayDataManager::totalWins.Get()));
    SetText(totalHeadShots, std::to_string(GamePlayDataManager::totalHeadShots.Get()));
}

void PlayerProfileController::SelectedAvatar(std::int32_t selectedIndex) {
    selectedAvatar = selectedIndex;
    // The avatar list sets the number of passes, and every entry is repainted, so the previous
    // choice loses its colours without being remembered.
    for (std::size_t j = 0; j < avatars.size(); ++j) {
        // The sign is tested before the cast, which would turn a negative index into a huge one.
        // With -1 or an index past the end no avatar is chosen, all take the unselected colours,
        // and finalizedAvatar keeps its picture.
        const bool chosen = selectedIndex >= 0 && j == static_cast<std::size_t>(selectedIndex);
        if (chosen)
            if (const engine::Image* avatar = avatars[j].Get())
                if (engine::Image* image = finalizedAvatar.Get()) image->SetSprite(avatar->GetSprite());
        Paint(avatars, j, chosen ? selectedAvatarColor : nonSelectedAvatarColor);
        Paint(avatarsBackground, j, chosen ? AvatarBackgroundColor : nonSelectedAvatarBackgroundColor);
        // The bottom box shares the border's pair of colours.
        Paint(avatarsBottomBox, j, chosen ? AvatarSelectedBorderColor : AvatarNonSelectedBorderColor);
        Paint(avatarsBorder, j, chosen ? AvatarSelectedBorderColor : AvatarNonSelectedBorderColor);
    }
}

void PlayerProfileController::RegisterType() {
    auto t = engine::TypeRegistry::Register<PlayerProfileController, engine::Behaviour>(
        engine::detail::RegisteredName("PlayerProfileController"), "PlayerProfileController");
    TESS_FIELD(t, totalKills);
    TESS_FIELD(t, killsOverDeathRatio);
    TESS_FIELD(t, totalWins);
    TESS_FIELD(t, totalHeadShots);
    TESS_FIELD(t, avatars);
    TESS_FIELD(t, avatarsBackground);
    TESS_FIELD(t, avatarsBottomBox);
    TESS_FIELD(t, avatarsBorder);
    TESS_FIELD(t, selectedAvatarColor);
    TESS_FIELD(t, nonSelectedAvatarColor);
    TESS_FIELD(t, AvatarBackgroundColor);
    TESS_FIELD(t, nonSelectedAvatarBackgroundColor);
    TESS_FIELD(t, AvatarSelectedBorderColor);
    TESS_FIELD(t, AvatarNonSelectedBorderColor);
    TESS_FIELD(t, finalizedAvatar);
    TESS_METHOD(t, SelectedAvatar);
    TESS_METHOD(t, DisplayProilePanelData);
}
