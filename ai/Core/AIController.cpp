#include "ai/Core/AIController.h"

#include "ai/Core/AIIdleBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

namespace VeloranFPSRuntime::AIModules {

namespace {
constexpr const char* kRemoveCall = "AIController.Remove";
}

AIController::AIController() {
    behaviours.Set("Idle", std::make_shared<AIModules::Behaviour::AIIdleBehaviour>());
}

void AIController::SwitchBehaviour(const std::string& name) {
    AIBehaviour* next = TryGetBehaviour(name);
    if (!next) return;
    if (activeBehaviour) activeBehaviour->Internal_DisableBehaviour();
    activeBehaviourName = name;
    activeBehaviour = next;
    next->Internal_EnableBehaviour();
}

AIBehaviour* AIController::TryGetBehaviour(const std::string& name) const {
    const std::shared_ptr<AIBehaviour>* found = behaviours.TryGetValue(name);
    return found ? found->get() : nullptr;
}

void AIController::SwitchToStartBehaviour() {
    AIBehaviour* start = TryGetBehaviour(startBehaviour);
    if (!start) return;
    activeBehaviourName = startBehaviour;
    activeBehaviour = start;
    start->Internal_EnableBehaviour();
}

void AIController::RegisterBehaviours() {
    if (registered) return;
    registered = true;
    for (auto& entry : behaviours)
        if (entry.second) entry.second->RegisterBehaviour(*this);
}

std::vector<std::string> AIController::GetBehaviourNames() const {
    std::vector<std::string> names;
    names.reserve(behaviours.Count());
    for (const auto& entry : behaviours)
        names.push_back(entry.first);
    return names;
}

std::vector<AIBehaviour*> AIController::GetBehaviours() const {
    std::vector<AIBehaviour*> values;
    values.reserve(behaviours.Count());
    for (const auto& entry : behaviours)
        values.push_back(entry.second.get());
    return values;
}

void AIController::Sleep(bool value) {
    sleeping = value;
    if (value) {
        if (activeBehaviour) activeBehaviour->Internal_DisableBehaviour();
        SetEnabled(false);
        engine::GameObject* object = &GetGameObject();
        Invoke(
            kRemoveCall, [object] { engine::Object::Destroy(object); }, kRemovalDelay);
        return;
    }
    // A revived enemy stays in the level: the removal that its death scheduled is called off.
    CancelInvoke(kRemoveCall);
    SetEnabled(true);
    if (activeBehaviour) activeBehaviour->Internal_EnableBehaviour();
}

void AIController::Awake() {
    RegisterBehaviours();
}

void AIController::Start() {
    SwitchToStartBehaviour();
}

void AIController::Update() {
    if (activeBehaviour) activeBehaviour->Internal_UpdateBehaviour();
}

void AIController::LateUpdate() {
    if (activeBehaviour) activeBehaviour->Internal_CheckTrasition();
}

void AIController::Behaviours::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Behaviours, ::engine::NoBase, VeloranFPSRuntime::AIModules::AIController);
    TESS_FIELD(t, keys);
    TESS_FIELD(t, values);
}

void AIController::RegisterType() {
    auto t = TESS_REGISTER_TYPE(AIController, engine::Behaviour, VeloranFPSRuntime::AIModules);
    TESS_FIELD(t, startBehaviour);
    TESS_FIELD(t, behaviours);
    TESS_METHOD(t, SwitchToStartBehaviour);
}

} // namespace VeloranFPSRuntime::AIModules
