#pragma once
// The ids that the objects and components of one file carry in it. Kept from loading, so that a file written back
// keeps its ids and its references read the same.

#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class FileIds {
public:
    void Set(const Object& object, std::int64_t id) { ids_[object.GetId()] = id; }
    /// The id of a live object of the file, or nullopt.
    std::optional<std::int64_t> Find(const Object& object) const {
        const auto it = ids_.find(object.GetId());
        return it == ids_.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
    }
    std::size_t Size() const { return ids_.size(); }

    /// A scene object placed as a copy of a prefab: the prefab's asset id and its template root.
    struct PrefabInstance {
        std::string assetId;
        ObjectId prefab;
    };
    void SetInstance(const Object& root, PrefabInstance instance) { instances_[root.GetId()] = std::move(instance); }
    /// The prefab `root` was placed from, or nullptr when it is no placed instance.
    const PrefabInstance* FindInstance(const Object& root) const {
        const auto it = instances_.find(root.GetId());
        return it == instances_.end() ? nullptr : &it->second;
    }

private:
    struct Hash {
        std::size_t operator()(ObjectId id) const {
            return std::hash<std::uint64_t>()((static_cast<std::uint64_t>(id.generation) << 32) | id.index);
        }
    };
    std::unordered_map<ObjectId, std::int64_t, Hash> ids_; // generation-checked: a reused slot never matches
    std::unordered_map<ObjectId, PrefabInstance, Hash> instances_;
};

} // namespace engine
