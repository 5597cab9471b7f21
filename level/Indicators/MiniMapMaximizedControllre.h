#pragma once
// The maximised map: an animated switch between the small minimap and a full-screen map seen by a top-down
// orthographic camera, with a zoom slider (its value is the camera's orthographic size) and panning by buttons,
// swipes and the keys J, L, K and I. A pan is allowed only while the map still reaches more than 85 units beyond
// the camera in that direction, so the view never leaves the map.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Renderer;
class Slider;
class Transform;
} // namespace engine

namespace Quorvane {

class MiniMapMaximizedControllre : public engine::Behaviour {
public:
    /// The map must reach more than this many units beyond the camera for a pan that way.
    static constexpr float kPanMargin = 85.0f;
    /// Button pans: units and seconds.
    static constexpr float kButtonPan = 30.0f;
    static constexpr float kButtonPanSeconds = 0.4f;
    /// Swipe pans: units and seconds.
    static constexpr float kSwipePan = 35.0f;
    static constexpr float kSwipePanSeconds = 0.2f;
    /// Where closing puts the map camera (world) and the zoom it sets.
    static constexpr engine::Vector3 kDefaultCameraPosition{-10.0f, 30.0f, -57.0f};
    static constexpr float kDefaultZoom = 155.0f;

    /// Camera of the maximised map; enabled only while the map is open.
    engine::Handle<engine::Camera> miniMap_Maximized_Markers_Camera;
    /// The close buttons.
    engine::Handle<engine::GameObject> crossBtn;
    engine::Handle<engine::GameObject> crossBtn_Copy;
    /// Zoom slider: its value is the map camera's orthographic size.
    engine::Handle<engine::Slider> MaximizedMiniMapZoomSlider;
    /// The maximised map and the small minimap (scaled in and out).
    engine::Handle<engine::Transform> miniMap_MaxiMized_Holder;
    engine::Handle<engine::Transform> miniMap_NormalHolder;
    /// Renderer whose world bounds are the map's extent.
    engine::Handle<engine::Renderer> minimap;
    /// The open button.
    engine::Handle<engine::GameObject> openBtn;
    /// Not used.
    engine::Handle<engine::Transform> maximizedCameraOriginalTransform;
    /// Seconds of the whole open or close animation.
    float openingDuration = 0.5f;
    engine::Vector2 startTouchPosition;
    engine::Vector2 currentPosition;
    engine::Vector2 endTouchPosition;
    /// Not used.
    float moveSpeed = 10.0f;
    /// A swipe has been taken for the current touch.
    bool stopTouch = false;
    /// Pixels a touch must move to count as a swipe.
    float swipeRange = 50.0f;
    /// Not used.
    float tapRange = 10.0f;

    /// Hides the close button and shows the open button.
    void Start() override;
    /// Swipes while open, the zoom from the slider, then the key pans.
    void Update() override;

    /// Shrinks the minimap, grows the map, then shows the close buttons; the map camera goes on at once.
    void Open();
    /// Shrinks the map, then shows the open button and grows the minimap; camera off and values reset at once.
    void Close();
    /// Camera back to (-10, 30, -57) and the zoom slider to 155.
    void ResetValuesToDefault();

    /// Button pans (30 units over 0.4 s), each only while the bounds rule allows it.
    void MoveMaximizedMapUpward();
    void MoveMaximizedMapDownward();
    void MoveMaximizedMapLeftward();
    void MoveMaximizedMapRightward();
    /// Swipe pans (35 units over 0.2 s), same rule; the argument is not used.
    void MoveMaximizedMapUpwardSwipe(float value);
    void MoveMaximizedMapDownwardSwipe(float value);
    void MoveMaximizedMapLeftwardSwipe(float value);
    void MoveMaximizedMapRightwardSwipe(float value);
    /// The first touch pans at most once per touch.
    void Swipe();

    /// Whether the bounds rule allows a pan of that name now (false without a camera or map renderer).
    bool CanMoveUpward() const;
    bool CanMoveDownward() const;
    bool CanMoveLeftward() const;
    bool CanMoveRightward() const;

    static void RegisterType();

private:
    void Pan(bool allowed, const engine::Vector3& delta, float seconds);
    void KeyPans();
};

} // namespace Quorvane
