/*
 * Turns a C++ type into readable text, with or without its namespaces. Both functions ask the type
 * registry first and build the name from the C++ one only for unregistered types.
 */
#include "foundation/Pattern/Singleton.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::CoreModules::Pattern::detail {

namespace {
/// The C++ name of an unregistered type, namespaces joined by ".".
std::string DottedCppName(std::type_index type) {
    const std::string name = engine::detail::TypeName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // At the last character the compared piece is shorter than "::", so it simply differs. The
        // extra increment skips the second colon.
        if (name.compare(i, 2, "::") == 0) {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}
} // namespace

std::string QualifiedTypeName(std::type_index type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->qualifiedName;
    return DottedCppName(type);
}

std::string SimpleTypeName(std::type_index type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) return info->name;
    const std::string dotted = DottedCppName(type);
    const std::size_t dot = dotted.rfind('.');
    // A type outside any namespace has no dot and keeps its whole name.
    return dot == std::string::npos ? dotted : dotted.substr(dot + 1);
}

} // namespace VeloranFPSRuntime::CoreModules::Pattern::detail
