#pragma once
// What the HUD readouts share: the fraction a slider shows, guarded against an empty maximum, and the UI component
// a readout takes from its own object when it is created.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace VeloranFPSRuntime::UIModules {

/// value / maximum limited to [0, 1]; 0 when the maximum is 0 or less or the result is not a number.
float HudFraction(float value, float maximum);

/// A readout that writes into a UI component T (a text, a slider or an image) on its own object.
template <class T> class HudReadout : public engine::Behaviour {
public:
    void Awake() override { uiComponent_ = GetGameObject().template GetComponent<T>(); }

protected:
    /// The UI component taken at creation; null when the object has none.
    T* UI() const { return uiComponent_.Get(); }

private:
    engine::Handle<T> uiComponent_;
};

} // namespace VeloranFPSRuntime::UIModules
