/*
 * Holds on-screen input twice: a live side that the setters write at any moment, and a frame side
 * that the getters read. The frame hook carries the first over to the second, so what is set
 * during a frame shows from the next latch on and reads stay steady in between. Axes are copied,
 * buttons and keys latch themselves, and live fingers are matched by id with the frame's touches
 * to work out phases and movement. Setters refuse bad input with a logged error and false. Key
 * queries also look at the keyboard, so either source can hold a key down.
 */
#include "platform/input/TouchControls.h"

#include "platform/core/Engine.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// The order is fixed: the two indices below and the axis value arrays depend on it, and the
// arrays' size must match.
constexpr std::array<std::string_view, 5> axisNames = {"Horizontal", "Vertical", "Hozrizontal", "Mouse X", "Mouse Y"};
constexpr std::size_t horizontalAxis = 0;
constexpr std::size_t mirroredHorizontalAxis = 2;

std::string KnownAxes() {
    std::string text;
    for (std::string_view name : axisNames)
        text += (text.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    return text;
}

} // namespace

const std::array<std::string_view, 5>& TouchControls::AxisNames() {
    return axisNames;
}

std::optional<std::size_t> TouchControls::AxisIndex(std::string_view name) {
    // The match is exact, case included: "horizontal" finds nothing.
    for (std::size_t i = 0; i < axisNames.size(); ++i)
        if (axisNames[i] == name) return i;
    return std::nullopt;
}

TouchControls::TouchControls(Engine& engine) : engine_(engine), devices_(engine.GetService<InputDevices>()) {
    hook_ = engine_.AddHook(FrameHook::TouchControls, [this] { BeginFrame(); });
}

TouchControls::~TouchControls() {
    // The callback captures `this`, so it must be gone before the members are.
    engine_.RemoveHook(hook_);
}

void TouchControls::BeginFrame() {
    // The live values are not cleared, so an axis keeps its last value frame after frame until
    // someone sets it again; a released stick has to write 0. Of several writes between two
    // frames, the last one counts.
    axes_ = liveAxes_;
    for (auto& [name, button] : buttons_)
        button.Latch();
    for (ButtonState& key : keys_)
        key.Latch();
    LatchTouches();
}

// ---------------------------------------------------------------- axes

bool TouchControls::SetAxis(std::string_view name, float value) {
    const auto index = AxisIndex(name);
    if (!index) {
        Log::Error("TouchControls::SetAxis: unknown axis \"{0}\" (known: {1})", name, KnownAxes());
        return false;
    }
    // Keeps NaN and infinity out of the values game code computes with.
    if (!std::isfinite(value)) {
        Log::Error("TouchControls::SetAxis: value {0} for axis \"{1}\" is not finite; ignored", value, name);
        return false;
    }
    // Stored as given, without clamping to [-1, 1].
    liveAxes_[*index] = value;
    // The link goes one way: setting the mirrored axis directly leaves "Horizontal" alone, and the
    // next "Horizontal" write replaces it.
    if (*index == horizontalAxis) liveAxes_[mirroredHorizontalAxis] = value;
    return true;
}

float TouchControls::GetAxis(std::string_view name) const {
    if (const auto index = AxisIndex(name)) return axes_[*index];
    // A misspelt axis name in game code would otherwise read a silent zero forever.
    if (std::find(reportedUnknownAxes_.begin(), reportedUnknownAxes_.end(), name) == reportedUnknownAxes_.end()) {
        // Remembering the name keeps a read made each frame from flooding the log. The list is
        // mutable because this getter is const.
        reportedUnknownAxes_.emplace_back(name);
        Log::Error("TouchControls::GetAxis: unknown axis \"{0}\" reads 0 (known: {1})", name, KnownAxes());
    }
    return 0.0f;
}

// ---------------------------------------------------------------- buttons and keys

bool TouchControls::SetButton(std::string_view name, bool down) {
    if (name.empty()) {
        Log::Error("TouchControls::SetButton: a virtual button needs a name; ignored");
        return false;
    }
    auto it = buttons_.find(name);
    // The first report of a name creates its button, even a report of it going up. Lookups take
    // the string_view directly, so a string is built only here.
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonState{}).first;
    it->second.Set(down);
    return true;
}

bool TouchControls::GetButton(std::string_view name) const {
    // Uses find, so asking about a name never set does not create a button.
    const auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.Held();
}

bool TouchControls::GetButtonDown(std::string_view name) const {
    const auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.Pressed();
}

bool TouchControls::GetButtonUp(std::string_view name) const {
    const auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.Released();
}

const ButtonState* TouchControls::FindKey(KeyCode code) const {
    // A negative code turns into a huge unsigned number, so the single upper bound refuses it as
    // well.
    const auto i = static_cast<std::size_t>(code);
    return code != KeyCode::None && i < keyCodeCount ? &keys_[i] : nullptr;
}

bool TouchControls::SetKey(KeyCode code, bool down) {
    if (!FindKey(code)) {
        Log::Error("TouchControls::SetKey: key code {0} is not a key; ignored", static_cast<int>(code));
        return false;
    }
    // FindKey has already checked the range; it returns a const pointer, so the write indexes the
    // array itself.
    keys_[static_cast<std::size_t>(code)].Set(down);
    return true;
}

