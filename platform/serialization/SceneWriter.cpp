#include "platform/serialization/SceneWriter.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/serialization/DataAsset.h"
#include "platform/serialization/FileWriteContext.h"

namespace engine {

namespace {
using Scope = SerializationContext::Scope;

Json WriteTransform(const Transform& t, WriteContext& ctx) {
    Json out = Json::object();
    out["position"] = FieldCodec<Vector3>::Write(t.GetLocalPosition(), ctx);
    out["rotation"] = FieldCodec<Quaternion>::Write(t.GetLocalRotation(), ctx);
    out["scale"] = FieldCodec<Vector3>::Write(t.GetLocalScale(), ctx);
    return out;
}
} // namespace

Json SceneWriter::WriteObject(const GameObject& go, FileWriteContext& ctx) const {
    Json out = Json::object();
    out["id"] = ctx.IdOf(go).value_or(0);
    out["name"] = go.GetName();
    out["tag"] = go.GetTag();
    out["layer"] = go.GetLayer();
    out["active"] = go.GetActiveSelf();
    out["transform"] = WriteTransform(go.GetTransform(), ctx);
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
            Scope si(ctx, components.size());
            Json entry = Json::object();
            entry["type"] = type->FileName();
            entry["id"] = ctx.IdOf(c).value_or(0);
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

WriteResult SceneWriter::WriteScene(const Scene& scene, const std::string& file, const FileIds* ids) const {
    WriteResult result;
    FileWriteContext ctx(file, result.report, assets_);
    const std::vector<GameObject*> roots = scene.GetRootGameObjects();
    ctx.AssignIds(std::vector<const GameObject*>(roots.begin(), roots.end()), ids);
    Json objects = Json::array();
    {
        Scope s(ctx, "objects");
        for (std::size_t i = 0; i < roots.size(); ++i) {
            Scope si(ctx, i);
            objects.push_back(WriteObject(*roots[i], ctx));
        }
    }
    result.json = Json::object();
    result.json["objects"] = std::move(objects);
    return result;
}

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
    if (!type) {
        ctx.Error("the asset's type (" + detail::ObjectTypeName(asset) + ") is not registered");
        return result;
    }
    result.json["type"] = type->FileName();
    result.json["assetId"] = asset.GetAssetId();
    Json fields = Json::object();
    {
        Scope s(ctx, "fields");
        detail::WriteRecord(*type, type->fromObject(const_cast<DataAsset&>(asset)), fields, ctx);
    }
    result.json["fields"] = std::move(fields);
    return result;
}

} // namespace engine
