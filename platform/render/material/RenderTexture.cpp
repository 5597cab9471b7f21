#include "platform/render/material/RenderTexture.h"

#include <stdexcept>

namespace engine {

namespace {
bool ValidSize(int v) {
    return v >= 1 && v <= RenderTexture::kMaxSize;
}
bool ValidDepth(int d) {
    return d == 0 || d == 16 || d == 24 || d == 32;
}
} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits) : width_(width), height_(height), depth_(depthBits) {
    if (!ValidSize(width) || !ValidSize(height))
        throw std::invalid_argument("RenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxSize) + " on each axis");
    if (!ValidDepth(depthBits))
        throw std::invalid_argument("RenderTexture: depth " + std::to_string(depthBits) +
                                    " is not one of 0, 16, 24, 32");
}

Json FieldCodec<std::shared_ptr<RenderTexture>>::Write(const std::shared_ptr<RenderTexture>& v, WriteContext&) {
    if (!v) return nullptr;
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
    if (!j.is_object()) return detail::ExpectedError(ctx, "an object with width, height and depth, or null", j);
    int values[3] = {256, 256, 24};
    const char* keys[3] = {"width", "height", "depth"};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const auto it = j.find(keys[i]);
        if (it == j.end()) continue;
        SerializationContext::Scope s(ctx, keys[i]);
        const auto r = detail::ReadSigned(*it, ctx, i < 2 ? 1 : 0, i < 2 ? RenderTexture::kMaxSize : 32);
        if (!r) {
            ok = false;
            continue;
        }
        values[i] = static_cast<int>(*r);
        if (i == 2 && !ValidDepth(values[i])) {
            ctx.Error("depth " + std::to_string(values[i]) + " is not one of 0, 16, 24, 32");
            ok = false;
        }
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "name" && it.key() != "width" && it.key() != "height" && it.key() != "depth") {
            SerializationContext::Scope s(ctx, it.key());
            ctx.Error("unknown member of a render texture");
        }
    if (!ok) return;
    auto texture = std::make_shared<RenderTexture>(values[0], values[1], values[2]);
    if (const auto name = j.find("name"); name != j.end()) {
        SerializationContext::Scope s(ctx, "name");
        FieldCodec<std::string>::Read(texture->name, *name, ctx);
    }
    v = std::move(texture);
}

} // namespace engine
