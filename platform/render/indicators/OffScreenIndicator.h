#pragma once
// Works out, for one camera, where the HUD shows each target's indicator: a box on the target while it is on screen,
// an arrow on a border rectangle pointing toward it while it is not. Refreshed every frame by the RenderWorld in the
// Render stage (after LateUpdate has placed the camera); the HUD reads the records afterwards.
//
// Screen positions are pixels from the bottom-left. Arrow angles are degrees counter-clockwise from screen right
// (0 right, 90 up, 180 left, -90 down), the direction from the centre of the camera's rect toward the target. A target
// behind the camera would project mirrored through the centre; its arrow is un-mirrored so that it points the way to
// turn (one straight behind points down).
//
// Records are pooled: each list keeps its records between frames and grows only when more are needed at once, so the
// HUD can keep one widget per record slot.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/camera/Camera.h"
#include "platform/render/indicators/Target.h"

#include <span>
#include <string>
#include <vector>

namespace engine {

/// One indicator for the HUD to draw.
struct IndicatorRecord {
    /// Whose indicator this is.
    Handle<Target> target;
    /// Screen position of the box (on the target) or of the arrow (on the border), pixels.
    Vector2 screenPosition;
    /// Arrows: direction toward the target, degrees (see the file comment). Boxes: 0.
    float angle = 0.0f;
    /// Metres from the camera to the target.
    float distance = 0.0f;
    /// The target's colour.
    Color color;
    /// Whether the HUD writes the distance beside it.
    bool showDistance = false;
    /// The target's box or arrow style.
    std::string style;
};

/// Where one world point falls for a camera, and where its arrow would go.
struct IndicatorPlacement {
    /// The point's screen position (pixels; z metres along the view, negative behind).
    Vector3 screenPoint;
    /// In front of the camera and inside its pixel rect shrunk by the margin.
    bool onScreen = false;
    /// Where the arrow sits on the border rectangle, pixels.
    Vector2 arrowPosition;
    /// Direction from the rect's centre toward the point, degrees.
    float arrowAngle = 0.0f;
};

class OffScreenIndicator : public Behaviour {
public:
    /// The camera whose screen is used; when empty, the Camera on this object, else the main camera.
    Handle<Camera> targetCamera;
    /// Arrows sit on a rectangle this fraction (0..1) of the way from the rect's centre to its edges.
    float screenBoundOffset = 0.9f;
    /// A target closer than this to the rect's edge (pixels) counts as off screen.
    float onScreenMargin = 0.0f;

    /// Where `world` falls for `camera` (pure: no records are touched).
    static IndicatorPlacement Place(const Camera& camera, const Vector3& world, float margin, float boundOffset);

    /// Works out the records now from the switched-on targets (in the order they were switched on). Without a camera
    /// every list is emptied.
    void Refresh();
    /// Boxes of the targets on screen that want one.
    std::span<const IndicatorRecord> GetBoxes() const { return {boxes_.data(), boxCount_}; }
    /// Arrows of the targets off screen that want one.
    std::span<const IndicatorRecord> GetArrows() const { return {arrows_.data(), arrowCount_}; }
    /// Records kept in each pool (in use or not).
    std::size_t GetBoxPoolSize() const { return boxes_.size(); }
    std::size_t GetArrowPoolSize() const { return arrows_.size(); }
    /// The camera Refresh uses, or nullptr.
    Camera* GetCamera() const;

    /// Joins the RenderWorld, which refreshes it every frame.
    void OnEnable() override;
    /// Leaves the RenderWorld and empties the lists.
    void OnDisable() override;

    /// Registers OffScreenIndicator for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    static IndicatorRecord& Next(std::vector<IndicatorRecord>& pool, std::size_t& count);

    std::vector<IndicatorRecord> boxes_;
    std::vector<IndicatorRecord> arrows_;
    std::size_t boxCount_ = 0;
    std::size_t arrowCount_ = 0;
};

} // namespace engine
