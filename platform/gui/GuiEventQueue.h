#pragma once
// The GUI's input events in arrival order, made into one list per frame.
//
// The keyboard device only knows which keys are down in a frame, not in which order they went down, and nothing of
// typed text. So the window layer also reports each key event and each piece of typed text here (GuiSystem does
// that for it in ReportKey and ReportText). Like the devices, reports take effect at the next frame's start (Latch);
// reports that one frame cannot hold in order (fourteen presses of one key) are spread over the frames after it.
// Keys that changed on the device without a report here (scripted input sets the device directly) still become
// events: after the reported ones, in key-code order.

#include "platform/gui/GuiEvent.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {

class GuiEventQueue {
public:
    /// Queues a key going down or up for the next frame. False, and nothing queued, for None or an unknown code.
    bool PushKey(KeyCode code, bool down);
    /// Queues a mouse button going down or up for the next frame: one the GUI kept from the devices (the device's own
    /// button edges become events in Collect).
    void PushMouseButton(MouseButton button, bool down);
    /// Queues typed text (UTF-8), one character event per code point, for the next frame. False, with an error naming
    /// the byte, and nothing queued, when the text is not valid UTF-8.
    bool PushText(std::string_view utf8);
    /// Starts a frame: what was pushed since the last latch joins the reports still waiting.
    void Latch();
    /// This frame's events: the waiting reports of keys, characters and mouse buttons in arrival order, as many as
    /// one frame can take without losing their order (a key's second change in the frame, a key going down after a
    /// character, or a character after a key went down, waits with all after it for the next frame: the GUI holds
    /// a key down or up for a whole frame and applies a frame's characters before its keys); then the key edges of
    /// `keyboard` that no report covers (key-code order), then the mouse button edges of `mouse` (button order).
    /// `pointer` is the pointer in GUI pixels, stamped on every event. Call once per frame: it keeps track of which
    /// keys the events have announced as down.
    std::vector<GuiEvent> Collect(const Keyboard& keyboard, const Mouse& mouse, Vector2 pointer);
    /// Whether the events so far left `code` down (the key state the GUI is to see this frame).
    bool AnnouncedDown(KeyCode code) const {
        const auto k = static_cast<std::size_t>(code);
        return k < keyCodeCount && announcedDown_[k];
    }

private:
    std::vector<GuiEvent> pending_;
    std::vector<GuiEvent> latched_;
    /// Per key: whether the last event about it was a KeyDown.
    std::array<bool, keyCodeCount> announcedDown_{};
};

} // namespace engine
