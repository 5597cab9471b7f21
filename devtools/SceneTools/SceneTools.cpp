/*
 * Applies bulk edits to object hierarchies: renderer settings, fonts, object names and copied
 * poses; it also holds a typed-text sequence and collision logging. The editing tools flatten a
 * hierarchy into a list first and then work through that list. The renderer and font tools keep
 * handles to what they found, so a later pass can run without another walk but sees only what the
 * last search collected. The registration functions at the end expose the components' fields to
 * the type registry.
 */
#include "devtools/SceneTools/SceneTools.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collision.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/render/mesh/SkinnedMeshRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/graphics/Text.h"

#include <map>

namespace VeloranFPSRuntime::CoreModules::SceneTools {

namespace {

/// `t` and every transform under it, depth first, parents before their children.
void CollectHierarchy(engine::Transform& t, std::vector<engine::Transform*>& out) {
    out.push_back(&t);
    for (std::size_t i = 0; i < t.GetChildCount(); ++i)
        CollectHierarchy(*t.GetChild(i), out);
}
// The result is a snapshot of raw pointers, good only while the hierarchy stays as it is. Callers
// use it at once or turn the entries into handles.
std::vector<engine::Transform*> Hierarchy(engine::Transform& t) {
    std::vector<engine::Transform*> out;
    CollectHierarchy(t, out);
    return out;
}

/// `c` as UTF-8; empty for half of a surrogate pair, which is no character on its own.
std::string Utf8(char16_t c) {
    const auto v = static_cast<std::uint32_t>(c);
    // A single char16_t cannot exceed 0xFFFF, so three bytes are enough and no four-byte form is
    // needed. For example, 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
    if (v >= 0xD800u && v <= 0xDFFFu) return {};
    std::string out;
    if (v < 0x80u) {
        out += static_cast<char>(v);
    } else if (v < 0x800u) {
        out += static_cast<char>(0xC0u | (v >> 6));
        out += static_cast<char>(0x80u | (v & 0x3Fu));
    } else {
        out += static_cast<char>(0xE0u | (v >> 12));
        out += static_cast<char>(0x80u | ((v >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (v & 0x3Fu));
    }
    return out;
}

/// `text` with every whole occurrence of `from` replaced by `to`. Both are whole UTF-8 characters, so a match never
/// starts inside another character.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position without moving `begin` forward, so the loop below
    // would never end.
    if (from.empty()) return text;
    std::string out;
    std::size_t begin = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, begin)) {
        out.append(text, begin, at - begin).append(to);
        // The search goes on behind the match in the source text, so inserted text is never
        // searched again and `to` may contain `from`. With "a_b_c", "_" and "__", the result is
        // "a__b__c".
        begin = at + from.size();
    }
    return out.append(text, begin, std::string::npos);
}

} // namespace

// ---------------------------------------------------------------- MeshPropertyOptimization

void MeshPropertyOptimization::GetAllGameObjects() {
    // Clearing first keeps a repeated search from listing a renderer twice. An object with both
    // kinds of renderer lands in both lists.
    allGameObjects.clear();
    allSkinnedObjects.clear();
    for (engine::Transform* t : Hierarchy(GetTransform())) {
        if (auto* mesh = t->GetGameObject().GetComponent<engine::MeshRenderer>()) allGameObjects.emplace_back(mesh);
        if (auto* skinned = t->GetGameObject().GetComponent<engine::SkinnedMeshRenderer>())
            allSkinnedObjects.emplace_back(skinned);
    }
}

// Works on the lists as they stand, so GetAllGameObjects has to run again after renderers are
// added. Handles that no longer lead to a renderer are skipped.
void MeshPropertyOptimization::OptimizeMesh() {
    for (const auto& renderer : allGameObjects)
        if (engine::MeshRenderer* r = renderer.Get()) MeshStat(*r);
    for (const auto& renderer : allSkinnedObjects)
        if (engine::SkinnedMeshRenderer* r = renderer.Get()) MeshStat(*r);
}

