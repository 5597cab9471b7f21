#pragma once
// A dictionary that designers can fill in: the live dictionary serves every look-up at run time; the data files see
// two parallel arrays, `keys` and `values`, which each concrete subclass declares as its own stored fields and
// registers with TESS_FIELD:
//
//   class RecoilDictionary : public SerializableDictionary<ControllerState, RecoilPattern> {
//   public:
//       FlatArray<ControllerState> keys;
//       FlatArray<RecoilPattern> values;
//       const FlatArray<ControllerState>& GetKeys() const override { return keys; }
//       const FlatArray<RecoilPattern>& GetValues() const override { return values; }
//       void SetKeys(FlatArray<ControllerState> k) override { keys = std::move(k); }
//       void SetValues(FlatArray<RecoilPattern> v) override { values = std::move(v); }
//   };
//
// Just before the owner is stored the arrays are filled from the live dictionary, in its order; just after it is
// loaded the live dictionary is rebuilt from them, the first of duplicate keys winning, and the arrays are dropped.
// Arrays that do not pair up (one absent, or lengths differing) leave the live dictionary as it was; a file read
// reports them as an error. Entries enumerate in the order they were added.

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/KeyComparer.h"
#include "foundation/Collections/OrderedHashTable.h"
#include "foundation/Collections/SerializableCollection.h"

#include <cstddef>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class SerializableDictionaryBase : public SerializableCollection {
public:
    /// Reports stored arrays that do not pair up: one of "keys" and "values" without the other, or different lengths.
    static std::string CheckFlatCopy(const engine::Json& json) {
        if (!json.is_object()) return {};
        const auto keys = json.find("keys");
        const auto values = json.find("values");
        const bool hasKeys = keys != json.end() && keys->is_array();
        const bool hasValues = values != json.end() && values->is_array();
        if (!hasKeys && !hasValues) return {};
        if (hasKeys != hasValues)
            return std::string("has ") + (hasKeys ? "keys" : "values") + " but no " + (hasKeys ? "values" : "keys") +
                   ": the dictionary's entries were not loaded";
        if (keys->size() != values->size())
            return "keys has " + std::to_string(keys->size()) + " entries but values has " +
                   std::to_string(values->size()) + ": the dictionary's entries were not loaded";
        return {};
    }

protected:
    SerializableDictionaryBase() = default;
};

