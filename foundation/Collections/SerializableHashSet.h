#pragma once
// A hash set that designers can fill in: the live set serves every look-up; the data files see the flat list
// `keys`. Just before the owner is stored the list is filled from the set, in its order; just after it is loaded the
// set is rebuilt from the list (duplicates collapse, the set keeps its comparer) and the list is dropped. An absent
// list leaves the set as it was. Elements enumerate in the order they were added.
//
// A concrete subclass registers the list with RegisterFields(builder) in its registration function.

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/KeyComparer.h"
#include "foundation/Collections/OrderedHashTable.h"
#include "foundation/Collections/SerializableCollection.h"

#include <cstddef>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class SerializableHashSetBase : public SerializableCollection {
protected:
    SerializableHashSetBase() = default;
};

template <class T> class SerializableHashSet : public SerializableHashSetBase {
public:
    using Set = OrderedHashSet<T>;
    using const_iterator = typename Set::const_iterator;

    /// The stored flat copy; present only between a store and the next load.
    FlatArray<T> keys;

    SerializableHashSet() = default;
    /// The distinct elements of `collection`, in order.
    explicit SerializableHashSet(std::span<const T> collection) { UnionWith(collection); }
    explicit SerializableHashSet(KeyComparer<T> comparer) : hashSet(std::move(comparer)) {}
    SerializableHashSet(std::span<const T> collection, KeyComparer<T> comparer) : hashSet(std::move(comparer)) {
        UnionWith(collection);
    }

    /// Registers the stored list of a concrete subclass D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("keys", static_cast<FlatArray<T> D::*>(&SerializableHashSet::keys));
    }

    void OnBeforeSerialize() override { keys = FlatArray<T>(std::vector<T>(hashSet.begin(), hashSet.end())); }
    void OnAfterDeserialize() override {
        if (!keys.IsPresent()) return;
        Set rebuilt(hashSet.comparer(), keys.Size());
        for (const T& item : keys.Items())
            rebuilt.add(item);
        hashSet = std::move(rebuilt);
        keys.Reset();
    }

    std::size_t Count() const { return hashSet.size(); }
    const KeyComparer<T>& Comparer() const { return hashSet.comparer(); }

    /// Adds `item`; false when it is present.
    bool Add(const T& item) { return hashSet.add(item).second; }
    /// Removes `item`; false when it is absent.
    bool Remove(const T& item) { return hashSet.erase(item); }
    /// Removes every element for which `match` holds; returns how many.
    template <class Predicate> std::size_t RemoveWhere(Predicate match) {
        std::size_t removed = 0;
        for (auto it = hashSet.begin(); it != hashSet.end();) {
            if (match(static_cast<const T&>(*it))) {
                it = hashSet.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }
    void Clear() { hashSet.clear(); }
    bool Contains(const T& item) const { return hashSet.contains(item); }

    /// Writes the elements, in order, into `destination`; throws std::out_of_range when they do not fit.
    void CopyTo(std::span<T> destination) const { CopyTo(destination, 0, hashSet.size()); }
    void CopyTo(std::span<T> destination, std::size_t index) const { CopyTo(destination, index, hashSet.size()); }
    /// Writes at most `count` elements from `index` on; throws std::out_of_range when `index` is past the end or
    /// `count` elements do not fit.
    void CopyTo(std::span<T> destination, std::size_t index, std::size_t count) const {
        if (index > destination.size() || destination.size() - index < count)
            throw std::out_of_range("SerializableHashSet::CopyTo: the destination is too small");
        for (auto it = hashSet.begin(); it != hashSet.end() && count > 0; ++it, --count)
            destination[index++] = *it;
    }

    /// Removes every element that `other` holds.
    template <std::ranges::input_range R> void ExceptWith(const R& other) {
        if (static_cast<const void*>(&other) == this || static_cast<const void*>(&other) == &hashSet) {
            hashSet.clear(); // walking a set while removing from it would skip elements
            return;
        }
        for (const T& item : other)
            hashSet.erase(item);
    }
    /// Keeps only the elements that `other` holds.
    template <std::ranges::input_range R> void IntersectWith(const R& other) {
        const Set with = Collect(other);
        RemoveWhere([&with](const T& item) { return !with.contains(item); });
    }
    /// Adds every element of `other`.
    template <std::ranges::input_range R> void UnionWith(const R& other) {
        for (const T& item : other)
            hashSet.add(item);
    }
    /// Keeps the elements in exactly one of the two.
    template <std::ranges::input_range R> void SymmetricExceptWith(const R& other) {
        for (const T& item : Collect(other))
            if (!hashSet.erase(item)) hashSet.add(item);
    }
    template <std::ranges::input_range R> bool IsSubsetOf(const R& other) const {
        const Set with = Collect(other);
        for (const T& item : hashSet)
            if (!with.contains(item)) return false;
        return true;
    }
    template <std::ranges::input_range R> bool IsProperSubsetOf(const R& other) const {
        return IsSubsetOf(other) && Collect(other).size() > hashSet.size();
    }
    template <std::ranges::input_range R> bool IsSupersetOf(const R& other) const {
        for (const T& item : other)
            if (!hashSet.contains(item)) return false;
        return true;
    }
    template <std::ranges::input_range R> bool IsProperSupersetOf(const R& other) const {
        return IsSupersetOf(other) && Collect(other).size() < hashSet.size();
    }
    /// Whether the two share an element.
    template <std::ranges::input_range R> bool Overlaps(const R& other) const {
        for (const T& item : other)
            if (hashSet.contains(item)) return true;
        return false;
    }
    /// Whether the two hold the same elements, whatever their order and duplicates in `other`.
    template <std::ranges::input_range R> bool SetEquals(const R& other) const {
        return IsSupersetOf(other) && Collect(other).size() == hashSet.size();
    }
    void TrimExcess() { hashSet.shrink_to_fit(); }

    const_iterator begin() const { return hashSet.begin(); }
    const_iterator end() const { return hashSet.end(); }
    /// The live set itself.
    const Set& GetHashSet() const { return hashSet; }

    /// Makes the live set a deep copy of `other`'s.
    void CopyLiveFrom(const SerializableHashSet& other) {
        Set copy(other.hashSet.comparer(), other.hashSet.size());
        for (const T& item : other.hashSet) {
            T element{};
            engine::detail::CopyValue(element, item);
            copy.add(std::move(element));
        }
        hashSet = std::move(copy);
    }
    /// Points references held by the live set into a copied hierarchy.
    void RemapLive(const engine::CloneMap& map) {
        if constexpr (engine::detail::Remappable<T>) {
            Set remapped(hashSet.comparer(), hashSet.size());
            for (const T& item : hashSet) {
                T element = item;
                engine::FieldCodec<T>::Remap(element, map);
                remapped.add(std::move(element));
            }
            hashSet = std::move(remapped);
        } else {
            (void)map;
        }
    }

protected:
    SerializableHashSet(const SerializableHashSet&) = default;
    SerializableHashSet& operator=(const SerializableHashSet&) = default;
    SerializableHashSet(SerializableHashSet&&) = default;
    SerializableHashSet& operator=(SerializableHashSet&&) = default;

    /// The live set: the truth at run time.
    Set hashSet;

private:
    /// `other` as a set under this set's comparer.
    template <class R> Set Collect(const R& other) const {
        Set collected(hashSet.comparer());
        for (const T& item : other)
            collected.add(item);
        return collected;
    }
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
