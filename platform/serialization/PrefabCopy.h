#pragma once
// How a copy of a prefab (made by GameObject::Instantiate) lines up with the prefab it was made from.

#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Object;

/// Each object and component of `prefab` with its counterpart in `copy`, root first: the same children and
/// components in the same order. Children that `copy` has beyond the prefab's are not visited; a component type the
/// copy left out (not registered) ends the pairing of that object's components.
std::vector<std::pair<const Object*, const Object*>> PairWithPrefab(const GameObject& prefab, const GameObject& copy);

} // namespace engine
