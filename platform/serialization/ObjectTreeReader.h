#pragma once
// Builds objects from their JSON: name, tag, layer, active flag, transform, components with their fields, and
// children. Either scene objects (in the active scene) or prefab templates (never awake). Scene files may also place
// a copy of a prefab ({"prefab": {"$asset": id}, ...}) with its own name, pose and flags.

#include "platform/core/TypeRegistry.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class FileReadContext;
class GameObject;
class Transform;

class ObjectTreeReader {
public:
    /// `templates`: make templates (GameObject::CreateTemplate) instead of objects of the active scene.
    /// `prefabInstances`: objects may be placed copies of prefabs (scene files). The copies are objects of the
    /// active scene even when `templates` is set, so a caller that only checks the file keeps a creation batch open
    /// until it has destroyed what it read.
    ObjectTreeReader(FileReadContext& ctx, bool templates, bool prefabInstances = false)
        : ctx_(ctx), templates_(templates), prefabInstances_(prefabInstances) {}

    /// Makes the object `json` describes (found at the context's current path), its components and its children,
    /// under `parent` or as a root. `created` runs as soon as the object exists, before its components are read.
    /// nullptr, with an error, when `json` is no object; other errors leave out only the bad part.
    GameObject* Read(const Json& json, Transform* parent, const std::function<void(GameObject&)>& created = {});
    /// Makes the root objects of a scene document ({"objects": [...]}); returns them in order.
    std::vector<GameObject*> ReadScene(const Json& document);
    /// Objects made so far.
    std::size_t ObjectCount() const { return objectCount_; }

private:
    /// The object members read the same for a new object and for a placed copy.
    void ReadOwnMembers(GameObject& go, const Json& json);
    void ReadChildren(GameObject& go, const Json& json);
    /// Places a copy of the prefab `json` names; nullptr, with an error, when there is none to copy.
    GameObject* ReadInstance(const Json& json, Transform* parent);
    GameObject* FindPrefab(const Json& json, std::string& assetId);
    /// Gives the objects and components inside a placed copy the scene ids that `json` ({"prefab id": scene id})
    /// maps the prefab's own ids to.
    void ReadInnerIds(const Json& json, const std::string& assetId, const GameObject& prefab, const GameObject& copy);
    void ReadTransform(Transform& transform, const Json& json);
    void ReadComponent(GameObject& go, const Json& json);

    FileReadContext& ctx_;
    bool templates_;
    bool prefabInstances_;
    std::size_t objectCount_ = 0;
};

} // namespace engine
