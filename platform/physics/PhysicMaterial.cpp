/*
 * Combines the surface values of two touching colliders and checks those values when a material is
 * read from a file. Combine lets one mode, picked by Precedent, decide for both surfaces. The
 * range checks are shared by Validate, which reports on a finished material, and by the field
 * readers, which refuse a bad value before it is stored. The codec at the end reads and writes a
 * collider's material as a reference, not as a copy of its values.
 */
#include "platform/physics/PhysicMaterial.h"

#include "platform/core/FunctionField.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

PhysicMaterialCombine PhysicMaterial::Precedent(PhysicMaterialCombine a, PhysicMaterialCombine b) {
    // The enum lists the modes in rising precedence.
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

// Friction 0.6 asking for Average against 0.2 asking for Minimum gives 0.2, because Minimum takes
// precedence; Average would have given 0.4.
float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine modeA, PhysicMaterialCombine modeB) {
    switch (Precedent(modeA, modeB)) {
    case PhysicMaterialCombine::Average:
        return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    }
    // Reached only by a mode value outside the four enumerators, which is then treated as Average.
    return (a + b) * 0.5f;
}

const PhysicMaterial& PhysicMaterial::Default() {
    // Built on the first call and shared by all callers, hence const.
    static const PhysicMaterial material;
    return material;
}

namespace {

/// What is wrong with one value, or empty; shared by Validate and the file reads.
std::string FrictionProblem(const char* field, float value) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0.0f)) return Log::Format("{0} {1} is negative; friction is 0 or more", field, value);
    return {};
}

// The unused name keeps the signature equal to FrictionProblem's, so both fit the Problem pointer
// in RegisterType.
std::string BouncinessProblem(const char*, float value) {
    if (!(value >= 0.0f && value <= 1.0f)) return Log::Format("bounciness {0} is outside 0 to 1", value);
    return {};
}

} // namespace

std::string PhysicMaterial::Validate(const std::string& source) const {
    // All three checks run before the loop starts, but only the first message in this order is
    // returned.
    for (const std::string& problem :
         {FrictionProblem("dynamicFriction", dynamicFriction), FrictionProblem("staticFriction", staticFriction),
          BouncinessProblem("bounciness", bounciness)})
        if (!problem.empty()) return source + ": " + problem + ".";
    return {};
}

void PhysicMaterial::RegisterType() {
    TESS_REGISTER_ENUM(PhysicMaterialCombine, Average, Minimum, Multiply, Maximum);
    auto t = TESS_REGISTER_TYPE(PhysicMaterial, DataAsset, engine);
    // The contact code clamps what it uses, but a designer's typo is best reported where it was made.
    using Problem = std::string (*)(const char*, float);
    // The inner lambdas capture by value because they are kept in the type's registration after
    // this function returns; t is needed only during the call.
    const auto checked = [&t](const char* name, float PhysicMaterial::*member, Problem problem) {
        detail::AddFunctionField<float>(
            t, name, [member](PhysicMaterial& to, const PhysicMaterial& from) { to.*member = from.*member; },
            [member](const PhysicMaterial& m, WriteContext& ctx) { return FieldCodec<float>::Write(m.*member, ctx); },
            [name, member, problem](PhysicMaterial& m, const Json& j, ReadContext& ctx) {
                float v = m.*member;
                // The context may already hold errors from other fields, so a failed read is
                // recognised by a change in the count.
                const std::size_t errors = ctx.ErrorCount();
                FieldCodec<float>::Read(v, j, ctx);
                if (ctx.ErrorCount() != errors) return;
                // A bounciness of 1.5 read into a material that has 0 is reported here, and the
                // member stays 0.
                if (const std::string why = problem(name, v); !why.empty())
                    return ctx.Error(Log::Format("{0}; it keeps {1}", why, m.*member));
                m.*member = v;
            });
    };
    checked("dynamicFriction", &PhysicMaterial::dynamicFriction, &FrictionProblem);
    checked("staticFriction", &PhysicMaterial::staticFriction, &FrictionProblem);
    checked("bounciness", &PhysicMaterial::bounciness, &BouncinessProblem);
    TESS_FIELD(t, frictionCombine);
    TESS_FIELD(t, bounceCombine);
}

Json FieldCodec<PhysicMaterialRef>::Write(const PhysicMaterialRef& v, WriteContext& ctx) {
    return detail::WriteReference(v.Get(), ctx, false);
}

void FieldCodec<PhysicMaterialRef>::Read(PhysicMaterialRef& v, const Json& j, ReadContext& ctx) {
    detail::ReadReference(
        j, ctx, false,
        [&v](Object& target) -> std::string {
            // The returned text is the reason for refusing the object; an empty one accepts it.
            auto* material = dynamic_cast<PhysicMaterial*>(&target);
            if (!material) return "is of type " + detail::ObjectTypeName(target) + ", expected PhysicMaterial";
            // Goes through AssetRef so that the ref points at the asset without sharing ownership.
            // The assignment also drops a material made in code that v held before.
            v = AssetRef<PhysicMaterial>(material);
            return {};
        },
        [&v] { v.Reset(); });
}

} // namespace engine
