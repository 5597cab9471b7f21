#pragma once
// Readable labels for methods registered for calls by name (console and designer menus).

#include <string>

namespace engine {
struct MethodInfo;
}

namespace VeloranFPSRuntime::CoreModules {

class MethodInfoExtensions {
public:
    MethodInfoExtensions() = delete;

    /// The method name title-cased with its non-letters removed, then "(", with `includeParameters` the
    /// parameters as "{type} {name}" joined by ", ", then ")": "fire_weapon" taking a float -> "FireWeapon(float
    /// arg0)". The registry keeps no parameter names, so each parameter is named by its position: arg0, arg1, ...
    static std::string ToText(const engine::MethodInfo& method, bool includeParameters);
};

} // namespace VeloranFPSRuntime::CoreModules
