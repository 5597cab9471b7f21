/*
 * Lists the fields of three plain data holders for the type registry: a scene component, a struct
 * registered with no base type, and a data asset, none of which adds any logic here.
 */
#include "level/Indicators/HudData.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace Quorvane {

void HudData::RegisterType() {
    auto t = TESS_REGISTER_TYPE(HudData, engine::Behaviour, Quorvane);
    TESS_FIELD(t, CrossHairHud);
}

void GamePlayGlobalClasses::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GamePlayGlobalClasses, engine::NoBase, Quorvane);
    TESS_FIELD(t, CurrentSceneIndex);
    TESS_FIELD(t, NextSceneIndex);
}

void GenericScriptable::RegisterType() {
    auto t = TESS_REGISTER_TYPE(GenericScriptable, engine::DataAsset, Quorvane);
    TESS_FIELD(t, GenericPrefab);
}

} // namespace Quorvane
