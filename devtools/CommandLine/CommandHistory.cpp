/*
 * Keeps entered lines in a list with a cursor that stays between 0 and the entry count. Push and
 * Clear reset it; Next and Previous move it.
 */
#include "devtools/CommandLine/CommandHistory.h"

#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

void CommandHistory::Push(std::string_view commandString) {
    if (commandString.empty()) return;
    HistoryCache.emplace_back(commandString);
    position = Count();
}

std::string CommandHistory::Next() {
    ++position;
    // With three entries, stepping from 2 gives 3, which is past the end and returns "".
    if (position >= Count()) {
        position = Count();
        return {};
    }
    return HistoryCache[static_cast<std::size_t>(position)];
}

std::string CommandHistory::Previous() {
    // Needed before the clamp, whose upper bound would otherwise be -1, below its lower one.
    if (HistoryCache.empty()) return {};
    position = std::clamp(position - 1, 0, Count() - 1);
    return HistoryCache[static_cast<std::size_t>(position)];
}

void CommandHistory::Clear() {
    HistoryCache.clear();
    position = 0;
}

void CommandHistory::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CommandHistory, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    TESS_FIELD(t, HistoryCache);
    TESS_FIELD(t, position);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
