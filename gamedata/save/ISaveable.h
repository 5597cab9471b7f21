#pragma once
// A component whose state the object state save keeps (see SaveableEntity and SaveLoadSystem).
//
// The state is a plain JSON value (a registered record can be turned into one with RecordJson). The file holds
// values only: the component that reads its state back knows what it expects, so nothing in the file decides
// which types are made.

#include "platform/core/TypeRegistry.h"

namespace Quorvane {

class ISaveable {
public:
    virtual ~ISaveable() = default;
    /// The component's state as a JSON value.
    virtual engine::Json SaveState() const = 0;
    /// Takes back a state that SaveState returned (possibly in an earlier run). A value of the wrong shape should
    /// be refused by throwing, which the entity logs.
    virtual void LoadState(const engine::Json& state) = 0;
};

} // namespace Quorvane
