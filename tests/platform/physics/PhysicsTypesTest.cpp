// The physics types in data files: a scene and a ragdoll prefab read from a temp assets folder, one material asset
// shared by every collider that names it, the scene simulating after the load, instantiated ragdolls whose joints
// hold their own bones, files written back the same, and bad values reported by path.

#include "tests/platform/physics/PhysicsFixture.h"
#include "tests/support/CollectingContext.h"
#include "tests/support/TempFolder.h"

#include "platform/core/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/serialization/AssetDatabase.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneWriter.h"
#include "tests/support/ReportChecks.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Takes physics components from JSON text to live objects, through some simulation steps and back
// to JSON. Each test registers the types, writes this material and the ragdoll prefab to a temp
// folder, and lets the database scan that folder when it is first used; a loaded scene then
// becomes the active one that the lookups and rays work on. Load problems are gathered in reports
// and do not stop a load, so a test has to look at the report itself. The texts spell out every
// field because the write-back test compares whole documents.
const char* kRubber = R"({"type": "PhysicMaterial", "assetId": "material.rubber", "fields": {
  "dynamicFriction": 0.8, "staticFriction": 0.9, "bounciness": 0.1, "frictionCombine": "Maximum",
  "bounceCombine": "Minimum"}})";

/// Every object member and every field, in the written form. A floor and a falling ball share the rubber; the
/// props, far off, hold every other physics type.
const char* kYard = R"({"objects": [
  {
    "id": 1, "name": "Floor", "tag": "Untagged", "layer": 0, "active": true,
    "transform": {"position": [0.0, -0.5, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
    "components": [
      {"type": "BoxCollider", "id": 2, "enabled": true, "fields": {
        "isTrigger": false, "sharedMaterial": {"$asset": "material.rubber"}, "center": [0.0, 0.0, 0.0],
        "size": [40.0, 1.0, 40.0]}}
    ],
    "children": []
  },
  {
    "id": 3, "name": "Ball", "tag": "Untagged", "layer": 0, "active": true,
    "transform": {"position": [0.0, 3.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
    "components": [
      {"type": "SphereCollider", "id": 4, "enabled": true, "fields": {
        "isTrigger": false, "sharedMaterial": {"$asset": "material.rubber"}, "center": [0.0, 0.0, 0.0],
        "radius": 0.25}},
      {"type": "Rigidbody", "id": 5, "enabled": true, "fields": {
        "mass": 2.5, "drag": 0.1, "angularDrag": 0.05, "useGravity": true, "isKinematic": false,
        "freezeRotation": false, "constraints": ["FreezePositionX", "FreezePositionZ"],
        "collisionDetectionMode": "Continuous", "interpolation": "Interpolate", "centerOfMass": null}}
    ],
    "children": []
  },
  {
    "id": 6, "name": "Props", "tag": "Untagged", "layer": 0, "active": true,
    "transform": {"position": [100.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
    "components": [],
    "children": [
      {
        "id": 7, "name": "Ramp", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
        "components": [
          {"type": "MeshCollider", "id": 8, "enabled": true, "fields": {
            "isTrigger": false, "sharedMaterial": null,
            "vertices": [[0.0, 0.0, 0.0], [0.0, 0.0, 4.0], [4.0, 1.0, 4.0], [4.0, 1.0, 0.0]],
            "indices": [0, 1, 2, 0, 2, 3]}}
        ],
        "children": []
      },
      {
        "id": 9, "name": "Hill", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"position": [10.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
        "components": [
          {"type": "TerrainCollider", "id": 10, "enabled": true, "fields": {
            "isTrigger": false, "sharedMaterial": null, "resolution": 3, "size": [8.0, 2.0, 8.0],
            "heights": [0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5, 0.5, 0.75]}}
        ],
        "children": []
      },
      {
        "id": 11, "name": "Guard", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"position": [20.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
        "components": [
          {"type": "CharacterController", "id": 12, "enabled": true, "fields": {
            "isTrigger": false, "sharedMaterial": null, "radius": 0.4, "height": 1.8, "center": [0.0, 0.9, 0.0],
            "slopeLimit": 50.0, "stepOffset": 0.35, "skinWidth": 0.05, "minMoveDistance": 0.002}}
        ],
        "children": []
      },
      {
        "id": 13, "name": "Door", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"position": [30.0, 1.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
        "components": [
          {"type": "BoxCollider", "id": 14, "enabled": true, "fields": {
            "isTrigger": false, "sharedMaterial": null, "center": [0.5, 0.0, 0.0], "size": [1.0, 2.0, 0.1]}},
          {"type": "Rigidbody", "id": 15, "enabled": true, "fields": {
            "mass": 20.0, "drag": 0.0, "angularDrag": 0.5, "useGravity": true, "isKinematic": false,
            "freezeRotation": false, "constraints": "None", "collisionDetectionMode": "Discrete",
            "interpolation": "None", "centerOfMass": [0.5, 0.0, 0.0]}},
          {"type": "HingeJoint", "id": 16, "enabled": true, "fields": {
            "connectedBody": null, "anchor": [0.0, 0.0, 0.0], "axis": [0.0, 1.0, 0.0], "breakForce": "Infinity",
            "breakTorque": 500.0, "enableCollision": false, "useLimits": true, "minLimit": -80.0,
            "maxLimit": 80.0}}
        ],
        "children": []
      },
      {
        "id": 17, "name": "Latch", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"position": [30.9, 1.0, 0.2], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
        "components": [
          {"type": "BoxCollider", "id": 18, "enabled": true, "fields": {
            "isTrigger": false, "sharedMaterial": null, "center": [0.0, 0.0, 0.0], "size": [0.2, 0.2, 0.2]}},
          {"type": "Rigidbody", "id": 19, "enabled": true, "fields": {
            "mass": 0.5, "drag": 0.0, "angularDrag": 0.05, "useGravity": true, "isKinematic": false,
            "freezeRotation": true, "constraints": "FreezeRotation", "collisionDetectionMode": "Discrete",
            "interpolation": "None", "centerOfMass": null}},
          {"type": "FixedJoint", "id": 20, "enabled": true, "fields": {
            "connectedBody": {"$ref": 15}, "anchor": [0.0, 0.0, 0.0], "axis": [1.0, 0.0, 0.0],
            "breakForce": 1000.0, "breakTorque": "Infinity", "enableCollision": true}}
        ],
        "children": []
      },
      {
        "id": 21, "name": "Log", "tag": "Untagged", "layer": 0, "active": true,
        "transform": {"position": [40.0, 0.3, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
        "components": [
          {"type": "CapsuleCollider", "id": 22, "enabled": false, "fields": {
            "isTrigger": true, "sharedMaterial": null, "center": [0.0, 0.0, 0.0], "radius": 0.3, "height": 3.0,
            "direction": "Z"}}
        ],
        "children": []
      }
    ]
  }
]})";

/// Two capsule bones, the chest a child of the pelvis, held by a character joint.
const char* kRagdoll = R"({"assetId": "prefab.ragdoll", "root": {
  "id": 1, "name": "Ragdoll", "tag": "Untagged", "layer": 0, "active": true,
  "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
  "components": [],
  "children": [{
    "id": 2, "name": "Pelvis", "tag": "Untagged", "layer": 0, "active": true,
    "transform": {"position": [0.0, 0.0, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
    "components": [
      {"type": "CapsuleCollider", "id": 3, "enabled": true, "fields": {
        "isTrigger": false, "sharedMaterial": {"$asset": "material.rubber"}, "center": [0.0, 0.0, 0.0],
        "radius": 0.15, "height": 0.5, "direction": "Y"}},
      {"type": "Rigidbody", "id": 4, "enabled": true, "fields": {
        "mass": 10.0, "drag": 0.0, "angularDrag": 0.05, "useGravity": true, "isKinematic": false,
        "freezeRotation": false, "constraints": "None", "collisionDetectionMode": "Discrete", "interpolation": "None",
        "centerOfMass": null}}
    ],
    "children": [{
      "id": 5, "name": "Chest", "tag": "Untagged", "layer": 0, "active": true,
      "transform": {"position": [0.0, 0.5, 0.0], "rotation": [0.0, 0.0, 0.0], "scale": [1.0, 1.0, 1.0]},
      "components": [
        {"type": "CapsuleCollider", "id": 6, "enabled": true, "fields": {
          "isTrigger": false, "sharedMaterial": {"$asset": "material.rubber"}, "center": [0.0, 0.0, 0.0],
          "radius": 0.18, "height": 0.55, "direction": "Y"}},
        {"type": "Rigidbody", "id": 7, "enabled": true, "fields": {
          "mass": 15.0, "drag": 0.0, "angularDrag": 0.05, "useGravity": true, "isKinematic": false,
          "freezeRotation": false, "constraints": "None", "collisionDetectionMode": "Discrete",
          "interpolation": "None", "centerOfMass": null}},
        {"type": "CharacterJoint", "id": 8, "enabled": true, "fields": {
          "connectedBody": {"$ref": 4}, "anchor": [0.0, -0.25, 0.0], "axis": [0.0, 1.0, 0.0],
          "breakForce": "Infinity", "breakTorque": "Infinity", "enableCollision": false,
          "swingAxis": [0.0, 0.0, 1.0], "lowTwistLimit": -20.0, "highTwistLimit": 70.0, "swing1Limit": 40.0,
          "swing2Limit": 30.0}}
      ],
      "children": []
    }]
  }]
}})";

/// A scene of one object "Host" (id 1) with one component (id 2) of `type` whose fields are `fields`.
std::string OneComponent(const std::string& type, const std::string& fields) {
    // The field text is spliced in as it stands, so it must be a complete JSON object. The object
    // leaves out its tag, layer, transform and children, which the reader accepts without a
    // complaint. With one object and one component, each field's path starts with
    // /objects/0/components/0/fields/.
    return R"({"objects": [{"id": 1, "name": "Host", "components": [{"type": ")" + type + R"(", "id": 2, "fields": )" +
           fields + "}]}]}";
}

/// Parsed for comparison: member order does not matter, numbers compare by value.
nlohmann::json Parsed(const std::string& text) {
    // The default nlohmann::json keeps object members sorted by key, which is why two texts with
    // their members in a different order compare equal. Arrays still compare in order. Callers
    // wrap their literals in std::string to pick this overload rather than the one for Json.
    return nlohmann::json::parse(text);
}
nlohmann::json Parsed(const Json& json) {
    // Going through text gives both sides of a comparison the same type and the same number
    // parsing, so only what would end up in a file is compared.
    return nlohmann::json::parse(json.dump());
}

/// Contexts that collect their errors, for the codecs on their own.
struct CollectingWrite final : CollectingContext<WriteContext> {
    // Lets FieldCodec::Write run without a scene or a writer around it; each complaint lands in
    // the errors list, which the constraint test counts.
    CollectingWrite() : CollectingContext("test") {}
};
struct CollectingRead final : CollectingContext<ReadContext> {
    // The reading counterpart. One instance can serve several reads, and then its errors add up
    // over all of them.
    CollectingRead() : CollectingContext("test") {}
};

// Gives each test its own temp folder and its own database. The order matters: types are
// registered in the constructor, the shared files are written in SetUp, and the database is made
// by the first call of Assets() or LoadScene(). An asset file that a test adds must be written
// before that call to be found by the scan.
class PhysicsTypesTest : public PhysicsTest {
protected:
    // The readers look types up by name in TypeRegistry, so this has to happen before anything is
    // loaded. It runs again for each test, which is why repeated registration must be harmless.
    PhysicsTypesTest() { RegisterPhysicsTypes(); }
    void SetUp() override {
        // Both files must be on disk before the first Assets() call. The yard scene and the
        // ragdoll refer to the rubber by asset id, not by path.
        Write("data/materials/rubber.asset.json", kRubber);
        Write("prefabs/ragdoll.prefab.json", kRagdoll);
    }

    // Must name the same folder that Write() puts in front of its relative paths, or the database
    // would scan a place without files.
    std::filesystem::path Dir() const { return temp.Path() / "assets"; }
    void Write(const std::string& relative, const std::string& text) const {
        temp.Write(std::filesystem::path("assets") / relative, text);
    }
    /// The database of the folder, made (and so scanned) at the first call.
    const std::shared_ptr<AssetDatabase>& Assets() {
        // Making the database late leaves a test time to add files of its own, as the out-of-range
        // material test does. Scene files may come later still, because each is opened through its
        // own SceneFileSource and not found by the scan.
        if (!assets) assets = std::make_shared<AssetDatabase>(Dir());
        return assets;
    }
    /// Writes scenes/<name>.scene.json and loads it as the active scene; returns its source.
    std::shared_ptr<SceneFileSource> LoadScene(const std::string& name, const std::string& text) {
        // The name serves both as the file name and as the scene's name in the manager, so a test
        // that loads several scenes gives each a different one.
        Write("scenes/" + name + ".scene.json", text);
        auto source = std::make_shared<SceneFileSource>(Dir() / ("scenes/" + name + ".scene.json"), Assets());
        engine.GetSceneManager().AddScene(name, source);
        // Only says that the scene was loaded. Bad field values do not make it fail, so callers
        // check the report of the returned source.
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        // The caller needs the source for the report, and for the file name and ids that let a
        // writer give the objects their old ids again.
        return source;
    }
    /// The object at `path` ("Props/Door") of the active scene.
    GameObject* Find(const std::string& path) {
        // Without a slash, find gives npos and substr returns the whole path, so "Floor" is its
        // own root. For "Props/Door" the root is "Props".
        const std::string root = path.substr(0, path.find('/'));
        for (GameObject* go : engine.GetSceneManager().GetActiveScene().GetRootGameObjects()) {
            // The first root with a matching name decides the result. If the rest of the path is
            // not below it, the answer is null even when a later root has the same name.
            if (go->GetName() != root) continue;
            if (root == path) return go;
            // The extra 1 skips the slash: for "Props/Door" the text from index 6, "Door", is
            // looked up below the root's transform.
            Transform* t = go->GetTransform().Find(path.substr(root.size() + 1));
            return t ? &t->GetGameObject() : nullptr;
        }
        return nullptr;
    }
    // A missing object and a missing component both give null, so a caller that goes on to use the
    // pointer asserts it first.
    template <class T> T* Get(const std::string& path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// The height a straight-down ray from 10 m meets at (x, z), or NaN.
    static float GroundAt(float x, float z) {
        // The ray starts at y = 10, so a surface has to lie below that to be met. A miss becomes
        // NaN, which fails every EXPECT_NEAR because comparisons with NaN are false; a forgotten
        // collider therefore cannot pass as ground at height 0.
        const auto hit = Physics::Raycast({x, 10.0f, z}, Vector3::Down());
        return hit ? hit->point.y : std::numeric_limits<float>::quiet_NaN();
    }

    // Declared before the database handle and so destroyed after it, as members go in reverse
    // order.
    TempFolder temp{"tess_physics"};
    // Null until Assets() is first called. Members of this class are destroyed before those of its
    // bases, so this handle is released while the engine in the base fixture still exists.
    std::shared_ptr<AssetDatabase> assets; // after the engine: assets go before the templates' engine
};

TEST_F(PhysicsTypesTest, EveryPhysicsTypeIsRegisteredWithItsBase) {
    // One row per registered type. The base is the bare name of the direct parent, and the
    // component flag also decides which of the two factories is looked at.
    struct Case {
        const char* name;
        const char* base;
        bool component;
        bool creatable;
    };
    // Collider and Joint are registered so that other types can inherit their fields, but they
    // have no factory. PhysicMaterial is the one row that is not a component.
    const Case cases[] = {
        {"PhysicMaterial", "DataAsset", false, true}, {"Collider", "Behaviour", true, false},
        {"BoxCollider", "Collider", true, true},      {"SphereCollider", "Collider", true, true},
        {"CapsuleCollider", "Collider", true, true},  {"MeshCollider", "Collider", true, true},
        {"TerrainCollider", "Collider", true, true},  {"CharacterController", "Collider", true, true},
        {"Rigidbody", "Component", true, true},       {"Joint", "Component", true, false},
        {"CharacterJoint", "Joint", true, true},      {"FixedJoint", "Joint", true, true},
        {"HingeJoint", "Joint", true, true},
    };
    // The fixture's constructor made the first call. If registration appended instead of
    // replacing, the field counts below would come out doubled, 4 instead of 2 for Collider.
    RegisterPhysicsTypes(); // a second call changes nothing
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TypeInfo* t = TypeRegistry::Find(std::string_view(c.name));
        ASSERT_NE(t, nullptr);
        // The short name and the name with the "engine." prefix must lead to the same TypeInfo
        // object, not to two equal ones.
        EXPECT_EQ(TypeRegistry::Find("engine." + std::string(c.name)), t);
        ASSERT_NE(t->base, nullptr);
        EXPECT_EQ(t->base->name, c.base);
        EXPECT_EQ(t->isComponent, c.component);
        // Components are made through createComponent and data assets through createObject, so
        // only the slot that fits the row is tested for being filled.
        EXPECT_EQ(static_cast<bool>(c.component ? t->createComponent : t->createObject), c.creatable);
    }
    EXPECT_EQ(TypeRegistry::Of<Collider>()->fields.size(), 2u) << "registering again replaces the fields";
    // A type lists only its own fields: vertices and indices here, while isTrigger and
    // sharedMaterial count for Collider. A new field on one of these types means changing its
    // count here.
    EXPECT_EQ(TypeRegistry::Of<MeshCollider>()->fields.size(), 2u);
    EXPECT_EQ(TypeRegistry::Of<Rigidbody>()->fields.size(), 10u);
    EXPECT_EQ(TypeRegistry::FindEnum(typeid(ForceMode)), nullptr) << "a force mode is an argument, never stored";
    // These enums are the types of stored fields, and files hold them by name, so each needs its
    // table of names in the registry.
    for (const auto type :
         {std::type_index(typeid(PhysicMaterialCombine)), std::type_index(typeid(CapsuleDirection)),
          std::type_index(typeid(CollisionDetectionMode)), std::type_index(typeid(RigidbodyInterpolation)),
          std::type_index(typeid(RigidbodyConstraints))})
        EXPECT_NE(TypeRegistry::FindEnum(type), nullptr) << type.name();
}

TEST_F(PhysicsTypesTest, ASceneReadsEveryFieldAndItsCollidersShareTheMaterialAsset) {
    const auto source = LoadScene("Yard", kYard);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();

    // Loading by id after the scene must give the instance the scene's colliders already hold; the
    // pointer comparisons below depend on that.
    const PhysicMaterial* rubber = Assets()->Load<PhysicMaterial>("material.rubber").Get();
    ASSERT_NE(rubber, nullptr);
    EXPECT_EQ(rubber->GetAssetId(), "material.rubber");
    // Exact comparison is intended: the decimal in the file and the literal here must give the
    // same float. The values also differ from the defaults, so a field that was skipped would
    // show.
    EXPECT_EQ(rubber->dynamicFriction, 0.8f);
    EXPECT_EQ(rubber->staticFriction, 0.9f);
    EXPECT_EQ(rubber->bounciness, 0.1f);
    EXPECT_EQ(rubber->frictionCombine, PhysicMaterialCombine::Maximum);
    EXPECT_EQ(rubber->bounceCombine, PhysicMaterialCombine::Minimum);

    auto* floor = Get<BoxCollider>("Floor");
    auto* ball = Get<SphereCollider>("Ball");
    ASSERT_TRUE(floor && ball);
    EXPECT_EQ(floor->sharedMaterial.Get(), rubber) << "both colliders hold the database's one instance";
    EXPECT_EQ(ball->sharedMaterial.Get(), rubber);
    EXPECT_TRUE(floor->size == Vector3(40.0f, 1.0f, 40.0f));
    EXPECT_EQ(ball->radius, 0.25f);

    auto* body = Get<Rigidbody>("Ball");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mass, 2.5f);
    EXPECT_EQ(body->drag, 0.1f);
    EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous);
    EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
    // A null centre of mass in the file means no override, as opposed to an override at zero. The
    // door further down covers the case with a value.
    EXPECT_FALSE(body->GetCenterOfMassOverride());

    auto* ramp = Get<MeshCollider>("Props/Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(ramp->GetVertices().size(), 4u);
    // Order counts here, since each run of three indices is one triangle; the four vertices form
    // two triangles along a shared diagonal.
    EXPECT_EQ(ramp->GetIndices(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_FALSE(ramp->sharedMaterial);
    auto* hill = Get<TerrainCollider>("Props/Hill");
    ASSERT_NE(hill, nullptr);
    EXPECT_EQ(hill->GetResolution(), 3);
    EXPECT_TRUE(hill->GetSize() == Vector3(8.0f, 2.0f, 8.0f));
    EXPECT_EQ(hill->GetHeights().size(), 9u);
    auto* guard = Get<CharacterController>("Props/Guard");
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->height, 1.8f);
    EXPECT_EQ(guard->slopeLimit, 50.0f);
    EXPECT_EQ(guard->stepOffset, 0.35f);
    EXPECT_EQ(guard->skinWidth, 0.05f);
    EXPECT_EQ(guard->minMoveDistance, 0.002f);
    EXPECT_TRUE(guard->center == Vector3(0.0f, 0.9f, 0.0f));
    auto* hinge = Get<HingeJoint>("Props/Door");
    ASSERT_NE(hinge, nullptr);
    EXPECT_FALSE(hinge->connectedBody);
    EXPECT_TRUE(hinge->useLimits);
    EXPECT_EQ(hinge->minLimit, -80.0f);
    // JSON has no number for infinity, so the file holds the string "Infinity" and the reader has
    // to turn it into the float value.
    EXPECT_EQ(hinge->breakForce, Mathf::Infinity);
    EXPECT_EQ(hinge->breakTorque, 500.0f);
    // Guards the dereference on the next line, which is only valid when an override is present.
    ASSERT_TRUE(Get<Rigidbody>("Props/Door")->GetCenterOfMassOverride());
    EXPECT_TRUE(*Get<Rigidbody>("Props/Door")->GetCenterOfMassOverride() == Vector3(0.5f, 0.0f, 0.0f));
    auto* latch = Get<FixedJoint>("Props/Latch");
    ASSERT_NE(latch, nullptr);
    // The file says {"$ref": 15}, the id of the door's Rigidbody and not of the door object.
    // References within a file may name a component, and it must be the very one living in the
    // scene.
    EXPECT_EQ(latch->connectedBody.Get(), Get<Rigidbody>("Props/Door"));
    EXPECT_TRUE(latch->enableCollision);
    EXPECT_EQ(Get<Rigidbody>("Props/Latch")->constraints, RigidbodyConstraints::FreezeRotation);
    auto* log = Get<CapsuleCollider>("Props/Log");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->direction, CapsuleDirection::Z);
    EXPECT_TRUE(log->isTrigger);
    EXPECT_FALSE(log->GetEnabled());

    // The shapes are built from what the file gave: the ramp's slope, the hill's samples at their heights.
    Steps(1);
    // The ramp stands at x = 100 and rises 1 m over 4 m, so 2 m in from its low edge the surface
    // is at 2 / 4 = 0.5.
    EXPECT_NEAR(GroundAt(102.0f, 2.0f), 0.5f, 1e-3f);
    // Three samples over 8 m lie 4 m apart. The hill starts at x = 110, so x = 114 and z = 4 hit
    // the sample at index 4 exactly.
    EXPECT_NEAR(GroundAt(114.0f, 4.0f), 2.0f, 1e-3f);   // the middle sample: 1.0 of 2 m
    // The ray stays 1 cm inside the edge at x = 118 and z = 8 so that it surely hits. The surface
    // is slightly lower there than at the corner sample, hence the wider tolerance.
    EXPECT_NEAR(GroundAt(117.99f, 7.99f), 1.5f, 1e-2f); // the far corner: 0.75 of 2 m
    EXPECT_TRUE(std::isnan(GroundAt(140.0f, 0.0f))) << "a disabled collider is out of the world";
}

TEST_F(PhysicsTypesTest, TheLoadedBallFallsOntoTheFloor) {
    const auto source = LoadScene("Yard", kYard);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    Rigidbody* ball = Get<Rigidbody>("Ball");
    ASSERT_NE(ball, nullptr);
    Steps(30);
    // Taken in mid-fall: below 2 shows that gravity acts on the loaded body, and above 0.25, its
    // resting height, that it has not landed yet.
    const float halfway = ball->GetPosition().y;
    EXPECT_LT(halfway, 2.0f) << "it falls";
    EXPECT_GT(halfway, 0.25f);
    Steps(150);
    // The ball's centre rests one radius, 0.25, above the floor. The tolerance leaves room for the
    // small overlap or gap a contact solver settles at.
    EXPECT_NEAR(ball->GetPosition().y, 0.25f, 0.02f) << "it rests on the floor's top at y = 0";
    EXPECT_LT(ball->GetVelocity().Magnitude(), 0.05f);
    // Exact zeros, not near ones: with the x and z axes frozen, not even the landing may add the
    // smallest drift.
    EXPECT_EQ(ball->GetPosition().x, 0.0f) << "frozen on x and z";
    EXPECT_EQ(ball->GetPosition().z, 0.0f);
}

TEST_F(PhysicsTypesTest, InstantiatedRagdollsConnectTheirOwnBonesAndFall) {
    const auto source = LoadScene("Yard", kYard);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    // This is the database's template and not an object in the scene. The test only reads it and
    // compares it with the copies made from it.
    GameObject* tpl = Assets()->LoadPrefab("prefab.ragdoll");
    ASSERT_NE(tpl, nullptr);
    // Reports are kept per file, so the asset id is first turned into its file. A prefab with bad
    // values could still load, and later failures would then be hard to place.
    ASSERT_TRUE(Assets()->ReportOf(Assets()->FileOf("prefab.ragdoll")).Ok())
        << Assets()->ReportOf(Assets()->FileOf("prefab.ragdoll")).ToString();
    const PhysicMaterial* rubber = Assets()->Load<PhysicMaterial>("material.rubber").Get();

    // Plain pointers into one ragdoll, used for the template as well as for the copies so that
    // both are taken apart in the same way.
    struct Copy {
        GameObject* root;
        Rigidbody* pelvis;
        Rigidbody* chest;
        CharacterJoint* joint;
    };
    const auto parts = [](GameObject& root) {
        Transform* pelvis = root.GetTransform().Find("Pelvis");
        Transform* chest = root.GetTransform().Find("Pelvis/Chest");
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot be used in a lambda that returns a Copy.
        EXPECT_TRUE(pelvis && chest);
        return Copy{&root, pelvis->GetGameObject().GetComponent<Rigidbody>(),
                    chest->GetGameObject().GetComponent<Rigidbody>(),
                    chest->GetGameObject().GetComponent<CharacterJoint>()};
    };
    const Copy original = parts(*tpl);
    // The starting point for the check on the copies: the template's joint holds the template's
    // pelvis, so a copy that was not remapped would still point there.
    ASSERT_EQ(original.joint->connectedBody.Get(), original.pelvis);

    std::vector<Copy> copies;
    // The copies start 10 m apart and 3 m up. Both are over the 40 m floor, which reaches from -20
    // to 20, and clear of the yard's ball at x = 0.
    for (const float x : {-5.0f, 5.0f})
        copies.push_back(parts(*GameObject::Instantiate(*tpl, {x, 3.0f, 0.0f}, Quaternion::Identity())));
    for (const Copy& c : copies) {
        ASSERT_TRUE(c.pelvis && c.chest && c.joint);
        EXPECT_EQ(c.joint->connectedBody.Get(), c.pelvis) << "remapped to the copy's own pelvis";
        EXPECT_EQ(c.joint->swing2Limit, 30.0f);
        EXPECT_EQ(c.chest->mass, 15.0f);
        // Copies share the asset, as the file's colliders do.
        EXPECT_EQ(c.pelvis->GetComponent<CapsuleCollider>()->sharedMaterial.Get(), rubber);
        EXPECT_EQ(c.chest->GetComponent<CapsuleCollider>()->sharedMaterial.Get(), rubber);
    }
    // Two copies must not end up with the same body, which the check of each joint against its own
    // pelvis does not show.
    ASSERT_NE(copies[0].pelvis, copies[1].pelvis);

    // Only the first copy is pushed, so the two come down differently and the joint has to hold in
    // more than one kind of fall.
    copies[0].pelvis->AddTorque({20.0f, 0.0f, 10.0f}, ForceMode::Impulse); // fall untidily, one of them
    Steps(1);
    for (const Copy& c : copies)
        EXPECT_TRUE(c.joint->IsActing());
    // Together with the single step above this makes 240 steps, time for both ragdolls to come
    // down from 3 m and lie on the floor.
    Steps(239);
    for (const Copy& c : copies) {
        SCOPED_TRACE(c.root->GetName() + " at x " + std::to_string(c.root->GetTransform().GetPosition().x));
        EXPECT_LT(c.pelvis->GetPosition().y, 1.0f) << "fell";
        // A lying pelvis has its centre one capsule radius, 0.15, above the floor. The limit of
        // 0.1 allows some sinking in but catches a bone that fell through.
        EXPECT_GT(c.pelvis->GetPosition().y, 0.1f) << "onto the floor, not through it";
        EXPECT_LT(c.chest->GetPosition().y, 1.0f);
        EXPECT_GT(c.chest->GetPosition().y, 0.1f);
        // The same joint point seen from the pelvis: the chest sits 0.5 above it and the anchor is
        // 0.25 below the chest's centre, so 0.5 - 0.25 = 0.25. Both points coincide in the world
        // as long as the joint holds, whatever the pose.
        const Vector3 socket = c.pelvis->GetTransform().TransformPoint({0.0f, 0.25f, 0.0f});
        const Vector3 ball = c.chest->GetTransform().TransformPoint(c.joint->anchor);
        EXPECT_LT(Vector3::Distance(socket, ball), 0.05f) << "the joint still holds the chest to this pelvis";
    }
    // They started 10 m apart, so they must still be well separated; a chest tied to the other
    // copy's pelvis would pull them together.
    EXPECT_GT(Vector3::Distance(copies[0].chest->GetPosition(), copies[1].chest->GetPosition()), 5.0f);
    // The template never joins the world.
    EXPECT_TRUE(original.pelvis->GetTransform().GetPosition() == Vector3::Zero());
    // After 240 steps the template is still at the origin and its joint does not act, although the
    // copies made from it are simulating.
    EXPECT_FALSE(original.joint->IsActing());
}

TEST_F(PhysicsTypesTest, FilesAreWrittenBackTheSame) {
    const auto source = LoadScene("Yard", kYard);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    AssetDatabase& db = *Assets();
    // The writer gets the database so that it can turn a pointer to a shared material back into
    // its asset id.
    const SceneWriter writer(&db);

    // The ids from the load are handed back in, so objects and components keep the numbers 1 to 22
    // from the file. The comparison covers those numbers as well as the fields.
    const WriteResult scene =
        writer.WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    EXPECT_TRUE(scene.report.Ok()) << scene.report.ToString();
    // Numbers compare by value, so a drag of 0.1 has to be written as 0.1; the float widened to a
    // double, 0.10000000149, would count as a difference.
    EXPECT_EQ(Parsed(scene.json), Parsed(std::string(kYard))) << JsonFile::Dump(scene.json);

    GameObject* ragdoll = db.LoadPrefab("prefab.ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    // A prefab takes its file and ids from the database, where a scene takes them from its source.
    // The joint's {"$ref": 4} comes out right only if the pelvis body keeps its id.
    const WriteResult prefab =
        writer.WritePrefab(*ragdoll, "prefab.ragdoll", db.FileOf("prefab.ragdoll"), db.IdsOf("prefab.ragdoll"));
    EXPECT_TRUE(prefab.report.Ok()) << prefab.report.ToString();
    EXPECT_EQ(Parsed(prefab.json), Parsed(std::string(kRagdoll))) << JsonFile::Dump(prefab.json);

    const auto rubber = db.Load<PhysicMaterial>("material.rubber");
    ASSERT_TRUE(rubber);
    const WriteResult asset = writer.WriteAsset(*rubber, db.FileOf("material.rubber"));
    EXPECT_TRUE(asset.report.Ok()) << asset.report.ToString();
    EXPECT_EQ(Parsed(asset.json), Parsed(std::string(kRubber))) << JsonFile::Dump(asset.json);

    // New colliders, with nothing set, write a form that reads back without complaint.
    GameObject* fresh = GameObject::Create("Fresh");
    // A collider without a mesh and a terrain without heights. An untouched terrain has resolution
    // 0, which is an error beside a list of heights but must be accepted here.
    fresh->AddComponent<MeshCollider>();
    fresh->AddComponent<TerrainCollider>();
    // No ids are passed this time, as the new object never had any from a file.
    const WriteResult all = writer.WriteScene(engine.GetSceneManager().GetActiveScene(), "again");
    ASSERT_TRUE(all.report.Ok()) << all.report.ToString();
    const auto again = LoadScene("Again", JsonFile::Dump(all.json));
    EXPECT_TRUE(again->GetReport().Ok()) << again->GetReport().ToString();
    // The second write uses the ids read from the first, so any difference between the two
    // documents is something lost or changed by a write and a read.
    const WriteResult back =
        writer.WriteScene(engine.GetSceneManager().GetActiveScene(), again->GetFile(), &again->GetIds());
    EXPECT_EQ(Parsed(back.json), Parsed(all.json));
}

TEST_F(PhysicsTypesTest, BadValuesAreReportedByPathAndKeepTheDefaults) {
    // Matches the layout OneComponent() builds. The rows append the field, and where a part of the
    // value is at fault also the step into it, such as constraints/1 for the second name in the
    // array.
    const std::string at = "/objects/0/components/0/fields/";
    // One row is one scene with one component. The check runs on the component after the load and
    // shows which value it was left with.
    struct Case {
        const char* label;
        const char* type;
        const char* fields;
        std::string path; // empty: the file is fine
        const char* message;
        std::function<void(Component&)> check;
    };
    // These helpers cast without testing the type, so a row's check must use the one that fits the
    // type named in that row.
    const auto mesh = [](Component& c) { return static_cast<MeshCollider&>(c).GetIndices().size(); };
    const auto terrain = [](Component& c) { return static_cast<TerrainCollider&>(c).GetResolution(); };
    const auto body = [](Component& c) -> Rigidbody& { return static_cast<Rigidbody&>(c); };
    // Mesh and terrain values depend on one another, so they are judged together and taken or
    // refused as a whole: a refused mesh has 0 indices and a refused terrain resolution 0. The
    // order of members must not matter, which the rows with indices or heights first make sure of.
    // Resolution 3, for example, needs 3 * 3 = 9 heights, and the problem is reported at the field
    // at fault. Rows with an empty path are valid input that sits close to an error.
    const Case cases[] = {
        {"indices not in threes", "MeshCollider", R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,1,2,0]})",
         at + "indices", "indices has 4 entries, not a multiple of 3; the mesh is unchanged",
         [&](Component& c) { EXPECT_EQ(mesh(c), 0u); }},
        {"an index past the vertices", "MeshCollider", R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,1,3]})",
         at + "indices", "indices[2] is 3, outside the 3 vertices", [&](Component& c) { EXPECT_EQ(mesh(c), 0u); }},
        {"indices before vertices", "MeshCollider", R"({"indices": [0,1,2], "vertices": [[0,0,0],[1,0,0],[0,0,1]]})",
         "", "", [&](Component& c) { EXPECT_EQ(mesh(c), 3u); }},
        {"too few heights", "TerrainCollider", R"({"resolution": 3, "size": [8,2,8], "heights": [0,0,0]})",
         at + "heights", "heights has 3 values, resolution 3 needs 9", [&](Component& c) { EXPECT_EQ(terrain(c), 0); }},
        {"a resolution below 2", "TerrainCollider", R"({"resolution": 1, "size": [8,2,8], "heights": [0]})",
         at + "resolution", "resolution 1 is below 2", [&](Component& c) { EXPECT_EQ(terrain(c), 0); }},
        {"a flat size", "TerrainCollider", R"({"resolution": 2, "size": [0,2,8], "heights": [0,0,0,0]})", at + "size",
         "needs x and z above 0", [&](Component& c) { EXPECT_EQ(terrain(c), 0); }},
        {"a height that is no number", "TerrainCollider",
         R"({"heights": [0,0,0,0,"NaN",0,0,0,0], "size": [8,2,8], "resolution": 3})", at + "heights",
         "heights[4] is not a number", [&](Component& c) { EXPECT_EQ(terrain(c), 0); }},
        {"heights alone, without their resolution", "TerrainCollider", R"({"heights": [0,0,0,0]})", at + "heights",
         "resolution 0 is below 2", [&](Component& c) { EXPECT_EQ(terrain(c), 0); }},
        {"terrain values in any order", "TerrainCollider",
         R"({"heights": [0,1,0,1], "size": [4,1,4], "resolution": 2})", "", "",
         [&](Component& c) { EXPECT_EQ(terrain(c), 2); }},
        {"an unknown constraint", "Rigidbody", R"({"constraints": ["FreezePositionX", "FreezeEverything"]})",
         at + "constraints/1", "\"FreezeEverything\" is not a RigidbodyConstraints name",
         [&](Component& c) { EXPECT_EQ(body(c).constraints, RigidbodyConstraints::None); }},
        {"constraint bits that are none", "Rigidbody", R"({"constraints": 1})", at + "constraints",
         "holds bits that are no constraint",
         [&](Component& c) { EXPECT_EQ(body(c).constraints, RigidbodyConstraints::None); }},
        {"constraints as a number", "Rigidbody", R"({"constraints": 34})", "", "",
         [&](Component& c) {
             // 34 is 32 + 2, one bit for each of the two names. The value 1 in the row before is
             // no constraint's bit and is refused.
             EXPECT_EQ(body(c).constraints,
                       RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
         }},
        {"a centre of mass that is no vector", "Rigidbody", R"({"centerOfMass": "middle"})", at + "centerOfMass",
         "expected", [&](Component& c) { EXPECT_FALSE(body(c).GetCenterOfMassOverride()); }},
        {"an unknown interpolation", "Rigidbody", R"({"interpolation": "Smooth"})", at + "interpolation",
         "is not a value of RigidbodyInterpolation",
         [&](Component& c) { EXPECT_EQ(body(c).interpolation, RigidbodyInterpolation::None); }},
        {"a material that is a prefab", "BoxCollider", R"({"sharedMaterial": {"$asset": "prefab.ragdoll"}})",
         at + "sharedMaterial/$asset", "is of type GameObject, expected PhysicMaterial",
         [](Component& c) { EXPECT_FALSE(static_cast<Collider&>(c).sharedMaterial); }},
        {"a material by id in the file", "BoxCollider", R"({"sharedMaterial": {"$ref": 1}})", at + "sharedMaterial",
         R"(expected null or {"$asset": "asset id"})",
         [](Component& c) { EXPECT_FALSE(static_cast<Collider&>(c).sharedMaterial); }},
        {"an unknown material", "SphereCollider", R"({"sharedMaterial": {"$asset": "material.cork"}})",
         at + "sharedMaterial/$asset", "unknown asset id 'material.cork'",
         [](Component& c) { EXPECT_FALSE(static_cast<Collider&>(c).sharedMaterial); }},
        {"a connected body that is no body", "FixedJoint", R"({"connectedBody": {"$ref": 1}})",
         at + "connectedBody/$ref", "expected Rigidbody",
         [](Component& c) { EXPECT_FALSE(static_cast<Joint&>(c).connectedBody); }},
        {"a capsule direction out of range", "CapsuleCollider", R"({"direction": 3})", at + "direction",
         "is not a value of CapsuleDirection",
         [](Component& c) { EXPECT_EQ(static_cast<CapsuleCollider&>(c).direction, CapsuleDirection::Y); }},
    };
    // Gives each case a scene and a file of its own: Bad0, Bad1 and so on.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto source = LoadScene("Bad" + std::to_string(n++), OneComponent(c.type, c.fields));
        const LoadReport& report = source->GetReport();
        // Exactly one problem is expected at the row's path, or none if the path is empty, so one
        // bad value must not set off further complaints.
        ExpectOnlyProblemAt(report, c.path, c.message);
        // Every case names its object Host. The lookup finds the right one because LoadScene()
        // made this case's scene the active one.
        GameObject* host = Find("Host");
        ASSERT_NE(host, nullptr);
        Component* component = host->GetComponent(c.type);
        // A bad field costs only that field: the component itself must still have been created.
        ASSERT_NE(component, nullptr);
        c.check(*component);
    }
}

TEST_F(PhysicsTypesTest, MaterialValuesOutOfRangeAreReportedByPathAndKeepTheDefaults) {
    // Written before the first call of Assets(), so the scan finds it beside the rubber. It mixes
    // two bad values with two good ones.
    Write("data/materials/odd.asset.json", R"({"type": "PhysicMaterial", "assetId": "material.odd", "fields": {
        "dynamicFriction": -0.5, "staticFriction": 0.0, "bounciness": 1.5, "bounceCombine": "Maximum"}})");
    const auto odd = Assets()->Load<PhysicMaterial>("material.odd");
    ASSERT_TRUE(odd) << "a material with bad values still loads";
    const LoadReport& report = Assets()->ReportOf(Assets()->FileOf("material.odd"));
    // Must be an ASSERT, since the lines below index both errors. They come in the order of the
    // fields in the file.
    ASSERT_EQ(report.Count(), 2u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].path, "/fields/dynamicFriction");
    EXPECT_EQ(report.Errors()[0].message, "dynamicFriction -0.5 is negative; friction is 0 or more; it keeps 0.6");
    EXPECT_EQ(report.Errors()[1].path, "/fields/bounciness");
    EXPECT_EQ(report.Errors()[1].message, "bounciness 1.5 is outside 0 to 1; it keeps 0");
    // The defaults the messages speak of are really what the material holds: 0.6 for the friction
    // and 0 for the bounciness.
    EXPECT_EQ(odd->dynamicFriction, 0.6f);
    EXPECT_EQ(odd->staticFriction, 0.0f) << "the edge of the range is fine";
    EXPECT_EQ(odd->bounciness, 0.0f);
    // This field comes after the bad bounciness in the file, so an error does not end the reading
    // of the rest.
    EXPECT_EQ(odd->bounceCombine, PhysicMaterialCombine::Maximum);
}

