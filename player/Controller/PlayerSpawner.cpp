/*
 * Turns a marker in the scene into a live player: Awake copies the prefab at this object's
 * position and rotation and keeps a handle to the copy, while registration exposes the prefab
 * alone as a field.
 */
#include "player/Controller/PlayerSpawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace VeloranFPSRuntime::SystemModules::ControllerModules {

void PlayerSpawner::Awake() {
    const engine::GameObject* original = prefab.Get();
    if (!original) {
        engine::Log::Error("PlayerSpawner on '{0}': no player prefab is set (field 'prefab'); no player is placed.",
                           GetGameObject().GetName());
        // spawned is left empty here, so GetSpawned gives nullptr.
        return;
    }
    const engine::Transform& here = GetTransform();
    spawned = engine::GameObject::Instantiate(*original, here.GetPosition(), here.GetRotation());
}

void PlayerSpawner::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PlayerSpawner, engine::Behaviour, VeloranFPSRuntime::SystemModules::ControllerModules);
    TESS_FIELD(t, prefab);
}

} // namespace VeloranFPSRuntime::SystemModules::ControllerModules
