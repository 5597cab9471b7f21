#pragma once
// The player's owned item counts and the four lifetime counters of the running game (kept per engine).
//
// The item-count file "/GameplayData.dat" is Base64 of an indented JSON array of {"itemType": integer,
// "amount": integer}, at most one entry per item type. Every call reads the whole file again; nothing is cached.
// Main thread only.

#include "gamedata/records/GameDataEnums.h"
#include "gamedata/records/Item.h"

#include "platform/core/EngineContext.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace Quorvane {

class GamePlayDataManager {
public:
    GamePlayDataManager() = delete;

    /// The item-count file, relative to the data folder.
    static constexpr std::string_view playerFilePath = "/GameplayData.dat";

    // Lifetime counters of the running game (per engine, see engine::EngineContext): loaded from the statistics record
    // by the settings owner, raised by gameplay, written back into the record by the level's result panel, shown by the
    // profile screen.
    /// Enemies killed (raised by the enemies when they die).
    static inline engine::PerEngine<std::int32_t> totalKills{0};
    /// Head shots (raised by the head hit boxes).
    static inline engine::PerEngine<std::int32_t> totalHeadShots{0};
    /// Player deaths (raised when the player's grabbing component is disabled, which the death does).
    static inline engine::PerEngine<std::int32_t> totalDeaths{0};
    /// Levels won (raised by the game manager).
    static inline engine::PerEngine<std::int32_t> totalWins{0};
    /// Not used by any flow.
    static inline engine::PerEngine<std::int32_t> totallvlWin{0};

    /// Creates an empty item-count file when none exists.
    static void checkandCreateFile();
    /// Sets the count of `type` to `amount` (>= 0; negative is refused). True when written.
    static bool SetItem(ItemType type, std::int32_t amount);
    /// Adds `amount` to the count of `type`; the count stays within 0 and the largest int32, so a negative amount
    /// consumes items without going below 0. True when written.
    static bool AddItem(ItemType type, std::int32_t amount);
    /// The count of `type`; 0 when the file is missing, undecodable or has no entry of that type.
    static std::int32_t GetItemAmount(ItemType type);
    /// The decoded file (or its backup when the file is damaged); nothing when neither decodes.
    static std::optional<std::vector<Item>> GetItemsList();

private:
    /// Reads the list, gives the entry of `type` the count `change` makes of its current one (a missing entry
    /// counts as 0 and is appended), rewrites the file and logs the write.
    static bool ChangeItem(ItemType type, const std::function<std::int32_t(std::int32_t)>& change);
};

} // namespace Quorvane
