/*
 * Holds one process-wide map from a method's reflection entry to its command data, filled by Add
 * and read by Find, and registers the two argument limits as fields.
 */
#include "devtools/CommandLine/ConsoleCommandAttribute.h"

#include <unordered_map>

namespace VeloranFPSRuntime::CoreModules::CommandLine {

namespace {
// A function-local static is built on first use, so an Add that runs during another file's static
// initialisation still finds a constructed map.
std::unordered_map<const engine::MethodInfo*, ConsoleCommandEntry>& Entries() {
    static std::unordered_map<const engine::MethodInfo*, ConsoleCommandEntry> entries;
    return entries;
}
} // namespace

void ConsoleCommandTable::Add(const engine::MethodInfo* method, ConsoleCommandEntry entry) {
    if (method) Entries().try_emplace(method, std::move(entry));
}

const ConsoleCommandEntry* ConsoleCommandTable::Find(const engine::MethodInfo* method) {
    const auto& entries = Entries();
    const auto it = entries.find(method);
    return it == entries.end() ? nullptr : &it->second;
}

void ConsoleCommandAttribute::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ConsoleCommandAttribute, engine::NoBase, VeloranFPSRuntime::CoreModules::CommandLine);
    TESS_FIELD(t, min_arg_count);
    TESS_FIELD(t, max_arg_count);
}

} // namespace VeloranFPSRuntime::CoreModules::CommandLine
