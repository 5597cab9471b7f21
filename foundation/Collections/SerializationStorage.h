#pragma once
// One stored value of any type wrapped in a record of its own, for the places where the data files need a named
// record around a value (a list of pooled templates as one dictionary value, for example). A concrete subclass
// registers `storageData` with RegisterFields(builder).

#include "platform/core/TypeRegistry.h"

#include <utility>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

/// Read and write access to a stored value.
template <class T> class ISerializationStorage {
public:
    virtual ~ISerializationStorage() = default;
    virtual const T& GetStorageData() const = 0;
    virtual void SetStorageData(T value) = 0;
};

/// The common base of every storage record; it holds nothing.
class SerializationStorageBase {
public:
    virtual ~SerializationStorageBase() = default;

protected:
    SerializationStorageBase() = default;
    SerializationStorageBase(const SerializationStorageBase&) = default;
    SerializationStorageBase& operator=(const SerializationStorageBase&) = default;
};

template <class T> class SerializationStorage : public SerializationStorageBase, public ISerializationStorage<T> {
public:
    /// The stored value.
    T storageData{};

    SerializationStorage() = default;
    explicit SerializationStorage(T value) : storageData(std::move(value)) {}

    const T& GetStorageData() const override { return storageData; }
    void SetStorageData(T value) override { storageData = std::move(value); }

    /// Registers the stored value of a concrete subclass D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("storageData", static_cast<T D::*>(&SerializationStorage::storageData));
    }
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
