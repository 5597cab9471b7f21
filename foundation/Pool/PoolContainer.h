#pragma once
// One container of the pool: the inactive copies of one template, last returned first out, and the rule by which
// it grows (its Allocator):
//
//   allocator   pop when empty     push
//   Free        makes a new copy   always stores; when the stored count then equals capacity, capacity = count + 1
//   Fixed       gives nothing      stores while count < capacity; otherwise destroys the pushed copy's object
//   Dynamic     makes a new copy   stores while count < capacity; otherwise destroys the pushed copy's object
//
// Stored copies are inactive; a popped copy is activated and keeps the parent it had in the pool until its user
// places it. New copies are made from `original` at the scene root. A stored copy destroyed by other code is
// dropped from the container when it is next used. All four fields are stored with the scene.

#include "foundation/Collections/SerializableStack.h"
#include "foundation/Pool/PoolObject.h"

#include "platform/core/Handle.h"

#include <cstdint>

namespace VeloranFPSRuntime::SystemModules {

/// Anything that holds stored copies.
class IPoolContainer {
public:
    virtual ~IPoolContainer() = default;
    /// The number of stored copies.
    virtual int GetLength() const = 0;
};

class PoolContainerBase : public IPoolContainer {
public:
    /// How a container grows and what it does when full.
    enum class Allocator : std::int32_t { Free = 0, Fixed = 1, Dynamic = 2 };
};

class PoolContainer : public PoolContainerBase {
public:
    /// The stored copies, last pushed on top.
    class PoolStack : public CoreModules::Serialization::Collections::SerializableStack<engine::Handle<PoolObject>> {
    public:
        /// Drops the copies that were destroyed (or are about to be) since they were stored.
        void RemoveDestroyed();
        /// Registers the record and its stored list `values`.
        static void RegisterType();
    };
    using const_iterator = PoolStack::const_iterator;

    PoolStack objectsStack;
    /// The template new copies are made from.
    engine::Handle<PoolObject> original;
    Allocator allocator = Allocator::Dynamic;
    /// The size limit of Fixed and Dynamic; bookkeeping only for Free.
    int capacity = 1;

    /// No template; Dynamic with capacity 1 (the form scene data is read into).
    PoolContainer() = default;
    /// Dynamic with capacity 1.
    explicit PoolContainer(PoolObject* original);
    PoolContainer(PoolObject* original, Allocator allocator, int capacity);
    virtual ~PoolContainer() = default;
    PoolContainer(const PoolContainer&) = default;
    PoolContainer& operator=(const PoolContainer&) = default;
    PoolContainer(PoolContainer&&) = default;
    PoolContainer& operator=(PoolContainer&&) = default;

    /// The number of stored copies.
    int GetLength() const override;
    /// The stored copies, top first.
    virtual const_iterator begin() const { return objectsStack.begin(); }
    virtual const_iterator end() const { return objectsStack.end(); }

    /// Stores `value` deactivated, or destroys its object when a Fixed or Dynamic container is full (see the top of
    /// this file). A null value is ignored. The caller makes sure the copy is not stored already.
    virtual void Push(PoolObject* value);
    /// The top copy, activated; when empty a new copy (Free, Dynamic) or nothing (Fixed). Nothing, too, when a new
    /// copy is needed and the template is gone.
    virtual PoolObject* Pop();
    /// The top copy, left stored; nullptr when empty.
    virtual PoolObject* TryPeek();
    /// Sets the rule and the capacity to `size`, then destroys the most recently stored copies beyond `size`, or
    /// makes and pushes new copies up to `size`. A negative size is refused with an error.
    virtual void Reallocate(Allocator allocator, int size);

    const PoolStack& GetObjectsStack() const { return objectsStack; }
    PoolObject* GetOriginal() const { return original.Get(); }
    Allocator GetAllocator() const { return allocator; }
    int GetSize() const { return capacity; }

    /// Registers the record, its stack and its allocator's names.
    static void RegisterType();

private:
    void Store(PoolObject& value);
    PoolObject* TakeTop();
    /// A new copy of the template at the scene root; nullptr when the template is gone.
    PoolObject* MakeCopy() const;
};

/// The component on `copy` (a copy of `original`'s object) that corresponds to `original`: the one of the same type
/// at the same rank among that type's components. nullptr when there is none.
PoolObject* CorrespondingPoolObject(const PoolObject& original, const engine::GameObject& copy);

} // namespace VeloranFPSRuntime::SystemModules
