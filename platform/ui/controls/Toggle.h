#pragma once
// An on/off control that flips when clicked; its graphic (a check mark) is shown while it is on. In a ToggleGroup
// at most one toggle is on, and the one that is on cannot be switched off unless the group allows that.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/controls/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Raised with the new state whenever it changes (not by SetIsOnWithoutNotify).
    Event<bool> onValueChanged;

    /// True while on.
    bool GetIsOn() const { return isOn_; }
    /// Switches on or off; in a group that does not allow it, switching off the toggle that is on is refused.
    void SetIsOn(bool on);
    /// SetIsOn without raising onValueChanged (the group's rule still applies).
    void SetIsOnWithoutNotify(bool on);

    /// The graphic shown while on (enabled while on, disabled while off).
    Graphic* GetGraphic() const { return graphic_.Get(); }
    /// Shows `graphic` while on from now on (nullptr: none).
    void SetGraphic(Graphic* graphic);

    /// The group the toggle belongs to, or nullptr.
    ToggleGroup* GetGroup() const { return group_.Get(); }
    /// Joins `group` (nullptr: none). Joining switched on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);

    /// Joins the group a file or a copy set (that arrives as a bare reference), as SetGroup does.
    void Awake() override;
    /// Brings the graphic up to date.
    void OnEnable() override;
    /// Leaves the group.
    void OnDestroy() override;
    /// A left click flips the toggle while interactable.
    void OnPointerClick(const PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool isOn_ = false;
    Handle<Graphic> graphic_;
    Handle<ToggleGroup> group_;
};

} // namespace engine
