#pragma once
// The write context of one file: ids for its objects and components, asset ids from the AssetDatabase, errors
// to a LoadReport.

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/FileIds.h"
#include "platform/serialization/LoadReport.h"

#include <cstdint>
#include <string>
#include <unordered_set>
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
    /// The id a reference to `object` is written with; a Transform answers with its object's. Remembers that the
    /// object was referred to.
    std::optional<std::int64_t> IdOf(const Object& object) override;
    /// The id an object or component is written with as its own "id" member.
    std::optional<std::int64_t> OwnIdOf(const Object& object) const { return ids_.Find(object); }
    /// The id `object` was loaded with, or nullopt.
    std::optional<std::int64_t> LoadedIdOf(const Object& object) const {
        return previous_ ? previous_->Find(object) : std::nullopt;
    }
    /// True once a reference to `object` has been written.
    bool WasReferenced(const Object& object) const { return referenced_.count(Key(object)) != 0; }

    /// The prefab `root` was placed from when the scene was loaded (see FileIds::FindInstance), or nullptr.
    const FileIds::PrefabInstance* LoadedInstanceOf(const GameObject& root) const;
    /// Writes `root` as a placed copy of its prefab: references to the first component of each type on it use
    /// the root's id, as they read, unless the component was loaded with an id of its own.
    void WriteAsInstance(const GameObject& root);
    bool IsWrittenAsInstance(const GameObject& root) const;
    std::string AssetIdOf(const Object& object) override;

protected:
    void OnError(const std::string& path, const std::string& message) override;

private:
    static std::uint64_t Key(const Object& object) {
        const ObjectId id = object.GetId();
        return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
    }

    LoadReport& report_;
    const AssetDatabase* assets_;
    const FileIds* previous_ = nullptr;
    FileIds ids_;
    std::unordered_set<std::uint64_t> referenced_;
    std::unordered_set<std::uint64_t> asInstance_;
};

} // namespace engine
