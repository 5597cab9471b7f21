#pragma once
// Conversions between the engine's maths types and Bullet's. Both use the same component order and the same
// algebra (Hamilton quaternions, the standard cross product formula), so values map one to one: Bullet's
// right-handed wording does not matter, only the formulas do, and ours are the same.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

/// A world position and rotation, compared exactly: a change of any bit means the pose was moved.
struct Pose {
    Vector3 position;
    Quaternion rotation;

    bool SameAs(const Pose& o) const {
        return position.x == o.position.x && position.y == o.position.y && position.z == o.position.z &&
               rotation.x == o.rotation.x && rotation.y == o.rotation.y && rotation.z == o.rotation.z &&
               rotation.w == o.rotation.w;
    }
    btTransform ToBt() const { return detail::ToBt(position, rotation); }
    static Pose FromBt(const btTransform& t) {
        return {detail::FromBt(t.getOrigin()), detail::FromBt(t.getRotation())};
    }
};

inline bool SameVector(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

} // namespace engine::detail
