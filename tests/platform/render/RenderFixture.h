#pragma once
// A headless engine stepped at a fixed frame time, with helpers for the objects render tests keep making.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/camera/Camera.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::test {

class RenderTest : public ::testing::Test {
protected:
    RenderTest() { Log::SetStderrEnabled(false); }
    ~RenderTest() override { Log::SetStderrEnabled(true); }

    /// A camera object at `position` turned by `rotation`, tagged as the main camera unless told otherwise.
    Camera* MakeCamera(const Vector3& position = Vector3::Zero(), const Quaternion& rotation = Quaternion::Identity(),
                       bool main = true, const std::string& name = "Camera") {
        GameObject* go = GameObject::Create(name);
        if (main) go->SetTag(std::string(Camera::kMainCameraTag));
        go->GetTransform().SetPositionAndRotation(position, rotation);
        return go->AddComponent<Camera>();
    }

    /// Runs `frames` frames of exactly 1/60 s.
    void Frames(int frames) { engine.RunFrames(frames); }

    // Declared before the engine: its shutdown still writes to them.
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
};

/// Vectors equal to within `tolerance` on every axis.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    if (Mathf::Abs(a.x - b.x) <= tolerance && Mathf::Abs(a.y - b.y) <= tolerance && Mathf::Abs(a.z - b.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a.ToString() << " is not within " << tolerance << " of " << b.ToString()
                                         << " (exact: " << a.x << ", " << a.y << ", " << a.z << ")";
}

} // namespace engine::test
