#pragma once
// A headless engine with the player's input receiver serving the named button actions, and the steps tests take
// with them: press an action for a frame, run for a stretch of scaled time.

#include "foundation/Input/InputReceiver.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/InputAssets.h"

#include <string>
#include <vector>

namespace weapons_test {

class ReceiverTest : public engine::test::EngineTest {
protected:
    explicit ReceiverTest(const std::vector<std::string>& actions) {
        input.AddAsset(engine::test::PlayerButtonsAsset(actions));
        engine::GameObject::Create("Input")->AddComponent<VeloranFPSRuntime::SystemModules::InputReceiver>();
    }

    engine::InputAction& Action(const std::string& name) {
        return VeloranFPSRuntime::SystemModules::InputReceiver::GetRuntimeInstance()->FindAction(name);
    }
    /// Presses the button action `name` for one frame (performed in that frame) and releases it in the next.
    void Tap(const std::string& name) {
        Action(name).SetSimulatedValue(1.0f);
        engine.RunFrames(1);
        Action(name).ClearSimulatedValue();
        engine.RunFrames(1);
    }
    /// Frames until `seconds` of scaled time have passed.
    void RunSeconds(double seconds) {
        const double end = engine::Time::ScaledTime() + seconds;
        while (engine::Time::ScaledTime() < end - 1e-9)
            engine.RunFrames(1);
    }

    engine::InputSystem& input = engine.GetService<engine::InputSystem>();
};

} // namespace weapons_test
