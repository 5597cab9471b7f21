/*
 * Keeps a material's shader name and its colour, number and texture properties, and converts whole
 * materials to and from JSON. Getters leave the maps alone and return a fallback for a missing
 * property, while setters add the entry; the texture setters share TextureSlot for that. The
 * constructor and the file reader both run SeedDefaults, so the common properties exist either
 * way. Reading fills a new material through the registered fields, repairs what the setters would
 * have refused, and only then hands it over.
 */
#include "platform/render/material/Material.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& Material::ShaderNames() {
    // Built once, on the first call; the reference handed out stays valid for the rest of the run.
    static const std::vector<std::string> names{"Standard", "Unlit", "Particles", "UI"};
    return names;
}

bool Material::IsKnownShader(std::string_view shader) {
    const auto& names = ShaderNames();
    return std::find(names.begin(), names.end(), shader) != names.end();
}

namespace {
std::string ShaderList() {
    std::string list;
    for (const auto& n : Material::ShaderNames())
        list += (list.empty() ? "" : ", ") + n;
    return list;
}
} // namespace

// Running it again on a seeded material changes nothing, which lets the file reader call it after
// the constructor already has.
void Material::SeedDefaults() {
    // emplace keeps a value that is already there: after a file read only the properties it left out are filled.
    colors_.emplace(kColor, Color::White());
    colors_.emplace(kEmissionColor, Color::Black());
    floats_.emplace(kCutoff, 0.5f);
    textures_.emplace(kMainTexture, MaterialTexture{});
}

Material::Material(std::string_view shader) {
    SeedDefaults();
    // An unknown name leaves shader_ at its initial "Standard", so construction succeeds with a
    // usable shader.
    if (IsKnownShader(shader))
        shader_ = std::string(shader);
    else
        Log::Error("Material: shader '{0}' is not one of {1}; using Standard.", shader, ShaderList());
}

bool Material::SetShader(std::string_view shader) {
    if (!IsKnownShader(shader)) {
        Log::Error("Material '{0}': shader '{1}' is not one of {2}; it stays {3}.", name, shader, ShaderList(),
                   shader_);
        return false;
    }
    shader_ = std::string(shader);
    return true;
}

int Material::GetRenderQueue() const {
    switch (renderMode_) {
    case MaterialRenderMode::Cutout:
        return 2450;
    case MaterialRenderMode::Transparent:
        return 3000;
    case MaterialRenderMode::Opaque:
        break;
    }
    // Reached by Opaque, and also by a value outside the enum.
    return 2000;
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color() : it->second;
}

void Material::SetColor(std::string_view property, const Color& color) {
    // The maps compare with std::less<>, so this lookup needs no temporary std::string; one is
    // made only when the property is new.
    if (auto it = colors_.find(property); it != colors_.end())
        it->second = color;
    else
        colors_.emplace(std::string(property), color);
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto it = floats_.find(property); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

// Finds the property's slot or adds a blank one, so an offset or scale can be set before there is
// a texture. The reference survives later insertions, as std::map does not move its elements.
MaterialTexture& Material::TextureSlot(std::string_view property) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), MaterialTexture{}).first;
    return it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    MaterialTexture& slot = TextureSlot(property);
    slot.texture = std::move(texture);
    // Dropping the other kind here keeps the rule that a slot shows at most one; the overload
    // below mirrors it.
    slot.renderTexture.reset();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture) {
    MaterialTexture& slot = TextureSlot(property);
    slot.renderTexture = std::move(texture);
    slot.texture.reset();
}

// A bare nullptr would fit both shared_ptr overloads equally well and not compile without this
// one. Passing on an empty Texture2D pointer clears both kinds, since that overload also resets
// the render texture.
void Material::SetTexture(std::string_view property, std::nullptr_t) {
    SetTexture(property, std::shared_ptr<Texture2D>());
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.renderTexture;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? Vector2::Zero() : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    TextureSlot(property).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? Vector2::One() : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, const Vector2& scale) {
    TextureSlot(property).scale = scale;
}

bool Material::HasProperty(std::string_view property) const {
    // A texture slot counts even when it holds no texture, for example after only its offset was
    // set.
    return colors_.contains(property) || floats_.contains(property) || textures_.contains(property);
}

void Material::RegisterType() {
    TESS_REGISTER_ENUM(MaterialRenderMode, Opaque, Cutout, Transparent);
    auto tex = TESS_REGISTER_TYPE(MaterialTexture, NoBase, engine);
    TESS_FIELD(tex, texture);
    TESS_FIELD(tex, renderTexture);
    TESS_FIELD(tex, offset);
    TESS_FIELD(tex, scale);
    // The keys are spelled out because the private members end in an underscore and the file keys
    // do not. These fields bind straight to the members, so reading them goes round SetShader and
    // SetTexture; the codec's Read makes up for that.
    auto t = TESS_REGISTER_TYPE(Material, NoBase, engine);
    t.Field("name", &Material::name);
    t.Field("shader", &Material::shader_);
    t.Field("renderMode", &Material::renderMode_);
    t.Field("colors", &Material::colors_);
    t.Field("floats", &Material::floats_);
    t.Field("textures", &Material::textures_);
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& v, WriteContext& ctx) {
    if (!v) return nullptr;
    Json out = Json::object();
    // Without registration there is no field list to follow: the error is reported and an empty
    // object is returned.
    if (const TypeInfo* t = TypeRegistry::Of<Material>())
        detail::WriteRecord(*t, v.get(), out, ctx);
    else
        ctx.Error("type Material is not registered (call RegisterRenderTypes at start-up)");
    return out;
}

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    const TypeInfo* t = TypeRegistry::Of<Material>();
    if (!t) return ctx.Error("type Material is not registered (call RegisterRenderTypes at start-up)");
    if (!j.is_object()) return detail::ExpectedError(ctx, "a material object or null", j);
    // Reading into a new material leaves others that share the old pointer untouched. The early
    // returns above for a missing type or a non-object leave v as it was.
    auto m = std::make_shared<Material>();
    detail::ReadRecord(*t, m.get(), j, ctx);
    m->SeedDefaults();
    // The record reader can fill both pointers of a slot, which SetTexture would prevent, so the
    // pair is settled here.
    for (auto& [property, slot] : m->textures_)
        if (slot.texture && slot.renderTexture) {
            // The nested scopes place the error under "textures" and then under the property's own
            // name.
            SerializationContext::Scope textures(ctx, "textures");
            SerializationContext::Scope entry(ctx, property);
            ctx.Error("gives both a texture and a renderTexture, and a property shows one; the renderTexture is kept");
            slot.texture.reset();
        }
    // An unknown shader costs only the shader: the material keeps its other properties and falls
    // back to Standard, as in the constructor.
    if (!Material::IsKnownShader(m->shader_)) {
        SerializationContext::Scope s(ctx, "shader");
        ctx.Error("shader '" + m->shader_ + "' is not one of " + ShaderList() + "; using Standard");
        m->shader_ = "Standard";
    }
    v = std::move(m);
}

} // namespace engine
