#include "platform/gui/GuiEventQueue.h"

#include "platform/log/Log.h"

#include <cstdint>
#include <optional>

namespace engine {

namespace {

/// The code points of `text`, or the offset of the first byte that does not start or continue a valid sequence
/// (overlong forms, surrogates and values above U+10FFFF are not valid).
struct Decoded {
    std::vector<char32_t> codePoints;
    std::optional<std::size_t> badByte;
};

Decoded DecodeUtf8(std::string_view text) {
    Decoded out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else {
            out.badByte = i;
            return out;
        }
        for (int k = 1; k < length; ++k) {
            const std::size_t at = i + static_cast<std::size_t>(k);
            if (at >= text.size() || (static_cast<std::uint8_t>(text[at]) & 0xC0) != 0x80) {
                out.badByte = at < text.size() ? at : i;
                return out;
            }
            cp = (cp << 6) | (static_cast<std::uint8_t>(text[at]) & 0x3F);
        }
        constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            out.badByte = i;
            return out;
        }
        out.codePoints.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace

bool GuiEventQueue::PushKey(KeyCode code, bool down) {
    const auto i = static_cast<std::size_t>(code);
    if (code == KeyCode::None || i >= keyCodeCount) return false;
    GuiEvent e;
    e.type = down ? GuiEventType::KeyDown : GuiEventType::KeyUp;
    e.keyCode = code;
    pending_.push_back(e);
    return true;
}

void GuiEventQueue::PushMouseButton(MouseButton button, bool down) {
    GuiEvent e;
    e.type = down ? GuiEventType::MouseDown : GuiEventType::MouseUp;
    e.button = button;
    pending_.push_back(e);
}

bool GuiEventQueue::PushText(std::string_view utf8) {
    const Decoded decoded = DecodeUtf8(utf8);
    if (decoded.badByte) {
        Log::Error("GuiSystem.ReportText: byte {0} (value {1}) of the text is not valid UTF-8; the text was dropped",
                   *decoded.badByte, static_cast<unsigned>(static_cast<std::uint8_t>(utf8[*decoded.badByte])));
        return false;
    }
    for (const char32_t cp : decoded.codePoints) {
        GuiEvent e;
        e.type = GuiEventType::KeyDown;
        e.character = cp;
        pending_.push_back(e);
    }
    return true;
}

void GuiEventQueue::Latch() {
    // What an earlier frame left waiting comes first.
    latched_.insert(latched_.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

std::vector<GuiEvent> GuiEventQueue::Collect(const Keyboard& keyboard, const Mouse& mouse, Vector2 pointer) {
    std::vector<GuiEvent> events;
    events.reserve(latched_.size());
    // A key with reports, played now or waiting: its device edges are those same presses.
    std::array<bool, keyCodeCount> reported{};
    for (const GuiEvent& e : latched_)
        if (e.keyCode != KeyCode::None) reported[static_cast<std::size_t>(e.keyCode)] = true;
    // The GUI sees each key as down or up for a whole frame and handles a frame's characters before its keys, so a
    // frame takes reports only while their order cannot be lost: it stops at a key's second change, at a key going
    // down after a character, and at a character after a key went down. The rest waits for the next frame.
    std::array<bool, keyCodeCount> changed{};
    bool typed = false, pressed = false;
    std::size_t taken = 0;
    for (; taken < latched_.size(); ++taken) {
        GuiEvent e = latched_[taken];
        if (e.keyCode != KeyCode::None) {
            const auto k = static_cast<std::size_t>(e.keyCode);
            const bool down = e.type == GuiEventType::KeyDown;
            if (changed[k] || (down && typed)) break;
            changed[k] = true;
            pressed = pressed || down;
            announcedDown_[k] = down;
        } else if (e.character != 0) {
            if (pressed) break;
            typed = true;
        }
        e.mousePosition = pointer;
        events.push_back(e);
    }
    latched_.erase(latched_.begin(), latched_.begin() + static_cast<std::ptrdiff_t>(taken));
    // A key set on the device alone; a reported key's device edge is the same press, already announced.
    for (std::size_t k = 1; k < keyCodeCount; ++k) {
        if (reported[k]) continue;
        const auto code = static_cast<KeyCode>(k);
        const bool down = keyboard.GetKeyDown(code) && !announcedDown_[k];
        const bool up = keyboard.GetKeyUp(code) && announcedDown_[k];
        if (!down && !up) continue;
        GuiEvent e;
        e.type = down ? GuiEventType::KeyDown : GuiEventType::KeyUp;
        e.keyCode = code;
        e.mousePosition = pointer;
        announcedDown_[k] = down;
        events.push_back(e);
    }
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b) {
        const auto button = static_cast<MouseButton>(b);
        const bool down = mouse.GetButtonDown(button);
        if (!down && !mouse.GetButtonUp(button)) continue;
        GuiEvent e;
        e.type = down ? GuiEventType::MouseDown : GuiEventType::MouseUp;
        e.button = button;
        e.mousePosition = pointer;
        events.push_back(e);
    }
    return events;
}

} // namespace engine
