#pragma once
// A headless engine with the enemy types, a recording game in place of the level, and behaviours and conditions
// that write down what the state machine does with them.

#include "ai/AITypes.h"
#include "ai/Conditions/Condition.h"
#include "ai/Core/AIBehaviour.h"
#include "ai/Core/AIController.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "foundation/GameContract/RecordingGame.h"

#include "tests/platform/core/EngineFixture.h"

#include <memory>
#include <string>
#include <utility>

namespace ai_test {

using VeloranFPSRuntime::AIModules::AIController;
using VeloranFPSRuntime::AIModules::Behaviour::AIBehaviour;
using VeloranFPSRuntime::AIModules::Conditions::Condition;
using VeloranFPSRuntime::AIModules::Transitions::Transition;

/// Writes "<name>:enable", "<name>:update" and "<name>:disable" into its journal.
class JournalBehaviour : public AIBehaviour {
public:
    engine::test::Journal* journal = nullptr;
    std::string name;
    int initialized = 0;

    JournalBehaviour() = default;
    JournalBehaviour(engine::test::Journal& j, std::string n) : journal(&j), name(std::move(n)) {}

protected:
    void OnInitialize() override { ++initialized; }
    void OnEnable() override { Add("enable"); }
    void Update() override { Add("update"); }
    void OnDisable() override { Add("disable"); }

private:
    void Add(const char* what) {
        if (journal) journal->Add(name + ":" + what);
    }
};

/// Holds while `holds` is set; counts how often it was asked.
class FlagCondition : public Condition {
public:
    bool holds = true;
    int asked = 0;
    explicit FlagCondition(bool h = true) : holds(h) {}
    bool IsExecuted() override {
        ++asked;
        return holds;
    }
};

/// A transition to `target` with the given conditions.
template <class... C> Transition To(std::string target, std::unique_ptr<C>... conditions) {
    Transition t(std::move(target));
    (t.AddCondition(std::move(conditions)), ...);
    return t;
}

class AITest : public engine::test::EngineTest {
protected:
    AITest() {
        VeloranFPSRuntime::RegisterAITypes();
        Quorvane::GamePlayDataManager::totalKills = 0;
    }

    /// A controller of class T on a new inactive object; `fill` sets it up before Activate wakes it.
    template <class T> T* MakeInactive(const std::string& name = "Enemy") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object->AddComponent<T>();
    }
    /// Adds a journal behaviour named `name` to `controller`.
    JournalBehaviour* AddJournal(AIController& controller, const std::string& name) {
        auto behaviour = std::make_shared<JournalBehaviour>(journal, name);
        JournalBehaviour* raw = behaviour.get();
        controller.behaviours.Set(name, std::move(behaviour));
        return raw;
    }

    VeloranFPSRuntime::GameContract::RecordingGame game;
};

} // namespace ai_test
