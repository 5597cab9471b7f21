#pragma once
// What a surface looks like: a shader from a small fixed set and its named properties (colours, numbers, textures
// with an offset and a scale). Materials are shared through std::shared_ptr<Material>: renderers that hold the same
// pointer change together. Renderer::GetMaterial gives a renderer its own copy when only it should change.
//
// Properties every shader reads: "color" (white), "mainTexture" (none; offset 0, scale 1), "emissionColor" (black)
// and "cutoff" (0.5, the alpha below which Cutout discards). Other names may be set freely; the window layer passes
// what its shaders know and ignores the rest.
//
// A texture property shows either a Texture2D or a RenderTexture (what a camera draws into, for scopes and
// monitors); setting one kind clears the other.

#include "platform/core/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/material/RenderTexture.h"
#include "platform/render/material/Texture2D.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a surface blends: drawn solid, solid with holes where alpha < cutoff, or blended over what is behind it.
enum class MaterialRenderMode { Opaque, Cutout, Transparent };

/// A texture property: the texture or render texture (at most one of them; both may be null) and how its
/// coordinates are moved and scaled.
struct MaterialTexture {
    /// Shared with whatever else holds it; may be null.
    std::shared_ptr<Texture2D> texture;
    /// Shown in place of `texture` when set; shared with the camera drawing into it. May be null.
    std::shared_ptr<RenderTexture> renderTexture;
    /// Added to texture coordinates, in texture widths.
    Vector2 offset = Vector2::Zero();
    /// Multiplies texture coordinates (tiling).
    Vector2 scale = Vector2::One();
};

class Material {
public:
    /// Name of the main colour property.
    static constexpr std::string_view kColor = "color";
    /// Name of the main texture property.
    static constexpr std::string_view kMainTexture = "mainTexture";
    /// Name of the emission colour property.
    static constexpr std::string_view kEmissionColor = "emissionColor";
    /// Name of the Cutout alpha threshold property.
    static constexpr std::string_view kCutoff = "cutoff";

    /// The shaders the window layer has: "Standard" (lit), "Unlit", "Particles" (unlit, vertex colours), "UI".
    static const std::vector<std::string>& ShaderNames();
    /// True for one of ShaderNames().
    static bool IsKnownShader(std::string_view shader);

    /// A material with default properties. An unknown shader is reported (error naming it) and "Standard" is used.
    explicit Material(std::string_view shader = "Standard");

    /// Shown in messages and written to files.
    std::string name;

    /// The shader's name.
    const std::string& GetShader() const { return shader_; }
    /// Switches shader, keeping the properties; an unknown name is refused with an error (false).
    bool SetShader(std::string_view shader);

    /// How the surface blends.
    MaterialRenderMode GetRenderMode() const { return renderMode_; }
    /// Changes how the surface blends (and so its render queue).
    void SetRenderMode(MaterialRenderMode mode) { renderMode_ = mode; }
    /// Draw order class: 2000 opaque, 2450 cutout, 3000 transparent (drawn after the others, back to front).
    int GetRenderQueue() const;

    /// The main colour ("color").
    Color GetColor() const { return GetColor(kColor); }
    /// Sets the main colour.
    void SetColor(const Color& color) { SetColor(kColor, color); }
    /// A colour property; transparent black when it was never set.
    Color GetColor(std::string_view property) const;
    /// Sets (or adds) a colour property.
    void SetColor(std::string_view property, const Color& color);
    /// "emissionColor": light the surface gives off, added after lighting (HDR values above 1 allowed).
    Color GetEmissionColor() const { return GetColor(kEmissionColor); }
    /// Sets the emission colour.
    void SetEmissionColor(const Color& color) { SetColor(kEmissionColor, color); }

    /// A number property; 0 when it was never set.
    float GetFloat(std::string_view property) const;
    /// Sets (or adds) a number property.
    void SetFloat(std::string_view property, float value);

    /// The main texture ("mainTexture"); may be null.
    std::shared_ptr<Texture2D> GetMainTexture() const { return GetTexture(kMainTexture); }
    /// Sets the main texture (null for none).
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTexture, std::move(texture)); }
    /// A texture property's texture; null when none was set (or it shows a render texture).
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    /// Sets (or adds) a texture property's texture, keeping its offset and scale; clears its render texture.
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    /// Sets (or adds) a texture property's render texture, keeping its offset and scale; clears its texture.
    void SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture);
    /// Clears both kinds of a texture property (adding it when new).
    void SetTexture(std::string_view property, std::nullptr_t);
    /// A texture property's render texture; null when none was set (or it shows a Texture2D).
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view property = kMainTexture) const;
    /// Texture coordinate offset of a texture property, in texture widths (0, 0 when never set).
    Vector2 GetTextureOffset(std::string_view property = kMainTexture) const;
    /// Sets a texture property's offset (adding the property when new).
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    /// Texture coordinate scale (tiling) of a texture property (1, 1 when never set).
    Vector2 GetTextureScale(std::string_view property = kMainTexture) const;
    /// Sets a texture property's scale (adding the property when new).
    void SetTextureScale(std::string_view property, const Vector2& scale);

    /// True when the property has a value of any kind.
    bool HasProperty(std::string_view property) const;
    /// Every colour, number and texture property, for the window layer to pass to its shader.
    const std::map<std::string, Color, std::less<>>& GetColors() const { return colors_; }
    const std::map<std::string, float, std::less<>>& GetFloats() const { return floats_; }
    const std::map<std::string, MaterialTexture, std::less<>>& GetTextures() const { return textures_; }

    /// Registers Material and MaterialTexture for files (called by RegisterRenderTypes).
    static void RegisterType();

private:
    void SeedDefaults();
    MaterialTexture& TextureSlot(std::string_view property);

    std::string shader_ = "Standard";
    MaterialRenderMode renderMode_ = MaterialRenderMode::Opaque;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, MaterialTexture, std::less<>> textures_;

    friend struct FieldCodec<std::shared_ptr<Material>>;
};

/// Materials in files: the material's fields written in place (shader, name, renderMode, colors, floats, textures),
/// or null. A texture entry giving both a texture and a renderTexture is an error and keeps the render texture.
/// Copies (Instantiate) share the material, as the renderers they were copied from did.
template <> struct FieldCodec<std::shared_ptr<Material>> {
    static Json Write(const std::shared_ptr<Material>& v, WriteContext& ctx);
    static void Read(std::shared_ptr<Material>& v, const Json& j, ReadContext& ctx);
    static void Copy(std::shared_ptr<Material>& to, const std::shared_ptr<Material>& from) { to = from; }
};

} // namespace engine
