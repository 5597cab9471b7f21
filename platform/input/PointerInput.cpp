/*
 * Routes mouse and touch input to the devices or touch layer, an optional front and an optional
 * receiver. The front can claim a mouse button before the devices and receiver see it, whereas
 * touches reach the touch layer first regardless. uiFingers_ remembers the unclaimed fingers and
 * their last positions, so later moves and ends reach the receiver only for fingers it could have
 * seen begin.
 */
#include "platform/input/PointerInput.h"

#include "platform/core/Engine.h"
#include "platform/input/InputDevices.h"
#include "platform/input/TouchControls.h"

namespace engine {

PointerInput::PointerInput(Engine& engine)
    : devices_(engine.GetService<InputDevices>()), touch_(engine.GetService<TouchControls>()) {}

void PointerInput::MoveMouse(Vector2 position) {
    const bool shown = Shown();
    if (front_) front_->MouseMoved(position, shown);
    if (!shown) return; // a held mouse only turns: it has no place on the screen
    // Reached only while the mouse is shown, so mouse_ keeps the last visible position for button
    // changes that come without one.
    mouse_ = position;
    devices_.SetMousePosition(position);
    if (receiver_) receiver_->MovePointer(kMousePointerId, position);
}

void PointerInput::SetMouseButton(MouseButton button, bool down) {
    // Before any move the front has no better place than the bottom-left corner, where the receiver has it too.
    Button(button, down, mouse_.value_or(Vector2::Zero()));
}

void PointerInput::SetMouseButton(MouseButton button, bool down, Vector2 position) {
    // The move comes first because ChangePointerButton carries no position: the receiver applies
    // the button where the pointer already is.
    MoveMouse(position);
    Button(button, down, position);
}

void PointerInput::Button(MouseButton button, bool down, Vector2 position) {
    if (front_ && front_->TakesMouseButton(button, down, position, Shown())) return;
    devices_.SetMouseButton(button, down);
    if (receiver_) receiver_->ChangePointerButton(kMousePointerId, button, down);
}

void PointerInput::BeginTouch(int finger, Vector2 position) {
    touch_.BeginTouch(finger, position);
    if (front_ && front_->TakesTouch(finger, position)) return;
    // To the receiver a finger is a pointer with its own id whose left button is held.
    uiFingers_[finger] = position;
    if (receiver_) {
        receiver_->MovePointer(finger, position);
        receiver_->ChangePointerButton(finger, MouseButton::Left, true);
    }
}

void PointerInput::MoveTouch(int finger, Vector2 position) {
    touch_.MoveTouch(finger, position);
    if (front_ && front_->TouchMoved(finger, position)) return;
    const auto it = uiFingers_.find(finger);
    // A finger the front claimed at its start has no entry, so its moves stop here.
    if (it == uiFingers_.end()) return;
    it->second = position;
    if (receiver_) receiver_->MovePointer(finger, position);
}

void PointerInput::EndTouch(int finger, std::optional<Vector2> position) {
    touch_.EndTouch(finger);
    if (front_) front_->TouchEnded(finger);
    const auto it = uiFingers_.find(finger);
    if (it == uiFingers_.end()) return;
    // Copied before the erase invalidates the iterator. A finger last recorded at (30, 40) and
    // ended without a position ends at (30, 40).
    const Vector2 last = position.value_or(it->second);
    uiFingers_.erase(it);
    if (receiver_) {
        receiver_->MovePointer(finger, last);
        receiver_->EndPointer(finger);
    }
}

Vector2 PointerInput::ScreenSize() const {
    // The render layer's default screen, which a run without a UI would draw at.
    return receiver_ ? receiver_->ScreenSize() : Vector2{1280.0f, 720.0f};
}

} // namespace engine
