#pragma once
// A first-in first-out queue that designers can fill in: the live queue at run time, the flat list `values` in the
// data files. Just before the owner is stored `values` is filled front to back; just after it is loaded the queue is
// rebuilt by enqueuing `values` in order (so a store and a load keep the order) and `values` is dropped. An absent
// `values` leaves the queue as it was. A concrete subclass registers `values` with RegisterFields(builder).

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableCollection.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class SerializableQueueBase : public SerializableCollection {
protected:
    SerializableQueueBase() = default;
};

template <class T> class SerializableQueue : public SerializableQueueBase {
public:
    using Queue = std::deque<T>;
    using const_iterator = typename Queue::const_iterator;

    /// The stored flat copy; present only between a store and the next load.
    FlatArray<T> values;

    SerializableQueue() = default;
    /// `collection` enqueued in order.
    explicit SerializableQueue(std::span<const T> collection) : queue(collection.begin(), collection.end()) {}
    /// Empty; a deque grows in blocks, so the capacity needs no reserving.
    explicit SerializableQueue(std::size_t capacity) { (void)capacity; }

    /// Registers the stored list of a concrete subclass D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("values", static_cast<FlatArray<T> D::*>(&SerializableQueue::values));
    }

    void OnBeforeSerialize() override { values = FlatArray<T>(std::vector<T>(queue.begin(), queue.end())); }
    void OnAfterDeserialize() override {
        if (!values.IsPresent()) return;
        queue = Queue(values.Items().begin(), values.Items().end());
        values.Reset();
    }

    std::size_t Count() const { return queue.size(); }
    void Clear() { queue.clear(); }
    bool Contains(const T& item) const { return std::find(queue.begin(), queue.end(), item) != queue.end(); }
    /// The front element; throws std::out_of_range when the queue is empty.
    const T& Peek() const {
        RequireElements("Peek");
        return queue.front();
    }
    /// Removes and returns the front element; throws std::out_of_range when the queue is empty.
    T Dequeue() {
        RequireElements("Dequeue");
        T front = std::move(queue.front());
        queue.pop_front();
        return front;
    }
    void Enqueue(T item) { queue.push_back(std::move(item)); }
    /// The elements, front to back.
    std::vector<T> ToArray() const { return std::vector<T>(queue.begin(), queue.end()); }
    /// Writes the elements, front to back, into `destination` from `index` on; throws std::out_of_range when they do
    /// not fit.
    void CopyTo(std::span<T> destination, std::size_t index) const {
        if (index > destination.size() || destination.size() - index < queue.size())
            throw std::out_of_range("SerializableQueue::CopyTo: the destination is too small");
        std::copy(queue.begin(), queue.end(), destination.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void TrimExcess() { queue.shrink_to_fit(); }

    /// Front to back.
    const_iterator begin() const { return queue.begin(); }
    const_iterator end() const { return queue.end(); }
    /// The live queue itself.
    const Queue& GetQueue() const { return queue; }

    /// Makes the live queue a deep copy of `other`'s.
    void CopyLiveFrom(const SerializableQueue& other) {
        Queue copy;
        for (const T& item : other.queue)
            engine::detail::CopyValue(copy.emplace_back(), item);
        queue = std::move(copy);
    }
    /// Points references held by the live queue into a copied hierarchy.
    void RemapLive(const engine::CloneMap& map) {
        if constexpr (engine::detail::Remappable<T>)
            for (T& item : queue)
                engine::FieldCodec<T>::Remap(item, map);
        else
            (void)map;
    }

protected:
    SerializableQueue(const SerializableQueue&) = default;
    SerializableQueue& operator=(const SerializableQueue&) = default;
    SerializableQueue(SerializableQueue&&) = default;
    SerializableQueue& operator=(SerializableQueue&&) = default;

    /// The live queue: the truth at run time.
    Queue queue;

private:
    void RequireElements(const char* operation) const {
        if (queue.empty())
            throw std::out_of_range(std::string("SerializableQueue::") + operation + ": the queue is empty");
    }
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
