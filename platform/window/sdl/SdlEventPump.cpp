/*
 * Drains SDL's event queue once per frame and turns it into engine input, with state kept between
 * pumps for finger ids, stick positions and open controllers. Keys, text and gamepads go straight
 * to the GUI system or the input devices, while mouse motion and wheel steps are summed and
 * reported once after the queue is empty. Mouse positions, mouse buttons and touches take a round
 * trip: the handlers pass them to PointerInput, which calls back through the Front overrides here
 * to let the GUI or the on-screen controls claim them. Registration as that front lasts from
 * constructor to destructor.
 */
#include "platform/window/sdl/SdlEventPump.h"

#include "platform/core/Engine.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputDevices.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/window/sdl/KeyMap.h"
#include "platform/window/sdl/TouchOverlay.h"
#include "platform/window/sdl/Window.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kMouse = EventSystem::kMousePointerId;

float Axis(Sint16 value) {
    // Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, so the clamp
    // brings it back to exactly -1.
    return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f);
}

} // namespace

SdlEventPump::SdlEventPump(Engine& engine, const Window& window, TouchOverlay* overlay)
    : engine_(engine), window_(window), overlay_(overlay) {
    engine_.GetService<PointerInput>().SetFront(this);
}

SdlEventPump::~SdlEventPump() {
    // FindService rather than GetService, since the service may already be gone when the pump is
    // destroyed; if it is there, it must not keep a pointer to this object.
    if (PointerInput* pointers = engine_.FindService<PointerInput>()) pointers->SetFront(nullptr);
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
}

Vector2 SdlEventPump::FromWindow(float x, float y) const {
    // At least 1, because both sizes are divisors below.
    const float w = static_cast<float>(std::max(1, window_.WindowWidth()));
    const float h = static_cast<float>(std::max(1, window_.WindowHeight()));
    // The half added below aims at the middle of a window unit. With an 800x600 window on a
    // 1600x1200 drawable, (0, 0) becomes (1, 1199).
    const float dw = static_cast<float>(window_.DrawableWidth()), dh = static_cast<float>(window_.DrawableHeight());
    // SDL counts rows from the top in window units; the engine counts pixels of the drawable from the bottom.
    return {(x + 0.5f) * dw / w, dh - (y + 0.5f) * dh / h};
}

PumpResult SdlEventPump::Pump() {
    PumpResult result;
    // Ids of fingers that ended in the previous pump become free here, before new events can ask
    // for one. Clearing after the loop instead would let the next pump reuse an id at once.
    endedFingers_.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event, result);
    InputDevices& devices = engine_.GetService<InputDevices>();
    if (mouseDelta_.x != 0.0f || mouseDelta_.y != 0.0f) devices.SetMouseDelta(mouseDelta_);
    if (scroll_.x != 0.0f || scroll_.y != 0.0f) {
        GuiSystem& gui = engine_.GetService<GuiSystem>();
        // The whole frame's wheel motion goes to one receiver, chosen by where the pointer is
        // after the last event. The relative mode check is needed because pointer_ keeps its last
        // shown position while the mouse is held.
        if (pointer_ && !window_.IsRelativeMouse() && gui.WantsMouseAt(*pointer_))
            gui.ReportScroll(scroll_);
        else
            devices.SetMouseScroll(scroll_);
    }
    // Both are sums over one pump; left standing, they would be reported again next frame.
    mouseDelta_ = scroll_ = Vector2::Zero();
    if (overlay_) {
        TouchControls& touch = engine_.GetService<TouchControls>();
        // When scene controls appear, the first frame releases and applies once, so the zeroed
        // state gets written; later frames skip both calls and leave TouchControls to the scene.
        // When they go away, Apply resumes in that same frame.
        const bool scene = touch.HasSceneControls();
        if (scene && !overlayGaveWay_) overlay_->ReleaseAll(); // one last write lets go of what it held
        if (!scene || !overlayGaveWay_) overlay_->Apply(touch);
        overlayGaveWay_ = scene;
    }
    return result;
}

