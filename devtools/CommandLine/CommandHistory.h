#pragma once
// The lines entered at the console, oldest first, and a cursor for browsing them with Up and Down. Duplicates stay;
// there is no size limit. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

class CommandHistory {
public:
    /// Appends a line (an empty one is ignored) and puts the cursor just past the newest entry.
    void Push(std::string_view commandString);
    /// Moves the cursor one entry newer and returns that entry; past the newest it stays just past it and returns "".
    std::string Next();
    /// Moves the cursor one entry older (not before the oldest) and returns that entry; "" when there are none.
    std::string Previous();
    /// The entries, oldest first.
    const std::vector<std::string>& Commands() const { return HistoryCache; }
    std::int32_t Count() const { return static_cast<std::int32_t>(HistoryCache.size()); }
    /// Forgets every entry; the cursor goes back to 0.
    void Clear();

    /// Registers the class and its fields.
    static void RegisterType();

private:
    std::vector<std::string> HistoryCache;
    /// The browsing cursor: an index into HistoryCache, or its size when past the newest entry.
    std::int32_t position = 0;
};

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
