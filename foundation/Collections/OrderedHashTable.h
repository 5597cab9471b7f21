#pragma once
// The live storage of the serializable dictionary and hash set: a hash table that enumerates its entries in the
// order they were added. Designer files list entries in a chosen order, and a collection written back must list
// them in that same order, so that a load followed by a save leaves the file as it was.
//
// Entries sit in a linked list (stable addresses: references and iterators stay valid until their entry is
// removed); a hash index over pointers to the entries' keys finds them.

#include "foundation/Collections/KeyComparer.h"

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

/// Key of a map entry: its first member.
struct PairKey {
    template <class P> const auto& operator()(const P& entry) const { return entry.first; }
};
/// Key of a set entry: the entry itself.
struct SelfKey {
    template <class T> const T& operator()(const T& entry) const { return entry; }
};

template <class Key, class Entry, class KeyOf> class OrderedHashTable {
public:
    using List = std::list<Entry>;
    using iterator = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    /// An empty table that compares keys with `comparer` and has room for `capacity` keys before it rehashes.
    explicit OrderedHashTable(KeyComparer<Key> comparer = KeyComparer<Key>::Default(), std::size_t capacity = 0)
        : comparer_(std::make_shared<const KeyComparer<Key>>(std::move(comparer))), index_(MakeIndex(capacity)) {}

    OrderedHashTable(const OrderedHashTable& other)
        : comparer_(other.comparer_), entries_(other.entries_), index_(MakeIndex(other.entries_.size())) {
        Reindex();
    }
    OrderedHashTable& operator=(const OrderedHashTable& other) {
        if (this != &other) {
            OrderedHashTable copy(other);
            Swap(copy);
        }
        return *this;
    }
    /// The moved-from table is left empty and usable, with its comparer.
    OrderedHashTable(OrderedHashTable&& other) noexcept
        : comparer_(other.comparer_), entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
        other.entries_.clear();
        other.index_ = other.MakeIndex(0);
    }
    OrderedHashTable& operator=(OrderedHashTable&& other) noexcept {
        if (this != &other) {
            OrderedHashTable moved(std::move(other));
            Swap(moved);
        }
        return *this;
    }
    ~OrderedHashTable() = default;

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    const KeyComparer<Key>& comparer() const { return *comparer_; }

    /// The entry of `key`, or end().
    iterator find(const Key& key) {
        const auto it = index_.find(&key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(const Key& key) const {
        const auto it = index_.find(&key);
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    bool contains(const Key& key) const { return index_.find(&key) != index_.end(); }

    /// Appends `entry` unless its key is present; the entry of that key, and whether it was added.
    std::pair<iterator, bool> add(Entry entry) {
        if (const auto found = index_.find(&KeyOf{}(entry)); found != index_.end()) return {found->second, false};
        entries_.push_back(std::move(entry));
        const iterator it = std::prev(entries_.end());
        index_.emplace(&KeyOf{}(*it), it);
        return {it, true};
    }

    /// Removes the entry of `key`; false when there is none.
    bool erase(const Key& key) {
        const auto found = index_.find(&key);
        if (found == index_.end()) return false;
        const iterator it = found->second;
        index_.erase(found);
        entries_.erase(it);
        return true;
    }
    /// Removes the entry at `position`; returns the one after it.
    iterator erase(const_iterator position) {
        index_.erase(&KeyOf{}(*position));
        return entries_.erase(position);
    }

    void clear() {
        index_.clear();
        entries_.clear();
    }
    /// Room for `count` keys without rehashing.
    void reserve(std::size_t count) { index_.reserve(count); }
    /// Shrinks the index to what the entries need.
    void shrink_to_fit() { index_.rehash(0); }

private:
    struct PointerHash {
        std::shared_ptr<const KeyComparer<Key>> comparer;
        std::size_t operator()(const Key* key) const { return comparer->hash(*key); }
    };
    struct PointerEquals {
        std::shared_ptr<const KeyComparer<Key>> comparer;
        bool operator()(const Key* a, const Key* b) const { return comparer->equals(*a, *b); }
    };
    using Index = std::unordered_map<const Key*, iterator, PointerHash, PointerEquals>;

    Index MakeIndex(std::size_t capacity) const {
        return Index(capacity, PointerHash{comparer_}, PointerEquals{comparer_});
    }
    void Reindex() {
        for (iterator it = entries_.begin(); it != entries_.end(); ++it)
            index_.emplace(&KeyOf{}(*it), it);
    }
    void Swap(OrderedHashTable& other) noexcept {
        std::swap(comparer_, other.comparer_);
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    std::shared_ptr<const KeyComparer<Key>> comparer_;
    List entries_;
    Index index_;
};

/// Key -> value, enumerated in insertion order.
template <class K, class V> using OrderedHashMap = OrderedHashTable<K, std::pair<const K, V>, PairKey>;
/// Distinct values, enumerated in insertion order.
template <class T> using OrderedHashSet = OrderedHashTable<T, T, SelfKey>;

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
