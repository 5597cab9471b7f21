/*
 * Guards the size and depth of render textures and converts them to and from JSON. A file holds
 * either a reference to an asset or an inline object with its own numbers; Write chooses by
 * whether the texture has an asset with an id, Read by the keys it finds. Inline numbers pass
 * through ReadRenderTextureValue before the texture is built, because the constructor throws on
 * bad ones.
 */
#include "platform/render/material/RenderTexture.h"

#include "platform/render/material/RenderTextureAsset.h"

#include <array>
#include <exception>
#include <stdexcept>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : width_(width), height_(height), depth_(depthBits) {
    // Throws rather than clamps, so code that passes unchecked numbers must be ready to catch, as
    // ReadAssetReference does.
    if (!IsValidSize(width) || !IsValidSize(height))
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxSize) + " on each axis");
    if (!IsValidDepth(depthBits))
        throw std::invalid_argument("RenderTexture: depth " + std::to_string(depthBits) +
                                    " is not one of 0, 16, 24, 32");
}

const RenderTextureAsset* RenderTexture::GetAsset() const {
    return asset_.Get();
}

std::optional<int> detail::ReadRenderTextureValue(std::string_view field, const Json& j, ReadContext& ctx) {
    const bool depth = field == "depth";
    // The range is only a first filter for depth: 20 lies within 0..32 but is refused by the list
    // check below. A field with another name is treated as a size and must be at least 1.
    const auto r = detail::ReadSigned(j, ctx, depth ? 0 : 1, depth ? 32 : RenderTexture::kMaxSize);
    if (!r) return std::nullopt;
    const int value = static_cast<int>(*r);
    if (depth && !RenderTexture::IsValidDepth(value)) {
        ctx.Error("depth " + std::to_string(value) + " is not one of 0, 16, 24, 32");
        return std::nullopt;
    }
    return value;
}

namespace {

using Scope = SerializationContext::Scope;

void ReadAssetReference(std::shared_ptr<RenderTexture>& v, const Json& j, ReadContext& ctx) {
    detail::ReadReference(
        j, ctx, false,
        [&v](Object& target) -> std::string {
            // The reference may lead to an object of another type; the returned text then says
            // what was found, and v keeps its value.
            auto* asset = dynamic_cast<RenderTextureAsset*>(&target);
            if (!asset) return "is of type " + detail::ObjectTypeName(target) + ", expected RenderTextureAsset";
            try { // values set in code may be out of range; from a file they were checked as they were read
                v = asset->GetTexture();
            } catch (const std::exception& e) {
                return std::string("cannot make its texture: ") + e.what();
            }
            return {};
        },
        [&v] { v.reset(); });
}

void ReadInline(std::shared_ptr<RenderTexture>& v, const Json& j, ReadContext& ctx) {
    // Used for keys the file leaves out, in the order of keys below: an object with only a width
    // of 512 gives 512 x 256 with depth 24.
    std::array<int, 3> values = {256, 256, 24};
    constexpr std::array<const char*, 3> keys = {"width", "height", "depth"};
    bool ok = true;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto it = j.find(keys[i]);
        if (it == j.end()) continue;
        Scope s(ctx, keys[i]);
        if (const auto r = detail::ReadRenderTextureValue(keys[i], *it, ctx))
            values[i] = *r;
        else
            ok = false;
    }
    // Unknown members are reported but leave ok alone, so the texture is still made.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "width" && it.key() != "height" && it.key() != "depth") {
            Scope s(ctx, it.key());
            ctx.Error("unknown member of a render texture");
        }
    // Leaves v unchanged when a number was refused, and keeps bad values away from the throwing
    // constructor.
    if (!ok) return;
    auto texture = std::make_shared<RenderTexture>(values[0], values[1], values[2]);
    if (const auto name = j.find("name"); name != j.end()) {
        Scope s(ctx, "name");
        FieldCodec<std::string>::Read(texture->name, *name, ctx);
    }
    v = std::move(texture);
}

} // namespace

Json FieldCodec<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& v, WriteContext&) {
    if (!v) return nullptr;
    // Writing the id keeps the link to the asset. A texture without an asset, or whose asset has
    // no id, is written out in full instead.
    if (const RenderTextureAsset* asset = v->GetAsset(); asset && !asset->GetAssetId().empty())
        return Json{{"$asset", asset->GetAssetId()}};
    Json out = Json::object();
    out["name"] = v->name;
    out["width"] = v->GetWidth();
    out["height"] = v->GetHeight();
    out["depth"] = v->GetDepth();
    return out;
}

void FieldCodec<std::shared_ptr<RenderTexture>>::Read(std::shared_ptr<RenderTexture>& v, const Json& j,
                                                      ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_object())
        return detail::ExpectedError(ctx, R"({"$asset": "asset id"}, an object with width, height and depth, or null)",
                                     j);
    // Either key makes the whole object a reference; width, height and depth beside it do not
    // reach ReadInline.
    if (j.contains("$asset") || j.contains("$ref")) return ReadAssetReference(v, j, ctx);
    ReadInline(v, j, ctx);
}

} // namespace engine
