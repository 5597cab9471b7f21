/*
 * Drives one map camera and two scaled holders. Open and Close each chain two tweens, the second
 * started from the first one's completion callback, while the camera and some buttons switch at
 * once. Each frame Update handles a swipe if the camera is enabled, copies the slider's value into
 * the camera, then applies the keys. Buttons, swipes and keys all ask the same MapReaches test
 * before moving; buttons and swipes then go through Pan, which tweens, while keys shift the camera
 * directly. The camera's position and the slider's value are the shared state, and closing resets
 * both.
 */
#include "level/Indicators/MiniMapMaximizedControllre.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Bounds.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/mesh/Renderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HandleSetters.h"
#include "platform/ui/controls/Slider.h"

namespace Quorvane {

namespace {

// Looked up on each use and null when no engine is current, in which case the callers skip their
// input for that frame.
engine::TouchControls* Touches() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetService<engine::TouchControls>() : nullptr;
}

} // namespace

void MiniMapMaximizedControllre::Start() {
    SetActive(crossBtn, false);
    SetActive(openBtn, true);
}

void MiniMapMaximizedControllre::Open() {
    // Despite its name this is a third of the time, and the other stage takes two thirds, so the
    // two add up to openingDuration: 0.5 s gives about 0.17 s for the small map and 0.33 s for the
    // large one.
    const float half = openingDuration / 3.0f;
    const float rest = openingDuration * 2.0f / 3.0f;
    if (engine::Transform* normal = miniMap_NormalHolder.Get()) {
        const engine::Handle<engine::Transform> maximized = miniMap_MaxiMized_Holder;
        // The callbacks run after Open has returned, when either object may be gone, so they
        // capture handles and resolve them again instead of keeping raw pointers.
        const engine::Handle<MiniMapMaximizedControllre> self(this);
        engine::Tweens::Scale(*normal, engine::Vector3::Zero(), half)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([maximized, self, rest] {
                engine::Transform* big = maximized.Get();
                if (!big) return;
                engine::Tweens::Scale(*big, engine::Vector3::One(), rest)
                    .SetEase(engine::Ease::InOutSine)
                    .OnComplete([self] {
                        // The close buttons appear after both stages, so those buttons cannot
                        // start a Close while the map is still growing.
                        if (MiniMapMaximizedControllre* map = self.Get()) {
                            SetActive(map->crossBtn, true);
                            SetActive(map->crossBtn_Copy, true);
                        }
                    });
            });
    }
    if (engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get()) camera->SetEnabled(true);
    SetActive(openBtn, false);
}

void MiniMapMaximizedControllre::Close() {
    // The stages of Open in reverse order with the same shares: the large map takes two thirds of
    // the time to shrink, then the small one takes a third to grow.
    const float rest = openingDuration * 2.0f / 3.0f;
    const float half = openingDuration / 3.0f;
    if (engine::Transform* maximized = miniMap_MaxiMized_Holder.Get()) {
        const engine::Handle<MiniMapMaximizedControllre> self(this);
        engine::Tweens::Scale(*maximized, engine::Vector3::Zero(), rest)
            .SetEase(engine::Ease::InOutSine)
            .OnComplete([self, half] {
                MiniMapMaximizedControllre* map = self.Get();
                if (!map) return;
                // Shown as soon as the large map has shrunk, before the small one starts to grow,
                // and whether or not there is a small one.
                SetActive(map->openBtn, true);
                if (engine::Transform* normal = map->miniMap_NormalHolder.Get())
                    engine::Tweens::Scale(*normal, engine::Vector3::One(), half).SetEase(engine::Ease::InOutSine);
            });
    }
    if (engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get()) camera->SetEnabled(false);
    SetActive(crossBtn, false);
    SetActive(crossBtn_Copy, false);
    ResetValuesToDefault();
}

