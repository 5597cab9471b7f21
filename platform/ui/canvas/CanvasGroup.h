#pragma once
// Settings for a whole subtree of UI elements at once: a common alpha, whether its controls react, and whether
// its graphics stop the pointer. Nested groups multiply (alpha) or combine (a false anywhere above wins).

#include "platform/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Multiplies the alpha of every graphic below, 0..1.
    float alpha = 1.0f;
    /// False makes every control below not interactable.
    bool interactable = true;
    /// False makes every graphic below invisible to the pointer's hit test.
    bool blocksRaycasts = true;

    /// What the groups on `object` and above it add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// Combines every CanvasGroup from `object` up to the scene root.
    static Effect Combined(const GameObject& object);
};

} // namespace engine
