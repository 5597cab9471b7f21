#pragma once
// A headless world for the player's tests: the shipped input actions behind an input receiver, a floor, and a
// player built in code on either controller, with its camera hinge and camera. Input is driven through the
// actions' simulated values and the touch layer, as a player's devices would.

#include "player/Controller/FPCharacterController.h"
#include "player/Controller/FPRigidbodyController.h"
#include "player/PlayerTypes.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/camera/Camera.h"
#include "platform/storage/Preferences.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace player_test {

using VeloranFPSRuntime::FPCameraControl;
using VeloranFPSRuntime::SystemModules::InputReceiver;
using namespace VeloranFPSRuntime::SystemModules::ControllerModules;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

/// The standing capsule of the test player, and its camera height.
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.4f;
constexpr float kCameraHeight = 1.6f;

class PlayerTest : public engine::test::EngineTest {
protected:
    PlayerTest() {
        VeloranFPSRuntime::RegisterPlayerTypes();
        // The controller reads the player's preferences each frame (auto fire): an in-memory store of its own.
        engine::Preferences::SetCurrent(std::make_shared<engine::PreferenceStore>());
        engine::InputActionAsset& asset = engine.GetService<engine::InputSystem>().LoadAsset(
            engine::test::SourceDir() / "assets/input/Player.inputactions.json");
        GameObject* input = GameObject::Create("Input");
        input->SetActive(false);
        receiver = input->AddComponent<InputReceiver>();
        receiver->inputActions = VeloranFPSRuntime::SystemModules::InputActionsReference(asset);
        input->SetActive(true);
    }

    /// A static box with its top face at `top`, centred at (x, z), of `size` (x, z) metres.
    GameObject* Box(const std::string& name, Vector3 center, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().SetPosition(center);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    GameObject* Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }

    /// A player at `position` (feet) on a controller of type C; `setup` runs before its creation step.
    template <class C, class Setup> C* MakePlayer(Vector3 position, Setup&& setup) {
        GameObject* body = GameObject::Create("Player");
        body->SetActive(false);
        body->SetLayer(21);
        body->GetTransform().SetPosition(position);
        GameObject* hinge = GameObject::Create("Hinge");
        hinge->GetTransform().SetParent(&body->GetTransform(), false);
        hinge->GetTransform().SetLocalPosition({0.0f, kCameraHeight, 0.0f});
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform().SetParent(&hinge->GetTransform(), false);
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->fieldOfView = 75.0f;
        if constexpr (std::is_same_v<C, FPRigidbodyController>) {
            auto* rb = body->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            rb->freezeRotation = true;
            rb->mass = 70.0f;
            auto* capsule = body->AddComponent<engine::CapsuleCollider>();
            capsule->height = kHeight;
            capsule->radius = kRadius;
        } else {
            auto* capsule = body->AddComponent<engine::CharacterController>();
            capsule->height = kHeight;
            capsule->radius = kRadius;
            capsule->skinWidth = 0.03f;
        }
        C* controller = body->AddComponent<C>();
        controller->cameraControl.hinge = &hinge->GetTransform();
        controller->cameraControl.camera = camera;
        controller->cameraControl.MouseLook = true;
        setup(*controller);
        body->SetActive(true);
        hingeTransform = &hinge->GetTransform();
        return controller;
    }
    template <class C> C* MakePlayer(Vector3 position = {0.0f, 0.0f, 0.0f}) {
        return MakePlayer<C>(position, [](C&) {});
    }

    engine::TouchControls& Touch() { return engine.GetService<engine::TouchControls>(); }
    /// Drives the stick (x sideways, y forward) through the touch layer.
    void Stick(float x, float y) {
        Touch().SetAxis("Horizontal", x);
        Touch().SetAxis("Vertical", y);
    }
    /// Presses (or releases) a button action of the map "Player".
    void Hold(const std::string& action, bool down) {
        engine::InputAction& a = receiver->FindAction(action);
        if (down)
            a.SetSimulatedValue(1.0f);
        else
            a.ClearSimulatedValue();
    }
    /// One frame with the action pressed in it (performed), then released (canceled) in the next.
    void Tap(const std::string& action) {
        Hold(action, true);
        engine.StepWithoutFixedStep();
        Hold(action, false);
    }
    /// Runs `seconds` of frames.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    InputReceiver* receiver = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* hingeTransform = nullptr;
};

} // namespace player_test
