#pragma once
// What every serializable collection shares: the serializer's two callbacks (the flat copy is written just before
// the owner is stored and the live collection rebuilt just after it is loaded), and how the type registry copies
// one. Copies (Instantiate) carry the live collection, which the registered fields (the flat copy) do not hold
// between a load and the next store.

#include "platform/core/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class SerializableCollection : public engine::ISerializationCallbacks {
public:
    ~SerializableCollection() override = default;

    /// Moves the live collection into the flat copy; the serializer calls it just before storing the owner.
    void OnBeforeSerialize() override = 0;
    /// Rebuilds the live collection from the flat copy; the serializer calls it once the owner is loaded.
    void OnAfterDeserialize() override = 0;

    /// A problem with the stored form `json` of a collection, for the file's error report; empty when none.
    static std::string CheckFlatCopy(const engine::Json& json) {
        (void)json;
        return {};
    }

protected:
    SerializableCollection() = default;
    SerializableCollection(const SerializableCollection&) = default;
    SerializableCollection& operator=(const SerializableCollection&) = default;
    SerializableCollection(SerializableCollection&&) = default;
    SerializableCollection& operator=(SerializableCollection&&) = default;
};

template <class V>
concept SerializableCollectionType = std::is_base_of_v<SerializableCollection, V>;

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections

namespace engine {

/// Serializable collections: stored as the registered record of their concrete type (its flat copy), copied and
/// remapped with their live collection. V needs CopyLiveFrom(const V&) and RemapLive(const CloneMap&).
template <class V>
struct FieldCodec<
    V, std::enable_if_t<VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableCollectionType<V>>> {
    static const TypeInfo* Info() { return TypeRegistry::Of<V>(); }
    static Json Write(const V& v, WriteContext& ctx) {
        Json out = Json::object();
        if (const TypeInfo* t = Info())
            detail::WriteRecord(*t, const_cast<V*>(&v), out, ctx); // the before-store callback fills the flat copy
        else
            ctx.Error("type " + detail::TypeNameOf<V>() + " is not registered");
        return out;
    }
    static void Read(V& v, const Json& j, ReadContext& ctx) {
        const TypeInfo* t = Info();
        if (!t) return ctx.Error("type " + detail::TypeNameOf<V>() + " is not registered");
        if (const std::string problem = V::CheckFlatCopy(j); !problem.empty()) ctx.Error(problem);
        detail::ReadRecord(*t, &v, j, ctx);
    }
    static void Copy(V& to, const V& from) {
        if (const TypeInfo* t = Info()) detail::CopyRecord(*t, &to, &from);
        to.CopyLiveFrom(from);
    }
    static void Remap(V& v, const CloneMap& map) {
        if (const TypeInfo* t = Info()) detail::RemapRecord(*t, &v, map);
        v.RemapLive(map);
    }
};

} // namespace engine
