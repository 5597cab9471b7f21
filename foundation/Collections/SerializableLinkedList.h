#pragma once
// A doubly linked list that designers can fill in: the live list at run time, the flat list `values` in the data
// files. Just before the owner is stored `values` is filled from the list, first to last; just after it is loaded
// the list is rebuilt from `values` in order and `values` is dropped. An absent `values` leaves the list as it was.
//
// Nodes are positions in the live list (iterators): valid until their element is removed. A concrete subclass
// registers `values` with RegisterFields(builder).

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableCollection.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class SerializableLinkedListBase : public SerializableCollection {
protected:
    SerializableLinkedListBase() = default;
};

template <class T> class SerializableLinkedList : public SerializableLinkedListBase {
public:
    using List = std::list<T>;
    using Node = typename List::iterator;
    using const_iterator = typename List::const_iterator;

    /// The stored flat copy; present only between a store and the next load.
    FlatArray<T> values;

    SerializableLinkedList() = default;
    /// The elements of `collection`, in order.
    explicit SerializableLinkedList(std::span<const T> collection) : linkedList(collection.begin(), collection.end()) {}

    /// Registers the stored list of a concrete subclass D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("values", static_cast<FlatArray<T> D::*>(&SerializableLinkedList::values));
    }

    void OnBeforeSerialize() override { values = FlatArray<T>(std::vector<T>(linkedList.begin(), linkedList.end())); }
    void OnAfterDeserialize() override {
        if (!values.IsPresent()) return;
        linkedList = List(values.Items().begin(), values.Items().end());
        values.Reset();
    }

    std::size_t Count() const { return linkedList.size(); }

    /// Inserts `value` just after `node`; returns the new node.
    Node AddAfter(Node node, T value) { return linkedList.insert(std::next(node), std::move(value)); }
    /// Inserts `value` just before `node`; returns the new node.
    Node AddBefore(Node node, T value) { return linkedList.insert(node, std::move(value)); }
    Node AddFirst(T value) { return linkedList.insert(linkedList.begin(), std::move(value)); }
    Node AddLast(T value) { return linkedList.insert(linkedList.end(), std::move(value)); }
    void Clear() { linkedList.clear(); }
    bool Contains(const T& value) const {
        return std::find(linkedList.begin(), linkedList.end(), value) != linkedList.end();
    }
    /// Writes the elements, first to last, into `destination` from `index` on; throws std::out_of_range when they do
    /// not fit.
    void CopyTo(std::span<T> destination, std::size_t index) const {
        if (index > destination.size() || destination.size() - index < linkedList.size())
            throw std::out_of_range("SerializableLinkedList::CopyTo: the destination is too small");
        std::copy(linkedList.begin(), linkedList.end(), destination.begin() + static_cast<std::ptrdiff_t>(index));
    }
    /// The first node holding `value`, or nothing.
    std::optional<Node> Find(const T& value) {
        const Node it = std::find(linkedList.begin(), linkedList.end(), value);
        return it == linkedList.end() ? std::nullopt : std::optional<Node>(it);
    }
    /// The last node holding `value`, or nothing.
    std::optional<Node> FindLast(const T& value) {
        for (auto it = linkedList.end(); it != linkedList.begin();)
            if (*--it == value) return it;
        return std::nullopt;
    }
    /// Removes the first element equal to `value`; false when there is none.
    bool Remove(const T& value) {
        if (const auto node = Find(value)) {
            linkedList.erase(*node);
            return true;
        }
        return false;
    }
    /// Removes the element at `node`.
    void Remove(Node node) { linkedList.erase(node); }
    /// Throws std::out_of_range when the list is empty.
    void RemoveFirst() {
        RequireElements("RemoveFirst");
        linkedList.pop_front();
    }
    /// Throws std::out_of_range when the list is empty.
    void RemoveLast() {
        RequireElements("RemoveLast");
        linkedList.pop_back();
    }

    Node begin() { return linkedList.begin(); }
    Node end() { return linkedList.end(); }
    const_iterator begin() const { return linkedList.begin(); }
    const_iterator end() const { return linkedList.end(); }
    /// The live list itself.
    List& GetLinkedList() { return linkedList; }
    const List& GetLinkedList() const { return linkedList; }

    /// Makes the live list a deep copy of `other`'s.
    void CopyLiveFrom(const SerializableLinkedList& other) {
        List copy;
        for (const T& item : other.linkedList)
            engine::detail::CopyValue(copy.emplace_back(), item);
        linkedList = std::move(copy);
    }
    /// Points references held by the live list into a copied hierarchy.
    void RemapLive(const engine::CloneMap& map) {
        if constexpr (engine::detail::Remappable<T>)
            for (T& item : linkedList)
                engine::FieldCodec<T>::Remap(item, map);
        else
            (void)map;
    }

protected:
    SerializableLinkedList(const SerializableLinkedList&) = default;
    SerializableLinkedList& operator=(const SerializableLinkedList&) = default;
    SerializableLinkedList(SerializableLinkedList&&) = default;
    SerializableLinkedList& operator=(SerializableLinkedList&&) = default;

    /// The live list: the truth at run time.
    List linkedList;

private:
    void RequireElements(const char* operation) const {
        if (linkedList.empty())
            throw std::out_of_range(std::string("SerializableLinkedList::") + operation + ": the list is empty");
    }
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
