#pragma once
// The write context of one file: ids for its objects and components, asset ids from the AssetDatabase, errors
// to a LoadReport.

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/FileIds.h"
#include "platform/serialization/LoadReport.h"

#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class GameObject;

class FileWriteContext final : public WriteContext {
public:
    /// `report` and `assets` (may be null) must outlive the context.
    FileWriteContext(std::string file, LoadReport& report, const AssetDatabase* assets);

    /// Gives every object and component under `roots` its id: the one in `previous` (the ids it was loaded with)
    /// while that is unique, else the next unused number.
    void AssignIds(const std::vector<const GameObject*>& roots, const FileIds* previous);
    /// An object's id; a Transform answers with its object's.
    std::optional<std::int64_t> IdOf(const Object& object) override;
    std::string AssetIdOf(const Object& object) override;

protected:
    void OnError(const std::string& path, const std::string& message) override;

private:
    LoadReport& report_;
    const AssetDatabase* assets_;
    FileIds ids_;
};

} // namespace engine
