#pragma once
// Base of everything that draws: mesh, line and trail renderers. Holds the materials (one per sub-mesh) and the
// shadow settings, joins the RenderWorld while switched on, and answers whether the main camera sees it.
//
// Materials: sharedMaterials are shared with every renderer that holds the same pointer, so changing one changes all
// of them. GetMaterial() / GetMaterials() give this renderer its own copy of a slot the first time they are called
// (and again after the slot is given another shared material); changing that copy changes only this renderer.

#include "platform/core/Behaviour.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/material/Material.h"

#include <memory>
#include <vector>

namespace engine {

/// Whether a renderer casts shadows: not at all, from its front faces, from both sides, or only shadows (invisible
/// itself, e.g. a first-person body seen only through its shadow).
enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
/// Whether reflection probes light a renderer: none, a blend of the nearest ones, that blend with the sky's
/// reflection, or the single nearest probe. Held for the lighting settings; the window layer draws no probes yet.
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };
/// Whether light probes light a renderer: none, interpolated from the nearest ones, from a proxy volume, or from
/// values the game supplies. Held for the lighting settings; the window layer draws no probes yet.
enum class LightProbeUsage { Off, BlendProbes, UseProxyVolume, CustomProvided };

class Renderer : public Behaviour {
public:
    /// Materials by sub-mesh index; a null slot draws with the window layer's fallback material.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    /// Whether and how it casts shadows.
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    /// Whether shadows of other objects fall on this one.
    bool receiveShadows = true;
    ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;

    /// The first shared material, or null.
    std::shared_ptr<Material> GetSharedMaterial() const;
    /// Replaces the first slot (adding it when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on first access (from a new default material when the
    /// slot is empty). The copy replaces the slot, so it is what draws.
    Material& GetMaterial();
    /// Own copies of every slot, made as GetMaterial does.
    std::vector<Material*> GetMaterials();
    /// Whether slot `index` holds a copy this renderer made for itself.
    bool HasOwnMaterial(std::size_t index = 0) const;

    /// Axis-aligned box around what this renderer draws, in world space (metres).
    virtual Bounds GetBounds() const = 0;
    /// True while switched on and inside the main camera's view (frustum and culling mask); false without a main
    /// camera. Worked out when asked, from the current poses.
    bool IsVisible() const;

    /// Joins the RenderWorld's renderers.
    void OnEnable() override;
    /// Leaves the RenderWorld's renderers.
    void OnDisable() override;

    /// The box around `local` after transforming it by `m` (the eight corners' box).
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& m);

    /// Registers Renderer (and its enum) for files; called by RegisterRenderTypes.
    static void RegisterType();

protected:
    Renderer() = default;

private:
    Material* OwnCopy(std::size_t index);
    std::vector<std::weak_ptr<Material>> ownCopies_;
};

} // namespace engine
