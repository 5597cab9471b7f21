#pragma once
// The player's gold, the settings file, the text wrapping of the data files, item-count forwarding, and three
// values kept per engine (device tier, campaign length, chosen level).
//
// Files, in the data folder, both Base64 of indented JSON (see DataFile):
//   "/Currency.dat"  an array of {"CurrencyType": integer, "Points": integer}
//   "/Settings.dat"  one GameData object, members in GameData's order
// Gold is cached once read, because the menu's gold display polls it every frame. Main thread only.

#include "gamedata/records/Currency.h"
#include "gamedata/records/GameData.h"
#include "gamedata/records/GameDataEnums.h"

#include "platform/core/EngineContext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane {

class PlayerDataManager {
public:
    PlayerDataManager() = delete;

    /// The settings file, relative to the data folder.
    static constexpr std::string_view settingsFilePath = "/Settings.dat";
    /// The currency file, relative to the data folder.
    static constexpr std::string_view currencyFilePath = "/Currency.dat";

    /// Cached gold total; -1 until the first gold operation of the engine reads it.
    static inline engine::PerEngine<std::int32_t> totalGold{-1};
    /// Device tier 0 (low), 1 or 2 (high); set once at start-up by QualityControl.
    static inline engine::PerEngine<std::int32_t> QualityLevel{0};
    /// Number of levels of the campaign; set by the menus.
    static inline engine::PerEngine<std::int32_t> TotalLevels{0};
    /// The 1-based level number last chosen in the level select.
    static inline engine::PerEngine<std::int32_t> CurrentLevelNumber{0};

    /// The gold total (never below 0), read from the currency file on first use.
    static std::int32_t GetGoldPoints();
    /// Adds gold (amount >= 0) and writes the currency file; the total stops at the largest int32 instead of
    /// overflowing. A negative amount is refused (use SubtractGoldPoints). True when the new total is stored; on a
    /// failed write the total stays what the file holds.
    static bool AddGoldPoints(std::int32_t amount);
    /// Takes gold (amount >= 0): false and no change when the total would drop below 0, the amount is negative or
    /// the file cannot be written; else stores the difference and returns true.
    static bool SubtractGoldPoints(std::int32_t amount);

    /// Sets that currency's entry of the currency file to `points` (>= 0; negative is refused), adding the entry
    /// when missing, and rewrites the whole file. Keeps the gold cache in step. True when written.
    static bool SetCurrency(CurrencyType type, std::int32_t points);
    /// That currency's points from the file; 0 when the file, the list or the entry is missing.
    static std::int32_t GetCurrency(CurrencyType type);
    /// The decoded currency file (or its backup when the file is damaged); nothing when neither decodes.
    static std::optional<std::vector<Currency>> GetCurrencyList();
    /// Creates an empty currency file when none exists.
    static void checkandCreateCurrencyFile();
    /// Creates an empty settings file when none exists.
    static void CheckandCreateSettingsFile();

    /// Base64 of the text's ASCII bytes (a character outside ASCII becomes '?'): EncryptString("{}") == "e30=".
    static std::string EncryptString(std::string_view text);
    /// The ASCII text of Base64 (whitespace skipped); "" when the text is not valid Base64, never a failure.
    static std::string DecryptString(std::string_view text);

    /// Writes the settings file. True when written.
    static bool SetSettings(const GameData& data);
    /// The settings file's record (or its backup's when the file is damaged); nothing when neither decodes.
    /// Throws std::filesystem::filesystem_error (no_such_file_or_directory) when there is no settings file, so the
    /// caller can write the current settings first.
    static std::optional<GameData> GetSettings();

    /// Forwards to GamePlayDataManager::AddItem.
    static bool AddGamePlayItem(ItemType type, std::int32_t amount);
    /// Forwards to GamePlayDataManager::SetItem.
    static bool SetGamePlayItem(ItemType type, std::int32_t amount);
    /// Forwards to GamePlayDataManager::GetItemAmount.
    static std::int32_t GetItemAmount(ItemType type);
};

} // namespace Quorvane
