#pragma once
// An object whose ISaveable components take part in the object state save, under the entity's unique id.
// Its state is a dictionary from each such component's full type name (namespace included, as registered with
// the TypeRegistry, e.g. "Quorvane.GameManager") to that component's state.

#include "platform/core/Behaviour.h"
#include "platform/core/TypeRegistry.h"

#include <map>
#include <string>

namespace Quorvane {

class SaveableEntity : public engine::Behaviour {
public:
    /// The entity's unique id (designer data; normally a GUID from GenerateId).
    std::string id;

    /// The entity's id.
    const std::string& Id() const { return id; }

    /// The states of the object's ISaveable components by full type name. A component whose type is not
    /// registered has no stable name and is skipped with a warning.
    std::map<std::string, engine::Json> SaveState() const;
    /// Gives each ISaveable component whose full type name is a key of `state` (a JSON object) its value. A state
    /// that is no object, or a component that refuses its value, is logged and skipped.
    void LoadState(const engine::Json& state);
    /// Sets `id` to a new random GUID: 36 characters, lower-case, hyphenated (8-4-4-4-12).
    void GenerateId();

    /// Registers the component and its field.
    static void RegisterType();
};

} // namespace Quorvane
