#pragma once
// A field that refers to a shared asset: a data asset or a prefab (its template root). The AssetDatabase owns the
// asset and every ref to the same id points at the same instance; a ref is weak and reads empty once the database
// (or, for a prefab, the engine) is gone. Written as {"$asset": "<asset id>"} or null.

#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <type_traits>

namespace engine {

template <class T> class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(T* asset) : handle_(asset) {}

    /// The asset, or nullptr when there is none (or it is gone).
    T* Get() const {
        // Here rather than on the class: an asset type may hold refs to its own type.
        static_assert(std::is_base_of_v<Object, T>, "an asset is a DataAsset, a GameObject (prefab) or a component");
        return handle_.Get();
    }
    T* operator->() const { return handle_.operator->(); }
    T& operator*() const { return *handle_; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { handle_.Reset(); }
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.Get() == b.Get(); }

private:
    Handle<T> handle_;
};

template <class T> struct FieldCodec<AssetRef<T>> {
    static bool Fits(Object& o) { return dynamic_cast<T*>(&o) != nullptr; }
    static Json Write(const AssetRef<T>& v, WriteContext& ctx) { return detail::WriteReference(v.Get(), ctx, false); }
    static void Read(AssetRef<T>& v, const Json& j, ReadContext& ctx) {
        detail::ReadReference(
            j, ctx, false,
            [&v](Object& target) -> std::string {
                Object* fit = detail::FitReference(target, &Fits, std::is_base_of_v<Component, T>);
                if (!fit)
                    return "is of type " + detail::ObjectTypeName(target) + ", expected " + detail::TypeNameOf<T>();
                v = AssetRef<T>(dynamic_cast<T*>(fit));
                return {};
            },
            [&v] { v.Reset(); });
    }
};

} // namespace engine
