#pragma once
// Surface properties of colliders: friction and bounciness, and how two surfaces' values combine when they meet.
//
// A material is a designer data asset (assets/data/**.asset.json, type "PhysicMaterial") shared by every collider
// that names its asset id, or a material made in code with std::make_shared. Colliders hold either through a
// PhysicMaterialRef, so that neither a load nor a copy (Instantiate) ever duplicates a material.

#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/serialization/AssetRef.h"
#include "platform/serialization/DataAsset.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// How the values of two touching surfaces are combined. When the two surfaces ask for different modes the one
/// with the higher precedence wins: Maximum > Multiply > Minimum > Average.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

/// A change applies to every collider that uses the material from the next step. Final: the contact code reads
/// these values only, so a derived material could add nothing.
class PhysicMaterial final : public DataAsset {
public:
    /// Friction while sliding, 0 (ice) to 1 or more.
    float dynamicFriction = 0.6f;
    /// Friction that keeps a resting contact from starting to slide, 0 to 1 or more.
    float staticFriction = 0.6f;
    /// 0 keeps no speed along the contact normal; 1 bounces back with all of it.
    float bounciness = 0.0f;
    /// How this surface's friction combines with the other surface's.
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    /// How this surface's bounciness combines with the other surface's.
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// Friction 0.6, bounciness 0, Average.
    PhysicMaterial() = default;
    /// A material with the given values and Average combining.
    PhysicMaterial(float dynamic, float staticValue, float bounce)
        : dynamicFriction(dynamic), staticFriction(staticValue), bounciness(bounce) {}

    /// The combined value of `a` (asking for `modeA`) and `b` (asking for `modeB`), using the mode of higher
    /// precedence.
    static float Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB);
    /// The mode of higher precedence of the two.
    static PhysicMaterialCombine Precedent(PhysicMaterialCombine a, PhysicMaterialCombine b);
    /// The material of colliders without one: friction 0.6, bounciness 0, Average.
    static const PhysicMaterial& Default();

    /// The first value out of range (negative friction, bounciness outside 0..1) as a message naming `source` and
    /// the field; empty when every value is usable.
    std::string Validate(const std::string& source) const;

    /// Registers PhysicMaterial (a data asset) and PhysicMaterialCombine for files; called by RegisterPhysicsTypes.
    /// A value out of range in a file is reported at its path and keeps the default.
    static void RegisterType();
};

/// A collider's material: one made in code, which the ref co-owns (std::shared_ptr, as before materials were
/// assets), or a data asset, which its AssetDatabase owns and the ref only points at (it reads empty once the
/// database is gone, like every AssetRef). Copies of a ref point at the same material.
class PhysicMaterialRef {
public:
    PhysicMaterialRef() = default;
    PhysicMaterialRef(std::nullptr_t) {}
    /// Shares ownership of a material made in code: `collider->sharedMaterial = std::make_shared<PhysicMaterial>()`.
    PhysicMaterialRef(std::shared_ptr<PhysicMaterial> material) : owned_(std::move(material)) {}
    /// Points at a material asset: `collider->sharedMaterial = assets.Load<PhysicMaterial>("material.ice")`.
    PhysicMaterialRef(const AssetRef<PhysicMaterial>& asset) : asset_(asset.Get()) {}

    /// The material, or nullptr when there is none (or its database is gone).
    PhysicMaterial* Get() const { return owned_ ? owned_.get() : asset_.Get(); }
    PhysicMaterial* operator->() const { return &**this; }
    PhysicMaterial& operator*() const {
        PhysicMaterial* p = Get();
        assert(p && "dereferenced an empty material ref");
        return *p;
    }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = PhysicMaterialRef(); }

    /// The same material (or both none).
    friend bool operator==(const PhysicMaterialRef& a, const PhysicMaterialRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const PhysicMaterialRef& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::shared_ptr<PhysicMaterial> owned_;
    Handle<PhysicMaterial> asset_;
};

/// In files a collider's material is a reference to a material asset: null or {"$asset": "asset id"}. Copies share
/// the material. A material made in code has no asset id: writing it is an error and gives null, as for any
/// reference to an object that is neither in the file nor an asset.
template <> struct FieldCodec<PhysicMaterialRef> {
    static Json Write(const PhysicMaterialRef& v, WriteContext& ctx);
    static void Read(PhysicMaterialRef& v, const Json& j, ReadContext& ctx);
};

} // namespace engine
