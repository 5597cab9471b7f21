/*
 * Keeps the returned copies of one template on a stack and lets allocator decide whether a request
 * reuses, makes or refuses a copy. Push, Pop, TryPeek and Reallocate first drop entries destroyed
 * elsewhere, so the count and the top they work with are live. Store deactivates what goes in,
 * TakeTop activates what comes out, and MakeCopy supplies new copies when the stack cannot.
 */
#include "foundation/Pool/PoolContainer.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <typeinfo>

namespace VeloranFPSRuntime::SystemModules {

void PoolContainer::PoolStack::RemoveDestroyed() {
    // The null test comes first because the other two dereference p. A request on the component or
    // on its object is enough, since the pool's own code destroys objects in some places and only
    // the component in others.
    std::erase_if(stack, [](const engine::Handle<PoolObject>& h) {
        const PoolObject* p = h.Get();
        return !p || p->IsDestroyRequested() || p->GetGameObject().IsDestroyRequested();
    });
}

void PoolContainer::PoolStack::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PoolStack, engine::NoBase, VeloranFPSRuntime::SystemModules::PoolContainer);
    RegisterFields(t);
}

PoolContainer::PoolContainer(PoolObject* original) : original(original) {}

PoolContainer::PoolContainer(PoolObject* original, Allocator allocator, int capacity)
    : original(original), allocator(allocator), capacity(capacity) {}

int PoolContainer::GetLength() const {
    return static_cast<int>(objectsStack.Count());
}

void PoolContainer::Push(PoolObject* value) {
    if (!value) return;
    objectsStack.RemoveDestroyed();
    switch (allocator) {
    case Allocator::Free:
        Store(*value);
        // Only equality raises capacity: at capacity 1, the first stored copy brings the count to
        // 1 and capacity to 2.
        if (GetLength() == capacity) capacity = GetLength() + 1;
        break;
    case Allocator::Fixed:
    case Allocator::Dynamic:
        if (GetLength() >= capacity)
            engine::Object::Destroy(&value->GetGameObject());
        else
            Store(*value);
        break;
    }
}

PoolObject* PoolContainer::Pop() {
    objectsStack.RemoveDestroyed();
    switch (allocator) {
    case Allocator::Free:
    case Allocator::Dynamic:
        return objectsStack.Count() > 0 ? TakeTop() : MakeCopy();
    case Allocator::Fixed:
        return objectsStack.Count() > 0 ? TakeTop() : nullptr;
    }
    return nullptr;
}

PoolObject* PoolContainer::TryPeek() {
    objectsStack.RemoveDestroyed();
    return objectsStack.Count() > 0 ? objectsStack.Peek().Get() : nullptr;
}

void PoolContainer::Reallocate(Allocator newAllocator, int size) {
    if (size < 0) {
        engine::Log::Error("PoolContainer::Reallocate of '{0}': size {1} is negative; the container is unchanged.",
                           original ? original->GetPoolObjectID() : std::string("(no template)"), size);
        return;
    }
    // Capacity is set before the refill because a Fixed or Dynamic Push compares the count with it
    // and would destroy new copies beyond the old limit.
    allocator = newAllocator;
    capacity = size;
    objectsStack.RemoveDestroyed();
    const int stored = GetLength();
    if (size < stored) {
        for (int i = 0; i < stored - size; ++i)
            if (PoolObject* p = objectsStack.Pop().Get()) engine::Object::Destroy(&p->GetGameObject());
    } else {
        // The bound is size, not capacity, because a Free Push can raise capacity: from empty with
        // size 2, the second push leaves two copies stored and capacity 3.
        for (int i = stored; i < size; ++i) {
            PoolObject* copy = MakeCopy();
            if (!copy) break;
            Push(copy);
        }
    }
}

void PoolContainer::Store(PoolObject& value) {
    value.GetGameObject().SetActive(false);
    objectsStack.Push(engine::Handle<PoolObject>(&value));
}

PoolObject* PoolContainer::TakeTop() {
    // Pop has dropped dead entries and checked the count before calling this, so there is a top
    // and its handle resolves.
    PoolObject* top = objectsStack.Pop().Get();
    top->GetGameObject().SetActive(true);
    return top;
}

PoolObject* PoolContainer::MakeCopy() const {
    const PoolObject* templateObject = original.Get();
    if (!templateObject) return nullptr;
    const engine::GameObject* copy = engine::GameObject::Instantiate(templateObject->GetGameObject());
    return CorrespondingPoolObject(*templateObject, *copy);
}

PoolObject* CorrespondingPoolObject(const PoolObject& original, const engine::GameObject& copy) {
    const std::type_info& type = typeid(original);
    int rank = 0;
    for (const PoolObject* p : original.GetGameObject().GetComponents<PoolObject>()) {
        if (p == &original) break;
        if (typeid(*p) == type) ++rank;
    }
    // If original is the second component of its type, rank is 1 here: the first match on the copy
    // lowers it to 0 and the second is returned. Components of other types leave rank alone,
    // because the type test fails before rank is touched.
    for (PoolObject* p : copy.GetComponents<PoolObject>())
        if (typeid(*p) == type && rank-- == 0) return p;
    return nullptr;
}

void PoolContainer::RegisterType() {
    TESS_REGISTER_ENUM(Allocator, Free, Fixed, Dynamic);
    PoolStack::RegisterType();
    auto t = TESS_REGISTER_TYPE(PoolContainer, engine::NoBase, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, objectsStack);
    TESS_FIELD(t, original);
    TESS_FIELD(t, allocator);
    TESS_FIELD(t, capacity);
}

} // namespace VeloranFPSRuntime::SystemModules
