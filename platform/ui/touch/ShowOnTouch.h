#pragma once
// Keeps the on-screen controls out of sight on a machine worked with a mouse: on the root of a touch-control rig it
// switches the rig's children off while the touch layer sees no touch screen and no touch, and switches back on the
// ones it switched off once either appears (a tap anywhere shows them; they then stay).

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {

class GameObject;

class ShowOnTouch : public Behaviour {
public:
    /// Hides the children at once when no touch is in use, so a desktop never draws them.
    void OnEnable() override;
    /// Shows them in the frame a touch screen or a touch appears.
    void Update() override;

    /// True while the children this component switched off are hidden.
    bool IsHiding() const { return hiding_; }

    static void RegisterType();

private:
    bool hiding_ = false;
    std::vector<Handle<GameObject>> hidden_; ///< the children switched off here, switched on again on the first touch
};

} // namespace engine
