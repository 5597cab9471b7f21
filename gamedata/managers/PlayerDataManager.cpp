/*
 * Keeps currencies and settings in two Base64 JSON files and mirrors the gold total in a
 * per-engine cache. A gold change loads the cache, computes the new total and hands it to
 * SetCurrency, which rereads the list, edits one entry, writes the list back and only then updates
 * the cache. GetCurrency goes to the file on each call, even for gold. Settings have no cache
 * here, and GetSettings throws when their file is absent, so a caller must be ready to write one.
 * Item counts pass straight through to GamePlayDataManager.
 */
#include "gamedata/managers/PlayerDataManager.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/files/RecordJson.h"
#include "gamedata/managers/GamePlayDataManager.h"

#include "platform/log/Log.h"
#include "platform/storage/Codecs.h"
#include "platform/storage/DataFolder.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace Quorvane {

namespace {

constexpr std::int32_t kMaxGold = std::numeric_limits<std::int32_t>::max();

// Reading, writing and creating the currency file all go through this helper, so they agree on
// path, wrapping and layout.
DataFile CurrencyFile() {
    return DataFile(std::string(PlayerDataManager::currencyFilePath), FileWrapping::Base64, JsonLayout::Indented);
}

DataFile SettingsFile() {
    return DataFile(std::string(PlayerDataManager::settingsFilePath), FileWrapping::Base64, JsonLayout::Indented);
}

/// Reads the total into the cache when it is not loaded. A negative stored total (a hand-edited file) counts as 0,
/// so the cache never holds the "not loaded" mark after a read.
void LoadGold() {
    if (PlayerDataManager::totalGold < 0)
        PlayerDataManager::totalGold = std::max<std::int32_t>(0, PlayerDataManager::GetCurrency(CurrencyType::Gold));
}

} // namespace

// Once the cache is loaded this touches no file, so a change that reaches the file by a route
// other than SetCurrency stays unseen.
std::int32_t PlayerDataManager::GetGoldPoints() {
    LoadGold();
    return totalGold;
}

bool PlayerDataManager::AddGoldPoints(std::int32_t amount) {
    if (amount < 0) {
        engine::Log::Error("{0}: AddGoldPoints refuses the negative amount {1}; SubtractGoldPoints spends gold",
                           currencyFilePath, amount);
        return false;
    }
    LoadGold();
    // Widened to 64 bits so the addition cannot overflow before the cap is applied: 2147483600 +
    // 100 gives 2147483700, which is stored as 2147483647.
    const auto sum = std::min<std::int64_t>(std::int64_t{totalGold} + amount, kMaxGold);
    return SetCurrency(CurrencyType::Gold, static_cast<std::int32_t>(sum));
}

bool PlayerDataManager::SubtractGoldPoints(std::int32_t amount) {
    if (amount < 0) {
        engine::Log::Error("{0}: SubtractGoldPoints refuses the negative amount {1}; AddGoldPoints adds gold",
                           currencyFilePath, amount);
        return false;
    }
    LoadGold();
    const std::int64_t rest = std::int64_t{totalGold} - amount;
    // Holding 30 and spending 50 gives -20 and returns before anything is written; spending
    // exactly 30 passes and stores 0.
    if (rest < 0) return false;
    return SetCurrency(CurrencyType::Gold, static_cast<std::int32_t>(rest));
}

bool PlayerDataManager::SetCurrency(CurrencyType type, std::int32_t points) {
    if (points < 0) {
        engine::Log::Error("{0}: Points {1} for currency {2} refused: points are never below 0", currencyFilePath,
                           points, static_cast<std::int32_t>(type));
        return false;
    }
    checkandCreateCurrencyFile();
    std::vector<Currency> list = GetCurrencyList().value_or(std::vector<Currency>{});
    // The first entry of the type is the one changed, the same one GetCurrency finds; the other
    // entries are written back as they were read.
    const auto entry =
        std::find_if(list.begin(), list.end(), [type](const Currency& c) { return c.CurrencyType == type; });
    if (entry != list.end())
        entry->Points = points;
    else
        list.push_back(Currency{type, points});
    if (!CurrencyFile().Write(RecordJson::WriteList(list, currencyFilePath))) return false;
    // Runs only after a successful write, so a failed one leaves the cache at the earlier total.
    // Other currencies have no cache to update.
    if (type == CurrencyType::Gold) totalGold = points;
    return true;
}

std::int32_t PlayerDataManager::GetCurrency(CurrencyType type) {
    const auto list = GetCurrencyList();
    if (!list) return 0;
    const auto entry =
        std::find_if(list->begin(), list->end(), [type](const Currency& c) { return c.CurrencyType == type; });
    return entry == list->end() ? 0 : entry->Points;
}

std::optional<std::vector<Currency>> PlayerDataManager::GetCurrencyList() {
    return CurrencyFile().Read<std::vector<Currency>>(
        [](const engine::Json& json) { return RecordJson::ReadList<Currency>(json, currencyFilePath); });
}

void PlayerDataManager::checkandCreateCurrencyFile() {
    CurrencyFile().CreateEmptyIfMissing();
}

void PlayerDataManager::CheckandCreateSettingsFile() {
    SettingsFile().CreateEmptyIfMissing();
}

std::string PlayerDataManager::EncryptString(std::string_view text) {
    return engine::WrapText(text);
}

std::string PlayerDataManager::DecryptString(std::string_view text) {
    return engine::UnwrapText(text);
}

bool PlayerDataManager::SetSettings(const GameData& data) {
    return SettingsFile().Write(RecordJson::Write(data, settingsFilePath));
}

std::optional<GameData> PlayerDataManager::GetSettings() {
    const DataFile file = SettingsFile();
    // Tested before reading so that a missing file raises an exception while an undecodable one
    // comes back as an empty optional. In the reported path, substr(1) drops the leading slash,
    // because appending a path that starts with one would discard the data folder's own path.
    if (const std::error_code absent = file.Absence())
        throw std::filesystem::filesystem_error(
            absent == std::errc::is_a_directory ? "a folder is where the settings file should be"
                                                : "the settings file does not exist",
            engine::DataFolder::Current().Root() / settingsFilePath.substr(1), absent);
    return file.Read<GameData>(
        [](const engine::Json& json) { return RecordJson::Read<GameData>(json, settingsFilePath); });
}

bool PlayerDataManager::AddGamePlayItem(ItemType type, std::int32_t amount) {
    return GamePlayDataManager::AddItem(type, amount);
}

bool PlayerDataManager::SetGamePlayItem(ItemType type, std::int32_t amount) {
    return GamePlayDataManager::SetItem(type, amount);
}

std::int32_t PlayerDataManager::GetItemAmount(ItemType type) {
    return GamePlayDataManager::GetItemAmount(type);
}

} // namespace Quorvane
