#pragma once
// A headless arena for the behaviour tests: a 60 m floor with a navigation mesh and a physics floor, and enemies
// built in code (agent, controller with the given behaviours, fixed vision on the given targets, magazine,
// 1-D animator), stepped at a fixed frame time.

#include "ai/AITypes.h"
#include "ai/Animation/AnimatorSystem1D.h"
#include "ai/Behaviours/BehaviourTypes.h"
#include "ai/Core/NavMeshAIController.h"
#include "ai/Health/WeaponBullet.h"
#include "ai/Maps/WayPointMap.h"
#include "ai/Vision/FixedFieldOfView.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Matrix4x4.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ai_test {

namespace AI = VeloranFPSRuntime::AIModules;
namespace B = VeloranFPSRuntime::AIModules::Behaviour;

struct Enemy {
    engine::GameObject* object = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    AI::NavMeshAIController* controller = nullptr;
    AI::FixedFieldOfView* vision = nullptr;
    WeaponBullet* magazine = nullptr;
    AI::AnimatorSystem1D* animatorSystem = nullptr;
    engine::Vector3 Position() const { return object->GetTransform().GetPosition(); }
};

class ArenaTest : public ::testing::Test {
protected:
    explicit ArenaTest(float frameTime = 1.0f / 60.0f) : engine(engine::EngineConfig{true, frameTime, 7}) {
        VeloranFPSRuntime::RegisterAITypes();
        AI::RegisterBehaviourTypes();
        engine::NavMeshGeometry floor;
        floor.AddBox(engine::Matrix4x4::Identity(), {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        engine.GetService<engine::NavigationWorld>().SetNavMesh(engine::NavMeshBuilder::Build(floor, {}, "arena"));
        engine::GameObject* ground = engine::GameObject::Create("Floor");
        ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {60.0f, 1.0f, 60.0f};
    }

    /// A target standing at `at`: its transform at chest height (1 m up, where the vision looks), a box collider
    /// from the ground to 1.8 m, on the player layer so that it does not hide itself.
    engine::Transform* MakeTarget(const engine::Vector3& at, const std::string& name = "Target") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(21);
        go->GetTransform().SetPosition(at + engine::Vector3(0.0f, 1.0f, 0.0f));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = {0.6f, 1.8f, 0.6f};
        box->center = {0.0f, -0.1f, 0.0f};
        return &go->GetTransform();
    }

    /// A wall on the obstacle layer that vision cannot see through, switched off until a test raises it.
    engine::GameObject* MakeWall(const engine::Vector3& at, const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create("Wall");
        go->GetTransform().SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = size;
        go->SetActive(false);
        return go;
    }

    /// A way-point map of the given points.
    AI::WayPointMap* MakeMap(const std::vector<engine::Vector3>& points) {
        engine::GameObject* go = engine::GameObject::Create("Way Points");
        auto* map = go->AddComponent<AI::WayPointMap>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::GameObject* p = engine::GameObject::Create("Point " + std::to_string(i));
            p->GetTransform().SetPosition(points[i]);
            map->Add(p->GetTransform());
        }
        return map;
    }

    /// An enemy at `at` facing +Z with `behaviours` (in order), starting with `start`, seeing `targets`. The
    /// behaviours' vision references are set to its own vision before it wakes.
    Enemy MakeEnemy(const engine::Vector3& at, const std::string& start, std::vector<engine::Transform*> targets,
                    std::vector<std::pair<std::string, std::shared_ptr<B::AIBehaviour>>> list) {
        Enemy e;
        e.object = engine::GameObject::Create("Enemy");
        e.object->SetActive(false);
        e.object->GetTransform().SetPosition(at);
        e.agent = e.object->AddComponent<engine::NavMeshAgent>();
        e.vision = e.object->AddComponent<AI::FixedFieldOfView>();
        e.vision->heightOffset = 1.6f;
        for (engine::Transform* t : targets)
            e.vision->targets.emplace_back(t);
        e.magazine = e.object->AddComponent<WeaponBullet>();
        e.animatorSystem = e.object->AddComponent<AI::AnimatorSystem1D>();
        e.controller = e.object->AddComponent<AI::NavMeshAIController>();
        e.controller->SetStartBehaviour(start);
        for (auto& [name, behaviour] : list)
            e.controller->behaviours.Add(name, behaviour);
        e.object->SetActive(true);
        return e;
    }

    /// Destroys `object` and runs the frame that removes it.
    void Remove(engine::GameObject* object) {
        engine::Object::Destroy(object);
        engine.RunFrames(1);
    }

    /// Runs frames until `condition` holds; false after `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
        return engine.RunUntil(condition, maxFrames);
    }

    engine::Engine engine;
};

/// Records each behaviour's enables by name, in order.
class BehaviourLog {
public:
    void Watch(AI::AIController& controller) {
        const std::vector<std::string> names = controller.GetBehaviourNames();
        const std::vector<B::AIBehaviour*> behaviours = controller.GetBehaviours();
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string name = names[i];
            behaviours[i]->onEnableEvent.AddListener([this, name] { entered.push_back(name); });
        }
    }
    std::vector<std::string> entered;
};

} // namespace ai_test
