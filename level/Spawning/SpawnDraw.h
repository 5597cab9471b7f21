#pragma once
// The spawners' shared draw: distinct random entries of a candidate list.

#include "platform/math/Random.h"

#include <vector>

namespace Quorvane {

/// `count` distinct entries of `all`, uniformly at random, in draw order; the chosen ones leave `all`. The caller
/// checks that `all` holds at least `count` entries.
template <class Record> std::vector<Record> DrawDistinct(std::vector<Record>& all, int count) {
    std::vector<Record> chosen;
    chosen.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(all.size()));
        chosen.push_back(all[static_cast<std::size_t>(k)]);
        all.erase(all.begin() + k);
    }
    return chosen;
}

} // namespace Quorvane
