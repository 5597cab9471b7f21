/*
 * Keeps item counts in a single file through a read, change and write cycle. SetItem and AddItem
 * both hand ChangeItem a function from the old count to the new one, and ChangeItem rewrites the
 * whole list; GetItemAmount searches the same decoded list. Because no state is held between
 * calls, two changes must not overlap, or the later write would discard the earlier one.
 */
#include "gamedata/managers/GamePlayDataManager.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/files/RecordJson.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Quorvane {

namespace {
DataFile ItemFile() {
    return DataFile(std::string(GamePlayDataManager::playerFilePath), FileWrapping::Base64, JsonLayout::Indented);
}
} // namespace

void GamePlayDataManager::checkandCreateFile() {
    ItemFile().CreateEmptyIfMissing();
}

bool GamePlayDataManager::SetItem(ItemType type, std::int32_t amount) {
    if (amount < 0) {
        engine::Log::Error("{0}: amount {1} for item {2} refused: item counts are never below 0", playerFilePath,
                           amount, ItemTypeName(type));
        return false;
    }
    // The current count is ignored, but going through ChangeItem keeps the entries of other item
    // types.
    return ChangeItem(type, [amount](std::int32_t) { return amount; });
}

bool GamePlayDataManager::AddItem(ItemType type, std::int32_t amount) {
    return ChangeItem(type, [amount](std::int32_t current) {
        // The sum is made in 64 bits so it cannot overflow before the clamp: 5 plus -8 gives -3
        // and is stored as 0, while 2147483647 plus 1 stays 2147483647.
        const std::int64_t sum = std::int64_t{current} + amount;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
    });
}

bool GamePlayDataManager::ChangeItem(ItemType type, const std::function<std::int32_t(std::int32_t)>& change) {
    checkandCreateFile();
    // A file that holds no list yet starts one; the list is written once, whole, so the backup is never a
    // transitional empty list.
    std::vector<Item> list = GetItemsList().value_or(std::vector<Item>{});
    // Takes the first entry of the type, the same one GetItemAmount reads.
    const auto entry =
        std::find_if(list.begin(), list.end(), [type](const Item& item) { return item.itemType == type; });
    if (entry != list.end())
        entry->amount = change(entry->amount);
    else
        list.push_back(Item{type, change(0)});
    if (!ItemFile().Write(RecordJson::WriteList(list, playerFilePath))) return false;
    engine::Log::Message("{0} data added successfully", ItemTypeName(type));
    return true;
}

std::int32_t GamePlayDataManager::GetItemAmount(ItemType type) {
    const auto list = GetItemsList();
    if (!list) return 0;
    const auto entry =
        std::find_if(list->begin(), list->end(), [type](const Item& item) { return item.itemType == type; });
    return entry == list->end() ? 0 : entry->amount;
}

std::optional<std::vector<Item>> GamePlayDataManager::GetItemsList() {
    return ItemFile().Read<std::vector<Item>>(
        [](const engine::Json& json) { return RecordJson::ReadList<Item>(json, playerFilePath); });
}

} // namespace Quorvane
