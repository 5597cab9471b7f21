/*
 * Manages the material slots, visibility test and world registration that concrete renderers
 * inherit. A slot becomes private on demand: OwnCopy clones the shared material, puts the clone in
 * the slot and remembers it weakly, and HasOwnMaterial later compares that memory with the slot.
 * Assigning another material to the slot breaks the match, so the next access clones again.
 */
#include "platform/render/mesh/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/camera/Camera.h"

namespace engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

bool Renderer::HasOwnMaterial(std::size_t index) const {
    if (index >= sharedMaterials.size() || index >= ownCopies_.size() || !sharedMaterials[index]) return false;
    // A weak pointer, not an address: a freed copy's address may be reused by an unrelated shared material.
    return ownCopies_[index].lock() == sharedMaterials[index];
}

Material* Renderer::OwnCopy(std::size_t index) {
    if (!HasOwnMaterial(index)) {
        // This refers to the slot itself, so the name must be read before the slot is overwritten
        // below; afterwards it would already be the copy.
        const std::shared_ptr<Material>& shared = sharedMaterials[index];
        auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>();
        if (shared) copy->name = shared->name + " (Instance)";
        sharedMaterials[index] = copy;
        if (ownCopies_.size() <= index) ownCopies_.resize(index + 1);
        ownCopies_[index] = copy;
    }
    return sharedMaterials[index].get();
}

Material& Renderer::GetMaterial() {
    // OwnCopy indexes the slots without a range check, so an empty list first gets a null slot,
    // which then receives a default material.
    if (sharedMaterials.empty()) sharedMaterials.emplace_back();
    return *OwnCopy(0);
}

// The slots keep ownership, so a returned pointer lasts only while something still holds that
// material. Unlike GetMaterial, an empty list stays empty.
std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i)
        out.push_back(OwnCopy(i));
    return out;
}

bool Renderer::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    const Camera* camera = Camera::Main();
    if (!camera || !camera->SeesLayer(GetGameObject().GetLayer())) return false;
    return camera->IsVisible(GetBounds());
}

void Renderer::OnEnable() {
    RenderWorld::Current().Add<Renderer>(*this);
}

void Renderer::OnDisable() {
    RenderWorld::Current().Remove<Renderer>(*this);
}

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // The box of the eight transformed corners, worked out per axis from the matrix's absolute values.
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    Vector3 e;
    // Absolute values keep terms of opposite sign from cancelling. A quarter turn about Y swaps
    // the X and Z extents: (1, 2, 3) becomes (3, 2, 1).
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        for (int col = 0; col < 3; ++col)
            sum += Mathf::Abs(m.m[col * 4 + row]) * local.extents[col];
        e[row] = sum;
    }
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

void Renderer::RegisterType() {
    TESS_REGISTER_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);
    TESS_REGISTER_ENUM(ReflectionProbeUsage, Off, BlendProbes, BlendProbesAndSkybox, Simple);
    TESS_REGISTER_ENUM(LightProbeUsage, Off, BlendProbes, UseProxyVolume, CustomProvided);
    auto t = TESS_REGISTER_TYPE(Renderer, Behaviour, engine);
    TESS_FIELD(t, sharedMaterials);
    TESS_FIELD(t, shadowCastingMode);
    TESS_FIELD(t, receiveShadows);
    TESS_FIELD(t, reflectionProbeUsage);
    TESS_FIELD(t, lightProbeUsage);
}

} // namespace engine
