/*
 * Routes requests for pooled objects to one container per identifier, held in pool. CreateOrPop
 * and Push go through ContainerFor, which adds a missing container, while Pop, TryPeek and
 * ReallocateContainer only look one up and do nothing without it. InstantiateContainer fills a
 * container ahead of use, so it has to run before the first CreateOrPop or Push of that identifier
 * has added one; otherwise it throws.
 */
#include "foundation/Pool/PoolManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/log/Log.h"

#include <stdexcept>

namespace VeloranFPSRuntime::SystemModules {

PoolObject* PoolManager::CreateOrPop(PoolObject* original) {
    if (!original) return nullptr;
    return ContainerFor(*original).Pop();
}

PoolObject* PoolManager::CreateOrPop(PoolObject* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
    PoolObject* copy = CreateOrPop(original);
    // A reused copy is already active at this point, because the container's Pop activates it
    // before returning it.
    if (copy) copy->GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

PoolObject* PoolManager::CreateOrPop(PoolObject* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent) {
    PoolObject* copy = CreateOrPop(original, position, rotation);
    // Keeping the world pose preserves the placement just made: a copy put at (1, 0, 0) stays
    // there in world space even under a parent at (5, 0, 0).
    if (copy) copy->GetTransform().SetParent(parent, true);
    return copy;
}

void PoolManager::Push(PoolObject* value) {
    if (!value) return;
    ContainerFor(*value).Push(value);
    // Returned copies go directly under the manager, including those that InstantiateContainer
    // first made under a holder object.
    value->GetTransform().SetParent(&GetTransform(), true);
}

PoolObject* PoolManager::Pop(const std::string& id) {
    PoolContainer* container = GetPoolContainer(id);
    return container ? container->Pop() : nullptr;
}

PoolObject* PoolManager::Pop(PoolObject* original) {
    return original ? Pop(original->GetPoolObjectID()) : nullptr;
}

PoolObject* PoolManager::TryPeek(const std::string& id) {
    PoolContainer* container = GetPoolContainer(id);
    return container ? container->TryPeek() : nullptr;
}

PoolObject* PoolManager::TryPeek(PoolObject* original) {
    return original ? TryPeek(original->GetPoolObjectID()) : nullptr;
}

void PoolManager::ReallocateContainer(const std::string& id, Allocator allocator, int capacity) {
    if (PoolContainer* container = GetPoolContainer(id)) container->Reallocate(allocator, capacity);
}

void PoolManager::ReallocateContainer(PoolObject* original, Allocator allocator, int capacity) {
    if (original) ReallocateContainer(original->GetPoolObjectID(), allocator, capacity);
}

// Copies in use are not touched and keep their identifier, so pushing one later makes a new Free
// container with that copy as its template.
bool PoolManager::RemoveContainer(const std::string& id) {
    PoolContainer* container = GetPoolContainer(id);
    if (!container) return false;
    for (const engine::Handle<PoolObject>& stored : *container)
        if (PoolObject* copy = stored.Get()) engine::Object::Destroy(copy);
    // Removed only after the loop, since container points to an entry that pool owns.
    pool.Remove(id);
    return true;
}

bool PoolManager::RemoveContainer(PoolObject* original) {
    return original && RemoveContainer(original->GetPoolObjectID());
}

bool PoolManager::ContainsContainer(const std::string& id) const {
    return pool.ContainsKey(id);
}

bool PoolManager::ContainsContainer(PoolObject* original) const {
    return original && ContainsContainer(original->GetPoolObjectID());
}

PoolContainer* PoolManager::GetPoolContainer(const std::string& id) {
    return pool.TryGetValue(id);
}

PoolContainer* PoolManager::GetPoolContainer(PoolObject* original) {
    return original ? GetPoolContainer(original->GetPoolObjectID()) : nullptr;
}

int PoolManager::ContainerCount() const {
    return static_cast<int>(pool.Count());
}

void PoolManager::InstantiateContainer(PoolObject* original, Allocator allocator, int capacity) {
    if (!original) return;
    const std::string id = original->GetPoolObjectID();
    // Checked first: failing after the copies exist would leave them in the scene, stored by no container.
    if (pool.ContainsKey(id))
        throw std::invalid_argument("PoolManager::InstantiateContainer: a container for '" + id + "' already exists");
    // Checked here because the PoolContainer constructor takes capacity as given.
    if (capacity < 0) {
        engine::Log::Error(
            "PoolManager::InstantiateContainer of '{0}': capacity {1} is negative; no container was made.", id,
            capacity);
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create(engine::Log::Format("{0} [Container]", id));
    engine::Transform& holderTransform = holder->GetTransform();
    holderTransform.SetParent(&GetTransform(), false);
    holderTransform.SetLocalPosition(engine::Vector3::Zero());
    holderTransform.SetLocalRotation(engine::Quaternion::Identity());

    PoolContainer container(original, allocator, capacity);
    // With capacity 3 this stores three copies. A Fixed or Dynamic container is then full, so one
    // more Push destroys the pushed copy's object; a Free one ends with capacity 4, which does not
    // lengthen the loop because it tests the parameter.
    for (int i = 0; i < capacity; ++i) {
        engine::GameObject* copy = engine::GameObject::Instantiate(original->GetGameObject(), &holderTransform);
        copy->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        copy->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        copy->SetActive(false);
        container.Push(CorrespondingPoolObject(*original, *copy));
    }
    // The container enters pool only once it is filled, so an exception while copying leaves no
    // partly filled entry behind.
    pool.Add(id, std::move(container));
}

// When a container exists, original supplies only the identifier and the container goes on copying
// the template it was made with. A new container starts empty: a CreateOrPop that follows makes a
// copy, while a Push stores its value and raises capacity from 1 to 2.
PoolContainer& PoolManager::ContainerFor(PoolObject& original) {
    const std::string& id = original.GetPoolObjectID();
    if (PoolContainer* container = pool.TryGetValue(id)) return *container;
    pool.Add(id, PoolContainer(&original, Allocator::Free, 1));
    return pool.At(id);
}

void PoolManager::ContainerDictionary::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ContainerDictionary, engine::NoBase, VeloranFPSRuntime::SystemModules::PoolManager);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void PoolManager::RegisterType() {
    PoolContainer::RegisterType();
    ContainerDictionary::RegisterType();
    auto t = TESS_REGISTER_TYPE(PoolManager, engine::Behaviour, VeloranFPSRuntime::SystemModules);
    TESS_FIELD(t, pool);
    TESS_METHOD(t, ContainerCount);
}

} // namespace VeloranFPSRuntime::SystemModules
