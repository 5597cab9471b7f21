/*
 * Stores position, rotation and scale relative to the parent and derives the world values on
 * demand. Setters mark the subtree dirty; a world getter first brings the ancestors up to date,
 * then combines their values with its own and caches the result. World-space setters convert their
 * argument to local values through the parent. SetParent relinks the tree, keeps the scene's root
 * list in step and switches components on or off where the active state changes.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

// Stopping at a dirty node works because UpdateWorld cleans ancestors first, so a clean child
// never sits under a dirty parent. `hasChanged` is raised before that test, even on a dirty
// transform.
void Transform::MarkDirty() {
    hasChanged = true;
    if (dirty_) return; // children of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* c : children_)
        c->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis, without regard to rotation: parent scale 2 and local scale 3 give
        // 6.
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}
Vector3 Transform::GetLocalEulerAngles() const {
    return localRotation_.EulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::GetPosition() const {
    UpdateWorld();
    return localToWorld_.GetPosition();
}
void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::GetRotation() const {
    UpdateWorld();
    return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->GetRotation()) * q : q);
}
Vector3 Transform::GetEulerAngles() const {
    return GetRotation().EulerAngles();
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}
Vector3 Transform::GetLossyScale() const {
    UpdateWorld();
    return lossyScale_;
}

Vector3 Transform::GetForward() const {
    return GetRotation() * Vector3::Forward();
}
Vector3 Transform::GetRight() const {
    return GetRotation() * Vector3::Right();
}
Vector3 Transform::GetUp() const {
    return GetRotation() * Vector3::Up();
}
void Transform::SetForward(const Vector3& forward) {
    SetRotation(Quaternion::LookRotation(forward, Vector3::Up()));
}

const Matrix4x4& Transform::GetLocalToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}
Matrix4x4 Transform::GetWorldToLocalMatrix() const {
    return GetLocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return GetLocalToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return GetWorldToLocalMatrix().MultiplyPoint3x4(p);
}
// Only the rotation is applied, so scale does not change the length. TransformVector applies scale
// as well, and TransformPoint also the position.
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return GetRotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(GetRotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return GetLocalToWorldMatrix().MultiplyVector(v);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return GetWorldToLocalMatrix().MultiplyVector(v);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    SetPosition(GetPosition() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * GetRotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    // The offset from the pivot and the object itself turn together: half a turn about the y axis
    // at the origin takes (1, 0, 0) to (-1, 0, 0).
    const Quaternion r = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + r * (GetPosition() - point));
    SetRotation(r * GetRotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 dir = worldPosition - GetPosition();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays as it
    // is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    // Looking along the up hint leaves the roll undefined: keep the object's current forward as the hint then.
    Vector3 up = worldUp;
    // This tests the squared sine of the angle: 1e-8 means within about 0.006 degrees, and exactly
    // opposite directions count too.
    if (Vector3::Cross(dir.Normalized(), up.Normalized()).SqrMagnitude() < 1e-8f) up = GetForward();
    SetRotation(Quaternion::LookRotation(dir, up));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.GetPosition(), worldUp);
}

// ---------------------------------------------------------------- hierarchy

bool Transform::IsChildOf(const Transform& parent) const {
    // The walk starts at this transform, so it counts as its own child. SetParent relies on that
    // to refuse an object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &parent) return true;
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return true;
    GameObject& go = GetGameObject();
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot put '{0}' under '{1}': it would become its own ancestor.", go.GetName(),
                   parent->GetGameObject().GetName());
        return false;
    }
    const Vector3 worldPos = GetPosition();
    const Quaternion worldRot = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    Scene* scene = go.GetScene();

    // The object leaves its old list before it enters the new one: the parent's children, or the
    // scene's roots when it has no parent.
    if (parent_) {
        std::erase(parent_->children_, this);
    } else if (go.scene_) {
        go.scene_->RemoveRoot(go);
        go.scene_ = nullptr;
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else if (scene) {
        scene->AddRoot(go);
    } else if (!go.isTemplate_) {
        if (Engine* e = Engine::Current()) e->GetSceneManager().GetActiveScene().AddRoot(go);
    }

    // Rewrites the local values so that the object stays put in the world. Otherwise they are kept
    // and now apply relative to the new parent.
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent->GetRotation()) * worldRot).Normalized();
            const Vector3 ps = parent->GetLossyScale();
            // World scale 6 under parent scale 2 gives 3. An axis the parent flattens to 0 gets 0,
            // which avoids dividing by zero.
            localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    dirty_ = false; // force the whole subtree to recompute
    MarkDirty();

    if (go.IsTemplate() && !go.activeInHierarchy_) return true;
    // Without a parent, a template is treated as if under an inactive one, and other objects as if
    // under an active one.
    const bool parentActive = parent ? parent->GetGameObject().IsActiveInHierarchy() : !go.IsTemplate();
    std::vector<GameObject*> changed;
    go.UpdateActiveInHierarchy(parentActive, changed);
    // Components are switched only after the hierarchy update has finished. The state is read
    // again for each one, and a deactivated component also loses its routines.
    if (!changed.empty()) {
        Engine* e = Engine::Current();
        for (GameObject* o : changed)
            for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
                Component& c = *o->GetComponentAt(i);
                if (o->IsActiveInHierarchy()) {
                    e->ActivateComponent(c);
                } else {
                    e->DeactivateComponent(c);
                    e->GetScheduler().StopAllOwnedBy(c.GetId());
                }
            }
    }
    return true;
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    const GameObject& go = GetGameObject();
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    if (Scene* s = go.GetScene()) {
        auto roots = s->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &go);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = GetGameObject();
    if (!parent_) {
        if (Scene* s = go.scene_) {
            s->RemoveRoot(go);
            s->AddRoot(go, index);
        }
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    // The range is taken after the removal: moving A to 2 in A, B, C leaves two entries, so it
    // lands at the end as B, C, A. Negative indexes become 0.
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Goes down one level per name: "Arm/Hand" looks for Arm here, then Hand below it. The first match
// is final, so a second Arm is never searched. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->GetGameObject().GetName() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
    // SetParent erases from `children_`, so the loop runs over a copy.
    const auto children = children_;
    for (Transform* c : children)
        c->SetParent(nullptr, true);
}

} // namespace engine
