/*
 * Keeps a table of held pointers, each tied to one control, and turns it into input axes, a key
 * and a button, plus a draw list of the controls. PointerDown, PointerMove and PointerUp only edit
 * that table and gather look motion; Apply then reads it and compares it with what it wrote last
 * time, so a release shows up as a change back to zero or up. Build draws from the same table
 * without changing it. Layout and scaling use the screen height, so SetScreenSize must be kept up
 * to date.
 */
#include "platform/window/sdl/TouchOverlay.h"

#include "platform/input/TouchControls.h"

#include <cmath>

namespace engine {

namespace {

constexpr int kCircleSegments = 40;
constexpr Color kBase{1.0f, 1.0f, 1.0f, 0.16f};
constexpr Color kKnob{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kButton{1.0f, 1.0f, 1.0f, 0.22f};
constexpr Color kButtonPressed{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Color kLabel{1.0f, 1.0f, 1.0f, 0.9f};

UIDrawItem Disc(Vector2 center, float radius, const Color& color) {
    UIDrawItem item;
    item.kind = UIDrawItem::Kind::Image;
    item.color = color;
    item.corners = {
        Vector3{center.x - radius, center.y - radius, 0.0f}, Vector3{center.x - radius, center.y + radius, 0.0f},
        Vector3{center.x + radius, center.y + radius, 0.0f}, Vector3{center.x + radius, center.y - radius, 0.0f}};
    // The points run counter-clockwise from the right-hand side; the last sits at 351 degrees, so
    // the first is not repeated.
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kCircleSegments;
        item.polygon.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a), 0.0f});
    }
    return item;
}

UIDrawItem Label(Vector2 center, float radius, const char* text, float height) {
    UIDrawItem item;
    item.kind = UIDrawItem::Kind::Text;
    item.color = kLabel;
    item.corners = {
        Vector3{center.x - radius, center.y - radius, 0.0f}, Vector3{center.x - radius, center.y + radius, 0.0f},
        Vector3{center.x + radius, center.y + radius, 0.0f}, Vector3{center.x + radius, center.y - radius, 0.0f}};
    TextRun run;
    run.text = text;
    run.bold = true;
    run.color = kLabel;
    item.text.runs.push_back(run);
    // The font scales with the screen: a height of 720 gives 23.04, rounded to 23.
    item.text.fontSize = static_cast<int>(std::lround(0.032f * height));
    item.text.alignment = TextAnchor::MiddleCenter;
    item.text.wrap = HorizontalWrapMode::Overflow;
    return item;
}

} // namespace

void TouchOverlay::SetScreenSize(int width, int height) {
    // At least 1 in each direction, because Apply divides by the height.
    width_ = static_cast<float>(width > 0 ? width : 1);
    height_ = static_cast<float>(height > 0 ? height : 1);
}

Vector2 TouchOverlay::StickHome() const {
    return {0.22f * height_, 0.24f * height_};
}

Vector2 TouchOverlay::ButtonCenter(Control button) const {
    // Offsets from the right edge use the height too, which keeps the buttons' spacing at any
    // aspect ratio. At 1280 x 720 Fire is centred at (1164.8, 172.8) and Jump at (1006.4, 93.6).
    if (button == Control::Fire) return {width_ - 0.16f * height_, 0.24f * height_};
    if (button == Control::Jump) return {width_ - 0.38f * height_, 0.13f * height_};
    return {};
}

TouchOverlay::Control TouchOverlay::ButtonAt(Vector2 position) const {
    // The centres are about 0.246 heights apart and the radii add up to 0.16, so the discs never
    // overlap and the order of the test does not matter.
    for (Control c : {Control::Fire, Control::Jump})
        if ((position - ButtonCenter(c)).Magnitude() <= ButtonRadius()) return c;
    return Control::None;
}

const TouchOverlay::Pointer* TouchOverlay::Find(Control control) const {
    for (const auto& [id, p] : pointers_)
        if (p.control == control) return &p;
    return nullptr;
}

