#pragma once
// A deterministic engine with a physics world, small scene builders (floor, boxes, crates, ramps, steps) and a
// component that writes down the contact and trigger reports it receives.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/core/EngineFixture.h"

#include <string>
#include <vector>

namespace engine::test {

/// Writes "<tag>:<Report>:<other object>" for every contact and trigger report.
class ContactRecorder : public Behaviour {
public:
    Journal* journal = nullptr;
    std::string tag;
    std::vector<Collision> enters;

    ContactRecorder(Journal& j, std::string t) : journal(&j), tag(std::move(t)) {}

    void OnCollisionEnter(const Collision& c) override {
        enters.push_back(c);
        Add("CollisionEnter", c.gameObject.Get());
    }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.gameObject.Get()); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject.Get()); }
    void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", &other.GetGameObject()); }
    void OnTriggerStay(Collider& other) override { Add("TriggerStay", &other.GetGameObject()); }
    void OnTriggerExit(Collider& other) override { Add("TriggerExit", &other.GetGameObject()); }

private:
    void Add(const char* what, const GameObject* other) {
        journal->Add(tag + ":" + what + ":" + (other ? other->GetName() : "?"));
    }
};

class PhysicsTest : public EngineTest {
protected:
    PhysicsWorld& World() { return engine.GetService<PhysicsWorld>(); }
    /// `n` frames of one fixed step each (a frame's time is capped, so one long frame would run fewer).
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.StepWithFixedSteps(1);
    }
    float Dt() const { return engine.GetTime().fixedDeltaTime; }

    /// A static box of `size` centred at `position`.
    GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                    const Quaternion& rotation = Quaternion::Identity(), int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform().SetPositionAndRotation(position, rotation);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    /// A 40 m square floor whose top is at y = 0.
    GameObject* Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }
    /// A dynamic box.
    Rigidbody* Crate(const std::string& name, const Vector3& position, const Vector3& size = Vector3::One(),
                     float mass = 1.0f) {
        GameObject* go = Box(name, position, size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    /// A dynamic sphere.
    Rigidbody* Ball(const std::string& name, const Vector3& position, float radius, float mass = 1.0f) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(position);
        go->AddComponent<SphereCollider>()->radius = radius;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    /// A slope rising along +Z at `degrees`, its low edge at z = `startZ` on the floor, 6 m wide and 8 m long.
    GameObject* Ramp(const std::string& name, float degrees, float startZ) {
        const float length = 8.0f;
        const float thickness = 1.0f;
        const float rad = degrees * Mathf::Deg2Rad;
        const Vector3 along(0.0f, std::sin(rad), std::cos(rad));
        const Vector3 up(0.0f, std::cos(rad), -std::sin(rad));
        const Vector3 centre = Vector3(0.0f, 0.0f, startZ) + along * (length * 0.5f) - up * (thickness * 0.5f);
        return Box(name, centre, {6.0f, thickness, length}, Quaternion::Euler(-degrees, 0.0f, 0.0f));
    }
    ContactRecorder* Record(GameObject& go, const std::string& tag) {
        return go.AddComponent<ContactRecorder>(journal, tag);
    }
};

} // namespace engine::test
