/*
 * Turns parsed JSON into objects by recursion: Read makes an object, fills it from its members and
 * comes back through ReadChildren for the objects below it, while ReadScene starts one Read per
 * root entry. An entry with a "prefab" member goes to ReadInstance instead, which copies the
 * prefab and then applies the entry through the same helpers. Scope objects keep the context's
 * path in step with the descent, so an error names the place where it was found. Ids go to the
 * context as objects appear, and the caller finishes the context after the whole tree has been
 * read.
 */
#include "platform/serialization/ObjectTreeReader.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/FileReadContext.h"
#include "platform/serialization/PrefabCopy.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace engine {

namespace {
using Scope = SerializationContext::Scope;

// Null means the member is absent, which callers treat as "keep the current value", unlike a
// member that is present but bad. The pointer refers into `j` and must not outlive it.
const Json* Member(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Counts the object itself and its descendants: a root with two children, one of which has a child
// of its own, gives 1 + 1 + 2 = 4.
std::size_t CountTree(const GameObject& go) {
    std::size_t n = 1;
    const Transform& t = go.GetTransform();
    for (std::size_t i = 0; i < t.GetChildCount(); ++i)
        n += CountTree(t.GetChild(i)->GetGameObject());
    return n;
}

// Takes the full signed 64-bit range, so zero and negative numbers pass as ids. Callers leave the
// id undefined when the result is empty.
std::optional<std::int64_t> ReadId(const Json& j, ReadContext& ctx) {
    return detail::ReadSigned(j, ctx, std::numeric_limits<std::int64_t>::min(),
                              std::numeric_limits<std::int64_t>::max());
}
} // namespace

GameObject* ObjectTreeReader::Read(const Json& json, Transform* parent,
                                   const std::function<void(GameObject&)>& created) {
    if (!json.is_object()) {
        detail::ExpectedError(ctx_, "an object", json);
        return nullptr;
    }
    // Tested before CheckMembers because a placed prefab allows a different set of members. With
    // prefabInstances_ off the entry is read as a plain object, whose list does not include
    // "prefab".
    if (prefabInstances_ && json.contains("prefab")) return ReadInstance(json, parent);
    ctx_.CheckMembers(json, {"id", "name", "tag", "layer", "active", "transform", "components", "children"},
                      "an object");
    std::string name = "GameObject";
    if (const Json* m = Member(json, "name")) {
        Scope s(ctx_, "name");
        FieldCodec<std::string>::Read(name, *m, ctx_);
    }
    GameObject* go = templates_ ? GameObject::CreateTemplate(name) : GameObject::Create(name);
    ++objectCount_;
    // Attached before the transform member is read, so the local pose is set under the final
    // parent.
    if (parent) go->GetTransform().SetParent(parent, false);
    // Runs for the object of this call alone: ReadChildren does not pass the callback on.
    if (created) created(*go);
    ReadOwnMembers(*go, json);
    if (const Json* m = Member(json, "components")) {
        Scope s(ctx_, "components");
        if (!m->is_array())
            detail::ExpectedError(ctx_, "an array of components", *m);
        else
            for (std::size_t i = 0; i < m->size(); ++i) {
                Scope si(ctx_, i);
                ReadComponent(*go, (*m)[i]);
            }
    }
    ReadChildren(*go, json);
    return go;
}

// Leaves out two members on purpose: a new object needs its name at creation, and "active" waits
// for ReadChildren. A member missing from the JSON leaves the object as it is, which for a placed
// copy means the value copied from the prefab.
void ObjectTreeReader::ReadOwnMembers(GameObject& go, const Json& json) {
    if (const Json* m = Member(json, "id")) {
        Scope s(ctx_, "id");
        if (const auto id = ReadId(*m, ctx_)) ctx_.DefineId(*id, go);
    }
    if (const Json* m = Member(json, "tag")) {
        Scope s(ctx_, "tag");
        // Starts from the current tag because SetTag below runs whether or not the read succeeds.
        std::string tag = go.GetTag();
        FieldCodec<std::string>::Read(tag, *m, ctx_);
        go.SetTag(std::move(tag));
    }
    if (const Json* m = Member(json, "layer")) {
        Scope s(ctx_, "layer");
        // Layers run from 0 to 31; a value such as 32 gives an empty result and the old layer
        // stays.
        if (const auto layer = detail::ReadSigned(*m, ctx_, 0, 31)) go.SetLayer(static_cast<int>(*layer));
    }
    if (const Json* m = Member(json, "transform")) {
        Scope s(ctx_, "transform");
        ReadTransform(go.GetTransform(), *m);
    }
}

// Must be the last step for an object, since it also applies "active". On a placed copy the
// children read here come after those copied from the prefab, and SceneWriter relies on that order
// to tell the two groups apart.
void ObjectTreeReader::ReadChildren(GameObject& go, const Json& json) {
    if (const Json* m = Member(json, "children")) {
        Scope s(ctx_, "children");
        if (!m->is_array())
            detail::ExpectedError(ctx_, "an array of objects", *m);
        else
            for (std::size_t i = 0; i < m->size(); ++i) {
                Scope si(ctx_, i);
                // An entry that yields null is skipped, so later siblings end up at a lower child
                // index than in the file.
                Read((*m)[i], &go.GetTransform());
            }
    }
    if (const Json* m = Member(json, "active")) { // last, so that one switch covers the whole subtree
        Scope s(ctx_, "active");
        bool active = go.GetActiveSelf();
        FieldCodec<bool>::Read(active, *m, ctx_);
        go.SetActive(active);
    }
}

// Accepts one shape: an object whose single member is a string "$asset". `assetId` is filled as
// soon as the shape is right, even if the lookup then fails.
GameObject* ObjectTreeReader::FindPrefab(const Json& json, std::string& assetId) {
    Scope s(ctx_, "prefab");
    const Json* asset = json.is_object() && json.size() == 1 ? Member(json, "$asset") : nullptr;
    if (!asset || !asset->is_string()) {
        detail::ExpectedError(ctx_, "{\"$asset\": prefab asset id}", json);
        return nullptr;
    }
    assetId = asset->get<std::string>();
    Object* found = ctx_.FindAsset(assetId); // unknown or broken assets are reported by the lookup
    auto* prefab = dynamic_cast<GameObject*>(found);
    // A null `found` also casts to null, so testing it keeps this message for assets that exist
    // but are of another kind.
    if (found && !prefab)
        ctx_.Error("asset '" + assetId + "' (" + detail::ObjectTypeName(*found) + ") is not a prefab");
    return prefab;
}

// Without a usable prefab the rest of the entry, children included, is not read. Otherwise the
// copy comes first, because the remaining members are changes to it or additions below it.
GameObject* ObjectTreeReader::ReadInstance(const Json& json, Transform* parent) {
    ctx_.CheckMembers(json,
                      {"id", "prefab", "name", "tag", "layer", "active", "transform", "ids", "components", "children"},
                      "a placed prefab");
    // The list above admits "components" so that this more helpful message can be given. The copy
    // is still placed, without the listed components.
    if (json.contains("components")) {
        Scope s(ctx_, "components");
        ctx_.Error("a placed prefab takes its components from the prefab: change them there, or place an object "
                   "without \"prefab\"");
    }
    std::string assetId;
    GameObject* prefab = FindPrefab(json.at("prefab"), assetId);
    if (!prefab) return nullptr;
    // A copy as Instantiate makes it, so a placed prefab and a spawned one behave the same; the entry's members
    // then replace the prefab root's own.
    GameObject* go = GameObject::Instantiate(*prefab, parent);
    // Gives the copy the prefab's name whatever Instantiate called it; a "name" in the entry then
    // replaces it.
    go->SetName(prefab->GetName());
    // Counted before ReadChildren, because added children count themselves in Read. A prefab of 3
    // objects with 2 added children gives 3 + 2 = 5; counting afterwards would take the added ones
    // twice.
    objectCount_ += CountTree(*go);
    // Records where the copy came from, which SceneWriter needs to write it as a placed prefab
    // again.
    ctx_.DefineInstance(*go, assetId, *prefab);
    if (const Json* m = Member(json, "name")) {
        Scope s(ctx_, "name");
        std::string name = go->GetName();
        FieldCodec<std::string>::Read(name, *m, ctx_);
        go->SetName(std::move(name));
    }
    ReadOwnMembers(*go, json);
    if (const Json* m = Member(json, "ids")) {
        Scope s(ctx_, "ids");
        ReadInnerIds(*m, assetId, *prefab, *go);
    }
    ReadChildren(*go, json);
    return go;
}

// Keys are prefab ids as text and values are scene ids. With {"7": 42}, the part with id 7 in the
// prefab is found, and its counterpart in the copy gets id 42. If the prefab's ids are not
// available, no key can match and entries with a readable scene id are reported.
void ObjectTreeReader::ReadInnerIds(const Json& json, const std::string& assetId, const GameObject& prefab,
                                    const GameObject& copy) {
    if (!json.is_object()) return detail::ExpectedError(ctx_, "an object of prefab ids and scene ids", json);
    const FileIds* prefabIds = ctx_.Assets() ? ctx_.Assets()->IdsOf(assetId) : nullptr;
    const auto pairs = PairWithPrefab(prefab, copy);
    for (auto it = json.begin(); it != json.end(); ++it) {
        Scope s(ctx_, it.key());
        const auto sceneId = ReadId(it.value(), ctx_);
        if (!sceneId) continue;
        const auto match = std::find_if(pairs.begin(), pairs.end(), [&](const auto& pair) {
            const auto id = prefabIds ? prefabIds->Find(*pair.first) : std::nullopt;
            // The comparison is on text, so a key must be in plain decimal form: "07" does not
            // match id 7.
            return id && std::to_string(*id) == it.key();
        });
        if (match == pairs.end()) {
            ctx_.Error("prefab '" + assetId + "' has no object or component with id " + it.key());
            continue;
        }
        ctx_.DefineId(*sceneId, *match->second);
    }
}

// Works on local values. Parts that are missing keep what the transform has, so a placed copy can
// move and still use the prefab's rotation and scale.
void ObjectTreeReader::ReadTransform(Transform& transform, const Json& json) {
    if (!json.is_object()) return detail::ExpectedError(ctx_, "an object with position, rotation and scale", json);
    ctx_.CheckMembers(json, {"position", "rotation", "scale"}, "a transform");
    if (const Json* m = Member(json, "position")) {
        Scope s(ctx_, "position");
        Vector3 p = transform.GetLocalPosition();
        FieldCodec<Vector3>::Read(p, *m, ctx_);
        transform.SetLocalPosition(p);
    }
    if (const Json* m = Member(json, "rotation")) {
        Scope s(ctx_, "rotation");
        Quaternion q = transform.GetLocalRotation();
        FieldCodec<Quaternion>::Read(q, *m, ctx_);
        transform.SetLocalRotation(q);
    }
    if (const Json* m = Member(json, "scale")) {
        Scope s(ctx_, "scale");
        Vector3 v = transform.GetLocalScale();
        FieldCodec<Vector3>::Read(v, *m, ctx_);
        transform.SetLocalScale(v);
    }
}

// The type is settled before anything is added, so an entry with an unusable type leaves no
// component behind on the object.
void ObjectTreeReader::ReadComponent(GameObject& go, const Json& json) {
    if (!json.is_object()) return detail::ExpectedError(ctx_, "a component object", json);
    ctx_.CheckMembers(json, {"type", "id", "enabled", "fields"}, "a component");
    const Json* typeName = Member(json, "type");
    if (!typeName) {
        ctx_.Error("a component needs a \"type\"");
        return;
    }
    const TypeInfo* type = nullptr;
    {
        Scope s(ctx_, "type");
        if (!typeName->is_string()) return detail::ExpectedError(ctx_, "a component type name", *typeName);
        const auto& name = typeName->get_ref<const std::string&>();
        type = TypeRegistry::Find(std::string_view(name));
        // The hint applies when the registry does not know the name; a registered "Transform"
        // would go on to the checks below.
        if (name == "Transform" && !type)
            return ctx_.Error("the transform is not listed among the components: use the object's \"transform\"");
        if (!type) return ctx_.Error("unknown component type '" + name + "'");
        if (!type->isComponent) return ctx_.Error("'" + name + "' is not a component type");
        if (!type->createComponent) return ctx_.Error("'" + name + "' cannot be added: it is abstract");
    }
    Component* c = go.AddComponent(*type);
    if (!c) return;
    if (const Json* m = Member(json, "id")) {
        Scope s(ctx_, "id");
        if (const auto id = ReadId(*m, ctx_)) ctx_.DefineId(*id, *c);
    }
    if (const Json* m = Member(json, "enabled")) {
        Scope s(ctx_, "enabled");
        bool enabled = true;
        FieldCodec<bool>::Read(enabled, *m, ctx_);
        // A component that is no Behaviour may still say "enabled": true, because SceneWriter
        // writes that member for components of both kinds.
        if (auto* b = dynamic_cast<Behaviour*>(c))
            b->SetEnabled(enabled);
        else if (!enabled)
            ctx_.Error(type->name + " cannot be disabled: only behaviours can");
    }
    if (const Json* m = Member(json, "fields")) {
        Scope s(ctx_, "fields");
        detail::ReadRecord(*type, type->fromObject(*c), *m, ctx_);
    }
}

// Entries that fail are left out of the result, so positions can shift: if entry 1 of 3 fails,
// entry 2 becomes roots[1].
std::vector<GameObject*> ObjectTreeReader::ReadScene(const Json& document) {
    std::vector<GameObject*> roots;
    if (!document.is_object()) {
        detail::ExpectedError(ctx_, "an object with \"objects\"", document);
        return roots;
    }
    ctx_.CheckMembers(document, {"objects"}, "a scene file");
    const Json* objects = Member(document, "objects");
    // A document without "objects" counts as an empty scene, not as an error.
    if (!objects) return roots;
    Scope s(ctx_, "objects");
    if (!objects->is_array()) {
        detail::ExpectedError(ctx_, "an array of objects", *objects);
        return roots;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
        Scope si(ctx_, i);
        if (GameObject* go = Read((*objects)[i], nullptr)) roots.push_back(go);
    }
    return roots;
}

} // namespace engine
