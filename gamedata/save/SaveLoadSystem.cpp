/*
 * Keeps the scene's entity states in one JSON file. Saving reads the stored dictionary, overwrites
 * the entries of entities found in the scene and writes the whole back; loading reads the same
 * dictionary and hands entities their entries by id. Both paths share one decoder, which checks
 * only that the document and each entity's state are objects and leaves the component values to
 * the components.
 */
#include "gamedata/save/SaveLoadSystem.h"

#include "gamedata/files/DataFile.h"
#include "gamedata/save/SaveableEntity.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <optional>
#include <stdexcept>

namespace Quorvane {

namespace {

DataFile SaveFileOnDisk() {
    return DataFile(std::string(SaveLoadSystem::SavePath), FileWrapping::Plain, JsonLayout::Indented);
}

std::optional<SaveLoadSystem::SaveDictionary> DecodeSave(const engine::Json& json) {
    if (!json.is_object()) return std::nullopt;
    SaveLoadSystem::SaveDictionary state;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // One malformed entity rejects the whole document, so a save is never taken in part: {"a":
        // {}, "b": 5} yields nothing, not just a.
        if (!it.value().is_object()) {
            engine::Log::Warning("{0}: /{1}: an entity's state must be an object, got {2}", SaveLoadSystem::SavePath,
                                 it.key(), engine::detail::Describe(it.value()));
            return std::nullopt;
        }
        state[it.key()] = it.value();
    }
    return state;
}

} // namespace

bool SaveLoadSystem::Save() {
    // Reading comes first because the write replaces the whole file: starting from an empty
    // dictionary would drop the entities of other scenes.
    SaveDictionary state = LoadFile();
    SaveState(state);
    return SaveFile(state);
}

void SaveLoadSystem::Load() {
    LoadState(LoadFile());
}

SaveLoadSystem::SaveDictionary SaveLoadSystem::LoadFile() const {
    const DataFile file = SaveFileOnDisk();
    if (!file.Exists()) {
        engine::Log::Message("No save file found");
        return {};
    }
    if (auto state = file.Read<SaveDictionary>(DecodeSave)) return std::move(*state);
    throw std::runtime_error(std::string(SavePath) + ": the save file and its backup hold no usable save");
}

bool SaveLoadSystem::SaveFile(const SaveDictionary& state) const {
    engine::Json json = engine::Json::object();
    for (const auto& [entity, value] : state)
        json[entity] = value;
    return SaveFileOnDisk().Write(json);
}

void SaveLoadSystem::SaveState(SaveDictionary& state) const {
    for (const SaveableEntity* entity : engine::GameObject::FindObjectsOfType<SaveableEntity>()) {
        if (entity->Id().empty()) {
            engine::Log::Warning("{0}: the SaveableEntity on {1} has no id; it is not saved", SavePath,
                                 entity->GetGameObject().GetName());
            continue;
        }
        // Built afresh, so the entity's old entry is replaced whole and the state of a component
        // it no longer has disappears.
        engine::Json entityState = engine::Json::object();
        for (auto& [type, value] : entity->SaveState())
            entityState[type] = std::move(value);
        state[entity->Id()] = std::move(entityState);
    }
}

void SaveLoadSystem::LoadState(const SaveDictionary& state) const {
    for (SaveableEntity* entity : engine::GameObject::FindObjectsOfType<SaveableEntity>())
        if (const auto it = state.find(entity->Id()); it != state.end()) entity->LoadState(it->second);
}

void SaveLoadSystem::RegisterType() {
    TESS_REGISTER_TYPE(SaveLoadSystem, engine::Behaviour, Quorvane);
}

} // namespace Quorvane
