#pragma once
// Weak, generation-checked references to scene objects and components.

#include "platform/core/Object.h"

#include <cassert>
#include <type_traits>

namespace engine {

/// A weak reference that reads empty once its object has been destroyed.
/// Keep these, not raw pointers, across frames and across a routine's suspension.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? object->GetId() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    /// The object, or nullptr when there is none or it was destroyed.
    T* Get() const { return static_cast<T*>(ObjectTable::Find(id_)); }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced an empty handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id_;
};

} // namespace engine