// The two branches write fixed values and do not remember earlier ones: switching isOptimize off
// and running again gives every listed renderer the same standard settings, whatever it had
// before.
void MeshPropertyOptimization::MeshStat(engine::Renderer& renderer) const {
    if (isOptimize) {
        renderer.shadowCastingMode = engine::ShadowCastingMode::Off;
        renderer.reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
        renderer.lightProbeUsage = engine::LightProbeUsage::Off;
    } else {
        renderer.shadowCastingMode = engine::ShadowCastingMode::On;
        renderer.reflectionProbeUsage = engine::ReflectionProbeUsage::BlendProbes;
        renderer.lightProbeUsage = engine::LightProbeUsage::BlendProbes;
    }
}

// ---------------------------------------------------------------- ReplaceFont

void ReplaceFont::ReplaceWithFont() {
    // Sets the font during the walk and rebuilds the list that OptimizeMesh uses later.
    allTextComponents.clear();
    for (engine::Transform* t : Hierarchy(GetTransform()))
        if (auto* text = t->GetGameObject().GetComponent<engine::Text>()) {
            text->font = font;
            allTextComponents.emplace_back(text);
        }
}

// Puts the current `font` on the texts remembered by ReplaceWithFont, without a new walk; texts
// added since then are not reached.
void ReplaceFont::OptimizeMesh() {
    for (const auto& handle : allTextComponents)
        if (engine::Text* text = handle.Get()) text->font = font;
}

// ---------------------------------------------------------------- NameModifier

void NameModifier::FindAndReplaceCharacter() {
    engine::Transform* root = characterTransform.Get();
    if (!root) return;
    const std::string from = Utf8(characterToChange);
    const std::string to = Utf8(characterToReplace);
    // Utf8 gives an empty string only for half of a surrogate pair. Testing both characters before
    // the loop means that no name is touched when either is unusable; an empty replacement would
    // delete the character from the names.
    if (from.empty() || (to.empty() && characterToReplace != 0)) {
        engine::Log::Warning("NameModifier on '{0}': a character is half of a surrogate pair; no name is changed.",
                             GetGameObject().GetName());
        return;
    }
    // The root's own name is changed along with those below it. Changing "_" to "-" turns
    // "Arm_L_01" into "Arm-L-01".
    for (engine::Transform* t : Hierarchy(*root))
        t->GetGameObject().SetName(ReplaceAll(t->GetGameObject().GetName(), from, to));
}

// ---------------------------------------------------------------- TransformCopyCat

void TransformCopyCat::SetTransform(engine::Transform& copyTo, engine::Transform& copyFrom) {
    // The two roots are matched by position in the call, not by name, so this copy happens even
    // when their names differ.
    copyTo.SetPositionAndRotation(copyFrom.GetPosition(), copyFrom.GetRotation());
    transformToCopyArray.clear();
    transformsDataArray.clear();
    for (engine::Transform* t : Hierarchy(copyFrom))
        transformToCopyArray.emplace_back(t);
    for (engine::Transform* t : Hierarchy(copyTo))
        transformsDataArray.emplace_back(t);
    // Compares every source with every target, so the cost grows with the product of both counts.
    // Equal names are not paired one to one: with two sources named "Bone" and one such target,
    // the target is set twice and ends with the pose of the later source in depth-first order. A
    // target without a namesake gets no pose of its own here.
    for (const auto& fromHandle : transformToCopyArray)
        for (const auto& toHandle : transformsDataArray) {
            engine::Transform* from = fromHandle.Get();
            engine::Transform* to = toHandle.Get();
            if (from && to && from->GetGameObject().GetName() == to->GetGameObject().GetName())
                to->SetPositionAndRotation(from->GetPosition(), from->GetRotation());
        }
}

void TransformCopyCat::CopyTransforms() {}

// ---------------------------------------------------------------- Test

void Test::Start() {
    // Replaces whatever the registered field held before the component started.
    test = {1, 2, 3, 4, 0, 0};
}

void Test::OnCollisionEnter(const engine::Collision&) {
    engine::Log::Error("Collision detection is working");
}

void Test::OnTriggerEnter(engine::Collider&) {
    engine::Log::Error("This portion is from trigger");
}

// ---------------------------------------------------------------- Changes

