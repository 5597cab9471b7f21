#pragma once
// A last-in first-out stack that designers can fill in: the live stack at run time, the flat list `values` in the
// data files, written from the top down. Just before the owner is stored `values` is filled top to bottom; just
// after it is loaded the stack is rebuilt so that values[0] is on top again, and `values` is dropped: a store and a
// load keep the order. An absent `values` leaves the stack as it was. A concrete subclass registers `values` with
// RegisterFields(builder).

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableCollection.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Serialization::Collections {

class SerializableStackBase : public SerializableCollection {
protected:
    SerializableStackBase() = default;
};

template <class T> class SerializableStack : public SerializableStackBase {
public:
    /// Bottom first: the top is the last element.
    using Stack = std::vector<T>;
    /// Top to bottom.
    using const_iterator = typename Stack::const_reverse_iterator;

    /// The stored flat copy, top first; present only between a store and the next load.
    FlatArray<T> values;

    SerializableStack() = default;
    /// `collection` pushed in order: its last element ends on top.
    explicit SerializableStack(std::span<const T> collection) : stack(collection.begin(), collection.end()) {}
    /// Empty, with room for `capacity` elements.
    explicit SerializableStack(std::size_t capacity) { stack.reserve(capacity); }

    /// Registers the stored list of a concrete subclass D.
    template <class D> static void RegisterFields(engine::TypeBuilder<D>& builder) {
        builder.Field("values", static_cast<FlatArray<T> D::*>(&SerializableStack::values));
    }

    void OnBeforeSerialize() override { values = FlatArray<T>(ToArray()); }
    void OnAfterDeserialize() override {
        if (!values.IsPresent()) return;
        stack = Stack(values.Items().rbegin(), values.Items().rend());
        values.Reset();
    }

    std::size_t Count() const { return stack.size(); }
    void Clear() { stack.clear(); }
    bool Contains(const T& item) const { return std::find(stack.begin(), stack.end(), item) != stack.end(); }
    /// The top element; throws std::out_of_range when the stack is empty.
    const T& Peek() const {
        RequireElements("Peek");
        return stack.back();
    }
    /// Removes and returns the top element; throws std::out_of_range when the stack is empty.
    T Pop() {
        RequireElements("Pop");
        T top = std::move(stack.back());
        stack.pop_back();
        return top;
    }
    void Push(T item) { stack.push_back(std::move(item)); }
    /// The elements, top to bottom.
    std::vector<T> ToArray() const { return std::vector<T>(stack.rbegin(), stack.rend()); }
    /// Writes the elements, top to bottom, into `destination` from `index` on; throws std::out_of_range when they do
    /// not fit.
    void CopyTo(std::span<T> destination, std::size_t index) const {
        if (index > destination.size() || destination.size() - index < stack.size())
            throw std::out_of_range("SerializableStack::CopyTo: the destination is too small");
        std::copy(stack.rbegin(), stack.rend(), destination.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void TrimExcess() { stack.shrink_to_fit(); }

    /// Top to bottom.
    const_iterator begin() const { return stack.rbegin(); }
    const_iterator end() const { return stack.rend(); }
    /// The live stack itself, bottom first.
    const Stack& GetStack() const { return stack; }

    /// Makes the live stack a deep copy of `other`'s.
    void CopyLiveFrom(const SerializableStack& other) {
        Stack copy(other.stack.size());
        for (std::size_t i = 0; i < copy.size(); ++i)
            engine::detail::CopyValue(copy[i], other.stack[i]);
        stack = std::move(copy);
    }
    /// Points references held by the live stack into a copied hierarchy.
    void RemapLive(const engine::CloneMap& map) {
        if constexpr (engine::detail::Remappable<T>)
            for (T& item : stack)
                engine::FieldCodec<T>::Remap(item, map);
        else
            (void)map;
    }

protected:
    SerializableStack(const SerializableStack&) = default;
    SerializableStack& operator=(const SerializableStack&) = default;
    SerializableStack(SerializableStack&&) = default;
    SerializableStack& operator=(SerializableStack&&) = default;

    /// The live stack: the truth at run time.
    Stack stack;

private:
    void RequireElements(const char* operation) const {
        if (stack.empty())
            throw std::out_of_range(std::string("SerializableStack::") + operation + ": the stack is empty");
    }
};

} // namespace VeloranFPSRuntime::CoreModules::Serialization::Collections
