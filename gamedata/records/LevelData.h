#pragma once
// One entry of the level-progress file: a completed level and the best number of stars it earned.

#include <cstdint>

namespace Quorvane {

struct LevelData {
    std::int32_t LevelNumber = 0; ///< 1-based level number (the level's 0-based index + 1)
    std::int32_t Stars = 0;       ///< completed objectives, the best of every completion

    friend bool operator==(const LevelData&, const LevelData&) = default;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

} // namespace Quorvane
