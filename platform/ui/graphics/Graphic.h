#pragma once
// Base of everything the UI draws: a colour, a tint from the control that uses it, and whether the pointer's hit
// test can land on it. A graphic needs a RectTransform on its object; it covers that rectangle.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

namespace engine {

class Graphic;
class RectTransform;

/// Implemented by a control that tints a graphic by its state (normal, highlighted, pressed, disabled).
class ITintSource {
public:
    virtual ~ITintSource() = default;
    /// The tint for `graphic` now.
    virtual Color GetTintFor(const Graphic& graphic) const = 0;
};

class Graphic : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// The graphic's own colour; alpha is its opacity.
    Color color = Color::White();
    /// False lets the pointer pass through to whatever is below.
    bool raycastTarget = true;

    /// The RectTransform on the same object, or nullptr.
    RectTransform* GetRectTransform() const;

    /// The tint of the control that drives this graphic, white when none does (or it is switched off).
    Color GetTint() const;
    /// Makes `source` (a component implementing ITintSource) the one that tints this graphic; nullptr for none.
    void SetTintSource(Component* source);

    /// Warns when the object has no RectTransform.
    void Awake() override;
    /// A graphic's content can size it in a layout group, so switching it re-lays the canvas out.
    void OnEnable() override;
    /// See OnEnable.
    void OnDisable() override;

private:
    Handle<Component> tintSource_;
};

} // namespace engine
