#include "ai/Core/AIController.h"

#include "ai/Core/AIIdleBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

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
    // At rest the active behaviour is already disabled: a switch (from a routine or an event that outlived its
    // behaviour) only chooses what runs on waking, so a dead enemy starts nothing.
    if (activeBehaviour && !sleeping) activeBehaviour->Internal_DisableBehaviour();
    activeBehaviourName = name;
    activeBehaviour = next;
    if (!sleeping) next->Internal_EnableBehaviour();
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
    ReportUnknownNames();
}

void AIController::ReportUnknownNames() const {
    // A name that matches no behaviour changes nothing at run time; say so once, where the designer can find it.
    const std::string& object = GetGameObject().GetName();
    if (!TryGetBehaviour(startBehaviour))
        engine::Log::Warning("AIController on '{0}': startBehaviour '{1}' names no behaviour; none will run.", object,
                             startBehaviour);
    for (const auto& entry : behaviours) {
        if (!entry.second) {
            engine::Log::Warning("AIController on '{0}': behaviour '{1}' is empty.", object, entry.first);
            continue;
        }
        for (const Transitions::Transition& t : entry.second->transitions)
            if (!TryGetBehaviour(t.GetTargetBehaviour()))
                engine::Log::Warning(
                    "AIController on '{0}': a transition of behaviour '{1}' names no behaviour ('{2}'); it never "
                    "switches.",
                    object, entry.first, t.GetTargetBehaviour());
    }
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
    // Asked twice the same way it changes nothing: the active behaviour is never enabled or disabled twice in a row.
    if (value == sleeping) return;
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
