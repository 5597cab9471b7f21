#pragma once
// A mapping asset holding one array, stored as its field `mappingValues`. A concrete mapping registers the field
// with RegisterFields(builder).

#include "foundation/Collections/ScriptableMapping.h"

#include "platform/core/TypeRegistry.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules {

template <class T> class ScriptableMappingArray : public ScriptableMapping {
public:
    /// The stored array.
    std::vector<T> mappingValues;

    /// Registers the stored array of a concrete mapping D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("mappingValues", static_cast<std::vector<T> D::*>(&ScriptableMappingArray::mappingValues));
    }

    const std::vector<T>& GetMappingValues() const { return mappingValues; }
    void SetMappingValues(std::vector<T> values) { mappingValues = std::move(values); }
    /// The value at `index`, or nothing when the index is negative or at or past the end.
    std::optional<T> GetMappingValue(int index) const {
        if (!InRange(index)) return std::nullopt;
        return mappingValues[static_cast<std::size_t>(index)];
    }
    /// Replaces the value at `index`; an index that is negative or at or past the end is ignored.
    void SetMappingValue(int index, T value) {
        if (InRange(index)) mappingValues[static_cast<std::size_t>(index)] = std::move(value);
    }
    int GetMappingLength() const override { return static_cast<int>(mappingValues.size()); }

protected:
    ScriptableMappingArray() = default;

private:
    bool InRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < mappingValues.size(); }
};

} // namespace VeloranFPSRuntime::CoreModules
