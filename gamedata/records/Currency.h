#pragma once
// One entry of the currency file: the points held in one currency.

#include "gamedata/records/GameDataEnums.h"

#include <cstdint>

namespace Quorvane {

struct Currency {
    // The members carry the file's member names, which is why they are capitalised.
    Quorvane::CurrencyType CurrencyType = Quorvane::CurrencyType::Gold; ///< 0 in a fresh record
    std::int32_t Points = 0;                                            ///< never below 0 when written here

    friend bool operator==(const Currency&, const Currency&) = default;

    /// Registers the record's fields in file order.
    static void RegisterType();
};

} // namespace Quorvane
