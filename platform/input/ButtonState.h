#pragma once
// One button's state as a back end reports it at any moment, and as the frame sees it.
//
// Back ends write with Set whenever an event arrives; Latch, once at the start of each frame, turns that into
// the frame's state, so every reader in one frame sees the same answer. A press and release that both arrive
// between two frames is not lost: the button reads down (and pressed) for one frame and released the next.

namespace engine {

class ButtonState {
public:
    /// The button's state now, as the back end reports it. Takes effect at the next Latch.
    void Set(bool down) {
        if (down && !live_) pressedSinceLatch_ = true;
        live_ = down;
    }

    /// Starts a frame: what was set since the last latch becomes this frame's state.
    void Latch() {
        previous_ = current_;
        current_ = live_ || (pressedSinceLatch_ && !previous_);
        pressedSinceLatch_ = false;
    }

    /// Forgets everything: up now and in the previous frame, nothing pending.
    void Reset() { *this = ButtonState{}; }

    /// Down in this frame.
    bool Held() const { return current_; }
    /// Down in the previous frame.
    bool HeldLastFrame() const { return previous_; }
    /// Went down in this frame.
    bool Pressed() const { return current_ && !previous_; }
    /// Went up in this frame.
    bool Released() const { return !current_ && previous_; }

private:
    bool live_ = false;
    bool pressedSinceLatch_ = false;
    bool current_ = false;
    bool previous_ = false;
};

} // namespace engine
