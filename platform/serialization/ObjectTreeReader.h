#pragma once
// Builds objects from their JSON: name, tag, layer, active flag, transform, components with their fields, and
// children. Either scene objects (in the active scene) or prefab templates (never awake).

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
    ObjectTreeReader(FileReadContext& ctx, bool templates) : ctx_(ctx), templates_(templates) {}

    /// Makes the object `json` describes (found at the context's current path), its components and its children,
    /// under `parent` or as a root. `created` runs as soon as the object exists, before its components are read.
    /// nullptr, with an error, when `json` is no object; other errors leave out only the bad part.
    GameObject* Read(const Json& json, Transform* parent, const std::function<void(GameObject&)>& created = {});
    /// Makes the root objects of a scene document ({"objects": [...]}); returns them in order.
    std::vector<GameObject*> ReadScene(const Json& document);
    /// Objects made so far.
    std::size_t ObjectCount() const { return objectCount_; }

private:
    void ReadTransform(Transform& transform, const Json& json);
    void ReadComponent(GameObject& go, const Json& json);

    FileReadContext& ctx_;
    bool templates_;
    std::size_t objectCount_ = 0;
};

} // namespace engine