void Changes::Start() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    // The pairs hold pointers, so the loop reads the members themselves without copying handles or
    // strings. Their order here is the order in which the lines are played.
    for (const auto& [handle, line] :
         {std::pair{&uiObjectiveText1, &ObjectiveStr1}, std::pair{&uiObjectiveText2, &ObjectiveStr2},
          std::pair{&uiObjectiveText3, &ObjectiveStr3}}) {
        if (engine::Text* text = handle->Get()) {
            text->SetRichText(true);
            sequence.Append(engine::Tweens::TypeText(*text, *line, animatinosDurationPerObj));
        } else {
            // A missing text still takes up its share of time, so later lines keep their start. At
            // 2 seconds each, the third line begins at 4 seconds even when the second text is
            // absent.
            sequence.AppendInterval(animatinosDurationPerObj);
        }
    }
}

// ---------------------------------------------------------------- registration

void MeshPropertyOptimization::RegisterType() {
    auto t =
        TESS_REGISTER_TYPE(MeshPropertyOptimization, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    TESS_FIELD(t, GetGameObjects);
    TESS_FIELD(t, isOptimize);
    TESS_FIELD(t, allGameObjects);
    TESS_FIELD(t, allSkinnedObjects);
}

void ReplaceFont::RegisterType() {
    auto t = TESS_REGISTER_TYPE(ReplaceFont, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    TESS_FIELD(t, allTextComponents);
    TESS_FIELD(t, font);
}

void NameModifier::RegisterType() {
    auto t = TESS_REGISTER_TYPE(NameModifier, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    // The two characters of the replacement are not registered, so they have to be set on the
    // component by other means.
    TESS_FIELD(t, characterTransform);
}

void TransformCopyCat::RegisterType() {
    auto t = TESS_REGISTER_TYPE(TransformCopyCat, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    TESS_FIELD(t, TransformsData);
    TESS_FIELD(t, TransformToCopy);
    TESS_FIELD(t, transformsDataArray);
    TESS_FIELD(t, transformToCopyArray);
}

void PhysicsMaterialSetting::RegisterType() {
    auto t = TESS_REGISTER_TYPE(PhysicsMaterialSetting, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    // Meshes is nested in PhysicsMaterialSetting, so the class name is part of its scope; it is a
    // plain record without a base, registered as a type of its own.
    auto meshes =
        TESS_REGISTER_TYPE(Meshes, engine::NoBase, VeloranFPSRuntime::CoreModules::SceneTools::PhysicsMaterialSetting);
    TESS_FIELD(meshes, Name);
    TESS_FIELD(meshes, AllMeshRenderers);
    TESS_FIELD(t, AllPhysicsMaterials);
    TESS_FIELD(t, ListOfMeshRenderes);
}

void RandomizeTrashes::RegisterType() {
    auto t = TESS_REGISTER_TYPE(RandomizeTrashes, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    TESS_FIELD(t, trashParticleSystem);
}

void Test::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Test, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    TESS_FIELD(t, test);
}

void Changes::RegisterType() {
    auto t = TESS_REGISTER_TYPE(Changes, engine::Behaviour, VeloranFPSRuntime::CoreModules::SceneTools);
    TESS_FIELD(t, uiObjectiveText1);
    TESS_FIELD(t, uiObjectiveText2);
    TESS_FIELD(t, uiObjectiveText3);
    TESS_FIELD(t, ObjectiveStr1);
    TESS_FIELD(t, ObjectiveStr2);
    TESS_FIELD(t, ObjectiveStr3);
    TESS_FIELD(t, animatinosDurationPerObj);
}

// A component added to these tools needs its call here, since RegisterDevtoolsTypes reaches them
// only through this function.
void RegisterSceneTools() {
    MeshPropertyOptimization::RegisterType();
    ReplaceFont::RegisterType();
    NameModifier::RegisterType();
    TransformCopyCat::RegisterType();
    PhysicsMaterialSetting::RegisterType();
    RandomizeTrashes::RegisterType();
    Test::RegisterType();
    Changes::RegisterType();
}

} // namespace VeloranFPSRuntime::CoreModules::SceneTools
