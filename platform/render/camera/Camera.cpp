/*
 * Turns a camera's fields and its transform into matrices, rays and point conversions. Nothing is
 * cached: the calculations read the fields through GetLens, which corrects unusable values in a
 * copy and leaves the fields as they were set. The corrected rect times the target size gives the
 * pixel rect, its shape gives the aspect, and the aspect feeds the projection. Screen conversions
 * pass through viewport coordinates in both directions. Main and AllCameras read the RenderWorld
 * list that OnEnable and OnDisable keep up to date.
 */
#include "platform/render/camera/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"

#include <cmath>

namespace engine {

Camera* Camera::Main() {
    RenderWorld* world = RenderWorld::Find();
    if (!world) return nullptr;
    for (Camera* c : world->All<Camera>())
        if (c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    RenderWorld* world = RenderWorld::Find();
    return world ? world->All<Camera>() : std::vector<Camera*>{};
}

Camera::Lens Camera::GetLens() const {
    Lens l{fieldOfView, orthographicSize, nearClipPlane, farClipPlane, rect};
    std::string report;
    // The range test is negated so that NaN, for which both comparisons are false, is caught as
    // well. NaN has no nearest usable value, so it becomes 60, while 200 becomes 179.99.
    if (!orthographic && !(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        l.fieldOfView = std::isnan(fieldOfView) ? 60.0f : Mathf::Clamp(fieldOfView, 0.01f, 179.99f);
        report += Log::Format(" fieldOfView {0} is outside (0, 180) (using {1});", fieldOfView, l.fieldOfView);
    }
    if (orthographic && !(orthographicSize > 0.0f)) {
        l.orthographicSize = 0.01f;
        report += Log::Format(" orthographicSize {0} is not above 0 (using 0.01);", orthographicSize);
    }
    if (!(nearClipPlane > 0.0f)) {
        l.nearPlane = 0.01f;
        report += Log::Format(" nearClipPlane {0} is not above 0 (using 0.01);", nearClipPlane);
    }
    // Compares with the corrected near plane, so this must come after the near check. A near of -1
    // and a far of 0.005 end up as 0.01 and 1.01.
    if (!(farClipPlane > l.nearPlane)) {
        l.farPlane = l.nearPlane + 1.0f;
        report += Log::Format(" farClipPlane {0} is not beyond the near plane {1} (using {2});", farClipPlane,
                              l.nearPlane, l.farPlane);
    }
    // Clamps the edges rather than the width and height, so a rect hanging over the border is cut
    // off there: x 0.5 with width 1 keeps x 0.5 and gets width 0.5.
    const float x0 = Mathf::Clamp(rect.XMin(), 0.0f, 1.0f);
    const float y0 = Mathf::Clamp(rect.YMin(), 0.0f, 1.0f);
    const float x1 = Mathf::Clamp(rect.XMax(), 0.0f, 1.0f);
    const float y1 = Mathf::Clamp(rect.YMax(), 0.0f, 1.0f);
    l.rect = Rect::MinMaxRect(x0, y0, x1, y1);
    // An empty rect would make GetAspect and ScreenToViewportPoint divide by zero, so the whole
    // target is used instead.
    if (!(l.rect.width > 0.0f && l.rect.height > 0.0f)) {
        l.rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        report += " rect " + rect.ToString() + " has no area inside 0..1 (using the whole target);";
    }
    // GetLens runs many times a frame, so a message is logged only when its text changes. An empty
    // report is stored too, which lets the same mistake be reported again after it was corrected
    // in between.
    if (report != lastReport_) {
        lastReport_ = report;
        if (!report.empty()) Log::Error("Camera '{0}':{1}", GetGameObject().GetName(), report);
    }
    return l;
}

Vector2 Camera::GetTargetSize() const {
    if (targetTexture)
        return {static_cast<float>(targetTexture->GetWidth()), static_cast<float>(targetTexture->GetHeight())};
    const Screen& s = Screen::Current();
    return {static_cast<float>(s.GetWidth()), static_cast<float>(s.GetHeight())};
}

Rect Camera::GetPixelRect() const {
    const Rect r = GetLens().rect;
    const Vector2 size = GetTargetSize();
    // A rect of (0.5, 0, 0.5, 1) on a 1280 x 720 target gives (640, 0, 640, 720), and so an aspect
    // of about 0.89.
    return {r.x * size.x, r.y * size.y, r.width * size.x, r.height * size.y};
}

float Camera::GetAspect() const {
    const Rect r = GetPixelRect();
    return r.width / r.height;
}

bool Camera::SeesLayer(int layer) const {
    // The range test must come first, because shifting a 32-bit value by a negative amount or by
    // 32 and more is undefined.
    return layer >= 0 && layer < 32 && (cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    const Lens l = GetLens();
    const float aspect = GetAspect();
    if (orthographic) {
        const float h = l.orthographicSize;
        // orthographicSize is half the height, so a size of 5 at aspect 2 shows 20 m by 10 m.
        return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, l.nearPlane, l.farPlane);
    }
    return Matrix4x4::Perspective(l.fieldOfView, aspect, l.nearPlane, l.farPlane);
}

Matrix4x4 Camera::GetCameraToWorldMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale keeps view space in metres, so view.z stays a true distance even when the object
    // is scaled.
    return Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::One());
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    return GetCameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::GetViewProjectionMatrix() const {
    // Points are multiplied as column vectors, so the right-hand matrix acts first: world to view,
    // then view to clip.
    return GetProjectionMatrix() * GetWorldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = GetWorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = GetProjectionMatrix() * Vector4(view, 1.0f);
    float w = clip.w;
    if (Mathf::Abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f; // a point in the camera's own plane: far off to its side
    // Maps -1..1 to 0..1, so the view's centre lands on 0.5. The third value is the view depth,
    // not clip z, because ViewportToWorldPoint needs metres to undo the projection.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = GetPixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = GetPixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

namespace {
/// Half the view's height and width at 1 m in front of a perspective camera.
Vector2 HalfExtentsAtUnitDistance(float fieldOfView, float aspect) {
    // At 90 degrees the half height is tan(45) = 1, and an aspect of 2 makes the half width 2.
    const float h = Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {h * aspect, h};
}
} // namespace

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Lens l = GetLens();
    const float aspect = GetAspect();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic) {
        view = {nx * l.orthographicSize * aspect, ny * l.orthographicSize, viewport.z};
    } else {
        const Vector2 half = HalfExtentsAtUnitDistance(l.fieldOfView, aspect);
        // The sideways offset grows with depth: with a 90 degree field of view, viewport y 0.75 at
        // z 10 lies 0.5 * 1 * 10 = 5 m above the axis. At z 0 every viewport point falls on the
        // camera's position.
        view = {nx * half.x * viewport.z, ny * half.y * viewport.z, viewport.z};
    }
    return GetCameraToWorldMatrix().MultiplyPoint3x4(view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Lens l = GetLens();
    const float aspect = GetAspect();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    Vector3 origin;
    Vector3 direction;
    if (orthographic) {
        // Parallel projection moves the origin across the near plane and keeps one direction for
        // all points; the perspective branch varies the direction too.
        origin = {nx * l.orthographicSize * aspect, ny * l.orthographicSize, l.nearPlane};
        direction = Vector3::Forward();
    } else {
        const Vector2 half = HalfExtentsAtUnitDistance(l.fieldOfView, aspect);
        direction = {nx * half.x, ny * half.y, 1.0f}; // z = 1: scaling by the near distance lands on the near plane
        origin = direction * l.nearPlane;
    }
    const Matrix4x4 toWorld = GetCameraToWorldMatrix();
    // MultiplyVector leaves out the camera's position, which must shift the origin but not the
    // direction.
    return Ray(toWorld.MultiplyPoint3x4(origin), toWorld.MultiplyVector(direction));
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Frustum Camera::GetFrustum() const {
    return Frustum::FromMatrix(GetViewProjectionMatrix());
}

bool Camera::IsVisible(const Bounds& worldBounds) const {
    // Rebuilds the matrices and all six planes on each call; to test many boxes against an
    // unchanged camera, take GetFrustum once and call Intersects on it.
    return GetFrustum().Intersects(worldBounds);
}

void Camera::OnEnable() {
    RenderWorld::Current().Add<Camera>(*this);
}

void Camera::OnDisable() {
    RenderWorld::Current().Remove<Camera>(*this);
}

void Camera::RegisterType() {
    TESS_REGISTER_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
    auto t = TESS_REGISTER_TYPE(Camera, Behaviour, engine);
    TESS_FIELD(t, fieldOfView);
    TESS_FIELD(t, orthographic);
    TESS_FIELD(t, orthographicSize);
    TESS_FIELD(t, nearClipPlane);
    TESS_FIELD(t, farClipPlane);
    TESS_FIELD(t, rect);
    TESS_FIELD(t, depth);
    TESS_FIELD(t, clearFlags);
    TESS_FIELD(t, backgroundColor);
    TESS_FIELD(t, cullingMask);
    TESS_FIELD(t, targetTexture);
}

} // namespace engine
