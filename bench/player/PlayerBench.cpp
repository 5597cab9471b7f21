// The cost of one player per frame, headless: the controller (input, ground check, smoothing, speed, state, move),
// its camera control (look step) and the four camera effects, on each controller, against the same world without a
// player (a floor and the input receiver), so the difference is the player's own cost.

#include "player/Controller/FPCharacterController.h"
#include "player/Controller/FPRigidbodyController.h"
#include "player/Effects/CameraEffects.h"
#include "player/PlayerTypes.h"

#include "foundation/Input/InputReceiver.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/camera/Camera.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace VeloranFPSRuntime::SystemModules::ControllerModules;
using VeloranFPSRuntime::HeadBobSettings;
using VeloranFPSRuntime::SystemModules::InputReceiver;

// Selects what World puts on the floor; None gives the baseline that the other two are compared
// with.
enum class Body { None, Rigid, Character };

struct World {
    explicit World(Body body) {
        VeloranFPSRuntime::RegisterPlayerTypes();
        engine::Log::SetStderrEnabled(false);
        auto& asset =
            engine.GetService<engine::InputSystem>().LoadAsset(TESS_BENCH_ASSETS_DIR "/input/Player.inputactions.json");
        engine::GameObject* input = engine::GameObject::Create("Input");
        // Kept inactive until inputActions is set, so that the receiver does not start up without
        // its actions.
        input->SetActive(false);
        input->AddComponent<InputReceiver>()->inputActions =
            VeloranFPSRuntime::SystemModules::InputActionsReference(asset);
        input->SetActive(true);
        engine::GameObject* floor = engine::GameObject::Create("Floor");
        // Half the floor's height below zero, so its top lies at y = 0. It reaches 1,000 units
        // from the origin on each side, room for a player that keeps walking throughout the run.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {2000, 1, 2000};
        // Filled in before MakePlayer, whose head bob effect receives a pointer to these settings.
        bob->positionBobEnabled = bob->rotationBobEnabled = true;
        bob->multipliers.Add(ControllerState::Running, {1, 1});
        if (body != Body::None) MakePlayer(body);
        // Set once and not reset here, so the player is given the same move and look input in the
        // warm-up and in the measured frames. The world without a player gets it too, which keeps
        // the rest of the frame comparable.
        engine.GetService<engine::TouchControls>().SetAxis("Vertical", 0.6f);
        engine.GetService<engine::TouchControls>().SetAxis("Horizontal", 0.2f);
        engine.GetService<engine::TouchControls>().SetAxis("Mouse X", 0.1f);
        // Half a second of frames before timing starts, so that the first frames after setup are
        // not part of the measurement.
        engine.RunFrames(30);
    }

    // Builds the chain Player, Hinge, three nested Effect objects, Camera. The player stays
    // inactive until the controller's camera fields are filled in, and is switched on as the last
    // step.
    void MakePlayer(Body body) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetActive(false);
        go->SetLayer(21);
        engine::GameObject* hinge = engine::GameObject::Create("Hinge");
        hinge->GetTransform().SetParent(&go->GetTransform(), false);
        hinge->GetTransform().SetLocalPosition({0, 1.6f, 0});
        engine::Transform* parent = &hinge->GetTransform();
        engine::Transform* effectHinges[3];
        for (engine::Transform*& h : effectHinges) {
            engine::GameObject* child = engine::GameObject::Create("Effect");
            child->GetTransform().SetParent(parent, false);
            // Each new object becomes the parent of the next, so the three effects do not sit side
            // by side: what each does to its own hinge adds up on the way down to the camera.
            h = parent = &child->GetTransform();
        }
        engine::GameObject* cam = engine::GameObject::Create("Camera");
        cam->GetTransform().SetParent(parent, false);
        auto* camera = cam->AddComponent<engine::Camera>();
        // Held as the common base class, so that both branches share the camera setup below.
        FPControllerCore* controller = nullptr;
        if (body == Body::Rigid) {
            auto* rb = go->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            rb->freezeRotation = true;
            go->AddComponent<engine::CapsuleCollider>()->height = 1.8f;
            controller = go->AddComponent<FPRigidbodyController>();
        } else {
            go->AddComponent<engine::CharacterController>()->height = 1.8f;
            controller = go->AddComponent<FPCharacterController>();
        }
        FPCameraControlFields(*controller, *hinge, *camera, effectHinges);
        go->SetActive(true);
    }

    // Gives each of the first three effects a hinge of its own, outermost first, so they do not
    // overwrite each other's transform; the sprint effect is given none. The controller takes
    // ownership of the effects, but hinges, camera and bob settings are passed as plain pointers
    // and must outlive their use.
    void FPCameraControlFields(FPControllerCore& c, engine::GameObject& hinge, engine::Camera& camera,
                               engine::Transform* (&hinges)[3]) {
        c.cameraControl.hinge = &hinge.GetTransform();
        c.cameraControl.camera = &camera;
        c.cameraControl.MouseLook = true;
        auto headBob = std::make_unique<CameraHeadBobEffect>();
        headBob->hinge = hinges[0];
        headBob->settings = bob.get();
        auto landing = std::make_unique<CameraLandingEffect>();
        landing->hinge = hinges[1];
        auto sway = std::make_unique<CameraSideSwayEffect>();
        sway->hinge = hinges[2];
        c.cameraControl.customEffects.push_back(std::move(headBob));
        c.cameraControl.customEffects.push_back(std::move(landing));
        c.cameraControl.customEffects.push_back(std::move(sway));
        c.cameraControl.customEffects.push_back(std::make_unique<SprintFOVEffect>());
    }

    // Declared before the engine and so destroyed after it: the head bob effect's pointer to these
    // settings stays valid while the engine is torn down.
    std::unique_ptr<HeadBobSettings> bob = std::make_unique<HeadBobSettings>();
    engine::Engine engine{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
};

// One iteration is one frame. The world is built once, outside the loop, and carries on from frame
// to frame. Some frames contain a physics step and others none, so the reported time is an average
// over both kinds.
void Run(benchmark::State& state, Body body) {
    World world(body);
    for (auto _ : state)
        world.engine.Frame();
    state.SetLabel("frames of 1/60 s (0 or 1 physics step each)");
}

// The baseline to subtract: if this takes 5 microseconds and a player case 12, the player costs 7.
void BM_FrameWithoutPlayer(benchmark::State& state) {
    Run(state, Body::None);
}
void BM_FrameWithRigidbodyPlayer(benchmark::State& state) {
    Run(state, Body::Rigid);
}
void BM_FrameWithCharacterControllerPlayer(benchmark::State& state) {
    Run(state, Body::Character);
}

} // namespace

BENCHMARK(BM_FrameWithoutPlayer);
BENCHMARK(BM_FrameWithRigidbodyPlayer);
BENCHMARK(BM_FrameWithCharacterControllerPlayer);
