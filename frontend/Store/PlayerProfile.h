#pragma once
// The player's name and avatar, kept in "/PlayerProfileName.json" of the data folder: one indented JSON object
// with "PlayerName", "PlayerAvatar" and "PlayerGun", in that order, as plain text.
//
// Only the name panel's confirm button writes it. A missing file means no profile yet; a file that does not parse
// (or holds members of the wrong kind) reads as no profile too, and is replaced by the next confirm.

#include "gamedata/files/DataFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PlayerProfile {
    std::string PlayerName;
    std::int32_t PlayerAvatar = 0; ///< index into the avatar images
    std::int32_t PlayerGun = 0;

    static constexpr std::string_view kFileName = "/PlayerProfileName.json";

    /// The profile file of the current data folder.
    static Quorvane::DataFile File();
    /// The stored profile; nothing when there is none or it cannot be read.
    static std::optional<PlayerProfile> Load();
    /// Replaces the stored profile. False (logged) when the file cannot be written.
    static bool Save(const PlayerProfile& profile);

    static void RegisterType();
};
