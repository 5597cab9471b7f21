#pragma once
// A headless engine stepped at 0.02 s with the weapons layer and the UI registered, a controller stand-in whose state
// the test sets, and a component whose event the crosshairs' bindings can name.

#include "weapons/WeaponsTypes.h"

#include "player/Controller/ControllerInterfaces.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/gui/GuiSystem.h"
#include "platform/gui/RecordingGuiRenderer.h"
#include "platform/log/Log.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

namespace weapons_test {

using VeloranFPSRuntime::SystemModules::ControllerModules::ControllerState;

/// The player's controller as a crosshair reads it.
class FakeController : public engine::Behaviour,
                       public VeloranFPSRuntime::SystemModules::ControllerModules::IControllerState {
public:
    ControllerState state = ControllerState::Idle;
    ControllerState GetState() const override { return state; }
    bool CompareState(ControllerState value) const override { return state == value; }
    bool HasState(ControllerState value) const override {
        return (static_cast<std::int32_t>(state) & static_cast<std::int32_t>(value)) != 0;
    }
};

/// Raises the event a crosshair binding names.
class ShotSource : public engine::Behaviour {
public:
    engine::Event<> OnFireCallback;
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<ShotSource, engine::Behaviour>("ShotSource", "WeaponsTest.ShotSource");
        TESS_EVENT(t, OnFireCallback);
    }
};

class HudTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    HudTest() {
        engine::Log::SetStderrEnabled(false);
        VeloranFPSRuntime::RegisterWeaponsTypes();
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        ShotSource::RegisterType();
    }
    ~HudTest() override { engine::Log::SetStderrEnabled(true); }

    /// An inactive object under a player with a FakeController: add components, set them up, then activate.
    engine::GameObject* UnderPlayer(const std::string& name) {
        engine::GameObject* player = engine::GameObject::Create("Player");
        controller = player->AddComponent<FakeController>();
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform().SetParent(&player->GetTransform());
        go->SetActive(false);
        return go;
    }

    /// What the last GUI pass drew.
    const engine::GuiFrameRecord& LastGui() { return gui.GetRecorder()->Last(); }

    engine::LogCapture log;
    engine::Engine engine{engine::EngineConfig{true, kFrame, 1}};
    engine::GuiSystem& gui = engine.GetService<engine::GuiSystem>();
    FakeController* controller = nullptr;
};

} // namespace weapons_test
