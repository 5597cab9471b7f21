#pragma once
// The object state save: the states of every SaveableEntity of the scene, kept in "/save.text" in the data folder
// as indented plain JSON, {"<entity id>": {"<full type name>": <component state>, ...}, ...}, entity ids and type
// names in sorted order. A save merges the scene's entities into what the file holds: entries of entities that
// are not in the scene stay. Nothing in the game calls Save or Load on its own; a control of the game decides.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <map>
#include <string>
#include <string_view>

namespace Quorvane {

class SaveLoadSystem : public engine::Behaviour {
public:
    /// Entity id -> the entity's state (a JSON object from full type name to component state).
    using SaveDictionary = std::map<std::string, engine::Json>;

    /// The save file, relative to the data folder.
    static constexpr std::string_view SavePath = "/save.text";

    /// LoadFile, SaveState, SaveFile. Throws (see LoadFile) when the stored save is damaged, so that a damaged
    /// file is not replaced by the scene's entities alone. True when written.
    bool Save();
    /// LoadFile, then LoadState. Throws (see LoadFile) when the stored save is damaged.
    void Load();

    /// The stored dictionary; empty, after the log line "No save file found", when there is no file. When the
    /// file is damaged its backup is read; when that is damaged too, throws std::runtime_error naming the file.
    SaveDictionary LoadFile() const;
    /// Replaces the file with the dictionary (crash-safe). True when written.
    bool SaveFile(const SaveDictionary& state) const;
    /// state[entity id] = the entity's state, for every active SaveableEntity of the scene with an id (an entity
    /// without an id is skipped with a warning; a later entity with the same id wins).
    void SaveState(SaveDictionary& state) const;
    /// Gives every active SaveableEntity of the scene whose id is a key of `state` its value.
    void LoadState(const SaveDictionary& state) const;

    /// Registers the component.
    static void RegisterType();
};

} // namespace Quorvane
