#pragma once
// A decal (bullet hole, blood splat, scorch mark): a material projected along the object's +Z onto whatever surface
// lies inside its box. Weapons keep a pool of decal objects and Place each one at a hit.

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/render/material/Material.h"

#include <memory>

namespace engine {

class DecalProjector : public Behaviour {
public:
    /// What is projected; may be null (nothing is drawn).
    std::shared_ptr<Material> material;
    /// Width (x) and height (y) of the projected image and depth (z) of the box it reaches through, metres.
    Vector3 size{0.2f, 0.2f, 0.1f};

    /// Puts the decal on the surface at `point` (world space) whose outward normal is `normal`: the box is centred on
    /// the point and projects against the normal, turned by `spinDegrees` about it (so a pool of identical decals
    /// need not all look the same). A zero normal is taken as +Y.
    void Place(const Vector3& point, const Vector3& normal, float spinDegrees = 0.0f);
    /// The point the decal sits on: the object's position.
    Vector3 GetSurfacePoint() const;
    /// The outward normal of the surface it sits on: against the object's +Z.
    Vector3 GetSurfaceNormal() const;

    /// Object pose scaled by `size`: maps the unit cube around the origin onto the projection box.
    Matrix4x4 GetProjectionMatrix() const;
    /// World-space box around the projection box.
    Bounds GetBounds() const;

    /// Joins the RenderWorld's decals.
    void OnEnable() override;
    /// Leaves the RenderWorld's decals.
    void OnDisable() override;

    /// Registers DecalProjector for files; called by RegisterRenderTypes.
    static void RegisterType();
};

} // namespace engine