TouchOverlay::Control TouchOverlay::PointerDown(int pointerId, Vector2 position) {
    // A repeated press of a held pointer keeps its control and its origin.
    if (Owns(pointerId)) return pointers_[pointerId].control;
    Control control = ButtonAt(position);
    // Buttons are tested first, so they win over the half of the screen they lie on.
    if (control == Control::None) control = position.x < width_ * 0.5f ? Control::Stick : Control::Look;
    // One pointer per control: a second finger on the stick's half does nothing until the first lets go.
    if (control != Control::Fire && control != Control::Jump && Find(control)) return Control::None;
    // Origin and position start equal, so a fresh press on the stick gives no deflection until the
    // finger moves.
    pointers_[pointerId] = Pointer{control, position, position};
    return control;
}

void TouchOverlay::PointerMove(int pointerId, Vector2 position) {
    const auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    // Adds up the steps of all moves between two Apply calls; the old position must be read before
    // the next line replaces it.
    if (it->second.control == Control::Look) lookMotion_ += position - it->second.position;
    it->second.position = position;
}

void TouchOverlay::PointerUp(int pointerId) {
    pointers_.erase(pointerId);
}

void TouchOverlay::ReleaseAll() {
    // The next Apply finds no holders, so it centres the stick and lets go of the key and the
    // button.
    pointers_.clear();
}

void TouchOverlay::Apply(TouchControls& controls) {
    Vector2 stick;
    if (const Pointer* p = Find(Control::Stick)) {
        // At a height of 720 the full radius is 72 pixels, so a 36 pixel drag to the right gives x
        // = 0.5. Longer drags are cut to length 1 with their direction kept.
        stick = (p->position - p->origin) / (kStickRadius * height_);
        if (stick.Magnitude() > 1.0f) stick = stick / stick.Magnitude();
    }
    // Only changes are written, so the overlay leaves the axes alone for other writers while nobody touches it.
    if (stick.x != lastStick_.x || stick.y != lastStick_.y || Find(Control::Stick)) {
        controls.SetAxis("Horizontal", stick.x);
        controls.SetAxis("Vertical", stick.y);
    }
    lastStick_ = stick;
    const Vector2 look = lookMotion_ * (kLookPerScreenHeight / height_);
    // Used up here, so a finger that rests gives zero look in the next frame. At a height of 720,
    // a drag of 7.2 pixels gives 1.
    lookMotion_ = Vector2::Zero();
    if (look.x != lastLook_.x || look.y != lastLook_.y) {
        controls.SetAxis("Mouse X", look.x);
        controls.SetAxis("Mouse Y", look.y);
    }
    lastLook_ = look;
    // Several pointers may hold one button; it stays down until the last of them lets go.
    const bool fire = Find(Control::Fire) != nullptr;
    if (fire != fireWasDown_) controls.SetKey(KeyCode::M, fire);
    fireWasDown_ = fire;
    const bool jump = Find(Control::Jump) != nullptr;
    if (jump != jumpWasDown_) controls.SetButton(kJumpButton, jump);
    jumpWasDown_ = jump;
}

UICanvasDraw TouchOverlay::Build() const {
    UICanvasDraw draw;
    draw.renderMode = RenderMode::ScreenSpaceOverlay;
    draw.sortingOrder = 1 << 30;
    const float radius = kStickRadius * height_;
    const Pointer* stick = Find(Control::Stick);
    const Vector2 base = stick ? stick->origin : StickHome();
    Vector2 knob = base;
    if (stick) {
        Vector2 d = stick->position - stick->origin;
        // The same limit as in Apply, so the knob shows the deflection the axes get.
        if (d.Magnitude() > radius) d = d * (radius / d.Magnitude());
        knob = base + d;
    }
    draw.items.push_back(Disc(base, radius, kBase));
    draw.items.push_back(Disc(knob, radius * 0.45f, kKnob));
    for (const auto& [control, text] : {std::pair{Control::Fire, "FIRE"}, std::pair{Control::Jump, "JUMP"}}) {
        const Vector2 c = ButtonCenter(control);
        draw.items.push_back(Disc(c, ButtonRadius(), Find(control) ? kButtonPressed : kButton));
        draw.items.push_back(Label(c, ButtonRadius(), text, height_));
    }
    return draw;
}

} // namespace engine
