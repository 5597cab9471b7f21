#pragma once
// The custom data of an inventory item: tagged values by name.

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableDictionary.h"
#include "foundation/ValueTypes/CustomValue.h"

#include <string>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::ValueTypes {

class CustomDatas : public Serialization::Collections::SerializableDictionary<std::string, CustomValue> {
public:
    using SerializableDictionary::SerializableDictionary;
    CustomDatas() = default;
    CustomDatas(const CustomDatas&) = default;
    CustomDatas& operator=(const CustomDatas&) = default;

    /// The stored flat copy (present only between a store and the next load).
    Serialization::Collections::FlatArray<std::string> keys;
    Serialization::Collections::FlatArray<CustomValue> values;

    const Serialization::Collections::FlatArray<std::string>& GetKeys() const override { return keys; }
    const Serialization::Collections::FlatArray<CustomValue>& GetValues() const override { return values; }
    void SetKeys(Serialization::Collections::FlatArray<std::string> k) override { keys = std::move(k); }
    void SetValues(Serialization::Collections::FlatArray<CustomValue> v) override { values = std::move(v); }

    /// Registers the record and its stored arrays `keys` and `values`.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules::ValueTypes
