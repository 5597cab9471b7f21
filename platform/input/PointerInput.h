#pragma once
// The one way screen pointers enter the engine: the mouse (moves and button changes at a screen position) and
// touches. Every source feeds it the same way, the window layer from SDL's mouse and finger events and input
// scripts from their clicks and touches, so a scripted click meets whatever a real one meets on its way.
//
// A pointer change goes, in order, to what stands in front of the game (the window layer's immediate-mode GUI and
// on-screen controls, which may take it: see Front), then to the input devices or the touch layer, then to the
// UI's pointers (see Receiver; the UI's event system is one, and hit-tests them). Without a front, the pointer is
// always shown and nothing takes a press. One instance per engine: engine.GetService<PointerInput>().
//
// Screen positions are pixels, origin at the bottom-left.

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <map>
#include <optional>

namespace engine {

class Engine;
class InputDevices;
class TouchControls;

class PointerInput {
public:
    /// Pointer id of the mouse at the receiver; touches use their finger ids (0 and up).
    static constexpr int kMousePointerId = -1;

    /// What stands in front of the game and may take pointer changes before the devices and the UI see them.
    class Front {
    public:
        virtual ~Front() = default;
        /// False while the window holds the mouse (relative mode): no pointer is on the screen then, and the
        /// mouse's position means nothing to the UI.
        virtual bool PointerShown() const = 0;
        /// The mouse moved to `position`; `shown` as PointerShown.
        virtual void MouseMoved(Vector2 position, bool shown) = 0;
        /// True when the front takes this button change alone (the devices and the UI do not see it).
        virtual bool TakesMouseButton(MouseButton button, bool down, Vector2 position, bool shown) = 0;
        /// True when the front takes a new touch (the UI does not see it; the touch layer still does).
        virtual bool TakesTouch(int finger, Vector2 position) = 0;
        /// A touch moved: true when the front holds it (the UI does not see the move).
        virtual bool TouchMoved(int finger, Vector2 position) = 0;
        /// A touch ended.
        virtual void TouchEnded(int finger) = 0;
    };

    /// What turns pointers into UI notifications.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        /// Moves a pointer (a new id starts one), pixels.
        virtual void MovePointer(int pointerId, Vector2 position) = 0;
        /// A button of a pointer changes; a touch is the left button of its finger's pointer.
        virtual void ChangePointerButton(int pointerId, MouseButton button, bool down) = 0;
        /// A pointer ended (a lifted touch).
        virtual void EndPointer(int pointerId) = 0;
        /// The size of the screen the pointers move on, pixels.
        virtual Vector2 ScreenSize() const = 0;
    };

    explicit PointerInput(Engine& engine);
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    /// Sets what stands in front (nullptr: nothing). Not owned; clear it before it is destroyed.
    void SetFront(Front* front) { front_ = front; }
    /// Sets the receiver of the UI's pointers (nullptr: none). Not owned; clear it before it is destroyed.
    void SetReceiver(Receiver* receiver) { receiver_ = receiver; }
    Receiver* GetReceiver() const { return receiver_; }

    /// The mouse moves to `position`.
    void MoveMouse(Vector2 position);
    /// A mouse button changes where the mouse is (see MoveMouse; before any move, wherever the receiver has it).
    void SetMouseButton(MouseButton button, bool down);
    /// Moves the mouse to `position`, then changes a button there: what a real press or release reports.
    void SetMouseButton(MouseButton button, bool down, Vector2 position);
    /// Where the mouse was last moved, or nothing before any move.
    std::optional<Vector2> MousePosition() const { return mouse_; }

    /// A finger touches the screen.
    void BeginTouch(int finger, Vector2 position);
    /// A finger moves.
    void MoveTouch(int finger, Vector2 position);
    /// A finger leaves the screen, at `position` or, when not given, where it was last.
    void EndTouch(int finger, std::optional<Vector2> position = std::nullopt);

    /// The receiver's screen size, or the default screen size (1280 x 720) with no receiver.
    Vector2 ScreenSize() const;

private:
    bool Shown() const { return !front_ || front_->PointerShown(); }
    void Button(MouseButton button, bool down, Vector2 position);

    InputDevices& devices_;
    TouchControls& touch_;
    Front* front_ = nullptr;
    Receiver* receiver_ = nullptr;
    std::optional<Vector2> mouse_;
    std::map<int, Vector2> uiFingers_; // touches that work the UI's pointers, where each was last
};

} // namespace engine