TEST_F(PhysicsTypesTest, ConstraintsAreWrittenWithTheFewestNames) {
    using RC = RigidbodyConstraints;
    // The expected text is JSON: a lone name is a string, and several names are an array.
    struct Case {
        RC value;
        const char* written;
    };
    // A group name stands in for its three axes, and FreezeAll for both groups. Rotation frozen
    // with the x and y positions gives FreezeRotation followed by two single names, not five
    // names. Groups come before single axes, and the order matters because arrays compare in
    // order.
    const Case cases[] = {
        {RC::None, R"("None")"},
        {RC::FreezePositionY, R"("FreezePositionY")"},
        {RC::FreezeRotation, R"("FreezeRotation")"},
        {RC::FreezeAll, R"("FreezeAll")"},
        {RC::FreezePositionX | RC::FreezePositionZ, R"(["FreezePositionX", "FreezePositionZ"])"},
        {RC::FreezePosition | RC::FreezeRotationY, R"(["FreezePosition", "FreezeRotationY"])"},
        {RC::FreezeRotation | RC::FreezePositionX | RC::FreezePositionY,
         R"(["FreezeRotation", "FreezePositionX", "FreezePositionY"])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        CollectingWrite w;
        // The codec is called directly, with no scene or file, so a failure here points at the
        // codec itself.
        const Json written = FieldCodec<RC>::Write(c.value, w);
        EXPECT_TRUE(w.errors.empty());
        EXPECT_EQ(Parsed(written), Parsed(std::string(c.written)));
        CollectingRead r;
        // Starts from a set that no row expects, so a Read that left its target alone would fail
        // even in the row for None.
        RC back = RC::FreezeRotationZ;
        FieldCodec<RC>::Read(back, written, r);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(back, c.value);
    }
    // Other spellings of a set read as well.
    CollectingRead r;
    RC v = RC::None;
    // What counts is the set and not the spelling: the three single axes together equal the group
    // name.
    FieldCodec<RC>::Read(v, Json::parse(R"(["FreezeRotationX", "FreezeRotationY", "FreezeRotationZ"])"), r);
    EXPECT_EQ(v, RC::FreezeRotation);
    // The set held FreezeRotation before, so None shows that a read replaces the value and does
    // not add to it.
    FieldCodec<RC>::Read(v, Json::parse("[]"), r);
    EXPECT_EQ(v, RC::None);
    // 126 is 2 + 4 + 8 + 16 + 32 + 64, the six axis bits together.
    FieldCodec<RC>::Read(v, Json::parse("126"), r);
    EXPECT_EQ(v, RC::FreezeAll);
    FieldCodec<RC>::Read(v, Json::parse("true"), r);
    EXPECT_EQ(v, RC::FreezeAll) << "a bad value keeps the set";
    // The context was shared by all four reads, so a count of one also shows that the first three
    // made no complaint.
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("a constraint name, an array of names or a number"), std::string::npos);
    // Bits outside the enum cannot be named: written without them, with an error.
    CollectingWrite w;
    // The sum is 5. Bit 4 is FreezePositionY and is written as a plain string; bit 1 has no name
    // and is dropped, which is the one error counted below.
    EXPECT_EQ(FieldCodec<RC>::Write(static_cast<RC>(1u | 4u), w), Json("FreezePositionY"));
    EXPECT_EQ(w.errors.size(), 1u);
}

