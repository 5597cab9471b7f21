/*
 * Registers the model table with its entry type and looks up a model by its position in the table.
 */
#include "frontend/Store/MenuModels.h"

#include "platform/core/TypeRegistry.h"

void MenuModelsData::RegisterType() {
    auto t = engine::TypeRegistry::Register<MenuModelsData, engine::NoBase>(
        engine::detail::RegisteredName("MenuModelsData"), "MenuModelsData");
    TESS_FIELD(t, Model);
}

engine::GameObject* MenuModels::GetModel(std::int32_t index) const {
    // With three entries, indices 0 to 2 are looked up; -1 and 3 give nullptr, so callers must
    // test the result.
    if (index < 0 || static_cast<std::size_t>(index) >= menuModels.size()) return nullptr;
    return menuModels[static_cast<std::size_t>(index)].Model.Get();
}

void MenuModels::RegisterType() {
    // The entry type is registered along with the table whose list holds it.
    MenuModelsData::RegisterType();
    auto t = engine::TypeRegistry::Register<MenuModels, engine::DataAsset>(engine::detail::RegisteredName("MenuModels"),
                                                                           "MenuModels");
    TESS_FIELD(t, menuModels);
}
