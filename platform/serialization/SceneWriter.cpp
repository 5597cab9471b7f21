/*
 * Turns live objects back into the JSON that ObjectTreeReader reads. WriteObject does the
 * recursion and hands over to WriteInstance for copies that the context marks as placed prefabs.
 * WriteScene picks those copies by comparing them with their prefabs, writes the tree, and repeats
 * with fewer of them while references reach inside. A FileWriteContext holds the ids, marks and
 * references of one attempt, so ids and marks must be set before WriteObject runs. WritePrefab and
 * WriteAsset need a single pass.
 */
#include "platform/serialization/SceneWriter.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/DataAsset.h"
#include "platform/serialization/FileWriteContext.h"
#include "platform/serialization/PrefabCopy.h"

#include <functional>

namespace engine {

namespace {
using Scope = SerializationContext::Scope;

// Writes local values, as ReadTransform sets them; world values would displace children when read
// back.
Json WriteTransform(const Transform& t, WriteContext& ctx) {
    Json out = Json::object();
    out["position"] = FieldCodec<Vector3>::Write(t.GetLocalPosition(), ctx);
    out["rotation"] = FieldCodec<Quaternion>::Write(t.GetLocalRotation(), ctx);
    out["scale"] = FieldCodec<Vector3>::Write(t.GetLocalScale(), ctx);
    return out;
}

// Used for both written forms. In a placed copy these members replace those of the prefab's root
// on reading, so a changed name or pose does not stop a copy from being written as placed.
void WriteOwnMembers(const GameObject& go, Json& out, FileWriteContext& ctx) {
    out["name"] = go.GetName();
    out["tag"] = go.GetTag();
    out["layer"] = go.GetLayer();
    out["active"] = go.GetActiveSelf();
    out["transform"] = WriteTransform(go.GetTransform(), ctx);
}

void ForEachInTree(const GameObject& go, const std::function<void(const GameObject&)>& each) {
    each(go);
    const Transform& t = go.GetTransform();
    for (std::size_t i = 0; i < t.GetChildCount(); ++i)
        ForEachInTree(t.GetChild(i)->GetGameObject(), each);
}

/// True when the scene refers to a part of the placed copy `root` that the placed form cannot name: an inner
/// object or component, or a component of the root that does not go by the root's id.
bool ReferredInto(const GameObject& root, std::size_t prefabChildren, const FileWriteContext& ctx) {
    const auto rootId = ctx.OwnIdOf(root);
    for (std::size_t i = 1; i < root.ComponentCount(); ++i) {
        const Component& c = *root.GetComponentAt(i);
        // A reference to a component that was loaded with its own id does no harm, because
        // WriteInstance can list that id under "ids".
        if (ctx.OwnIdOf(c) != rootId && !ctx.LoadedIdOf(c) && ctx.WasReferenced(c)) return true;
    }
    bool referred = false;
    const Transform& t = root.GetTransform();
    // Stops after the prefab's own children. Those added in the scene follow them and are written
    // by WriteObject with their ids, so references to them can be kept.
    for (std::size_t i = 0; i < prefabChildren && i < t.GetChildCount(); ++i)
        ForEachInTree(t.GetChild(i)->GetGameObject(), [&](const GameObject& go) {
            // Inner parts loaded with an id keep it in the placed form's "ids".
            const auto named = [&ctx](const Object& o) { return ctx.WasReferenced(o) && !ctx.LoadedIdOf(o); };
            referred = referred || named(go);
            for (std::size_t k = 1; k < go.ComponentCount(); ++k)
                referred = referred || named(*go.GetComponentAt(k));
        });
    return referred;
}
} // namespace

// A marked object whose prefab can no longer be found is written whole, so its content is kept.
// The whole form lists components and children in their order on the object, which is the order
// Read adds them in.
Json SceneWriter::WriteObject(const GameObject& go, FileWriteContext& ctx) const {
    if (ctx.IsWrittenAsInstance(go)) {
        const FileIds::PrefabInstance* instance = ctx.LoadedInstanceOf(go);
        if (const auto* prefab = instance ? dynamic_cast<GameObject*>(ObjectTable::Find(instance->prefab)) : nullptr)
            return WriteInstance(go, instance->assetId, *prefab, ctx);
    }
    Json out = Json::object();
    out["id"] = ctx.OwnIdOf(go).value_or(0);
    WriteOwnMembers(go, out, ctx);
    Json components = Json::array();
    {
        Scope s(ctx, "components");
        for (std::size_t i = 1; i < go.ComponentCount(); ++i) { // 0 is the transform
            Component& c = *go.GetComponentAt(i);
            const TypeInfo* type = TypeRegistry::TypeOf(c);
            if (!type) {
                ctx.Error("component " + std::to_string(i) + " of '" + go.GetName() + "' (" +
                          detail::ObjectTypeName(c) + ") is not registered and is left out");
                continue;
            }
            // Uses the position in the output, not `i`, so that paths match the file: if component
            // 2 is left out, component 3 is written at index 1.
            Scope si(ctx, components.size());
            Json entry = Json::object();
            entry["type"] = type->FileName();
            entry["id"] = ctx.OwnIdOf(c).value_or(0);
            const auto* b = dynamic_cast<const Behaviour*>(&c);
            entry["enabled"] = b ? b->GetEnabled() : true;
            Json fields = Json::object();
            {
                Scope sf(ctx, "fields");
                detail::WriteRecord(*type, type->fromObject(c), fields, ctx);
            }
            entry["fields"] = std::move(fields);
            components.push_back(std::move(entry));
        }
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    {
        Scope s(ctx, "children");
        const Transform& t = go.GetTransform();
        for (std::size_t i = 0; i < t.GetChildCount(); ++i) {
            Scope si(ctx, i);
            children.push_back(WriteObject(t.GetChild(i)->GetGameObject(), ctx));
        }
    }
    out["children"] = std::move(children);
    return out;
}

// Writes neither the components nor the prefab's own children, because the copy made on reading
// brings them back. This loses nothing as long as those parts equal the prefab's, which
// UnchangedInstances has checked for the copies WriteScene marks.
Json SceneWriter::WriteInstance(const GameObject& go, const std::string& assetId, const GameObject& prefab,
                                FileWriteContext& ctx) const {
    Json out = Json::object();
    out["id"] = ctx.OwnIdOf(go).value_or(0);
    out["prefab"] = Json{{"$asset", assetId}};
    WriteOwnMembers(go, out, ctx);
    if (const FileIds* prefabIds = assets_ ? assets_->IdsOf(assetId) : nullptr) {
        Json inner = Json::object();
        for (const auto& [original, copy] : PairWithPrefab(prefab, go)) {
            const auto prefabId = prefabIds->Find(*original);
            const auto sceneId = ctx.OwnIdOf(*copy);
            // The root is skipped because its id is already in "id". Other parts are listed if
            // they were loaded with an id: prefab id 7 and scene id 42 give {"7": 42}, the form
            // ReadInnerIds takes.
            if (copy != &go && prefabId && sceneId && ctx.LoadedIdOf(*copy))
                inner[std::to_string(*prefabId)] = *sceneId;
        }
        if (!inner.empty()) out["ids"] = std::move(inner);
    }
    Json children = Json::array();
    {
        Scope s(ctx, "children");
        const Transform& t = go.GetTransform();
        // Begins after the prefab's children: with 2 in the prefab and 3 here, the child at index
        // 2 is written, as the first entry of "children".
        for (std::size_t i = prefab.GetTransform().GetChildCount(); i < t.GetChildCount(); ++i) {
            Scope si(ctx, children.size());
            children.push_back(WriteObject(t.GetChild(i)->GetGameObject(), ctx));
        }
    }
    out["children"] = std::move(children);
    return out;
}

// Gives the part of an object that a placed copy must share with its prefab: components and the
// first `children` children. The root's own members are left out because a copy may change them.
// Nothing is marked as an instance in this context, so nested copies are compared by their full
// content.
Json SceneWriter::PrefabPart(const GameObject& go, std::size_t children) const {
    LoadReport ignored; // a reference out of the part differs from the prefab's, which is all that matters here
    FileWriteContext ctx("", ignored, assets_);
    // Passing no earlier ids keeps the scene's own numbering out of the comparison.
    ctx.AssignIds({&go}, nullptr);
    Json out = WriteObject(go, ctx);
    Json part = Json::object();
    part["components"] = std::move(out["components"]);
    Json& kids = out["children"];
    part["children"] = Json::array();
    for (std::size_t i = 0; i < children && i < kids.size(); ++i)
        part["children"].push_back(std::move(kids[i]));
    return part;
}

// Returns pairs of a copy and its prefab. The walk covers whole trees, so a placed prefab below
// another object is found as well as one at the root.
std::vector<std::pair<const GameObject*, const GameObject*>>
SceneWriter::UnchangedInstances(const std::vector<const GameObject*>& roots, const FileIds& ids) const {
    std::vector<std::pair<const GameObject*, const GameObject*>> out;
    for (const GameObject* root : roots)
        ForEachInTree(*root, [&](const GameObject& go) {
            const FileIds::PrefabInstance* instance = ids.FindInstance(go);
            const auto* prefab = instance ? dynamic_cast<GameObject*>(ObjectTable::Find(instance->prefab)) : nullptr;
            if (!prefab) return;
            const std::size_t n = prefab->GetTransform().GetChildCount();
            // A copy with fewer children than its prefab has lost some, and the placed form would
            // bring them back on reading. Extra children are fine, since WriteInstance writes
            // them.
            if (go.GetTransform().GetChildCount() >= n && PrefabPart(go, n) == PrefabPart(*prefab, n))
                out.emplace_back(&go, prefab);
        });
    return out;
}

WriteResult SceneWriter::WriteScene(const Scene& scene, const std::string& file, const FileIds* ids) const {
    const std::vector<GameObject*> live = scene.GetRootGameObjects();
    const std::vector<const GameObject*> roots(live.begin(), live.end());
    // Without ids there is no record of which objects came from prefabs, so everything is written
    // whole.
    auto instances = ids ? UnchangedInstances(roots, *ids) : decltype(UnchangedInstances(roots, *ids)){};
    // A placed copy can only be written as such when the scene refers to nothing inside it that the placed form
    // leaves out; that is known once the references are written, so a write that finds one is done again with
    // that copy written whole. Each round drops at least one copy.
    for (;;) {
        // Result and context are new in each round, so errors, ids and references of a discarded
        // attempt do not leak into the next.
        WriteResult result;
        FileWriteContext ctx(file, result.report, assets_);
        ctx.AssignIds(roots, ids);
        for (const auto& [go, prefab] : instances)
            ctx.WriteAsInstance(*go);
        Json objects = Json::array();
        {
            Scope s(ctx, "objects");
            for (std::size_t i = 0; i < roots.size(); ++i) {
                Scope si(ctx, i);
                objects.push_back(WriteObject(*roots[i], ctx));
            }
        }
        const std::size_t before = instances.size();
        std::erase_if(instances, [&](const auto& entry) {
            return ReferredInto(*entry.first, entry.second->GetTransform().GetChildCount(), ctx);
        });
        // With nothing dropped, the JSON fits the marks it was written with and can be returned.
        // Otherwise the list has shrunk, so the loop must end: 3 copies take at most 4 rounds.
        if (instances.size() == before) {
            result.json = Json::object();
            result.json["objects"] = std::move(objects);
            return result;
        }
    }
}

// No copies are marked here, so a prefab placed inside this one is written whole, with its
// components and children.
WriteResult SceneWriter::WritePrefab(const GameObject& root, const std::string& assetId, const std::string& file,
                                     const FileIds* ids) const {
    WriteResult result;
    FileWriteContext ctx(file, result.report, assets_);
    ctx.AssignIds({&root}, ids);
    result.json = Json::object();
    result.json["assetId"] = assetId;
    Scope s(ctx, "root");
    result.json["root"] = WriteObject(root, ctx);
    return result;
}

WriteResult SceneWriter::WriteAsset(const DataAsset& asset, const std::string& file) const {
    WriteResult result;
    FileWriteContext ctx(file, result.report, assets_);
    result.json = Json::object();
    const TypeInfo* type = TypeRegistry::TypeOf(asset);
    // An unregistered type has no description to write fields from. The JSON then stays an empty
    // object, so a caller has to look at the report before using it.
    if (!type) {
        ctx.Error("the asset's type (" + detail::ObjectTypeName(asset) + ") is not registered");
        return result;
    }
    result.json["type"] = type->FileName();
    result.json["assetId"] = asset.GetAssetId();
    Json fields = Json::object();
    {
        Scope s(ctx, "fields");
        // The cast is needed because fromObject takes a non-const object.
        detail::WriteRecord(*type, type->fromObject(const_cast<DataAsset&>(asset)), fields, ctx);
    }
    result.json["fields"] = std::move(fields);
    return result;
}

} // namespace engine
