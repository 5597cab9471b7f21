/*
 * Walks a prefab and its copy in step, parents before children, and matches parts by position, not
 * by name or id. The pointers in the result belong to the two trees and are valid as long as those
 * objects are.
 */
#include "platform/serialization/PrefabCopy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

namespace {
void Pair(const GameObject& original, const GameObject& copy,
          std::vector<std::pair<const Object*, const Object*>>& out) {
    out.emplace_back(&original, &copy);
    // Slot 0 is the transform, which gets no pair of its own.
    for (std::size_t i = 1; i < original.ComponentCount() && i < copy.ComponentCount(); ++i) {
        const Component* o = original.GetComponentAt(i);
        const Component* c = copy.GetComponentAt(i);
        // Past a differing type the positions no longer correspond: for A, B, C against A, C, just
        // A is paired. The children are still visited.
        if (TypeRegistry::TypeOf(*o) != TypeRegistry::TypeOf(*c)) break;
        out.emplace_back(o, c);
    }
    const Transform& ot = original.GetTransform();
    const Transform& ct = copy.GetTransform();
    for (std::size_t i = 0; i < ot.GetChildCount() && i < ct.GetChildCount(); ++i)
        Pair(ot.GetChild(i)->GetGameObject(), ct.GetChild(i)->GetGameObject(), out);
}
} // namespace

std::vector<std::pair<const Object*, const Object*>> PairWithPrefab(const GameObject& prefab, const GameObject& copy) {
    std::vector<std::pair<const Object*, const Object*>> out;
    Pair(prefab, copy, out);
    return out;
}

} // namespace engine
