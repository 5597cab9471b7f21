#pragma once
// A headless engine with the weapons layer registered, an input receiver serving the player's actions, and a player
// stand-in that records what the guns ask of the controller and its camera.

#include "weapons/Shooting/WeaponLinks.h"
#include "weapons/WeaponsTypes.h"

#include "ReceiverTestSupport.h"

#include "foundation/Input/InputReceiver.h"
#include "foundation/Pool/PoolManager.h"

#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/InputAssets.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace weapons_test {

using VeloranFPSRuntime::SystemModules::InputReceiver;
using VeloranFPSRuntime::SystemModules::PoolManager;

/// The player as a gun sees it: a settable state and look input, the rotations handed to the camera, the zoom calls.
class FakeHolder : public engine::Behaviour, public VeloranFPSRuntime::WeaponModules::IWeaponHolder {
public:
    std::int32_t state = 1;
    engine::Vector2 look;
    std::vector<engine::Vector2> rotations;
    std::vector<std::string> cameraCalls;
    std::map<const void*, std::function<bool()>> zoomVetoes;

    std::int32_t GetControllerState() const override { return state; }
    engine::Vector2 GetLookInput() const override { return look; }
    void AddRotation(engine::Vector2 degrees) override { rotations.push_back(degrees); }
    void ZoomOut() override { cameraCalls.push_back("ZoomOut"); }
    void SetPreviousCameraState() override { cameraCalls.push_back("SetPreviousCameraState"); }
    void AddZoomCondition(const void* owner, std::function<bool()> c) override { zoomVetoes[owner] = std::move(c); }
    void RemoveZoomCondition(const void* owner) override { zoomVetoes.erase(owner); }
    bool CanZoom() const {
        for (const auto& [owner, veto] : zoomVetoes)
            if (!veto()) return false;
        return true;
    }
    /// The sum of every rotation handed to the camera.
    engine::Vector2 TotalRotation() const {
        engine::Vector2 sum;
        for (const engine::Vector2& r : rotations)
            sum = sum + r;
        return sum;
    }
};

class WeaponsTest : public ReceiverTest {
protected:
    WeaponsTest() : ReceiverTest(Names()) {
        VeloranFPSRuntime::RegisterWeaponsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names = engine::test::ReceiverActionNames();
        names.push_back("Fire Break");
        return names;
    }
};

} // namespace weapons_test

#include "weapons/Ammo/WeaponStandardReloadSystem.h"
#include "weapons/Shooting/WeaponShootingSystem.h"

#include "platform/core/Time.h"

namespace weapons_test {

/// A shot kind that writes down the frame of every shot and the fire point's rotation while it was made.
class CountingShooter : public VeloranFPSRuntime::WeaponModules::WeaponShootingSystem {
public:
    std::vector<std::uint64_t> shotFrames;
    std::vector<engine::Vector3> shotAngles;
    int dryPulls = 0;
    void Awake() override {
        WeaponShootingSystem::Awake();
        OnDryFireCallback.Add([this] { ++dryPulls; });
    }

protected:
    void MakeShoot() override {
        shotFrames.push_back(engine::Time::FrameCount());
        if (engine::Transform* p = GetFirePoint()) shotAngles.push_back(p->GetLocalEulerAngles());
    }
};

/// A player holding a gun: the gun (inactive until `Arm`) has a standard reload system and a shooter T.
struct Gun {
    FakeHolder* holder = nullptr;
    VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem* ammo = nullptr;
    engine::GameObject* object = nullptr;
    engine::Transform* firePoint = nullptr;

    template <class T> T* Arm(int bullets, int magazine = 30, int reserve = 0) {
        engine::GameObject* player = engine::GameObject::Create("Player");
        holder = player->AddComponent<FakeHolder>();
        object = engine::GameObject::Create("Gun");
        object->GetTransform().SetParent(&player->GetTransform());
        engine::GameObject* point = engine::GameObject::Create("Fire point");
        point->GetTransform().SetParent(&object->GetTransform());
        firePoint = &point->GetTransform();
        object->SetActive(false);
        ammo = object->AddComponent<VeloranFPSRuntime::WeaponModules::WeaponStandardReloadSystem>();
        ammo->maxAmmoCount = magazine;
        ammo->ammoCount = bullets;
        ammo->clipCount = reserve;
        T* shooter = object->AddComponent<T>();
        shooter->firePoint = firePoint;
        return shooter;
    }
};

} // namespace weapons_test

#include "foundation/Extensions/IDamageable.h"
#include "foundation/GameContract/RecordingGame.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/camera/Camera.h"

namespace weapons_test {

/// A health that counts what it takes; alive while above 0.
class FakeHealth : public engine::Behaviour,
                   public VeloranFPSRuntime::SystemModules::HealthModules::IDamageable,
                   public VeloranFPSRuntime::WeaponModules::IHitHealth {
public:
    float health = 100.0f;
    std::vector<float> taken;
    void TakeDamage(float amount) override {
        taken.push_back(amount);
        health -= amount;
    }
    void TakeDamage(float amount, const engine::Vector3&) override { TakeDamage(amount); }
    bool IsAlive() const override { return health > 0.0f; }
};

/// A level object that the aiming ray damages directly (a sentry gun or a barrel).
template <class I> class FakeDirectTarget : public engine::Behaviour, public I {
public:
    float deducted = 0.0f;
    void DeductHealth(float amount) override { deducted += amount; }
};

/// A box of `size` at `position` with a dynamic body (no gravity) and a FakeHealth.
inline engine::GameObject* MakeTarget(const std::string& name, const engine::Vector3& position,
                                      const engine::Vector3& size = engine::Vector3(1.0f, 2.0f, 0.2f)) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform().SetPosition(position);
    go->AddComponent<engine::BoxCollider>()->size = size;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 2.0f;
    go->AddComponent<FakeHealth>();
    return go;
}

/// The main camera at the origin looking along +Z.
inline engine::Camera* MakeMainCamera() {
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->SetTag(std::string(engine::Camera::kMainCameraTag));
    return go->AddComponent<engine::Camera>();
}

} // namespace weapons_test
