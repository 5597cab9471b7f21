#pragma once
// Position, rotation and scale of an object, and the object hierarchy.

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // Local pose, relative to the parent.
    const Vector3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World pose.
    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// World scale, ignoring skew from rotated non-uniform parents.
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const;
    Vector3 GetRight() const;
    Vector3 GetUp() const;
    /// Turns the object so that its +Z points along `forward`.
    void SetForward(const Vector3& forward);

    const Matrix4x4& GetLocalToWorldMatrix() const;
    Matrix4x4 GetWorldToLocalMatrix() const;

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotates a direction (scale is not applied).
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotates and scales a vector.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());

    // Hierarchy.
    Transform* GetParent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: the scene root). With `worldPositionStays` the world pose is kept,
    /// otherwise the local pose is. Refused (with an error) when `parent` is this object or one of its children.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& GetRoot();
    std::size_t GetChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& parent) const;
    /// A descendant by name, or a path of names separated by "/" ("Arm/Hand").
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    /// Set whenever the pose changes; whoever reads it clears it.
    bool hasChanged = true;

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Matrix4x4 localToWorld_ = Matrix4x4::Identity();
    mutable Quaternion worldRotation_ = Quaternion::Identity();
    mutable Vector3 lossyScale_ = Vector3::One();
    mutable bool dirty_ = true;
};

} // namespace engine