template <class K, class V> class SerializableDictionary : public SerializableDictionaryBase {
public:
    using Map = OrderedHashMap<K, V>;
    using Pair = std::pair<K, V>;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    /// Empty, with the default comparer.
    SerializableDictionary() = default;
    /// Empty, with room for `capacity` keys.
    explicit SerializableDictionary(std::size_t capacity) : dictionary(KeyComparer<K>::Default(), capacity) {}
    /// Empty, comparing keys with `comparer`.
    explicit SerializableDictionary(KeyComparer<K> comparer) : dictionary(std::move(comparer)) {}
    SerializableDictionary(std::size_t capacity, KeyComparer<K> comparer) : dictionary(std::move(comparer), capacity) {}
    /// A copy of `existing`, with its comparer.
    explicit SerializableDictionary(const Map& existing) : dictionary(existing) {}
    /// The entries of `existing` under `comparer`; throws std::invalid_argument when two of them are then one key.
    SerializableDictionary(const Map& existing, KeyComparer<K> comparer)
        : dictionary(std::move(comparer), existing.size()) {
        for (const auto& entry : existing)
            Add(entry.first, entry.second);
    }

    void OnBeforeSerialize() override {
        std::vector<K> k;
        std::vector<V> v;
        k.reserve(dictionary.size());
        v.reserve(dictionary.size());
        for (const auto& entry : dictionary) {
            k.push_back(entry.first);
            v.push_back(entry.second);
        }
        SetKeys(FlatArray<K>(std::move(k)));
        SetValues(FlatArray<V>(std::move(v)));
    }
    void OnAfterDeserialize() override {
        const FlatArray<K>& k = GetKeys();
        const FlatArray<V>& v = GetValues();
        if (!k.IsPresent() || !v.IsPresent() || k.Size() != v.Size()) return;
        dictionary.clear();
        for (std::size_t i = 0; i < k.Size(); ++i)
            dictionary.add({k.Items()[i], v.Items()[i]}); // a later duplicate is not added: the first one wins
        SetKeys(FlatArray<K>());
        SetValues(FlatArray<V>());
    }

    std::size_t Count() const { return dictionary.size(); }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    bool IsSynchronized() const { return false; }

    /// Adds an entry; throws std::invalid_argument when the key is present.
    void Add(const K& key, V value) {
        if (!dictionary.add({key, std::move(value)}).second)
            throw std::invalid_argument("SerializableDictionary::Add: an entry with the same key already exists");
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    void Clear() { dictionary.clear(); }
    /// Whether the key is present with an equal value.
    bool Contains(const Pair& pair) const {
        const auto it = dictionary.find(pair.first);
        return it != dictionary.end() && it->second == pair.second;
    }
    bool ContainsKey(const K& key) const { return dictionary.contains(key); }
    bool ContainsValue(const V& value) const {
        for (const auto& entry : dictionary)
            if (entry.second == value) return true;
        return false;
    }
    /// Writes the entries, in order, into `destination` from `index` on; throws std::out_of_range when they do not fit.
    void CopyTo(std::span<Pair> destination, std::size_t index) const {
        if (index > destination.size() || destination.size() - index < dictionary.size())
            throw std::out_of_range("SerializableDictionary::CopyTo: the destination is too small");
        for (const auto& entry : dictionary)
            destination[index++] = Pair(entry.first, entry.second);
    }
    /// Removes the entry of `key`; false when there is none.
    bool Remove(const K& key) { return dictionary.erase(key); }
    /// Removes the entry when the key is present with an equal value.
    bool Remove(const Pair& pair) { return Contains(pair) && dictionary.erase(pair.first); }

    /// The value of `key`, or nullptr when absent; valid until the entry is removed.
    V* TryGetValue(const K& key) {
        const auto it = dictionary.find(key);
        return it == dictionary.end() ? nullptr : &it->second;
    }
    const V* TryGetValue(const K& key) const {
        const auto it = dictionary.find(key);
        return it == dictionary.end() ? nullptr : &it->second;
    }
    /// The value of `key`; throws std::out_of_range when absent (reading a missing key is an error).
    V& At(const K& key) {
        if (V* value = TryGetValue(key)) return *value;
        throw std::out_of_range("SerializableDictionary: the key is not present");
    }
    const V& At(const K& key) const { return const_cast<SerializableDictionary*>(this)->At(key); }
    /// Reading by key, as At.
    V& operator[](const K& key) { return At(key); }
    const V& operator[](const K& key) const { return At(key); }
    /// Adds the entry, or replaces the value of a present key (its place in the order is kept).
    void Set(const K& key, V value) {
        if (V* present = TryGetValue(key))
            *present = std::move(value);
        else
            dictionary.add({key, std::move(value)});
    }

    /// The keys, in order (a view of the live dictionary).
    auto Keys() const { return std::views::keys(dictionary); }
    /// The values, in order (a view of the live dictionary).
    auto Values() const { return std::views::values(dictionary); }
    auto Values() { return std::views::values(dictionary); }

    iterator begin() { return dictionary.begin(); }
    iterator end() { return dictionary.end(); }
    const_iterator begin() const { return dictionary.begin(); }
    const_iterator end() const { return dictionary.end(); }

    const KeyComparer<K>& Comparer() const { return dictionary.comparer(); }
    /// The live dictionary itself.
    Map& GetDictionary() { return dictionary; }
    const Map& GetDictionary() const { return dictionary; }

    /// The flat copy, which each concrete subclass stores as its fields `keys` and `values`.
    virtual const FlatArray<K>& GetKeys() const = 0;
    virtual const FlatArray<V>& GetValues() const = 0;
    virtual void SetKeys(FlatArray<K> keys) = 0;
    virtual void SetValues(FlatArray<V> values) = 0;

    /// Makes the live dictionary a deep copy of `other`'s (each key and value copied as the type registry copies it).
    void CopyLiveFrom(const SerializableDictionary& other) {
        Map copy(other.dictionary.comparer(), other.dictionary.size());
        for (const auto& entry : other.dictionary) {
            K key{};
            V value{};
            engine::detail::CopyValue(key, entry.first);
            engine::detail::CopyValue(value, entry.second);
            copy.add({std::move(key), std::move(value)});
        }
        dictionary = std::move(copy);
    }
    /// Points references held by the live dictionary into a copied hierarchy.
    void RemapLive(const engine::CloneMap& map) {
        if constexpr (engine::detail::Remappable<V>)
            for (auto& entry : dictionary)
                engine::FieldCodec<V>::Remap(entry.second, map);
        if constexpr (engine::detail::Remappable<K>) {
            Map remapped(dictionary.comparer(), dictionary.size());
            for (auto& entry : dictionary) {
                K key = entry.first;
                engine::FieldCodec<K>::Remap(key, map);
                remapped.add({std::move(key), std::move(entry.second)});
            }
            dictionary = std::move(remapped);
        }
    }

protected:
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    SerializableDictionary(SerializableDictionary&&) = default;
    SerializableDictionary& operator=(SerializableDictionary&&) = default;

    /// The live dictionary: the truth at run time.
    Map dictionary;
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