void SdlEventPump::Handle(const SDL_Event& event, PumpResult& result) {
    switch (event.type) {
    case SDL_QUIT:
        result.quit = true;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            result.quit = true;
        else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            result.resized = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && overlay_)
            overlay_->ReleaseAll();
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        OnKey(event.key, result);
        break;
    case SDL_TEXTINPUT:
        engine_.GetService<GuiSystem>().ReportText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        OnMouseMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            // SDL reports a flipped wheel with its signs reversed; multiplying by -1 restores the
            // usual direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            scroll_ += Vector2{event.wheel.preciseX * flip, event.wheel.preciseY * flip};
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        OnFinger(event.tfinger);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
        OnController(event);
        break;
    default:
        break;
    }
}

void SdlEventPump::OnKey(const SDL_KeyboardEvent& key, PumpResult& result) {
    // Returning before the function keys also keeps a held F11 from toggling fullscreen again with
    // each repeat.
    if (key.repeat) return; // a held key is one press to the devices and the GUI
    const bool down = key.type == SDL_KEYDOWN;
    if (down && key.keysym.scancode == SDL_SCANCODE_F11) result.toggleFullscreen = true;
    if (down && key.keysym.scancode == SDL_SCANCODE_F3) result.toggleDebugLines = true;
    if (const auto code = KeyMap::FromScancode(key.keysym.scancode))
        engine_.GetService<GuiSystem>().ReportKey(*code, down);
}

// Overlay buttons win over UI elements beneath them, while the stick and look areas yield to the
// UI. False can also mean that another pointer already works the control, as PointerDown then
// returns None; the press is then left for others.
bool SdlEventPump::OverlayTakes(int pointerId, Vector2 position) {
    if (!overlay_ || engine_.GetService<TouchControls>().HasSceneControls()) return false;
    if (overlay_->ButtonAt(position) == TouchOverlay::Control::None &&
        engine_.GetService<EventSystem>().Raycast(position))
        return false; // the UI is under it
    return overlay_->PointerDown(pointerId, position) != TouchOverlay::Control::None;
}

void SdlEventPump::OnMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return; // touches arrive as finger events
    const float sx = static_cast<float>(window_.DrawableWidth()) / std::max(1, window_.WindowWidth());
    const float sy = static_cast<float>(window_.DrawableHeight()) / std::max(1, window_.WindowHeight());
    // A difference needs only scaling and the vertical flip, not FromWindow's offsets: at two
    // drawable pixels per window unit, a motion of (3, 4) adds (6, -8).
    mouseDelta_ += Vector2{static_cast<float>(motion.xrel) * sx, -static_cast<float>(motion.yrel) * sy};
    engine_.GetService<PointerInput>().MoveMouse(
        FromWindow(static_cast<float>(motion.x), static_cast<float>(motion.y)));
}

void SdlEventPump::OnMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const auto which = KeyMap::FromMouseButton(button.button);
    if (!which) return;
    const Vector2 position = FromWindow(static_cast<float>(button.x), static_cast<float>(button.y));
    engine_.GetService<PointerInput>().SetMouseButton(*which, button.type == SDL_MOUSEBUTTONDOWN, position);
}

bool SdlEventPump::PointerShown() const {
    return !window_.IsRelativeMouse();
}

void SdlEventPump::MouseMoved(Vector2 position, bool shown) {
    // A hidden pointer has no meaningful place on screen, so the last visible one is kept for the
    // wheel's GUI test in Pump.
    if (shown) pointer_ = position;
    if (overlay_ && overlay_->Owns(kMouse)) overlay_->PointerMove(kMouse, position);
}

// Returns true when the event is claimed here. Only the left button can work the overlay, and its
// release is claimed only if the overlay owns the mouse pointer, so a release whose press went
// elsewhere passes on.
bool SdlEventPump::TakesMouseButton(MouseButton button, bool down, Vector2 position, bool shown) {
    // A press the GUI wants is its alone; its release (any release) reaches everything below as well, so that
    // nothing there stays held. A held (relative) mouse has no pointer on the screen: its presses are the game's.
    GuiSystem& gui = engine_.GetService<GuiSystem>();
    if (down && shown && gui.WantsMouseAt(position)) {
        gui.ReportMouseButton(button, true);
        return true;
    }
    if (!down) gui.ReportMouseButton(button, false);
    if (button != MouseButton::Left) return false;
    if (down) return OverlayTakes(kMouse, position);
    if (overlay_ && overlay_->Owns(kMouse)) {
        overlay_->PointerUp(kMouse);
        return true;
    }
    return false;
}

bool SdlEventPump::TakesTouch(int finger, Vector2 position) {
    return OverlayTakes(finger, position);
}

