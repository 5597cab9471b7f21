#pragma once
// Base of the controls (Button, Slider, Toggle, InputField): whether it reacts, its state under the pointer, and
// the colour tint that state gives its target graphic. The tint multiplies the graphic's own colour when drawn.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/graphics/Graphic.h"

namespace engine {

enum class SelectionState {
    Normal,
    Highlighted, ///< the pointer is over it
    Pressed,     ///< a button went down over it and the pointer is still over it
    Disabled     ///< not interactable
};

/// The tint for each state.
struct ColorBlock {
    Color normalColor = Color::White();                ///< Normal
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f}; ///< Highlighted
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};     ///< Pressed
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};    ///< Disabled
};

class Selectable : public Behaviour,
                   public ITintSource,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Tints per state.
    ColorBlock colors;
    /// False: the control ignores the pointer and shows its disabled tint.
    bool interactable = true;

    /// Its own flag, enabled and active, and every CanvasGroup above it interactable.
    bool IsInteractable() const;
    /// The state the tint follows now.
    SelectionState GetState() const;

    /// The graphic the tint goes to; by default the Graphic on the same object.
    Graphic* GetTargetGraphic() const { return targetGraphic_.Get(); }
    /// Tints `graphic` from now on (nullptr: none); the previous one is no longer tinted.
    void SetTargetGraphic(Graphic* graphic);

    /// The colour of the current state.
    Color GetTintFor(const Graphic& graphic) const override;

    /// Makes the target graphic follow this control's tint, also one a file or a copy set (those arrive as bare
    /// references); picks the Graphic on the same object as the target when none was set.
    void Awake() override;
    /// Forgets the pointer's state.
    void OnDisable() override;
    /// The pointer notifications keep the state; derived controls call these when they override them.
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    bool IsPointerInside() const { return pointerInside_; }
    bool IsSelected() const { return selected_; }

private:
    Handle<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

} // namespace engine
