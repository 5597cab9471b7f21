#pragma once
// The statistics record. Several owners hold a copy, and each owns only some of its fields: the result panel the
// four counters, the daily reward screen IsWelcomeRewardShown, the settings owners iSAutoFireEnabled. Every
// writer loads the stored record, changes its own fields and saves it (SaveManager), so no owner wipes another's.

#include <cstdint>

namespace Quorvane {

struct JsonDataSaverObject {
    std::int32_t totalKills = 0;       ///< lifetime enemy kills (result panel)
    std::int32_t totalDeaths = 0;      ///< lifetime player deaths (result panel)
    std::int32_t totalHeadShots = 0;   ///< lifetime head shots (result panel)
    std::int32_t totalWins = 0;        ///< lifetime completed levels (result panel)
    bool IsWelcomeRewardShown = false; ///< the welcome reward was shown (daily reward screen)
    bool iSAutoFireEnabled = false;    ///< auto fire is on (settings owners)

    friend bool operator==(const JsonDataSaverObject&, const JsonDataSaverObject&) = default;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

} // namespace Quorvane