// Ownership is decided at the press: a finger the overlay took stays with it wherever it moves,
// and one it did not take is never picked up midway.
bool SdlEventPump::TouchMoved(int finger, Vector2 position) {
    if (!overlay_ || !overlay_->Owns(finger)) return false;
    overlay_->PointerMove(finger, position);
    return true;
}

void SdlEventPump::TouchEnded(int finger) {
    if (overlay_ && overlay_->Owns(finger)) overlay_->PointerUp(finger);
}

// Maps SDL's finger id to the lowest free small id, or gives -1 for an unknown finger when
// `allocate` is false. Ids that ended in this pump count as taken: with fingers on 0 and 1, if 0
// lifts and another lands in the same pump, the newcomer gets 2, so one id never stands for two
// touches within a frame.
int SdlEventPump::FingerId(long long sdlFinger, bool allocate) {
    if (const auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int id = 0;
    const auto taken = [&](int candidate) {
        if (endedFingers_.count(candidate)) return true;
        return std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& kv) { return kv.second == candidate; });
    };
    while (taken(id))
        ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void SdlEventPump::OnFinger(const SDL_TouchFingerEvent& finger) {
    const float dw = static_cast<float>(window_.DrawableWidth()), dh = static_cast<float>(window_.DrawableHeight());
    // SDL gives finger positions as fractions of the window from the top-left, so no window size
    // is needed: (0.25, 0.25) on a 1280x720 drawable is (320, 540).
    const Vector2 position{finger.x * dw, (1.0f - finger.y) * dh};
    PointerInput& pointers = engine_.GetService<PointerInput>();
    // Only a finger going down may create an id; motion and lifting must find an existing one.
    const int id = FingerId(static_cast<long long>(finger.fingerId), finger.type == SDL_FINGERDOWN);
    if (id < 0) return; // a finger that went down before the pump started
    if (finger.type == SDL_FINGERDOWN) {
        pointers.BeginTouch(id, position);
    } else if (finger.type == SDL_FINGERMOTION) {
        pointers.MoveTouch(id, position);
    } else {
        pointers.EndTouch(id, position);
        // The mapping goes now, so the same SDL finger starts afresh on its next press, while the
        // number itself stays reserved until the next Pump.
        fingers_.erase(static_cast<long long>(finger.fingerId));
        endedFingers_.insert(id);
    }
}

void SdlEventPump::OnController(const SDL_Event& event) {
    InputDevices& devices = engine_.GetService<InputDevices>();
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, whereas in the removal event it is an instance id; that
        // is why removal looks the pad up through its joystick. A pad that fails to open is not
        // stored.
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) controllers_.push_back(c);
        break;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == event.cdevice.which;
        });
        if (it != controllers_.end()) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
        }
        // A pad pulled out mid-press must not leave its controls held.
        for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
            devices.SetGamepadButton(static_cast<GamepadButton>(b), false);
        // The stored sticks must be zeroed along with the device: each axis event sends the whole
        // vector, so an old x would come back with the next y event.
        leftStick_ = rightStick_ = Vector2::Zero();
        devices.SetStick(GamepadStick::Left, leftStick_);
        devices.SetStick(GamepadStick::Right, rightStick_);
        devices.SetTrigger(GamepadTrigger::Left, 0.0f);
        devices.SetTrigger(GamepadTrigger::Right, 0.0f);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = KeyMap::FromControllerButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
            devices.SetGamepadButton(*b, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION: {
        const float v = Axis(event.caxis.value);
        switch (event.caxis.axis) {
        // SDL's sticks point +Y down; the engine's up.
        case SDL_CONTROLLER_AXIS_LEFTX:
            // An axis event carries one coordinate; the member supplies the other, so moving x
            // does not reset y.
            leftStick_.x = v;
            devices.SetStick(GamepadStick::Left, leftStick_);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            leftStick_.y = -v;
            devices.SetStick(GamepadStick::Left, leftStick_);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            rightStick_.x = v;
            devices.SetStick(GamepadStick::Right, rightStick_);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            rightStick_.y = -v;
            devices.SetStick(GamepadStick::Right, rightStick_);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers rest at 0 and have no negative half, so anything below 0 is cut off.
            devices.SetTrigger(GamepadTrigger::Left, std::max(0.0f, v));
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            devices.SetTrigger(GamepadTrigger::Right, std::max(0.0f, v));
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace engine
