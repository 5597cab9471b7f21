/*
 * Builds a display label from a registered method's name and parameter types.
 */
#include "foundation/Extensions/MethodInfoExtensions.h"

#include "foundation/Extensions/StringExtensions.h"

#include "platform/core/Reflection.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::CoreModules {

std::string MethodInfoExtensions::ToText(const engine::MethodInfo& method, bool includeParameters) {
    // Title-casing must come first, because it finds word starts by the non-letters that
    // LettersOnly then removes; in the other order "fire_weapon" would end as "Fireweapon".
    std::string text = StringExtensions::LettersOnly(StringExtensions::ToTitle(method.name));
    text += '(';
    if (includeParameters) {
        for (std::size_t i = 0; i < method.parameterTypes.size(); ++i) {
            if (i > 0) text += ", ";
            text += engine::Log::Format("{0} {1}", engine::Reflection::TypeName(method.parameterTypes[i]),
                                        "arg" + std::to_string(i));
        }
    }
    text += ')';
    return text;
}

} // namespace VeloranFPSRuntime::CoreModules