TEST_F(PhysicsTypesTest, CopiesShareTheMaterialAndKeepWhatTheSettersDerived) {
    // Held by a shared_ptr in the test, so it has no asset id and no database behind it. The third
    // argument is the bounciness.
    auto material = std::make_shared<PhysicMaterial>(0.3f, 0.4f, 0.5f);
    GameObject* level = GameObject::Create("Level");
    auto* hill = GameObject::Create("Hill")->AddComponent<TerrainCollider>();
    // Passing false keeps the local transform instead of the world position. Hill and ramp must be
    // children of one root so that a single Instantiate copies both.
    hill->GetTransform().SetParent(&level->GetTransform(), false);
    // Heights from 0.5 to 1 (a flat top 2 m up over x and z from 0 to 4): the shape's bounds and placement depend
    // on that range, which the setter works out.
    ASSERT_TRUE(hill->SetHeights(3, {8.0f, 2.0f, 8.0f}, {1.0f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f}));
    hill->sharedMaterial = material;
    auto* ramp = GameObject::Create("Ramp")->AddComponent<MeshCollider>();
    ramp->GetTransform().SetParent(&level->GetTransform(), false);
    ramp->GetTransform().SetLocalPosition({20.0f, 0.0f, 0.0f});
    // The same slope as in the yard scene, 1 m over 4 m. The setter reports refusal through its
    // result, so the test stops here rather than copying an empty mesh.
    ASSERT_TRUE(ramp->SetMesh({{0, 0, 0}, {0, 0, 4}, {4, 1, 4}, {4, 1, 0}}, {0, 1, 2, 0, 2, 3}));
    ramp->sharedMaterial = material;
    // Stands at z = 50, well away from the terrain and the ramp, so that nothing touches it or its
    // copy while they fall.
    Rigidbody* crate = Crate("Crate", {0.0f, 5.0f, 50.0f});
    crate->SetCenterOfMass({0.0f, -0.25f, 0.0f});
    crate->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezePositionZ;

    // Moves only the copied root to x = 100. The children keep their local places, so the copied
    // ramp is at x = 120.
    GameObject* levelCopy = GameObject::Instantiate(*level, {100.0f, 0.0f, 0.0f}, Quaternion::Identity());
    Rigidbody* crateCopy = GameObject::Instantiate(crate->GetGameObject(), {10.0f, 5.0f, 50.0f}, Quaternion::Identity())
                               ->GetComponent<Rigidbody>();
    auto* hillCopy = levelCopy->GetTransform().Find("Hill")->GetGameObject().GetComponent<TerrainCollider>();
    auto* rampCopy = levelCopy->GetTransform().Find("Ramp")->GetGameObject().GetComponent<MeshCollider>();
    ASSERT_TRUE(hillCopy && rampCopy && crateCopy);

    EXPECT_EQ(hillCopy->sharedMaterial.Get(), material.get()) << "shared, not copied";
    EXPECT_EQ(rampCopy->sharedMaterial.Get(), material.get());
    // Compares contents: a copy needs the full data the setter stored and not just the plain
    // fields.
    EXPECT_EQ(hillCopy->GetHeights(), hill->GetHeights());
    EXPECT_EQ(rampCopy->GetIndices(), ramp->GetIndices());
    // The override is set through a method and is not a public field, so it could be lost in a
    // copy that handled fields only.
    ASSERT_TRUE(crateCopy->GetCenterOfMassOverride());
    EXPECT_TRUE(*crateCopy->GetCenterOfMassOverride() == Vector3(0.0f, -0.25f, 0.0f));
    EXPECT_EQ(crateCopy->constraints, crate->constraints);

    // Balls dropped on the top of each hill: the broad phase only brings them together with a terrain whose bounds
    // span its heights.
    std::vector<Rigidbody*> balls;
    for (const float dx : {0.0f, 100.0f})
        balls.push_back(Ball("Ball", {dx + 2.0f, 3.0f, 2.0f}, 0.25f));
    // The new colliders are put into the world by a step; the rays below are cast after it so that
    // they meet them.
    Steps(1);
    for (const float dx : {0.0f, 100.0f}) {
        SCOPED_TRACE(dx == 0.0f ? "original" : "copy");
        // The far corner sample is 0.5 of 2 m, so the ground is at 1. The ray stays 1 cm inside
        // the edge, as in the yard test.
        EXPECT_NEAR(GroundAt(dx + 7.99f, 7.99f), 1.0f, 1e-2f);
        // The ramp starts 20 m from the root, so this ray falls 2 m up the slope, at height 2 / 4
        // = 0.5, for the original and the copy alike.
        EXPECT_NEAR(GroundAt(dx + 22.0f, 2.0f), 0.5f, 1e-3f);
    }
    // The value is in the body's own space: the crate is still close to its starting height of 5,
    // so a world position could not be -0.25.
    EXPECT_NEAR(crateCopy->GetCenterOfMass().y, -0.25f, 1e-5f);
    Steps(60);
    // The flat top is at 1.0 of 2 m, and the ball's centre rests one radius higher: 2 + 0.25 =
    // 2.25.
    for (Rigidbody* ball : balls)
        EXPECT_NEAR(ball->GetPosition().y, 2.25f, 0.05f) << "at x " << ball->GetPosition().x;
}

