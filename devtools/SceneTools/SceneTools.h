#pragma once
// Small components level designers place in a scene to prepare it, and two test components. Nothing in the game calls
// them: a designer runs a tool's operations from the editor (each operation is a public method; the string field
// GetGameObjects holds the label of the editor command that runs MeshPropertyOptimization's collection), and the
// test components act on their own engine notifications. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/physics/PhysicMaterial.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class Text;
class Transform;
} // namespace engine

namespace VeloranFPSRuntime::CoreModules::SceneTools {

/// Switches the lighting extras (shadows, reflection and light probes) of every renderer under it off or on.
class MeshPropertyOptimization : public engine::Behaviour {
public:
    /// The label of the editor command that runs GetAllGameObjects.
    std::string GetGameObjects = "GetAllGameObjects";
    /// OptimizeMesh switches the extras off (true) or back on (false).
    bool isOptimize = true;
    std::vector<engine::Handle<engine::MeshRenderer>> allGameObjects;
    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> allSkinnedObjects;

    /// Empties both lists, then collects the mesh and skinned mesh renderers of this object and everything under it,
    /// inactive ones included.
    void GetAllGameObjects();
    /// Applies isOptimize to every collected renderer still alive.
    void OptimizeMesh();
    /// Off: no shadow casting, no reflection or light probes. On: shadow casting, both probes blended.
    void MeshStat(engine::Renderer& renderer) const;

    static void RegisterType();
};

/// Gives every UI text under it one font.
class ReplaceFont : public engine::Behaviour {
public:
    std::vector<engine::Handle<engine::Text>> allTextComponents;
    /// The font asset's name.
    std::string font;

    /// Empties the list, then gives every UI text under this object (inactive ones included) the font and collects it.
    void ReplaceWithFont();
    /// Gives every collected text still alive the font again.
    void OptimizeMesh();

    static void RegisterType();
};

/// Replaces one character by another in the names of a hierarchy.
class NameModifier : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> characterTransform;
    char16_t characterToChange = u'_';
    char16_t characterToReplace = u' ';

    /// In the name of every object under characterTransform (itself included), each characterToChange becomes
    /// characterToReplace. Names are UTF-8; characters outside the basic plane cannot be named by a 16-bit field, and
    /// a field holding half of a surrogate pair changes nothing (it would write invalid text).
    void FindAndReplaceCharacter();

    static void RegisterType();
};

/// Copies world poses from one hierarchy onto another, matching objects by name.
class TransformCopyCat : public engine::Behaviour {
public:
    engine::Handle<engine::Transform> TransformsData;
    engine::Handle<engine::Transform> TransformToCopy;
    std::vector<engine::Handle<engine::Transform>> transformsDataArray;
    std::vector<engine::Handle<engine::Transform>> transformToCopyArray;

    /// Gives copyTo the world position and rotation of copyFrom, collects both hierarchies (into
    /// transformToCopyArray and transformsDataArray), and for every pair of same-named transforms under them copies
    /// the pose from copyFrom's side to copyTo's.
    void SetTransform(engine::Transform& copyTo, engine::Transform& copyFrom);
    /// Does nothing (kept for the editor command of that name).
    void CopyTransforms();

    static void RegisterType();
};

/// Designer data: physic materials and named groups of mesh renderers. No steps.
class PhysicsMaterialSetting : public engine::Behaviour {
public:
    struct Meshes {
        std::string Name;
        std::vector<engine::Handle<engine::MeshRenderer>> AllMeshRenderers;
    };
    std::vector<engine::PhysicMaterialRef> AllPhysicsMaterials;
    std::vector<Meshes> ListOfMeshRenderes;

    static void RegisterType();
};

/// Designer data: the trash particle system. No steps.
class RandomizeTrashes : public engine::Behaviour {
public:
    engine::Handle<engine::ParticleSystem> trashParticleSystem;

    static void RegisterType();
};

/// Checks that collisions and triggers reach a scene's components, by logging them as errors (so they stand out).
class Test : public engine::Behaviour {
public:
    std::vector<std::int32_t> test;

    /// Makes test six integers, the first four 1, 2, 3, 4.
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void RegisterType();
};

/// Types three objective lines into three texts, one after the other.
class Changes : public engine::Behaviour {
public:
    engine::Handle<engine::Text> uiObjectiveText1;
    engine::Handle<engine::Text> uiObjectiveText2;
    engine::Handle<engine::Text> uiObjectiveText3;
    std::string ObjectiveStr1 = "Kill all in time";
    std::string ObjectiveStr2 = "Kill all 2 acas in time";
    std::string ObjectiveStr3 = "Kill all 2 gernateedsd in time";
    /// Seconds each line takes to type.
    float animatinosDurationPerObj = 1.0f;

    /// Starts the typing: line 1 into text 1, then line 2, then line 3, with rich text on. A missing text is
    /// skipped (its time still passes, so the others keep their moments).
    void Start() override;

    static void RegisterType();
};

/// Registers the scene tools.
void RegisterSceneTools();

} // namespace VeloranFPSRuntime::CoreModules::SceneTools
