#pragma once
// A mapping asset holding one serializable dictionary, stored as its field `mapping`. A concrete mapping derives
// with its own dictionary type and registers the field with RegisterFields(builder):
//
//   class RecoilMapping : public ScriptableMappingDictionary<RecoilDictionary, ControllerState, RecoilPattern> {
//   public:
//       static void RegisterType() {
//           auto t = TESS_REGISTER_TYPE(RecoilMapping, ScriptableMapping, VeloranFPSRuntime::WeaponModules);
//           RegisterFields(t);
//       }
//   };

#include "foundation/Collections/ScriptableMapping.h"
#include "foundation/Collections/SerializableDictionary.h"

#include "platform/core/TypeRegistry.h"

#include <type_traits>
#include <utility>

namespace VeloranFPSRuntime::CoreModules {

template <class TDictionary, class TKey, class TValue> class ScriptableMappingDictionary : public ScriptableMapping {
    static_assert(std::is_base_of_v<Serialization::Collections::SerializableDictionary<TKey, TValue>, TDictionary>,
                  "the mapping's dictionary is a SerializableDictionary of the same key and value types");

public:
    /// The stored dictionary.
    TDictionary mapping;

    /// Registers the stored dictionary of a concrete mapping D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("mapping", static_cast<TDictionary D::*>(&ScriptableMappingDictionary::mapping));
    }

    /// Adds an entry; false, with no change, when the key is present.
    bool Add(const TKey& key, TValue value) {
        if (mapping.ContainsKey(key)) return false;
        mapping.Add(key, std::move(value));
        return true;
    }
    /// Removes the entry of `key`; false when there is none.
    bool Remove(const TKey& key) { return mapping.Remove(key); }
    void ClearMapping() { mapping.Clear(); }
    bool ContainsKey(const TKey& key) const { return mapping.ContainsKey(key); }
    /// The value of `key`; throws std::out_of_range when absent.
    const TValue& GetValue(const TKey& key) const { return mapping.At(key); }
    /// The value of `key`, or nullptr when absent.
    const TValue* TryGetValue(const TKey& key) const { return mapping.TryGetValue(key); }
    /// Adds the entry or replaces the value of a present key.
    void SetValue(const TKey& key, TValue value) { mapping.Set(key, std::move(value)); }
    /// The stored dictionary itself.
    TDictionary& GetMapping() { return mapping; }
    const TDictionary& GetMapping() const { return mapping; }
    void SetMapping(TDictionary value) { mapping = std::move(value); }
    int GetMappingLength() const override { return static_cast<int>(mapping.Count()); }

protected:
    ScriptableMappingDictionary() = default;
};

} // namespace VeloranFPSRuntime::CoreModules