void MiniMapMaximizedControllre::ResetValuesToDefault() {
    // The tween acts on the camera's transform, so it does not matter that Close has just disabled
    // the camera. Its duration of 0.001 s makes it practically a jump.
    if (engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get())
        engine::Tweens::Move(camera->GetTransform(), kDefaultCameraPosition, 0.001f);
    // This sets the slider and not the camera; Update carries the value over to orthographicSize
    // on its next run.
    if (engine::Slider* zoom = MaximizedMiniMapZoomSlider.Get()) zoom->SetValue(kDefaultZoom);
}

// The bounds rule: the map must still reach more than kPanMargin beyond the camera in the direction of the pan.
bool MiniMapMaximizedControllre::MapReaches(bool alongZ, bool towardLower) const {
    const engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get();
    const engine::Renderer* map = minimap.Get();
    if (!camera || !map) return false;
    const engine::Bounds bounds = map->GetBounds();
    const engine::Vector3 c = camera->GetTransform().GetPosition();
    const engine::Vector3 edge = towardLower ? bounds.Min() : bounds.Max();
    // The gap is signed: negative toward the lower edge, positive toward the upper. With a lower z
    // edge at -200 and the camera at z -57 it is -143, below -85, so a pan is allowed. Two button
    // pans later the camera is at -117, the gap is -83 and the next one is refused. A gap of
    // exactly 85 is refused too.
    const float gap = alongZ ? edge.z - c.z : edge.x - c.x;
    return towardLower ? gap < -kPanMargin : gap > kPanMargin;
}

// The names do not follow the signs of the world axes: upward is toward lower z, downward toward
// higher z, leftward toward higher x and rightward toward lower x. The flags here must agree with
// the sign of the delta in the matching pan, or the test would look at the wrong edge.
bool MiniMapMaximizedControllre::CanMoveUpward() const {
    return MapReaches(true, true);
}
bool MiniMapMaximizedControllre::CanMoveDownward() const {
    return MapReaches(true, false);
}
bool MiniMapMaximizedControllre::CanMoveLeftward() const {
    return MapReaches(false, false);
}
bool MiniMapMaximizedControllre::CanMoveRightward() const {
    return MapReaches(false, true);
}

void MiniMapMaximizedControllre::Pan(bool allowed, const engine::Vector3& delta, float seconds) {
    engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get();
    if (!allowed || !camera) return;
    engine::Transform& view = camera->GetTransform();
    // The end point is measured from where the camera is now, so a press during a running pan
    // counts its distance from that intermediate position. The bounds were tested once, before the
    // tween, and are not tested again along the way.
    engine::Tweens::Move(view, view.GetPosition() + delta, seconds);
}