bool TouchControls::GetKey(KeyCode code) const {
    const ButtonState* key = FindKey(code);
    // A code that is no key stops at the null check and is never passed to the keyboard.
    return key && (key->Held() || devices_.GetKeyboard().GetKey(code));
}

// The edges are those of the merged key: holding M on the keyboard and then tapping the fire button is no
// new press.
bool TouchControls::GetKeyDown(KeyCode code) const {
    const ButtonState* key = FindKey(code);
    if (!key) return false;
    const Keyboard& keyboard = devices_.GetKeyboard();
    // Both sources are merged for each of the two frames before comparing. If the on-screen button
    // lets go in the frame the keyboard's key goes down, the key was down in both frames and no
    // press is reported.
    return GetKey(code) && !(key->HeldLastFrame() || keyboard.GetKeyLastFrame(code));
}

bool TouchControls::GetKeyUp(KeyCode code) const {
    const ButtonState* key = FindKey(code);
    if (!key) return false;
    const Keyboard& keyboard = devices_.GetKeyboard();
    // The key goes up when the last holder lets go: released on screen in frame 8 but held on the
    // keyboard until frame 11, it reports up in 11 only.
    return !GetKey(code) && (key->HeldLastFrame() || keyboard.GetKeyLastFrame(code));
}

// ---------------------------------------------------------------- touches

TouchControls::Finger* TouchControls::FindFinger(int fingerId, const char* what) {
    for (Finger& f : fingers_)
        if (f.id == fingerId && !f.ending) return &f;
    Log::Error("TouchControls::{0}: finger {1} is not touching the screen; ignored", what, fingerId);
    return nullptr;
}

bool TouchControls::BeginTouch(int fingerId, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error("TouchControls::BeginTouch: position {0} of finger {1} is not finite; ignored", position, fingerId);
        return false;
    }
    // Ending fingers count here, unlike in FindFinger: touches are matched by id, so two entries
    // with one id would both drive the same touch.
    for (const Finger& f : fingers_) {
        if (f.id == fingerId) {
            Log::Error("TouchControls::BeginTouch: finger {0} is already touching the screen; ignored", fingerId);
            return false;
        }
    }
    fingers_.push_back({fingerId, position, std::nullopt});
    // Never reset, so one accepted touch, scripted ones included, keeps touch in use for the life
    // of this object.
    touchSeen_ = true;
    return true;
}

bool TouchControls::MoveTouch(int fingerId, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        Log::Error("TouchControls::MoveTouch: position {0} of finger {1} is not finite; ignored", position, fingerId);
        return false;
    }
    Finger* f = FindFinger(fingerId, "MoveTouch");
    if (f) f->position = position;
    return f != nullptr;
}

bool TouchControls::EndTouch(int fingerId) {
    Finger* f = FindFinger(fingerId, "EndTouch");
    // Only marks the finger. LatchTouches removes it once a frame has shown the end, which keeps
    // its last position available until then.
    if (f) f->ending = TouchPhase::Ended;
    return f != nullptr;
}

bool TouchControls::CancelTouch(int fingerId) {
    Finger* f = FindFinger(fingerId, "CancelTouch");
    if (f) f->ending = TouchPhase::Canceled;
    return f != nullptr;
}

const Touch& TouchControls::GetTouch(int index) const {
    // The reference returned below points into touches_, which the next latch changes, so it
    // should not be kept across frames.
    if (index < 0 || index >= TouchCount())
        throw std::out_of_range("TouchControls::GetTouch: index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(TouchCount() - 1) + " (" + std::to_string(TouchCount()) +
                                " touches this frame)");
    return touches_[static_cast<std::size_t>(index)];
}

// Finished touches go first, so that a finger id used again gets a fresh Began instead of
// continuing the old touch. A tap that begins and ends between two frames shows Began in the first
// frame, Ended in the second and is gone in the third.
void TouchControls::LatchTouches() {
    // Touches that ended last frame have had their frame.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto f = fingers_.begin(); f != fingers_.end();) {
        auto t = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& x) { return x.fingerId == f->id; });
        if (t == touches_.end()) {
            // A new touch shows Began for a frame even when it also ended since the last one; the end shows next.
            touches_.push_back({f->id, TouchPhase::Began, f->position, Vector2::Zero()});
            ++f;
            continue;
        }
        // Measured from the position the previous frame showed, so moves in between add up: from x
        // = 100 to 104 and then 110 gives 10.
        const Vector2 delta = f->position - t->position;
        const bool moved = delta.x != 0.0f || delta.y != 0.0f;
        t->deltaPosition = delta;
        t->position = f->position;
        // An end takes precedence over Moved, but the last movement is still in the delta.
        if (f->ending) {
            t->phase = *f->ending;
            // Only the live finger goes; its touch stays for this frame and is dropped at the next
            // latch. The id can begin a new touch from here on.
            f = fingers_.erase(f);
            continue;
        }
        t->phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        ++f;
    }
}

} // namespace engine