TEST_F(PhysicsTypesTest, MaterialsMadeInCodeAreOwnedAndAssetsAreTheDatabases) {
    Floor();
    // Centred at 0.25 with a height of 0.5, the pad stands on the floor with its top at y = 0.5.
    BoxCollider* box = Box("Pad", {0.0f, 0.25f, 0.0f}, {2.0f, 0.5f, 2.0f})->GetComponent<BoxCollider>();
    // A weak pointer watches the material without keeping it alive, so expired() tells whether
    // someone else still owns it.
    std::weak_ptr<PhysicMaterial> made;
    {
        auto m = std::make_shared<PhysicMaterial>(0.1f, 0.2f, 0.3f);
        made = m;
        // The local owner ends with this block; from then on only what was assigned here can keep
        // the material alive.
        box->sharedMaterial = m;
    }
    // Lets the simulation see the material as well, so the later check covers a reference held by
    // the world in addition to the collider's.
    Steps(1);
    ASSERT_FALSE(made.expired()) << "the collider shares the ownership";
    EXPECT_EQ(box->sharedMaterial->bounciness, 0.3f);
    EXPECT_TRUE(box->sharedMaterial == made.lock());

    // A material made in code has no asset id: it cannot be written as one.
    const WriteResult out = SceneWriter(Assets().get()).WriteScene(engine.GetSceneManager().GetActiveScene(), "code");
    // Must be an ASSERT because the first error is indexed next. The count of one also shows that
    // the rest of the scene was written without complaint.
    ASSERT_EQ(out.report.Count(), 1u) << out.report.ToString();
    // The floor was created first and is object 0, so the pad is object 1, and the box is its
    // first component.
    EXPECT_EQ(out.report.Errors()[0].path, "/objects/1/components/0/fields/sharedMaterial");
    EXPECT_NE(out.report.Errors()[0].message.find("neither in this file nor an asset"), std::string::npos);
    // The field is written as null and not left out, so the document stays readable even though
    // the material is lost.
    EXPECT_TRUE(out.json["objects"][1]["components"][0]["fields"]["sharedMaterial"].is_null());

    Rigidbody* ball = Ball("Ball", {0.0f, 2.0f, 0.0f}, 0.25f);
    {
        // A second database, apart from the one in the fixture, so that its end can be brought
        // about by leaving this block.
        AssetDatabase db(Dir());
        box->sharedMaterial = db.Load<PhysicMaterial>("material.rubber");
        ASSERT_TRUE(box->sharedMaterial);
        EXPECT_EQ(box->sharedMaterial->dynamicFriction, 0.8f);
        // The world lets go of the old material only while stepping, so the check that it has
        // expired has to come after this.
        Steps(10);
        EXPECT_TRUE(made.expired()) << "let go once replaced, by the collider and by the world";
    }
    // A handle to a database's asset does not own it, unlike the handle to the material made in
    // code. Once the database is gone it reads as empty instead of dangling.
    EXPECT_FALSE(box->sharedMaterial) << "its database is gone";
    Steps(120); // the ball lands on a pad whose material went: the default applies
    // The pad's top at 0.5 plus the ball's radius of 0.25. Without a working fallback for the lost
    // material the ball would not come to rest there.
    EXPECT_NEAR(ball->GetPosition().y, 0.75f, 0.02f);
}

} // namespace
} // namespace engine::test
