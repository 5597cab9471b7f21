#pragma once
// Writes and reads the statistics record: "/SavePlayerData/PlayerProfile.txt" in the data folder, plain compact
// JSON {"totalKills", "totalDeaths", "totalHeadShots", "totalWins", "IsWelcomeRewardShown", "iSAutoFireEnabled"}.
//
// Several owners share the record; each calls Load, changes only its own fields and calls Save. Main thread only.

#include "gamedata/records/JsonDataSaverObject.h"

#include <string_view>

namespace Quorvane {

class SaveManager {
public:
    SaveManager() = delete;

    /// The record's folder, relative to the data folder.
    static constexpr std::string_view directory = "/SavePlayerData/";
    /// The record's file inside `directory`.
    static constexpr std::string_view fileName = "PlayerProfile.txt";

    /// Creates the folder when missing and replaces the file with the record. True when written.
    static bool Save(const JsonDataSaverObject& record);
    /// The stored record (or its backup's when the file is damaged); a fresh record when neither decodes or there
    /// is no file.
    static JsonDataSaverObject Load();
};

} // namespace Quorvane
