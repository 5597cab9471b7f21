#pragma once
// A deterministic engine with the input services, assets made from JSON text, and a record of action phases.

#include "platform/input/InputActionAsset.h"
#include "platform/input/InputDevices.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/TouchControls.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::test {

/// "0.5", "-1", "(0.707, 0.707)": short enough to compare in tables.
inline std::string ValueText(Vector2 v, InputValueKind kind) {
    char text[64];
    if (kind == InputValueKind::Axis)
        std::snprintf(text, sizeof text, "%.3g", static_cast<double>(v.x));
    else
        std::snprintf(text, sizeof text, "(%.3g, %.3g)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

class InputTest : public EngineTest {
protected:
    InputDevices& devices = engine.GetService<InputDevices>();
    TouchControls& touch = engine.GetService<TouchControls>();
    InputSystem& input = engine.GetService<InputSystem>();

    /// An asset from JSON text, handed to the input system and enabled.
    InputActionAsset& AddAsset(const std::string& json) {
        InputActionAsset& asset = input.AddAsset(InputActionAsset::Parse(json, "test.inputactions.json"));
        asset.Enable();
        return asset;
    }

    /// One enabled action in map "Test", from the action's JSON object.
    InputAction& AddAction(const std::string& actionJson) {
        return *AddAsset(R"({"name": "Test", "maps": [{"name": "Test", "actions": [)" + actionJson + "]}]}")
                    .Maps()[0]
                    ->Actions()[0];
    }

    /// Records "<frame> <phase> <value>" for each phase the action sends.
    void Record(InputAction& action) {
        const auto add = [this](const InputAction::CallbackContext& c) {
            const Vector2 v = c.action->ValueKind() == InputValueKind::Axis ? Vector2(c.ReadValue<float>(), 0.0f)
                                                                            : c.ReadValue<Vector2>();
            phases.push_back(std::to_string(engine.GetTime().frameCount) + " " +
                             std::string(InputActionPhaseName(c.phase)) + " " + ValueText(v, c.action->ValueKind()));
        };
        action.started.Add(add);
        action.performed.Add(add);
        action.canceled.Add(add);
    }

    /// Phases recorded since the last call.
    std::vector<std::string> TakePhases() { return std::exchange(phases, {}); }

    std::vector<std::string> phases;
};

} // namespace engine::test
