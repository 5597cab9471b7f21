#pragma once
// What a component learns about a contact in OnCollisionEnter / Stay / Exit.

#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the receiving side.
struct ContactPoint {
    /// World position, metres (midway between the two surfaces).
    Vector3 point;
    /// Unit world direction pointing out of otherCollider toward thisCollider: the way thisCollider is pushed.
    Vector3 normal;
    /// Distance between the surfaces at this point, metres; negative while they overlap.
    float separation = 0.0f;
    /// The receiving side's collider.
    Handle<Collider> thisCollider;
    /// The collider touched.
    Handle<Collider> otherCollider;
};

namespace detail {
/// A contact point as the physics world records it for a pair in one step, seen from the pair's first collider.
struct PairPoint {
    /// World position, metres.
    Vector3 position;
    /// Unit normal pushing the first collider away from the second.
    Vector3 normalOnA;
    float separation = 0.0f;
    /// Impulse the solver applied along the normal, newton-seconds.
    float impulse = 0.0f;
};
} // namespace detail

/// The contact points of a Collision. The list a notification receives reads the world's record of the step and
/// makes each ContactPoint as it is read, so a receiver that never looks at the points pays nothing for them. A copy
/// holds its own points: a Collision kept after the call (copied) stays readable.
class ContactList {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ContactPoint;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ContactPoint;

        Iterator(const ContactList* list, std::size_t index) : list_(list), index_(index) {}
        ContactPoint operator*() const { return (*list_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++index_;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        const ContactList* list_;
        std::size_t index_;
    };

    ContactList() = default;
    /// A list of the given points.
    explicit ContactList(std::vector<ContactPoint> points) : owned_(std::move(points)) {}
    /// A view of `count` recorded points (not owned; valid while the notification runs), seen from `self`:
    /// `sign` -1 turns the normals of the pair's first collider around for its second.
    ContactList(const detail::PairPoint* points, std::size_t count, float sign, Handle<Collider> self,
                Handle<Collider> other)
        : view_(points), viewCount_(count), sign_(sign), self_(self), other_(other) {}
    ContactList(const ContactList& other);
    ContactList& operator=(const ContactList& other);
    ContactList(ContactList&&) noexcept = default;
    ContactList& operator=(ContactList&&) noexcept = default;
    ~ContactList() = default;

    std::size_t size() const { return view_ ? viewCount_ : owned_.size(); }
    bool empty() const { return size() == 0; }
    /// Point `i` (below size()).
    ContactPoint operator[](std::size_t i) const;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

private:
    std::vector<ContactPoint> owned_;
    const detail::PairPoint* view_ = nullptr;
    std::size_t viewCount_ = 0;
    float sign_ = 1.0f;
    Handle<Collider> self_;
    Handle<Collider> other_;
};

/// A contact between two colliders, seen from the receiving side. The handles read empty once their object is
/// destroyed; within the call `collision.collider->...` reads it directly.
struct Collision {
    /// The collider touched (the other side).
    Handle<Collider> collider;
    /// The other side's rigid body; empty when it is static.
    Handle<Rigidbody> rigidbody;
    /// The other collider's object.
    Handle<GameObject> gameObject;
    /// The other side's rigid body transform, or its collider's when it has no rigid body.
    Handle<Transform> transform;
    /// Contact points of this step; empty in OnCollisionExit.
    ContactList contacts;
    /// Total impulse the solver applied to the receiving side in the last step, newton-seconds.
    Vector3 impulse;
    /// Velocity of the receiving side's body minus the other side's, at the start of the step, metres per second.
    Vector3 relativeVelocity;
};

} // namespace engine
