#pragma once
// The profile screen: lifetime kills, kills and deaths, wins and head shots, and the avatar chooser.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class PlayerProfileController : public engine::Behaviour {
public:
    // Designer-set.
    engine::Handle<engine::Text> totalKills, killsOverDeathRatio, totalWins, totalHeadShots;
    /// One entry per avatar in each.
    std::vector<engine::Handle<engine::Image>> avatars, avatarsBackground, avatarsBottomBox, avatarsBorder;
    engine::Color selectedAvatarColor = engine::Color::White();
    engine::Color nonSelectedAvatarColor = engine::Color::Gray();
    engine::Color AvatarBackgroundColor = engine::Color::White();
    engine::Color nonSelectedAvatarBackgroundColor = engine::Color::Gray();
    engine::Color AvatarSelectedBorderColor = engine::Color::Yellow();
    engine::Color AvatarNonSelectedBorderColor = engine::Color::White();
    engine::Handle<engine::Image> finalizedAvatar;

    // Run-time.
    std::int32_t selectedAvatar = 0;

    /// Selects the stored avatar, when a profile is stored.
    void Awake() override;
    /// Shows the lifetime statistics.
    void OnEnable() override;

    /// The profile file's path (the name panel's).
    static std::string SavePath();
    /// Marks avatar `selectedIndex` chosen (its colours, and its picture in finalizedAvatar) and the rest not.
    void SelectedAvatar(std::int32_t selectedIndex);
    /// Kills, "kills/deaths" (the two counts, not their ratio), wins and head shots.
    void DisplayProilePanelData();

    static void RegisterType();
};
