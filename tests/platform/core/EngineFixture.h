#pragma once
// A headless engine stepped at a fixed frame time, and a component that writes down what happens to it.

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    /// Lines that start with `prefix`, in order.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

/// Writes "<tag>:<Notification>" for every lifecycle notification and per-frame step.
class Recorder : public Behaviour {
public:
    Journal* journal = nullptr;
    std::string tag;
    bool recordSteps = true;

    Recorder() = default;
    Recorder(Journal& j, std::string t, bool steps = true) : journal(&j), tag(std::move(t)), recordSteps(steps) {}

    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override {
        if (recordSteps) Add("FixedUpdate");
    }
    void Update() override {
        if (recordSteps) Add("Update");
    }
    void LateUpdate() override {
        if (recordSteps) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) {
        if (journal) journal->Add(tag + ":" + what);
    }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Log::SetStderrEnabled(false); }
    ~EngineTest() override { Log::SetStderrEnabled(true); }

    // Declared before the engine: its shutdown still writes to them.
    Journal journal;
    LogCapture log;
    Engine engine{EngineConfig{true, 1.0f / 60.0f, 1}};
};

} // namespace engine::test
