/*
 * Makes the asset's texture on the first GetTexture call and returns that same one afterwards,
 * while registration gives width, height and depth a reader that checks the range before storing.
 */
#include "platform/render/material/RenderTextureAsset.h"

#include "platform/core/TypeRegistry.h"

namespace engine {

const std::shared_ptr<RenderTexture>& RenderTextureAsset::GetTexture() {
    if (!texture_) {
        // The member is assigned last, so a constructor that throws leaves it empty and a later
        // call tries again.
        auto texture = std::make_shared<RenderTexture>(width, height, depth);
        texture->name = name.empty() ? GetAssetId() : name;
        texture->asset_ = this;
        texture_ = std::move(texture);
    }
    return texture_;
}

namespace {

/// Registers an int member whose file value is checked as a render texture's width, height or depth.
void CheckedField(TypeBuilder<RenderTextureAsset>& t, const char* name, int RenderTextureAsset::*member) {
    t.Field(name, member);
    // Field has to add the entry before this loop can replace its reader. The lambda keeps the
    // name pointer, so pass a string literal.
    for (FieldInfo& f : t.Info().fields)
        if (f.name == name)
            f.read = [name, member](void* self, const Json& j, ReadContext& ctx) {
                if (const auto v = detail::ReadRenderTextureValue(name, j, ctx))
                    static_cast<RenderTextureAsset*>(self)->*member = *v;
            };
}

} // namespace

void RenderTextureAsset::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RenderTextureAsset, DataAsset, engine);
    CheckedField(t, "width", &RenderTextureAsset::width);
    CheckedField(t, "height", &RenderTextureAsset::height);
    CheckedField(t, "depth", &RenderTextureAsset::depth);
    TESS_FIELD(t, name);
}

} // namespace engine
