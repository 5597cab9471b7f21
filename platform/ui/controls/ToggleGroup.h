#pragma once
// Makes its toggles exclusive: switching one on switches the others off.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// True lets the toggle that is on be switched off, leaving none on.
    bool allowSwitchOff = false;

    /// True when one of the group's toggles is on.
    bool AnyTogglesOn() const;
    /// The toggle that is on, or nullptr.
    Toggle* GetActiveToggle() const;
    /// The group's toggles, in the order they joined.
    std::vector<Toggle*> GetToggles() const;

    /// Without allowSwitchOff, switches the first toggle on when none is.
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    /// Switches every toggle but `on` off.
    void NotifyToggleOn(const Toggle& on);

    std::vector<Handle<Toggle>> toggles_;
};

} // namespace engine
