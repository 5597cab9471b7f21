#pragma once
// Shared lookup tables as data assets: the decal, footstep-sound and recoil mappings. One asset is referenced by
// every component that uses it and copied by none.

#include "platform/serialization/DataAsset.h"

namespace VeloranFPSRuntime::CoreModules {

/// Anything that holds a mapping of entries.
class IScriptableMapping {
public:
    virtual ~IScriptableMapping() = default;
    /// The number of entries.
    virtual int GetMappingLength() const = 0;
};

/// The data-asset base of every mapping.
class ScriptableMapping : public engine::DataAsset, public IScriptableMapping {
public:
    /// Registers the abstract base; the concrete mappings register against it.
    static void RegisterType();

protected:
    ScriptableMapping() = default;
};

} // namespace VeloranFPSRuntime::CoreModules
