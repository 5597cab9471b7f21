#pragma once
// Base of the toolkit's scene-wide services (the input receiver, the pool manager, the camera shaker, ...): a
// component of type T that code finds through GetRuntimeInstance instead of keeping a reference set by hand.
//
//   class PoolManager : public Singleton<PoolManager> { ... };
//   PoolManager* pool = PoolManager::GetRuntimeInstance();
//
// GetRuntimeInstance returns the cached service while it lives; otherwise it adopts the first active T of the
// loaded scenes (logging an error when there are several), or makes a root object "[Singleton] - <T's name>" with a
// new T. Once the application is quitting it returns nothing, with a warning. A service on a root object survives
// scene loads; the component does not cache itself when it is made: the first request adopts it.
//
// Each T has its own `instance` and `applicationIsQuitting` (set at quit, never cleared in a run), kept per engine
// (engine::PerEngine), so every engine, a test's included, starts without an instance and not quitting.

#include "platform/core/Behaviour.h"
#include "platform/core/EngineContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

#include <mutex>
#include <string>
#include <typeindex>
#include <vector>

namespace VeloranFPSRuntime::CoreModules::Pattern {

namespace detail {
/// T's name with its namespaces joined by "." ("VeloranFPSRuntime.SystemModules.PoolManager"): the registered
/// qualified name, else the C++ name with "::" written as ".".
std::string QualifiedTypeName(std::type_index type);
/// T's name without namespaces ("PoolManager").
std::string SimpleTypeName(std::type_index type);
} // namespace detail

template <class T> class Singleton : public engine::Behaviour {
public:
    /// The one live T (see the top of this file), or nullptr once the application is quitting or when no engine
    /// runs. The result is owned by its scene object.
    static T* GetRuntimeInstance();

    /// The creation step: a service on a root object is kept when other scenes load. Subclasses that override it
    /// call it first.
    void Awake() override;
    /// The quit step: from now on every request for T returns nothing.
    void OnApplicationQuit() override;

protected:
    Singleton() = default;

private:
    static inline engine::PerEngine<engine::Handle<T>> instance;
    static inline std::recursive_mutex lockInstance;
    static inline engine::PerEngine<bool> applicationIsQuitting{false};
};

template <class T> T* Singleton<T>::GetRuntimeInstance() {
    if (applicationIsQuitting) {
        engine::Log::Warning(
            "[Singleton] Instance '{0}' already destroyed on application quit. Won't create again - returning null.",
            detail::QualifiedTypeName(typeid(T)));
        return nullptr;
    }
    // Recursive: the creation step of a new T may itself ask for T.
    const std::lock_guard<std::recursive_mutex> lock(lockInstance);
    engine::Handle<T>& cached = instance.Get();
    if (!cached) {
        const std::vector<T*> found = engine::GameObject::FindObjectsOfType<T>();
        if (!found.empty()) {
            cached = found.front();
            if (found.size() > 1)
                engine::Log::Error("[Singleton] Something went really wrong  - there should never be more than 1 "
                                   "singleton! Reopening the scene might fix it.");
        } else if (engine::Engine::Current()) {
            engine::GameObject* holder = engine::GameObject::Create();
            cached = holder->AddComponent<T>();
            holder->SetName(engine::Log::Format("[Singleton] - {0}", detail::SimpleTypeName(typeid(T))));
        }
    }
    return cached.Get();
}

template <class T> void Singleton<T>::Awake() {
    if (GetTransform().GetParent() == nullptr) engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

template <class T> void Singleton<T>::OnApplicationQuit() {
    applicationIsQuitting = true;
}

} // namespace VeloranFPSRuntime::CoreModules::Pattern
