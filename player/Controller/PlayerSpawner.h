#pragma once
// Places the player in a scene: when created, it makes a copy of the player prefab at its own position and
// rotation. Scenes name prefabs only through fields, so this is how a scene file says "the player starts here".

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace engine {
class GameObject;
}

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

class PlayerSpawner : public engine::Behaviour {
public:
    /// Designer-set: the player prefab ({"$asset": "prefab.player"}).
    engine::Handle<engine::GameObject> prefab;

    /// Copies the prefab here; an error naming the object when none is set.
    void Awake() override;
    /// The copy made, or nullptr.
    engine::GameObject* GetSpawned() const { return spawned.Get(); }

    static void RegisterType();

private:
    engine::Handle<engine::GameObject> spawned;
};

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
