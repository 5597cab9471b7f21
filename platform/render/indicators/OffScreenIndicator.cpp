/*
 * Sorts the RenderWorld's targets into box and arrow records for one camera. Refresh picks the
 * camera, has Place work out both the screen point and the arrow position of each target, then
 * fills a slot taken by Next from the matching pool. The two counts, not the vector sizes, say
 * which records are current, so GetBoxes and GetArrows expose only that front part.
 */
#include "platform/render/indicators/OffScreenIndicator.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

#include <limits>

namespace engine {

IndicatorPlacement OffScreenIndicator::Place(const Camera& camera, const Vector3& world, float margin,
                                             float boundOffset) {
    IndicatorPlacement out;
    const Rect r = camera.GetPixelRect();
    const Vector2 centre = r.Center();
    out.screenPoint = camera.WorldToScreenPoint(world);
    // The depth test is needed because a point behind the camera is mirrored and could still land
    // inside the rect.
    out.onScreen = out.screenPoint.z > 0.0f && out.screenPoint.x >= r.XMin() + margin &&
                   out.screenPoint.x <= r.XMax() - margin && out.screenPoint.y >= r.YMin() + margin &&
                   out.screenPoint.y <= r.YMax() - margin;

    // The direction toward the point without the perspective divide: in front of the camera it is the direction of
    // the projected point, behind it the projection's mirror image turned back the right way.
    const Vector3 view = camera.GetWorldToCameraMatrix().MultiplyPoint3x4(world);
    const Matrix4x4 p = camera.GetProjectionMatrix();
    // m[0] and m[5] are the projection's x and y scales. Multiplying by half the pixel size makes
    // the angle match what is seen on a rect that is not square.
    Vector2 d{p.m[0] * view.x * r.width * 0.5f, p.m[5] * view.y * r.height * 0.5f};
    if (d.SqrMagnitude() < 1e-12f) d = Vector2::Down(); // dead ahead or dead behind: no side to turn to, so point down
    d = d.Normalized();
    out.arrowAngle = Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg;

    const float k = Mathf::Clamp01(boundOffset);
    const Vector2 half{r.width * 0.5f * k, r.height * 0.5f * k};
    const float inf = std::numeric_limits<float>::infinity();
    // Distance along d to the vertical border, and below to the horizontal one; the nearer is the
    // exit point. With a 1280 x 720 rect, k 0.9 and d (0.6, 0.8), the distances are 960 and 405,
    // so the arrow sits 405 pixels out at offset (243, 324). As d has unit length, at most one of
    // them is infinite.
    const float sx = Mathf::Abs(d.x) > 1e-6f ? half.x / Mathf::Abs(d.x) : inf;
    const float sy = Mathf::Abs(d.y) > 1e-6f ? half.y / Mathf::Abs(d.y) : inf;
    out.arrowPosition = centre + d * Mathf::Min(sx, sy);
    return out;
}

Camera* OffScreenIndicator::GetCamera() const {
    if (Camera* c = targetCamera.Get()) return c;
    if (Camera* c = GetComponent<Camera>()) return c;
    return Camera::Main();
}

IndicatorRecord& OffScreenIndicator::Next(std::vector<IndicatorRecord>& pool, std::size_t& count) {
    // Growing may move the records, so a returned reference holds only until the next call on the
    // same pool.
    if (count == pool.size()) pool.emplace_back();
    return pool[count++];
}

void OffScreenIndicator::Refresh() {
    // Reset before the early return, so a missing camera or world leaves both lists empty.
    boxCount_ = 0;
    arrowCount_ = 0;
    const Camera* camera = GetCamera();
    RenderWorld* world = RenderWorld::Find();
    if (!camera || !world) return;
    const Vector3 eye = camera->GetTransform().GetPosition();
    for (Target* target : world->All<Target>()) {
        if (!target->needBoxIndicator && !target->needArrowIndicator) continue;
        const Vector3 position = target->GetTransform().GetPosition();
        const IndicatorPlacement place = Place(*camera, position, onScreenMargin, screenBoundOffset);
        const bool box = place.onScreen && target->needBoxIndicator;
        const bool arrow = !place.onScreen && target->needArrowIndicator;
        // Skips before Next is called, since Next would already count the slot as used.
        if (!box && !arrow) continue;
        IndicatorRecord& rec = box ? Next(boxes_, boxCount_) : Next(arrows_, arrowCount_);
        rec.target = target;
        rec.screenPosition = box ? Vector2(place.screenPoint.x, place.screenPoint.y) : place.arrowPosition;
        rec.angle = box ? 0.0f : place.arrowAngle;
        rec.distance = Vector3::Distance(eye, position);
        rec.color = target->targetColor;
        rec.showDistance = target->needDistanceText;
        rec.style = box ? target->boxIndicatorStyle : target->arrowIndicatorStyle; // reuses the string's storage
    }
}

void OffScreenIndicator::OnEnable() {
    RenderWorld::Current().Add<OffScreenIndicator>(*this);
}

void OffScreenIndicator::OnDisable() {
    boxCount_ = 0;
    arrowCount_ = 0;
    RenderWorld::Current().Remove<OffScreenIndicator>(*this);
}

void OffScreenIndicator::RegisterType() {
    auto t = TESS_REGISTER_TYPE(OffScreenIndicator, Behaviour, engine);
    TESS_FIELD(t, targetCamera);
    TESS_FIELD(t, screenBoundOffset);
    TESS_FIELD(t, onScreenMargin);
}

} // namespace engine
