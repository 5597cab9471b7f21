#pragma once
// Cameras: where the scene is seen from, how it is projected, which part of the screen (or which render texture) it
// fills, and conversions between world, viewport and screen coordinates.
//
// A camera looks down +Z of its object, +Y up (left-handed); its transform's scale is ignored. Viewport coordinates run
// from (0, 0) at the bottom-left of the camera's rect to (1, 1) at its top-right; screen coordinates are pixels from
// the bottom-left of the screen (or of the target texture). In every conversion z is the distance in metres along the
// view direction from the camera's position (negative behind it).
//
// The screen size comes from the Screen service. Lens values outside their ranges are reported once (error naming the
// camera, the field and the value) and replaced by the nearest usable value.

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector3.h"
#include "platform/render/camera/Frustum.h"
#include "platform/render/material/RenderTexture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a camera clears before drawing: to the sky, to backgroundColor, only the depth buffer (draw over the cameras
/// before it, e.g. a weapon camera), or nothing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    /// The tag that makes a camera the main one.
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    /// Vertical opening angle, degrees, in (0, 180). Perspective only.
    float fieldOfView = 60.0f;
    /// Parallel projection (minimaps, 2D) instead of perspective.
    bool orthographic = false;
    /// Half the view height in metres; more than 0. Orthographic only.
    float orthographicSize = 5.0f;
    /// Distance to the near plane, metres; more than 0.
    float nearClipPlane = 0.3f;
    /// Distance to the far plane, metres; more than nearClipPlane.
    float farClipPlane = 1000.0f;
    /// Part of the screen (or target texture) drawn to, normalised: x, y, width, height in 0..1; clamped into 0..1.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Draw order: lower depth draws first (later cameras draw over earlier ones).
    float depth = 0.0f;
    /// What is cleared before this camera draws.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// Clear colour for SolidColor (and the sky's fallback).
    Color backgroundColor{0.1f, 0.12f, 0.16f, 1.0f};
    /// Layers drawn: bit n set draws objects on layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// When set, the camera draws into this texture instead of the screen, and its rect is relative to the texture.
    std::shared_ptr<RenderTexture> targetTexture;

    /// The first switched-on camera (in the order they were switched on) tagged "MainCamera", or nullptr.
    static Camera* Main();
    /// Every switched-on camera, in the order they were switched on.
    static std::vector<Camera*> AllCameras();

    /// Width and height of what the camera draws to: the target texture, else the screen (pixels).
    Vector2 GetTargetSize() const;
    /// The rect in pixels of the target.
    Rect GetPixelRect() const;
    /// Pixel width of the rect.
    float GetPixelWidth() const { return GetPixelRect().width; }
    /// Pixel height of the rect.
    float GetPixelHeight() const { return GetPixelRect().height; }
    /// Width / height of the pixel rect.
    float GetAspect() const;
    /// True when objects on `layer` (0..31) are in the culling mask.
    bool SeesLayer(int layer) const;

    /// View space to OpenGL clip space (see Matrix4x4.h).
    Matrix4x4 GetProjectionMatrix() const;
    /// World space to the camera's view space (+Z forward); the inverse of the camera's position and rotation.
    Matrix4x4 GetWorldToCameraMatrix() const;
    /// View space to world space.
    Matrix4x4 GetCameraToWorldMatrix() const;
    /// GetProjectionMatrix() * GetWorldToCameraMatrix().
    Matrix4x4 GetViewProjectionMatrix() const;

    /// World point to viewport (x, y normalised, z metres along the view). Points behind a perspective camera come
    /// out mirrored through the centre, with a negative z.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// World point to screen pixels (z metres along the view).
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Viewport point (z metres along the view) to the world point it shows.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    /// Screen point (pixels; z metres along the view) to the world point it shows.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// Screen pixels to viewport (z kept).
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    /// Viewport to screen pixels (z kept).
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// The ray from the near plane through a viewport point (z ignored), in world space.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    /// The ray from the near plane through a screen point (pixels; z ignored), in world space.
    Ray ScreenPointToRay(const Vector3& screen) const;

    /// The six planes of the view volume in world space.
    Frustum GetFrustum() const;
    /// True when some part of a world-space box may be inside the view volume.
    bool IsVisible(const Bounds& worldBounds) const;

    /// Joins the RenderWorld's cameras (last in order).
    void OnEnable() override;
    /// Leaves the RenderWorld's cameras.
    void OnDisable() override;

    /// Registers Camera and its enum for files; called by RegisterRenderTypes.
    static void RegisterType();

private:
    /// The lens values brought into range (reporting the ones that were not).
    struct Lens {
        float fieldOfView;
        float orthographicSize;
        float nearPlane;
        float farPlane;
        Rect rect; // normalised, clamped into 0..1 with a non-empty area
    };
    Lens GetLens() const;

    mutable std::string lastReport_;
};

} // namespace engine
