#pragma once
// Relays the physics trigger notifications of its object to designer action lists, each given the transform of the
// other collider.

#include "foundation/Events/ActionList.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

#include <functional>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::CoreModules {

class TriggerEventReceiver : public engine::Behaviour {
public:
    /// An action list that takes the other collider's transform.
    using TriggerEvent = ActionList<engine::Transform*>;
    /// Listeners added from code.
    using Listener = std::function<void(engine::Transform*)>;

    /// Designer flag kept with the data; the relay does not consult it.
    bool observe = true;
    TriggerEvent onEnterEvent;
    /// Run once per physics step while a collider stays inside.
    TriggerEvent onStayEvent;
    TriggerEvent onExitEvent;

    /// Adds a run-time listener to the matching list; returns the id that removes it.
    engine::SubscriptionId RegisterEnterEvent(Listener listener) {
        return onEnterEvent.AddListener(std::move(listener));
    }
    engine::SubscriptionId RegisterStayEvent(Listener listener) { return onStayEvent.AddListener(std::move(listener)); }
    engine::SubscriptionId RegisterExitEvent(Listener listener) { return onExitEvent.AddListener(std::move(listener)); }
    /// Removes one run-time listener by the id its list gave (ids are per list); false when unknown.
    bool RemoveEnterEvent(engine::SubscriptionId id) { return onEnterEvent.RemoveListener(id); }
    bool RemoveStayEvent(engine::SubscriptionId id) { return onStayEvent.RemoveListener(id); }
    bool RemoveExitEvent(engine::SubscriptionId id) { return onExitEvent.RemoveListener(id); }
    /// Removes every run-time listener of the list; the designer's calls stay.
    void RemoveAllEnterEvents() { onEnterEvent.RemoveAllListeners(); }
    void RemoveAllStayEvents() { onStayEvent.RemoveAllListeners(); }
    void RemoveAllExitEvents() { onExitEvent.RemoveAllListeners(); }
    /// The stored `observe` flag, and its setter.
    bool Observe() const { return observe; }
    void Observe(bool value) { observe = value; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// Registers the component, its action list record and its methods callable by name.
    static void RegisterType();
};

} // namespace VeloranFPSRuntime::CoreModules
