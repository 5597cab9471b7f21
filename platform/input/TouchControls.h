#pragma once
// The on-screen touch controls: virtual axes and buttons by name, buttons that stand for keys, and the raw
// touches, as the frame sees them.
//
// The on-screen stick and buttons (drawn later by the window layer) and headless runs write here from code;
// like the devices, what is written becomes the frame's state at FrameBegin. The layer's keys merge with the
// keyboard's: GetKey(KeyCode::M) is true while the on-screen fire button or the keyboard's M is down.
// One instance per engine: engine.GetService<TouchControls>().

#include "platform/input/ButtonState.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class InputDevices;

/// Where a touch is in its life, as seen by one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen in this frame.
struct Touch {
    int fingerId = 0; ///< stable for the touch's whole life; may be reused after it ends
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;      ///< screen pixels, origin at the bottom-left
    Vector2 deltaPosition; ///< pixels moved since the previous frame; zero in the Began frame
};

class TouchControls {
public:
    /// The virtual axes, in order: "Horizontal", "Vertical", "Hozrizontal", "Mouse X", "Mouse Y".
    /// "Hozrizontal" is an axis of its own that follows "Horizontal" (some game code reads that spelling).
    static const std::array<std::string_view, 5>& AxisNames();
    /// The index of a virtual axis in AxisNames (exact spelling), or nothing.
    static std::optional<std::size_t> AxisIndex(std::string_view name);

    /// Registers the latch with the engine's FrameBegin stage.
    explicit TouchControls(Engine& engine);
    ~TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;

    /// Sets a virtual axis (typically in [-1, 1]); setting "Horizontal" sets "Hozrizontal" too. False, with an
    /// error naming the axis and the known ones, for an unknown name; false, with an error, when not finite.
    bool SetAxis(std::string_view name, float value);
    /// This frame's value of a virtual axis; 0 for an unknown name (logged once per name).
    float GetAxis(std::string_view name) const;

    /// Reports a virtual button (any non-empty name, such as "Jump") going down or up. False, with an error,
    /// for an empty name.
    bool SetButton(std::string_view name, bool down);
    /// True while the virtual button is down in this frame; false for a name never set.
    bool GetButton(std::string_view name) const;
    /// True in the frame the virtual button went down.
    bool GetButtonDown(std::string_view name) const;
    /// True in the frame the virtual button went up.
    bool GetButtonUp(std::string_view name) const;

    /// Reports an on-screen button that stands for a key (the fire button is M, the back key Escape). False,
    /// with an error, for None or an unknown code.
    bool SetKey(KeyCode code, bool down);
    /// True while the layer's key or the keyboard's key is down in this frame.
    bool GetKey(KeyCode code) const;
    /// True in the frame the merged key went down.
    bool GetKeyDown(KeyCode code) const;
    /// True in the frame the merged key went up.
    bool GetKeyUp(KeyCode code) const;

    /// Reports a finger touching the screen at `position` (pixels). False, with an error, when that finger is
    /// already down (including one ended since the last frame) or the position is not finite.
    bool BeginTouch(int fingerId, Vector2 position);
    /// Reports a finger moving to `position`. False, with an error, for a finger that is not down.
    bool MoveTouch(int fingerId, Vector2 position);
    /// Reports a finger leaving the screen. False, with an error, for a finger that is not down.
    bool EndTouch(int fingerId);
    /// Reports the system taking a touch away (a call, a gesture). False, with an error, for a finger that is
    /// not down.
    bool CancelTouch(int fingerId);
    /// The number of touches in this frame, ended and canceled ones included (they show for one frame).
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// A touch of this frame, in the order the fingers went down. Throws std::out_of_range for a bad index.
    const Touch& GetTouch(int index) const;

    /// The scene's own on-screen controls (stick, look area, buttons as UI objects) count themselves in while
    /// switched on; while any is, the window's built-in overlay gives way to them (neither drawn nor fed).
    void AddSceneControl() { ++sceneControls_; }
    void RemoveSceneControl() {
        if (sceneControls_ > 0) --sceneControls_;
    }
    bool HasSceneControls() const { return sceneControls_ > 0; }

    /// Tells the layer whether the device has a touch screen (the window asks the system as it opens; false until
    /// then, so headless runs and desktops without one start without on-screen controls).
    void SetTouchScreen(bool present) { touchScreen_ = present; }
    /// True when the device has a touch screen or any finger has touched it since the engine started: what decides
    /// whether the on-screen controls are shown (ShowOnTouch).
    bool IsTouchInUse() const { return touchScreen_ || touchSeen_; }

private:
    struct Finger {
        int id = 0;
        Vector2 position;
        std::optional<TouchPhase> ending; ///< Ended or Canceled, reported since the last frame
    };

    void BeginFrame();
    void LatchTouches();
    Finger* FindFinger(int fingerId, const char* what);
    const ButtonState* FindKey(KeyCode code) const;

    Engine& engine_;
    const InputDevices& devices_;
    std::uint64_t hook_ = 0;
    std::array<float, 5> liveAxes_{}, axes_{};
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::array<ButtonState, keyCodeCount> keys_{};
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    mutable std::vector<std::string> reportedUnknownAxes_;
    int sceneControls_ = 0;
    bool touchScreen_ = false;
    bool touchSeen_ = false;
};

} // namespace engine