void MiniMapMaximizedControllre::MoveMaximizedMapUpward() {
    Pan(CanMoveUpward(), {0.0f, 0.0f, -kButtonPan}, kButtonPanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapDownward() {
    Pan(CanMoveDownward(), {0.0f, 0.0f, kButtonPan}, kButtonPanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapLeftward() {
    Pan(CanMoveLeftward(), {kButtonPan, 0.0f, 0.0f}, kButtonPanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapRightward() {
    Pan(CanMoveRightward(), {-kButtonPan, 0.0f, 0.0f}, kButtonPanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapUpwardSwipe(float /*value*/) {
    Pan(CanMoveUpward(), {0.0f, 0.0f, -kSwipePan}, kSwipePanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapDownwardSwipe(float /*value*/) {
    Pan(CanMoveDownward(), {0.0f, 0.0f, kSwipePan}, kSwipePanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapLeftwardSwipe(float /*value*/) {
    Pan(CanMoveLeftward(), {kSwipePan, 0.0f, 0.0f}, kSwipePanSeconds);
}
void MiniMapMaximizedControllre::MoveMaximizedMapRightwardSwipe(float /*value*/) {
    Pan(CanMoveRightward(), {-kSwipePan, 0.0f, 0.0f}, kSwipePanSeconds);
}

void MiniMapMaximizedControllre::Update() {
    engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get();
    // Swiping depends on the camera being enabled; the zoom and the keys need just a camera that
    // exists.
    if (camera && camera->GetEnabled()) Swipe();
    if (camera)
        if (const engine::Slider* zoom = MaximizedMiniMapZoomSlider.Get()) camera->orthographicSize = zoom->GetValue();
    KeyPans();
}

void MiniMapMaximizedControllre::KeyPans() {
    const engine::TouchControls* touches = Touches();
    engine::Camera* camera = miniMap_Maximized_Markers_Camera.Get();
    if (!touches || !camera) return;
    engine::Transform& view = camera->GetTransform();
    // One unit per frame along the camera's own axes; J pans as the leftward button does, L as the rightward,
    // K as the downward and I as the upward.
    if (touches->GetKey(engine::KeyCode::J) && CanMoveLeftward()) view.Translate(engine::Vector3::Right());
    if (touches->GetKey(engine::KeyCode::L) && CanMoveRightward()) view.Translate(engine::Vector3::Left());
    if (touches->GetKey(engine::KeyCode::K) && CanMoveDownward()) view.Translate(engine::Vector3::Up());
    if (touches->GetKey(engine::KeyCode::I) && CanMoveUpward()) view.Translate(engine::Vector3::Down());
}

void MiniMapMaximizedControllre::Swipe() {
    const engine::TouchControls* touches = Touches();
    if (!touches || touches->TouchCount() == 0) return;
    const engine::Touch& touch = touches->GetTouch(0);
    switch (touch.phase) {
    case engine::TouchPhase::Began:
        // Later moves are measured from this point and not from the previous frame, so a slow drag
        // also adds up to a swipe.
        startTouchPosition = touch.position;
        break;
    case engine::TouchPhase::Moved: {
        if (stopTouch) break;
        currentPosition = touch.position;
        const engine::Vector2 distance = currentPosition - startTouchPosition;
        // The horizontal tests come first, so a diagonal drag of (60, 80) pans leftward and its
        // vertical part is ignored. With swipeRange 50, a drag from x 400 to x 340 gives -60 and
        // pans rightward, moving the camera 35 units toward lower x.
        if (distance.x < -swipeRange) {
            MoveMaximizedMapRightwardSwipe(distance.x);
            // Set even when the bounds refuse the pan, so the touch is used up either way.
            stopTouch = true;
        } else if (distance.x > swipeRange) {
            MoveMaximizedMapLeftwardSwipe(distance.x);
            stopTouch = true;
        } else if (distance.y > swipeRange) {
            MoveMaximizedMapDownwardSwipe(distance.y);
            stopTouch = true;
        } else if (distance.y < -swipeRange) {
            MoveMaximizedMapUpwardSwipe(distance.y);
            stopTouch = true;
        }
        break;
    }
    case engine::TouchPhase::Ended:
        // Lets the next touch pan again.
        stopTouch = false;
        endTouchPosition = touch.position;
        break;
    default:
        break;
    }
}

void MiniMapMaximizedControllre::RegisterType() {
    auto t = TESS_REGISTER_TYPE(MiniMapMaximizedControllre, engine::Behaviour, Quorvane);
    TESS_FIELD(t, miniMap_Maximized_Markers_Camera);
    TESS_FIELD(t, crossBtn);
    TESS_FIELD(t, crossBtn_Copy);
    TESS_FIELD(t, MaximizedMiniMapZoomSlider);
    TESS_FIELD(t, miniMap_MaxiMized_Holder);
    TESS_FIELD(t, miniMap_NormalHolder);
    TESS_FIELD(t, minimap);
    TESS_FIELD(t, openBtn);
    TESS_FIELD(t, maximizedCameraOriginalTransform);
    TESS_FIELD(t, openingDuration);
    TESS_FIELD(t, moveSpeed);
    TESS_FIELD(t, swipeRange);
    TESS_FIELD(t, tapRange);
    // The swipe pans are not registered by name; Swipe calls them directly.
    TESS_METHOD(t, Open);
    TESS_METHOD(t, Close);
    TESS_METHOD(t, ResetValuesToDefault);
    TESS_METHOD(t, MoveMaximizedMapUpward);
    TESS_METHOD(t, MoveMaximizedMapDownward);
    TESS_METHOD(t, MoveMaximizedMapLeftward);
    TESS_METHOD(t, MoveMaximizedMapRightward);
}

} // namespace Quorvane
