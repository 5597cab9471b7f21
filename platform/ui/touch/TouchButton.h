#pragma once
// An on-screen button held down by a finger (or the mouse): while pressed it reports a virtual button by name
// ("Jump") or, when `key` names a key, that key (the fire button is "M": GetKey(KeyCode::M) then follows it).
// Any number of fingers may hold it; it is up once the last lets go.

#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/touch/TouchControl.h"

#include <string>
#include <vector>

namespace engine {

class TouchButton : public TouchControl, public IPointerDownHandler, public IPointerUpHandler {
public:
    /// The virtual button reported when `key` is empty.
    std::string buttonName;
    /// A key name ("M", "Escape", "Digit1"; see KeyCode) the button stands for; empty for a virtual button.
    std::string key;

    /// True while a pointer holds the button.
    bool IsPressed() const { return !pointers_.empty(); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    static void RegisterType();

protected:
    void Release() override;

private:
    void Report(bool down);
    std::vector<int> pointers_;
};

} // namespace engine
