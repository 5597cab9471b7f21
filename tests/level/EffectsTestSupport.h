#pragma once
// A headless engine stepped at 1/60 s with the level layer, rendering and the UI registered, and the small scene
// pieces the level's effect and widget tests build on.

#include "level/LevelTypes.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "tests/platform/core/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace level_test {

class LevelEffectsTest : public engine::test::EngineTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    LevelEffectsTest() {
        engine::RegisterRenderTypes();
        engine::RegisterUITypes();
        engine::RegisterPhysicsTypes();
        Quorvane::RegisterLevelTypes();
    }
    ~LevelEffectsTest() override { engine::Time::SetTimeScale(1.0f); }

    /// Runs whole frames until `seconds` of unscaled time have passed.
    void RunFor(float seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

    /// A UI object under `parent` (or at the root) with an image.
    static engine::Image* MakeImage(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Image>();
    }
    /// A root canvas object.
    static engine::Canvas* MakeCanvas(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        return go->AddComponent<engine::Canvas>();
    }
};

} // namespace level_test
