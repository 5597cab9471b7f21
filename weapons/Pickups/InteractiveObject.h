#pragma once
// A world object the player uses (a first-aid kit, ammunition, a weapon on the ground). A Viewer object becomes
// active while an InteractiveObjectViewer looks at it, with a message code that selects the HUD prompt; the
// interact action then executes it. A Trigger object executes for whatever enters its trigger on cullingLayer.
// OnExecutedCallback reports an execution that succeeded, nothing else. Used pickups go back to the pool.

#include "foundation/Pool/PoolObject.h"

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionProperty.h"

#include <cstdint>
#include <optional>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::SystemModules {
class InputReceiver;
}

namespace VeloranFPSRuntime::WeaponModules {

class InteractiveObject : public SystemModules::PoolObject {
public:
    enum class InvokeType : std::int32_t { Viewer = 0, Trigger = 1 };

    // Designer-set.
    InvokeType invokeType = InvokeType::Trigger;
    /// Use the receiver's "Interact" action; otherwise inputAction.
    bool useGlobalInput = true;
    engine::InputActionProperty inputAction;
    /// False: nothing executes it.
    bool interactable = true;
    /// Metres; kept for designers, not read.
    float cullingDistance = 5.0f;
    /// Layers whose colliders trigger it.
    std::uint32_t cullingLayer = 1u;

    /// After each successful execution, with the user.
    engine::Event<engine::Transform*> OnExecutedCallback;
    /// On activation, with the viewer and the message code.
    engine::Event<engine::Transform*, int> OnBecomeActiveCallback;
    engine::Event<> OnBecomeInactiveCallback;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Made active by `other` (a viewer): nothing when already active for it; else the code is computed and
    /// OnBecomeActiveCallback raised.
    void Activate(engine::Transform& other);
    /// Nothing when not active; else it forgets its activator and raises OnBecomeInactiveCallback.
    void Diactivate();
    /// The prompt code `other` would see (0 here).
    virtual int CalculateMessageCode(engine::Transform& other);
    /// Uses the object for `other`; false when there was nothing to do (the object stays).
    virtual bool Execute(engine::Transform& other) = 0;

    void Interactable(bool value) { interactable = value; }
    bool Interactable() const { return interactable; }
    int GetMessageCode() const { return storedMessageCode; }
    bool IsActive() const { return isActive; }
    engine::Transform* GetActivator() const { return activator.Get(); }
    InvokeType GetInvokeType() const { return invokeType; }
    void SetInvokeType(InvokeType value) { invokeType = value; }
    bool UseGlobalInput() const { return useGlobalInput; }
    void UseGlobalInput(bool value) { useGlobalInput = value; }
    const engine::InputActionProperty& GetInputAction() const { return inputAction; }
    void SetInputAction(engine::InputActionProperty value) { inputAction = std::move(value); }
    float GetCullingDistance() const { return cullingDistance; }
    void SetCullingDistance(float value) { cullingDistance = value; }
    std::uint32_t GetCullingLayer() const { return cullingLayer; }
    void SetCullingLayer(std::uint32_t value) { cullingLayer = value; }

    static void RegisterType();

protected:
    /// Executes for `user` and reports a success.
    void Use(engine::Transform& user);

private:
    engine::Handle<SystemModules::InputReceiver> inputReceiver;
    engine::InputAction* action = nullptr;
    std::optional<engine::InputAction::Event::Id> subscription;
    engine::Handle<engine::Transform> activator;
    int storedMessageCode = 0;
    bool isActive = false;
};

} // namespace VeloranFPSRuntime::WeaponModules
