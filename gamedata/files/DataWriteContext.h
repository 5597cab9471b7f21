#pragma once
// The write context of the player's data files: asset references are written as {"$asset": id} with the data
// asset's own id; anything without an id is written as null with a warning naming the file and the field.

#include "platform/core/TypeRegistry.h"

#include <string>

namespace Quorvane {

class DataWriteContext final : public engine::WriteContext {
public:
    /// `file` is the data file's name used in messages, e.g. "/Settings.dat".
    explicit DataWriteContext(std::string file);

    /// The asset id of a data asset; empty for anything else (such a reference is written as null).
    std::string AssetIdOf(const engine::Object& object) override;

protected:
    void OnError(const std::string& path, const std::string& message) override;
};

} // namespace Quorvane
