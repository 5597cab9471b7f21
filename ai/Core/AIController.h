#pragma once
// An enemy's controller: owns its behaviours by designer-given name and runs them as a state machine. Exactly one
// behaviour is active; it updates each frame; after the frame's updates (LateUpdate) its transitions are tested and
// a complete one switches to the behaviour it names. The movement layer (destination, velocity, orientation) is
// left to the concrete controller.
//
//   controller.behaviours.Set("Patrol", std::make_shared<AIPatrolBehaviour>());
//   controller.SetStartBehaviour("Patrol");        // enabled when the controller starts
//   controller.SwitchBehaviour("Shoot");           // disables the active one, enables "Shoot"

#include "ai/Core/AIBehaviour.h"
#include "ai/Core/AIControllerInterfaces.h"

#include "foundation/Collections/SerializableDictionary.h"
#include "foundation/GameContract/StatsReadouts.h"

#include "platform/core/Behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace VeloranFPSRuntime::AIModules {

// Inside classes derived from engine::Behaviour that name is the engine's class, not the behaviours' namespace.
using Behaviour::AIBehaviour;

class AIController : public engine::Behaviour,
                     public IControllerVelocity,
                     public IControllerOrientation,
                     public IControllerDestination,
                     public IControllerMovement,
                     public IBehaviourCollections,
                     public GameContract::IEnemyControllerReadout {
public:
    /// Seconds from Sleep(true) to the removal of the controller's object.
    static constexpr float kRemovalDelay = 2.0f;

    /// The behaviours by name, stored as the arrays `keys` and `values` (each value with its concrete class).
    class Behaviours
        : public CoreModules::Serialization::Collections::SerializableDictionary<std::string,
                                                                                 std::shared_ptr<AIBehaviour>> {
    public:
        CoreModules::Serialization::Collections::FlatArray<std::string> keys;
        CoreModules::Serialization::Collections::FlatArray<std::shared_ptr<AIBehaviour>> values;
        const CoreModules::Serialization::Collections::FlatArray<std::string>& GetKeys() const override { return keys; }
        const CoreModules::Serialization::Collections::FlatArray<std::shared_ptr<AIBehaviour>>&
        GetValues() const override {
            return values;
        }
        void SetKeys(CoreModules::Serialization::Collections::FlatArray<std::string> k) override {
            keys = std::move(k);
        }
        void SetValues(CoreModules::Serialization::Collections::FlatArray<std::shared_ptr<AIBehaviour>> v) override {
            values = std::move(v);
        }
        static void RegisterType();
    };

    /// Name of the behaviour enabled when the controller starts.
    std::string startBehaviour = "Idle";
    /// Made holding "Idle" with an idle behaviour.
    Behaviours behaviours;

    AIController();

    /// Disables the active behaviour and enables the one named `name` (the active one again restarts it); an
    /// unknown name changes nothing. At rest it only chooses the behaviour enabled on waking.
    void SwitchBehaviour(const std::string& name);
    /// The behaviour named `name`, or nullptr.
    AIBehaviour* TryGetBehaviour(const std::string& name) const;
    /// Enables the behaviour named startBehaviour; none is active when there is no such behaviour.
    void SwitchToStartBehaviour();
    /// Registers every behaviour with this controller, in dictionary order (once, when the controller wakes).
    void RegisterBehaviours();

    std::vector<std::string> GetBehaviourNames() const override;
    std::vector<AIBehaviour*> GetBehaviours() const override;
    const std::string& GetStartBehaviour() const { return startBehaviour; }
    void SetStartBehaviour(std::string name) { startBehaviour = std::move(name); }
    /// Name of the active behaviour; empty while none is.
    const std::string& GetActiveBehaviour() const { return activeBehaviourName; }
    /// Velocity and the active behaviour's name, for the statistics overlay.
    GameContract::EnemyControllerReadout GetEnemyControllerReadout() const override {
        return {.velocity = GetVelocity(), .behaviour = activeBehaviourName};
    }
    /// The active behaviour, or nullptr.
    AIBehaviour* GetActiveBehaviourObject() const { return activeBehaviour; }

    /// true: the active behaviour is disabled, the controller switched off and its object removed kRemovalDelay
    /// seconds later. false: the active behaviour and the controller run again and the removal is called off.
    /// A call that repeats the current state does nothing.
    virtual void Sleep(bool value);
    /// True between Sleep(true) and Sleep(false).
    bool IsSleeping() const { return sleeping; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void RegisterType();

private:
    /// Warns of a start name or transition target that names no behaviour, and of empty entries.
    void ReportUnknownNames() const;

    std::string activeBehaviourName;
    AIBehaviour* activeBehaviour = nullptr;
    bool registered = false;
    bool sleeping = false;
};

} // namespace VeloranFPSRuntime::AIModules
