#pragma once
// A control that runs its listeners when clicked with the left button while interactable.
//
//   button->onClick.Add([&] { StartGame(); });           // or Add(owner, &Menu::StartGame)
//   const SubscriptionId id = button->onClick.Add(...);  // button->onClick.Remove(id) ends it

#include "platform/core/Event.h"
#include "platform/ui/controls/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Raised on each click; listeners may be added and removed at any time, also from a listener.
    Event<> onClick;

    /// Raises onClick for a left click while interactable.
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace engine
