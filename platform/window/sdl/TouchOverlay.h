#pragma once
// The on-screen controls for touch screens, which also work with the mouse: a stick on the left half of the screen
// (it appears where the finger goes down and drives "Horizontal" / "Vertical", and so "Hozrizontal"), looking by
// dragging on the right half ("Mouse X" / "Mouse Y"), a fire button that stands for the M key and a jump button
// ("Jump"). Pointers are fingers (their ids) or the mouse (TouchControls' axes do not care which).
//
// The pointer calls come from the event pump as they happen; Apply writes the result into TouchControls once per
// frame, before the frame latches it. Positions are screen pixels, origin at the bottom-left.

#include "platform/math/Vector2.h"
#include "platform/ui/model/UIModel.h"

#include <map>

namespace engine {

class TouchControls;

class TouchOverlay {
public:
    /// The virtual button the jump button reports.
    static constexpr const char* kJumpButton = "Jump";
    /// Stick radius as a fraction of the screen height: a drag this far is full deflection.
    static constexpr float kStickRadius = 0.1f;
    /// Look axis units per fraction of the screen height dragged: 1 per 1 % of the height.
    static constexpr float kLookPerScreenHeight = 100.0f;

    /// What a pointer is working.
    enum class Control { None, Stick, Look, Fire, Jump };

    /// Lays the controls out for a screen of `width` x `height` pixels.
    void SetScreenSize(int width, int height);

    /// The button under `position` (Fire or Jump), else None.
    Control ButtonAt(Vector2 position) const;
    /// A pointer went down: it takes the button under it, else the stick (left half) or looking (right half), unless
    /// another pointer already works that control. Returns what it took (None: the pointer is not the overlay's).
    Control PointerDown(int pointerId, Vector2 position);
    /// A pointer the overlay took moved.
    void PointerMove(int pointerId, Vector2 position);
    /// A pointer went up (or was taken away); what it worked lets go.
    void PointerUp(int pointerId);
    /// True while the overlay has the pointer.
    bool Owns(int pointerId) const { return pointers_.count(pointerId) > 0; }
    /// Lets go of every pointer (the window lost focus).
    void ReleaseAll();

    /// Writes this frame's axes and buttons into `controls`; the look motion since the last call is used up.
    void Apply(TouchControls& controls);

    /// The controls as a screen-space canvas draw list: translucent discs, the stick's knob and the buttons' labels.
    UICanvasDraw Build() const;

    /// Where the stick sits when no finger holds it, pixels.
    Vector2 StickHome() const;
    /// Centre of a button (Fire or Jump), pixels.
    Vector2 ButtonCenter(Control button) const;
    /// Radius of the buttons, pixels.
    float ButtonRadius() const { return 0.08f * height_; }

private:
    struct Pointer {
        Control control = Control::None;
        Vector2 origin;
        Vector2 position;
    };
    const Pointer* Find(Control control) const;

    float width_ = 1280.0f, height_ = 720.0f;
    std::map<int, Pointer> pointers_;
    Vector2 lookMotion_;
    Vector2 lastStick_, lastLook_;
    bool fireWasDown_ = false;
    bool jumpWasDown_ = false;
};

} // namespace engine
