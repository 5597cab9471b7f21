#pragma once
// The pooled part of a bullet, shell, tracer, decal, grenade or dropped item: the identifier that keys its container
// in the pool, and Push, which returns the copy to the pool instead of destroying it.
//
// A fresh 7-character identifier is made whenever the component is constructed; the stored (designer-saved) value
// then overrides it, so a template and every copy made from it share the template's identifier.
//
// Push, in order: the OnBeforePush hook, OnBeforePushCallback, the manager takes the copy back (its container
// deactivates it, or destroys it when a Fixed or Dynamic container is full; then it goes under the manager), the
// OnAfterPush hook, OnAfterPushCallback.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>

namespace VeloranFPSRuntime::SystemModules {

class PoolManager;

/// Something that goes back to the pool.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    /// Returns the object to the pool.
    virtual void Push() = 0;
};

class PoolObject : public engine::Behaviour, public IPoolObject {
public:
    /// Length of the identifiers made for new components.
    static constexpr int kIdLength = 7;

    /// The pool key, shared by a template and its copies. Stored with the scene or prefab.
    std::string poolObjectID;
    /// Raised just before the copy goes back to the pool.
    engine::Event<> OnBeforePushCallback;
    /// Raised just after it went back.
    engine::Event<> OnAfterPushCallback;

    /// Makes a fresh identifier.
    PoolObject();

    /// Returns the copy to the pool (see the top of this file).
    void Push() override;
    /// Caches the pool manager of the scene (made on demand when there is none).
    void Awake() override;
    /// A routine that waits `time` scaled seconds, then calls Push.
    virtual engine::Routine DelayedPush(float time);

    const std::string& GetPoolObjectID() const { return poolObjectID; }
    void SetPoolObjectID(std::string value) { poolObjectID = std::move(value); }

    /// Registers the component with its field, events and Push.
    static void RegisterType();

protected:
    /// Runs first in Push; subclasses reset their own state here.
    virtual void OnBeforePush() {}
    /// Runs once the pool has taken the copy.
    virtual void OnAfterPush() {}

private:
    engine::Handle<PoolManager> poolManager;
};

} // namespace VeloranFPSRuntime::SystemModules
