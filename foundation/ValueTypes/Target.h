#pragma once
// Whom a designer-set action applies to: the object that holds it, or the other one involved.

#include <cstdint>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

enum class Target : std::int32_t {
    Self = 0,
    Other = 1,
};

/// Registers the names of Target's values for files.
void RegisterTargetEnum();

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
