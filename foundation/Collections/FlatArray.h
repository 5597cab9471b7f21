#pragma once
// The flat copy that a serializable collection hands to the data files: an array that may also be absent
// ("nothing"). Absent and empty differ: an empty array loads as an empty collection, an absent one leaves the
// collection as it was. In files an absent array is null (or the member is left out), a present one a JSON array.

#include "platform/core/TypeRegistry.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

template <class T> class FlatArray {
public:
    /// Absent.
    FlatArray() = default;
    /// Present, holding `items`.
    FlatArray(std::vector<T> items) : items_(std::move(items)) {}

    bool IsPresent() const { return items_.has_value(); }
    /// The number of items; 0 when absent.
    std::size_t Size() const { return items_ ? items_->size() : 0; }
    /// The items; empty when absent.
    const std::vector<T>& Items() const { return items_ ? *items_ : Empty(); }
    /// The items for changing them in place; makes the array present (and empty) when it was absent.
    std::vector<T>& Edit() {
        if (!items_) items_.emplace();
        return *items_;
    }
    /// Makes the array absent.
    void Reset() { items_.reset(); }

private:
    static const std::vector<T>& Empty() {
        static const std::vector<T> empty;
        return empty;
    }
    std::optional<std::vector<T>> items_;
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections

namespace engine {

/// Flat copies in files: null when absent, else the array (elements with their own codecs).
template <class T> struct FieldCodec<VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray<T>> {
    using Array = VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray<T>;
    static Json Write(const Array& v, WriteContext& ctx) {
        if (!v.IsPresent()) return nullptr;
        return FieldCodec<std::vector<T>>::Write(v.Items(), ctx);
    }
    static void Read(Array& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_array()) return detail::ExpectedError(ctx, "null or an array", j);
        FieldCodec<std::vector<T>>::Read(v.Edit(), j, ctx); // read in place: references resolve into the items
    }
    static void Copy(Array& to, const Array& from) {
        if (!from.IsPresent()) {
            to.Reset();
            return;
        }
        FieldCodec<std::vector<T>>::Copy(to.Edit(), from.Items());
    }
    static void Remap(Array& v, const CloneMap& map) requires detail::Remappable<T> {
        if (v.IsPresent()) FieldCodec<std::vector<T>>::Remap(v.Edit(), map);
    }
};

} // namespace engine
