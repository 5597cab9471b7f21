#pragma once
// The scene-wide object pool: one container of inactive copies per template, keyed by the 7-character identifier
// that a template and its copies share. Bullets, shells, tracers, decals, grenades and dropped items are taken
// with CreateOrPop and returned with PoolObject::Push instead of being made and destroyed for every use.
//
// Containers made on demand (by the first CreateOrPop or Push of an identifier) are Free with capacity 1. Every
// operation that takes a template ignores a missing one (nothing, false or 0, and no change). Stored copies are
// children of the manager's object.

#include "foundation/Collections/FlatArray.h"
#include "foundation/Collections/SerializableDictionary.h"
#include "foundation/Pattern/Singleton.h"
#include "foundation/Pool/PoolContainer.h"
#include "foundation/Pool/PoolObject.h"

#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string>
#include <utility>

namespace VeloranFPSRuntime::SystemModules {

class PoolManager : public CoreModules::Pattern::Singleton<PoolManager> {
public:
    using Allocator = PoolContainer::Allocator;

    /// Identifier -> container, stored as the arrays `keys` and `values`.
    class ContainerDictionary
        : public CoreModules::Serialization::Collections::SerializableDictionary<std::string, PoolContainer> {
    public:
        CoreModules::Serialization::Collections::FlatArray<std::string> keys;
        CoreModules::Serialization::Collections::FlatArray<PoolContainer> values;

        const CoreModules::Serialization::Collections::FlatArray<std::string>& GetKeys() const override { return keys; }
        const CoreModules::Serialization::Collections::FlatArray<PoolContainer>& GetValues() const override {
            return values;
        }
        void SetKeys(CoreModules::Serialization::Collections::FlatArray<std::string> k) override {
            keys = std::move(k);
        }
        void SetValues(CoreModules::Serialization::Collections::FlatArray<PoolContainer> v) override {
            values = std::move(v);
        }
        /// Registers the record and its two arrays.
        static void RegisterType();
    };

    /// The containers, by identifier. Stored with the scene.
    ContainerDictionary pool;

    /// A copy of `original`: its container (made Free, capacity 1, with `original` as template, when absent), then
    /// that container's Pop: the last returned copy reactivated, or a new one.
    PoolObject* CreateOrPop(PoolObject* original);
    /// As above; the copy is then placed at the world `position` and `rotation`.
    PoolObject* CreateOrPop(PoolObject* original, const engine::Vector3& position, const engine::Quaternion& rotation);
    /// As above; then the copy goes under `parent` (nullptr: the scene root), keeping its world pose.
    PoolObject* CreateOrPop(PoolObject* original, const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::Transform* parent);
    /// The same forms giving the copy as a T; nullptr when it is no T, and the copy goes back to its container.
    template <class T> T* CreateOrPop(PoolObject* original) { return Typed<T>(CreateOrPop(original)); }
    template <class T>
    T* CreateOrPop(PoolObject* original, const engine::Vector3& position, const engine::Quaternion& rotation) {
        return Typed<T>(CreateOrPop(original, position, rotation));
    }
    template <class T>
    T* CreateOrPop(PoolObject* original, const engine::Vector3& position, const engine::Quaternion& rotation,
                   engine::Transform* parent) {
        return Typed<T>(CreateOrPop(original, position, rotation, parent));
    }

    /// Returns `value` to its container (made Free, capacity 1, with `value` itself as template, when absent), then
    /// puts it under the manager's object, keeping its world pose. A null value is ignored.
    void Push(PoolObject* value);

    /// The container's Pop; nullptr when there is no container (none is made).
    PoolObject* Pop(const std::string& id);
    PoolObject* Pop(PoolObject* original);
    /// The container's top copy, left stored; nullptr when there is no container or it is empty.
    PoolObject* TryPeek(const std::string& id);
    PoolObject* TryPeek(PoolObject* original);
    /// The container's Reallocate; nothing when there is no container.
    void ReallocateContainer(const std::string& id, Allocator allocator, int capacity);
    void ReallocateContainer(PoolObject* original, Allocator allocator, int capacity);
    /// Destroys the PoolObject component of every stored copy (their objects stay, inactive, under the manager) and
    /// removes the container; false when there is none.
    bool RemoveContainer(const std::string& id);
    bool RemoveContainer(PoolObject* original);
    bool ContainsContainer(const std::string& id) const;
    bool ContainsContainer(PoolObject* original) const;
    /// The container, owned by the manager; nullptr when there is none.
    PoolContainer* GetPoolContainer(const std::string& id);
    PoolContainer* GetPoolContainer(PoolObject* original);
    int ContainerCount() const;

    /// Makes a container of `capacity` stored copies of `original` under a new object "<id> [Container]" below the
    /// manager. Throws std::invalid_argument, before anything is made, when the identifier has a container already;
    /// a negative capacity is refused with an error.
    void InstantiateContainer(PoolObject* original, Allocator allocator, int capacity);

    /// Registers the component, its dictionary and the pool's records.
    static void RegisterType();

private:
    /// `copy` as a T; when it is none, the copy is pushed back (no caller holds it) and nullptr returned.
    template <class T> T* Typed(PoolObject* copy) {
        T* typed = dynamic_cast<T*>(copy);
        if (copy && !typed) Push(copy);
        return typed;
    }
    /// The container of `original`'s identifier; made Free, capacity 1, with `original` as template when absent.
    PoolContainer& ContainerFor(PoolObject& original);
};

} // namespace VeloranFPSRuntime::SystemModules
