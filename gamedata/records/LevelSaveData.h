#pragma once
// A second form of the level progress that no file or screen reads or writes; registered like every record so
// that designer data may hold one.

#include <cstdint>

namespace Quorvane {

struct LevelSaveData {
    std::int32_t LevelCompleted = 1; ///< 1-based level number

    /// Registers the record's fields.
    static void RegisterType();
};

} // namespace Quorvane
