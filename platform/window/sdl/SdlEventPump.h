#pragma once
// Turns SDL's events into the engine's input: keys and typed text (through the GUI system, which also sets the
// keyboard device, so key events keep their order for the GUI), the mouse (position, motion, wheel, buttons), gamepads
// (SDL game controllers: buttons, sticks, triggers), touches, and the pointers of the UI's event system. With the
// on-screen controls on, a press on one of their buttons, or one that no UI element is under, works the controls
// instead of reaching the game as a mouse button or the UI as a pointer. Before all of these, the immediate-mode GUI
// gets first say: a mouse press or wheel motion where it wants the mouse (over one of its windows, or while one of
// its controls is held: GuiSystem::WantsMouseAt) goes to the GUI alone, so clicking a GUI button does not also fire
// the weapon; not while the window holds the mouse (relative mode), which shows no pointer. Releases always reach the
// devices, the controls and the UI.
//
// Mouse and touch changes go through the engine's PointerInput, which the pump stands in front of (the GUI's first say
// and the on-screen controls above are its Front), so an input script's clicks and touches meet the same.
//
// Pump runs before the frame's input latch (the backend calls it at FrameBegin), so everything it reports shows in
// that frame. Screen positions are pixels of the drawable, origin at the bottom-left.

#include "platform/input/PointerInput.h"
#include "platform/math/Vector2.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine {

class Engine;
class Window;
class TouchOverlay;

/// What the window itself must act on after a pump.
struct PumpResult {
    bool quit = false;             ///< the window was closed
    bool resized = false;          ///< the drawable's size may have changed
    bool toggleFullscreen = false; ///< F11 went down
    bool toggleDebugLines = false; ///< F3 went down
};

class SdlEventPump : private PointerInput::Front {
public:
    /// Feeds `engine`'s input services from events of `window` and stands in front of its PointerInput. `overlay`
    /// may be null (no on-screen controls); both must outlive the pump.
    SdlEventPump(Engine& engine, const Window& window, TouchOverlay* overlay);
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    /// Handles every queued event and reports the frame's mouse motion, wheel and on-screen controls.
    PumpResult Pump();

private:
    void Handle(const SDL_Event& event, PumpResult& result);
    Vector2 FromWindow(float x, float y) const;
    void OnKey(const SDL_KeyboardEvent& key, PumpResult& result);
    void OnMouseButton(const SDL_MouseButtonEvent& button);
    void OnMouseMotion(const SDL_MouseMotionEvent& motion);
    void OnFinger(const SDL_TouchFingerEvent& finger);
    void OnController(const SDL_Event& event);
    int FingerId(long long sdlFinger, bool allocate);
    /// Where a new press goes: true when the on-screen controls take it.
    bool OverlayTakes(int pointerId, Vector2 position);

    bool PointerShown() const override;
    void MouseMoved(Vector2 position, bool shown) override;
    bool TakesMouseButton(MouseButton button, bool down, Vector2 position, bool shown) override;
    bool TakesTouch(int finger, Vector2 position) override;
    bool TouchMoved(int finger, Vector2 position) override;
    void TouchEnded(int finger) override;

    Engine& engine_;
    const Window& window_;
    TouchOverlay* overlay_;
    /// True while the scene's own touch controls have the overlay stand aside.
    bool overlayGaveWay_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::map<long long, int> fingers_; // SDL finger -> the engine's finger id
    std::set<int> endedFingers_;       // ids that ended since the last pump: not yet free again
    Vector2 mouseDelta_, scroll_;
    std::optional<Vector2> pointer_; // where the mouse was last seen, screen pixels; unknown before any event
    Vector2 leftStick_, rightStick_;
};

} // namespace engine
