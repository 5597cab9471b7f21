#pragma once
// The HUD prompt of an interactive object: while the object is active, the elements listed for its message code are
// shown and every other state's are hidden; when it becomes inactive all of them are hidden.

#include "weapons/Pickups/InteractiveObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class RectTransform;
}

namespace VeloranFPSRuntime::WeaponModules {

class InteractiveObjectUISwitcher : public engine::Behaviour {
public:
    /// The prompt elements of one message code.
    struct StateElements {
        std::int32_t messageCode = 0;
        std::vector<engine::Handle<engine::RectTransform>> elements;

        /// Sets every element's object active.
        void EnableElements() const;
        /// Sets every element's object inactive.
        void DisableElements() const;

        std::int32_t GetMessageCode() const { return messageCode; }
        void SetMessageCode(std::int32_t value) { messageCode = value; }
        const std::vector<engine::Handle<engine::RectTransform>>& GetElements() const { return elements; }
        void SetElements(std::vector<engine::Handle<engine::RectTransform>> value) { elements = std::move(value); }

        static void RegisterType();
    };

    /// The object followed. Designer-set.
    engine::Handle<InteractiveObject> interactiveObject;
    std::vector<StateElements> states;
    /// Kept for designers; not read.
    std::int32_t lastMessageCode = 0;

    void OnEnable() override;
    void OnDisable() override;

    /// Hides every state whose code differs from `messageCode`; of those with the code the last listed is shown.
    void EnableUIElements(engine::Transform* other, int messageCode);
    /// Hides every state.
    void DisableUIElements();

    InteractiveObject* GetInteractiveObject() const { return interactiveObject.Get(); }
    /// Follows `value` instead (while enabled the subscriptions move with it).
    void SetInteractiveObject(InteractiveObject* value);

    static void RegisterType();

private:
    void Subscribe();
    void Unsubscribe();

    engine::Handle<InteractiveObject> subscribed;
    engine::SubscriptionId activeSubscription = 0;
    engine::SubscriptionId inactiveSubscription = 0;
};

} // namespace VeloranFPSRuntime::WeaponModules
