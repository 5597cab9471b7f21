/*
 * Tests whether a position falls inside a point's shielded cone and tracks who occupies the point,
 * so that a destroyed holder frees it without any call.
 */
#include "ai/Maps/CoverPoint.h"

#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

bool CoverPoint::IsCover(const engine::Vector3& position) const {
    const engine::Transform* t = point.Get();
    if (!t) return false;
    // With the default 90 degrees, a position 40 degrees off the forward axis is shielded and one
    // at 50 is not.
    return engine::Vector3::Angle(t->GetForward(), position - t->GetPosition()) <= angle / 2.0f;
}

bool CoverPoint::IsCover(const engine::Transform& relative) const {
    return IsCover(relative.GetPosition());
}

bool CoverPoint::IsOccupied() const {
    // A flag set without Occupy leaves held false, so the point stays occupied although holder is
    // empty.
    return isOccupied && !(held && !holder.Get());
}

void CoverPoint::IsOccupied(bool value) {
    isOccupied = value;
    if (value) return;
    holder.Reset();
    held = false;
}

void CoverPoint::Occupy(engine::GameObject& object) {
    isOccupied = true;
    holder = engine::Handle<engine::GameObject>(&object);
    held = true;
}

void CoverPoint::RegisterType() {
    auto t = TESS_REGISTER_TYPE(CoverPoint, ::engine::NoBase, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, point);
    TESS_FIELD(t, angle);
    TESS_FIELD(t, isOccupied);
}

} // namespace VeloranFPSRuntime::AIModules
