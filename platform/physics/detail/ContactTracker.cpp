#include "platform/physics/detail/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/WorldCore.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::detail {

namespace {

/// Points of a solid pair closer than this (metres) count as touching; Bullet keeps points a little beyond
/// contact, and a resting contact jitters around 0.
constexpr float kContactOffset = 0.01f;

bool IsDynamic(const ColliderState& s) {
    return s.body && !s.body->applied.isKinematic;
}

Vector3 VelocityOf(const ColliderState& s) {
    if (s.body) return s.body->stepStartVelocity;
    if (const btRigidBody* rb = s.object ? btRigidBody::upcast(s.object.get()) : nullptr)
        return FromBt(rb->getLinearVelocity());
    return Vector3::Zero();
}

bool InWorld(const Handle<Collider>& h) {
    const Collider* c = h.Get();
    return c && c->IsInWorld();
}

/// Runs one notification; an exception never escapes into the step.
template <class F> void SafeCall(Component& c, const char* what, F&& f) {
    Guarded([&] { return Log::Format("{0} of '{1}'", what, c.GetGameObject().GetName()); }, std::forward<F>(f));
}

} // namespace

void ContactTracker::Collect(WorldCore& core) {
    std::map<Key, Pair> current;
    btDispatcher& d = core.dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            const ColliderState* sa = StateOf(m->getBody0(), pt.m_index0);
            const ColliderState* sb = StateOf(m->getBody1(), pt.m_index1);
            if (!sa || !sb || sa == sb) continue;
            const bool trigger = sa->isTrigger || sb->isTrigger;
            if (trigger ? pt.getDistance() >= 0.0f
                        : (pt.getDistance() > kContactOffset || !(IsDynamic(*sa) || IsDynamic(*sb))))
                continue;
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            if (sa->owner->GetInstanceID() > sb->owner->GetInstanceID()) {
                std::swap(sa, sb);
                normal = -normal;
            }
            const Key key{sa->owner->GetInstanceID(), sb->owner->GetInstanceID()};
            auto [it, added] = current.try_emplace(key);
            Pair& pair = it->second;
            if (added) {
                pair.a = sa->owner;
                pair.b = sb->owner;
                pair.trigger = trigger;
                pair.velocityA = VelocityOf(*sa);
                pair.velocityB = VelocityOf(*sb);
            }
            if (!trigger) {
                const Vector3 mid = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
                pair.points.push_back({mid, normal, pt.getDistance(), pt.getAppliedImpulse()});
            }
        }
    }
    reports_.clear();
    for (auto& [key, pair] : current)
        reports_.push_back({previous_.count(key) ? Phase::Stay : Phase::Enter, pair});
    for (auto& [key, pair] : previous_) {
        if (current.count(key) || !InWorld(pair.a) || !InWorld(pair.b)) continue;
        Report r{Phase::Exit, pair};
        r.pair.points.clear();
        reports_.push_back(std::move(r));
    }
    previous_ = std::move(current);
}

void ContactTracker::Deliver() {
    std::vector<Report> reports;
    reports.swap(reports_);
    for (const Report& r : reports) {
        DeliverSide(r, true);
        DeliverSide(r, false);
    }
}

void ContactTracker::DeliverSide(const Report& r, bool sideA) {
    const Handle<Collider>& selfHandle = sideA ? r.pair.a : r.pair.b;
    const Handle<Collider>& otherHandle = sideA ? r.pair.b : r.pair.a;
    if (!InWorld(selfHandle) || !InWorld(otherHandle)) return;
    Collider* self = selfHandle.Get();
    std::vector<Handle<GameObject>> receivers{&self->GetGameObject()};
    if (Rigidbody* rb = self->GetAttachedRigidbody(); rb && &rb->GetGameObject() != &self->GetGameObject())
        receivers.emplace_back(&rb->GetGameObject());

    for (const Handle<GameObject>& target : receivers) {
        GameObject* go = target.Get();
        if (!go) continue;
        std::vector<Handle<Component>> components;
        for (std::size_t i = 0; i < go->ComponentCount(); ++i)
            components.emplace_back(go->GetComponentAt(i));
        for (const Handle<Component>& h : components) {
            Component* c = h.Get();
            if (!c || !c->IsActiveAndEnabled() || c->GetGameObject().IsDestroyRequested()) continue;
            // An earlier call may have taken either collider out of the world.
            if (!InWorld(selfHandle) || !InWorld(otherHandle)) return;
            Collider& me = *selfHandle.Get();
            Collider& other = *otherHandle.Get();
            if (r.pair.trigger) {
                switch (r.phase) {
                case Phase::Enter:
                    SafeCall(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
                    break;
                case Phase::Stay:
                    SafeCall(*c, "OnTriggerStay", [&] { c->OnTriggerStay(other); });
                    break;
                case Phase::Exit:
                    SafeCall(*c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
                    break;
                }
                continue;
            }
            Collision col;
            col.collider = &other;
            col.rigidbody = other.GetAttachedRigidbody();
            col.gameObject = &other.GetGameObject();
            col.transform = col.rigidbody ? &col.rigidbody->GetTransform() : &other.GetTransform();
            const float sign = sideA ? 1.0f : -1.0f;
            for (const Point& p : r.pair.points) {
                col.contacts.push_back({p.position, p.normalOnA * sign, p.separation, &me, &other});
                col.impulse += p.normalOnA * (sign * p.impulse);
            }
            col.relativeVelocity = sideA ? r.pair.velocityA - r.pair.velocityB : r.pair.velocityB - r.pair.velocityA;
            switch (r.phase) {
            case Phase::Enter:
                SafeCall(*c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); });
                break;
            case Phase::Stay:
                SafeCall(*c, "OnCollisionStay", [&] { c->OnCollisionStay(col); });
                break;
            case Phase::Exit:
                SafeCall(*c, "OnCollisionExit", [&] { c->OnCollisionExit(col); });
                break;
            }
        }
    }
}

} // namespace engine::detail
