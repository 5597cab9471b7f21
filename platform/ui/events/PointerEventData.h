#pragma once
// What a pointer notification carries.

#include "platform/math/Vector2.h"

namespace engine {

class GameObject;

/// A mouse button; touches count as Left.
enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    /// -1 for the mouse (EventSystem::kMousePointerId), the finger id for a touch.
    int pointerId = -1;
    /// The button the notification is about (Left for enter and exit).
    PointerButton button = PointerButton::Left;
    /// Screen pixels, origin at the bottom-left.
    Vector2 position;
    /// Movement since the pointer was last processed, in pixels.
    Vector2 delta;
    /// Where the button went down, in pixels.
    Vector2 pressPosition;
    /// 1 for a single click, 2 for a double click, ... (clicks on the same object less than
    /// EventSystem::multiClickTime apart); 0 outside click notifications.
    int clickCount = 0;
    /// The object the hit test found under the pointer (nullptr for none); valid during the call only.
    GameObject* hit = nullptr;
    /// True between the begin-drag and end-drag notifications.
    bool dragging = false;
};

} // namespace engine
