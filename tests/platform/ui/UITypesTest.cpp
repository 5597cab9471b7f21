// The UI components in data files and copies: registered names, fields read through the classes' own rules,
// references that survive a scene load and an Instantiate, and scenes written back the same.

#include "UITestSupport.h"

#include "platform/core/TypeRegistry.h"
#include "platform/serialization/JsonFile.h"
#include "platform/serialization/PlatformTypes.h"
#include "platform/serialization/SceneFileSource.h"
#include "platform/serialization/SceneWriter.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasScaler.h"
#include "platform/ui/canvas/LayoutGeneration.h"
#include "platform/ui/canvas/SafeArea.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/InputField.h"
#include "platform/ui/controls/ScrollRect.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/controls/ToggleGroup.h"
#include "platform/ui/graphics/Outline.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/layout/ContentSizeFitter.h"
#include "platform/ui/layout/GridLayoutGroup.h"
#include "platform/ui/layout/HorizontalLayoutGroup.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/VerticalLayoutGroup.h"
#include "tests/support/CollectingContext.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine::test {

namespace {

// ---------------------------------------------------------------- building scene files

/// `defaults` (a JSON object) with the members of `changes` put over it.
Json With(const char* defaults, const char* changes = "{}") {
    // Both strings must be valid JSON, or parse throws. The update is shallow: a member in
    // `changes` replaces the whole default member, nested objects included. That is why the Button
    // in MenuScene lists all four colours under "colors"; naming one alone would drop the other
    // three from the file.
    Json j = Json::parse(defaults);
    j.update(Json::parse(changes));
    return j;
}

// Every field of a type with its default, in the written form: a file that lists every field writes back the same.
const char* kRectDefaults = R"({"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [0.0, 0.0],
                                "sizeDelta": [100.0, 100.0], "pivot": [0.5, 0.5]})";
const char* kImageDefaults = R"({"color": [1.0, 1.0, 1.0, 1.0], "raycastTarget": true,
    "sprite": {"texture": "", "rect": {"x": 0.0, "y": 0.0, "width": 0.0, "height": 0.0}}, "type": "Simple",
    "fillMethod": "Radial360", "fillOrigin": 0, "fillAmount": 1.0, "fillClockwise": true})";
const char* kTextDefaults = R"({"color": [1.0, 1.0, 1.0, 1.0], "raycastTarget": true, "text": "", "richText": true,
    "font": "", "fontSize": 14, "alignment": "UpperLeft", "horizontalOverflow": "Wrap", "bestFit": false,
    "minSize": 10, "maxSize": 40})";
// The fields that Button, Toggle, Slider and InputField entries share; each entry in MenuScene
// puts its own fields over these. The null target is the written form of a reference to nothing.
const char* kSelectableDefaults = R"({"interactable": true, "colors": {"normalColor": [1.0, 1.0, 1.0, 1.0],
    "highlightedColor": [0.96, 0.96, 0.96, 1.0], "pressedColor": [0.78, 0.78, 0.78, 1.0],
    "disabledColor": [0.78, 0.78, 0.78, 0.5]}, "targetGraphic": null})";
const char* kLayoutGroupDefaults = R"({"padding": {"left": 0.0, "right": 0.0, "top": 0.0, "bottom": 0.0},
    "childAlignment": "UpperLeft"})";

/// A JSON array of `items` (braces alone would make a one-item list a copy of the item).
Json Array(std::initializer_list<Json> items) {
    Json out = Json::array();
    for (const Json& item : items)
        out.push_back(item);
    return out;
}

// Takes `fields` by value and moves it into the entry, so a caller's temporary from With is not
// copied again.
Json ComponentEntry(const char* type, int id, Json fields, bool enabled = true) {
    return {{"type", type}, {"id", id}, {"enabled", enabled}, {"fields", std::move(fields)}};
}
// Needed beside the other overload because a raw string also converts to Json, but as a JSON
// string. Without this one, a call with a literal would store the text itself under "fields"
// instead of the object it spells.
Json ComponentEntry(const char* type, int id, const char* fields, bool enabled = true) {
    return ComponentEntry(type, id, Json::parse(fields), enabled);
}

Json RectTransformAt(int id, const char* changes = "{}") {
    return ComponentEntry("RectTransform", id, With(kRectDefaults, changes));
}

/// An object in the written form, every member listed; its children are added with Add.
Json ObjectEntry(int id, const char* name, std::initializer_list<Json> components) {
    // The nested braces rely on the JSON library's rule for lists: a list of pairs that each start
    // with a string becomes an object, any other list an array. So {"position", {0.0, 0.0, 0.0}}
    // is a member holding an array of three numbers. "children" starts as an empty array, ready
    // for Add to push into.
    return {{"id", id},
            {"name", name},
            {"tag", "Untagged"},
            {"layer", 5},
            {"active", true},
            {"transform", {{"position", {0.0, 0.0, 0.0}}, {"rotation", {0.0, 0.0, 0.0}}, {"scale", {1.0, 1.0, 1.0}}}},
            {"components", Array(components)},
            {"children", Json::array()}};
}

/// Adds `child` to the children of `parent`; returns it where it now sits (until the next Add to `parent`).
Json& Add(Json& parent, Json child) {
    // The children sit in a growing array, so a push may move the ones already there and leave
    // earlier references dangling. MenuScene therefore finishes everything below one child before
    // it adds the next to the same parent: Easy gets its check mark before Hard is added to
    // Options, and Options is complete before Volume is added to the canvas.
    parent["children"].push_back(std::move(child));
    return parent["children"].back();
}

/// A menu: a canvas with a panel image, a title, a button tinting the panel, two toggles in a group (each with
/// a check mark), a slider with fill and handle, a scrolling grid and a name field; every UI type appears once
/// at least, every field differs from its default somewhere, and the canvas refers to a camera outside it.
// The JSON inside the raw strings is laid out as the tree it describes, which the formatter would scatter.
// clang-format off
Json MenuScene() {
    // Objects and components share one range of ids, and a "$ref" holds the id of its target. Ids
    // must be unique in the file but need not be consecutive. The camera, 200, comes after the
    // canvas in the file, so this reference can be resolved only once later objects are known.
    Json canvas = ObjectEntry(1, "Canvas", {
        RectTransformAt(2, R"({"anchorMin": [0.0, 0.0], "anchorMax": [1.0, 1.0], "sizeDelta": [0.0, 0.0]})"),
        ComponentEntry("Canvas", 3, R"({"renderMode": "ScreenSpaceCamera", "sortingOrder": 3,
                                        "worldCamera": {"$ref": 200}})"),
        ComponentEntry("CanvasScaler", 4, R"({"scaleMode": "ScaleWithScreenSize", "scaleFactor": 2.0,
                                              "referenceResolution": [1920.0, 1080.0], "matchWidthOrHeight": 0.5})"),
        ComponentEntry("CanvasGroup", 5, R"({"alpha": 0.75, "interactable": true, "blocksRaycasts": false})"),
    });
    Add(canvas, ObjectEntry(6, "SafeFrame", {RectTransformAt(7), ComponentEntry("SafeArea", 8, "{}")}));
    Add(canvas, ObjectEntry(10, "Panel", {
        RectTransformAt(11, R"({"anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.8], "anchoredPosition": [5.0, -5.0],
                                "sizeDelta": [-20.0, -10.0], "pivot": [0.5, 0.25]})"),
        ComponentEntry("Image", 12, With(kImageDefaults, R"({"color": [0.2, 0.3, 0.4, 0.9],
            "sprite": {"texture": "ui/panel", "rect": {"x": 0.0, "y": 16.0, "width": 64.0, "height": 32.0}},
            "type": "Filled", "fillMethod": "Horizontal", "fillOrigin": 1, "fillAmount": 0.5,
            "fillClockwise": false})")),
        ComponentEntry("LayoutElement", 13, R"({"ignoreLayout": true, "minWidth": 10.0, "minHeight": 20.0,
            "preferredWidth": 30.0, "preferredHeight": 40.0, "flexibleWidth": 1.0, "flexibleHeight": 2.0})"),
    }));
    Add(canvas, ObjectEntry(20, "Title", {
        RectTransformAt(21),
        ComponentEntry("Text", 22, With(kTextDefaults, R"({"raycastTarget": false, "text": "<b>Play</b> now",
            "font": "DejaVuSans", "fontSize": 32, "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
            "bestFit": true, "minSize": 12, "maxSize": 48})")),
        ComponentEntry("Outline", 23, R"({"effectColor": [0.0, 0.0, 0.5, 0.5], "effectDistance": [2.0, -2.0],
                                          "useGraphicAlpha": false})"),
        ComponentEntry("ContentSizeFitter", 24, R"({"horizontalFit": "PreferredSize", "verticalFit": "MinSize"})"),
    }));
    // The target is the Image of Panel, a sibling, and not something on the button's own object.
    // This lets the tests tell a reference read from the file from one a component might find
    // beside itself.
    Add(canvas, ObjectEntry(30, "PlayButton", {
        RectTransformAt(31),
        ComponentEntry("Button", 32, With(kSelectableDefaults, R"({"colors": {
            "normalColor": [0.9, 0.8, 0.7, 1.0], "highlightedColor": [1.0, 1.0, 0.5, 1.0],
            "pressedColor": [0.5, 0.5, 0.5, 1.0], "disabledColor": [0.25, 0.25, 0.25, 0.5]},
            "targetGraphic": {"$ref": 12}})")),
        ComponentEntry("HorizontalLayoutGroup", 33, With(kLayoutGroupDefaults, R"({"childAlignment": "MiddleRight",
            "spacing": 2.0, "childControlWidth": false, "childControlHeight": true, "childForceExpandWidth": true,
            "childForceExpandHeight": false})")),
    }));

    // With allowSwitchOff false, one toggle of the group has to be on. Easy is on and Hard off, so
    // the file already obeys the rule and loading has no reason to change either.
    Json& options = Add(canvas, ObjectEntry(40, "Options", {
        RectTransformAt(41),
        ComponentEntry("ToggleGroup", 42, R"({"allowSwitchOff": false})"),
        ComponentEntry("VerticalLayoutGroup", 43, R"({"padding": {"left": 1.0, "right": 2.0, "top": 3.0,
            "bottom": 4.0}, "childAlignment": "UpperCenter", "spacing": 6.0, "childControlWidth": true,
            "childControlHeight": false, "childForceExpandWidth": false, "childForceExpandHeight": true})"),
    }));
    // Each check mark is shown while its toggle is on.
    Json& easy = Add(options, ObjectEntry(50, "Easy", {
        RectTransformAt(51),
        ComponentEntry("Toggle", 52, With(kSelectableDefaults, R"({"isOn": true, "graphic": {"$ref": 62},
                                                                   "group": {"$ref": 42}})")),
    }));
    Add(easy, ObjectEntry(60, "Checkmark", {RectTransformAt(61), ComponentEntry("Image", 62, With(kImageDefaults))}));
    Json& hard = Add(options, ObjectEntry(70, "Hard", {
        RectTransformAt(71),
        ComponentEntry("Toggle", 72, With(kSelectableDefaults, R"({"isOn": false, "graphic": {"$ref": 82},
                                                                   "group": {"$ref": 42}})")),
    }));
    // This image is written as disabled because its toggle is off. A file that had it enabled
    // would not come back the same, since the toggle switches its graphic to match its own state.
    Add(hard, ObjectEntry(80, "Checkmark", {
        RectTransformAt(81),
        ComponentEntry("Image", 82, With(kImageDefaults), false),
    }));

    // The value 7 is a whole number inside 0 to 10, so neither rounding nor clamping changes it on
    // loading. Its place in the range, (7 - 0) / (10 - 0) = 0.7, is the anchor that Fill and
    // Handle carry below. Changing the value or the range here means changing those anchors too.
    Json& volume = Add(canvas, ObjectEntry(90, "Volume", {
        RectTransformAt(91),
        ComponentEntry("Slider", 92, With(kSelectableDefaults, R"({"minValue": 0.0, "maxValue": 10.0,
            "wholeNumbers": true, "value": 7.0, "direction": "LeftToRight", "fillRect": {"$ref": 101},
            "handleRect": {"$ref": 111}})")),
    }));
    // Where the slider's value puts them, so that writing back gives the file again.
    Add(volume, ObjectEntry(100, "Fill", {
        RectTransformAt(101, R"({"anchorMin": [0.0, 0.0], "anchorMax": [0.7, 1.0]})"),
    }));
    // Both x anchors are 0.7, so the handle stands at one point of the track, while Fill spans
    // from 0.0 to 0.7.
    Add(volume, ObjectEntry(110, "Handle", {
        RectTransformAt(111, R"({"anchorMin": [0.7, 0.0], "anchorMax": [0.7, 1.0]})"),
    }));

    // Both references point at objects further down in this same branch: the viewport is a child
    // and the content a grandchild, so they too are read before their targets appear in the file.
    Json& list = Add(canvas, ObjectEntry(120, "List", {
        RectTransformAt(121),
        ComponentEntry("ScrollRect", 122, R"({"content": {"$ref": 141}, "viewport": {"$ref": 131},
            "horizontal": false, "vertical": true, "movementType": "Unrestricted", "inertia": false,
            "decelerationRate": 0.25})"),
    }));
    Json& viewport = Add(list, ObjectEntry(130, "Viewport", {RectTransformAt(131)}));
    Add(viewport, ObjectEntry(140, "Content", {
        RectTransformAt(141),
        ComponentEntry("GridLayoutGroup", 142, With(kLayoutGroupDefaults, R"({"cellSize": [32.0, 48.0],
            "spacing": [4.0, 8.0], "startCorner": "LowerRight", "startAxis": "Vertical",
            "constraint": "FixedColumnCount", "constraintCount": 3})")),
    }));

    // "Ada Lovelace" has exactly 12 characters, as many as the limit allows, so the text is loaded
    // whole. A longer name or a smaller limit would cut it, and then neither this field nor its
    // label would be written back as listed.
    Json& field = Add(canvas, ObjectEntry(150, "NameField", {
        RectTransformAt(151),
        ComponentEntry("InputField", 152, With(kSelectableDefaults, R"({"contentType": "Name", "characterLimit": 12,
            "text": "Ada Lovelace", "textComponent": {"$ref": 162}})")),
    }));
    // As the field shows its text: plain, whatever was typed.
    Add(field, ObjectEntry(160, "Label", {
        RectTransformAt(161),
        ComponentEntry("Text", 162, With(kTextDefaults, R"({"text": "Ada Lovelace", "richText": false})")),
    }));

    // The canvas and the camera object are separate roots. The camera has to stay outside the
    // canvas, because the copy test relies on a reference that leads out of the copied tree.
    return {{"objects", Array({canvas, ObjectEntry(200, "UICamera", {})})}};
}
// clang-format on

// ---------------------------------------------------------------- comparing trees

/// Numbers the objects and components of two trees by their places in them, so that a tree and its copy write the
/// same JSON exactly when their fields are equal and the references inside each point into that same tree.
/// Places in `own` count from 0, places in `other` from 1000000; anything else keeps its instance id (plus
/// 2000000), so references out of the trees must point at the very same objects.
class TreeIds final : public CollectingContext<WriteContext> {
public:
    // The counter goes back to 0 between the trees, so objects at the same place in both differ by
    // exactly 1000000. When both arguments are the same tree, as in FieldValue, the second pass
    // overwrites the first and its places count from 1000000; that does no harm as long as both
    // sides of a comparison are numbered that way.
    TreeIds(const GameObject& own, const GameObject& other) : CollectingContext("tree") {
        std::int64_t next = 0;
        Number(own, next, 0);
        next = 0;
        Number(other, next, 1000000);
    }
    // Looks the object up by address. The last offset keeps the instance ids of outside objects
    // apart from places in the trees, so a reference out of a tree cannot pass for one into it.
    std::optional<std::int64_t> IdOf(const Object& object) override {
        const auto it = ids_.find(&object);
        return it != ids_.end() ? it->second : 2000000 + object.GetInstanceID();
    }

private:
    // Counts depth first: the object, then its components in order, then each child with
    // everything below it. `next` is passed by reference so that the count runs on through the
    // recursion. In the menu, the canvas is 0, its Transform and four listed components are 1 to
    // 5, SafeFrame and its components take 6 to 9, Panel is 10 and its Image 13.
    void Number(const GameObject& go, std::int64_t& next, std::int64_t base) {
        ids_[&go] = base + next++;
        for (std::size_t i = 0; i < go.ComponentCount(); ++i)
            ids_[go.GetComponentAt(i)] = base + next++;
        for (std::size_t i = 0; i < go.GetTransform().GetChildCount(); ++i)
            Number(go.GetTransform().GetChild(i)->GetGameObject(), next, base);
    }
    // Filled once by the constructor, from the trees as they are then. An object added to a tree
    // later counts as outside, and since the keys are plain addresses, the trees must outlive
    // their use here.
    std::unordered_map<const Object*, std::int64_t> ids_;
};

/// Every registered component below `go` (itself included) with its enabled flag and fields, in tree order.
void DescribeTree(const GameObject& go, WriteContext& ctx, Json& out) {
    // The result is one flat array. A child's name goes in as a bare string before that child's
    // components, which marks where each object starts, so a component that moved to another
    // object shows up as a difference. The root's own name is left out, so the name of a copy's
    // root plays no part in the comparison.
    for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
        Component* c = go.GetComponentAt(i);
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        if (!type) continue; // the Transform
        Json fields = Json::object();
        detail::WriteRecord(*type, type->fromObject(*c), fields, ctx);
        // A component that is not a Behaviour has no enabled flag, so it is described as enabled.
        // RectTransform and CanvasGroup are such components.
        const auto* b = dynamic_cast<const Behaviour*>(c);
        out.push_back({{"type", type->name}, {"enabled", b ? b->GetEnabled() : true}, {"fields", fields}});
    }
    for (std::size_t i = 0; i < go.GetTransform().GetChildCount(); ++i) {
        const GameObject& child = go.GetTransform().GetChild(i)->GetGameObject();
        out.push_back(child.GetName());
        DescribeTree(child, ctx, out);
    }
}

/// Parsed for comparison: member order does not matter, numbers compare by value.
nlohmann::json Unordered(const Json& json) {
    // Writing and parsing again turns the value into nlohmann::json, which keeps members sorted by
    // name, so {"a", "b"} and {"b", "a"} come out equal. The order of array elements still counts,
    // which is what makes the order of components and children part of the comparison.
    return nlohmann::json::parse(json.dump());
}

// ---------------------------------------------------------------- the fixture

class UITypesTest : public UITest {
protected:
    // The tests below look types up by name, both directly and through scene files, so the
    // registry must be filled before a test body runs. gtest makes a new fixture for each test, so
    // these calls can be made many times in one process.
    UITypesTest() {
        RegisterPlatformTypes();
        RegisterUITypes();
    }

    /// Writes scenes/<name>.scene.json and loads it as the active scene.
    std::shared_ptr<SceneFileSource> Load(const std::string& name, const Json& scene) {
        // The file name and the scene name in the scene manager both come from `name`.
        const auto path = dir.Path() / "scenes" / (name + ".scene.json");
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement.
        // Keeping it in a named variable would leave the file open, and perhaps incomplete, when
        // the scene source reads it below. Binary mode keeps line ends as they were dumped.
        std::ofstream(path, std::ios::binary) << JsonFile::Dump(scene);
        auto source = std::make_shared<SceneFileSource>(path);
        engine.GetSceneManager().AddScene(name, source);
        // A failed load is recorded but does not stop the function, so the caller still gets the
        // source and can print its report. The source is also where the ids for writing the scene
        // back come from.
        EXPECT_TRUE(engine.GetSceneManager().LoadSceneNow(name));
        return source;
    }
    /// Loads one object "Host" with a RectTransform and a `type` with `fields` (components/1 of /objects/0).
    std::shared_ptr<SceneFileSource> LoadHost(const std::string& type, const std::string& fields) {
        // Leaves out what the loader fills in itself: the RectTransform has no fields, and the
        // host no tag, layer or transform. In the file the tested component is number 1, as in the
        // error paths, but on the loaded object it is number 2, because the Transform takes the
        // first place.
        const Json rect = {{"type", "RectTransform"}, {"id", 2}};
        const Json host = {{"id", 1},
                           {"name", "Host"},
                           {"components", Array({rect, {{"type", type}, {"id", 3}, {"fields", Json::parse(fields)}}})}};
        return Load("Host", {{"objects", Array({host})}});
    }
    // Searches the roots of the active scene and returns the first with that name, so of two roots
    // with the same name the later one is out of reach. Tests that copy an object look up the
    // original before they make the copy.
    GameObject* Root(const std::string& name) {
        for (GameObject* go : engine.GetSceneManager().GetActiveScene().GetRootGameObjects())
            if (go->GetName() == name) return go;
        return nullptr;
    }
    /// The `T` on the object at `path` below `root` ("" for the root itself), or nullptr.
    template <class T> static T* At(const GameObject& root, const std::string& path) {
        // The empty path is handled apart, so the root itself can be asked for. A wrong path and
        // an absent component both give nullptr, so a test that uses the result at once relies on
        // the scene having both.
        const Transform* t = path.empty() ? &root.GetTransform() : root.GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
    /// The written value of `field` of component `c`.
    static Json FieldValue(Component& c, const std::string& field) {
        const TypeInfo* type = TypeRegistry::TypeOf(c);
        const FieldInfo* f = type ? type->FindField(field) : nullptr;
        if (!f) {
            // Records a failure and goes on, returning a JSON null. Two lookups of a misspelt
            // field would compare equal, but the test has failed by then.
            ADD_FAILURE() << "no field " << field;
            return nullptr;
        }
        TreeIds ids(c.GetGameObject(), c.GetGameObject());
        // The field may be declared by a base type, and its writer expects a pointer to the part
        // of the object that belongs to that type. PartOf finds this part from the object and the
        // field's owner; handing over the pointer to the whole would be right only for fields of
        // the type itself.
        return f->write(type->PartOf(type->fromObject(c), *f->owner), ids);
    }

    TempFolder dir{"tess_uitypes"};
};

} // namespace

// ---------------------------------------------------------------- registration

TEST_F(UITypesTest, EveryUITypeIsRegisteredUnderItsNamesAfterItsBase) {
    // The order of the entries is part of the test: each type has to come at or after the place of
    // the one listed before it. A new type belongs after its base and at the position in which it
    // is registered.
    struct Entry {
        const char* name;
        const char* base;
        bool canBeMade; // false for the abstract bases files cannot name
    };
    const Entry entries[] = {
        {"Canvas", "Behaviour", true},
        {"CanvasScaler", "Component", true},
        {"RectTransform", "Component", true},
        {"CanvasGroup", "Component", true},
        {"SafeArea", "Behaviour", true},
        {"Graphic", "Behaviour", true},
        {"Image", "Graphic", true},
        {"RawImage", "Graphic", true},
        {"Text", "Graphic", true},
        {"Outline", "Behaviour", true},
        {"LayoutElement", "Behaviour", true},
        {"LayoutGroup", "Behaviour", false},
        {"HorizontalOrVerticalLayoutGroup", "LayoutGroup", false},
        {"HorizontalLayoutGroup", "HorizontalOrVerticalLayoutGroup", true},
        {"VerticalLayoutGroup", "HorizontalOrVerticalLayoutGroup", true},
        {"GridLayoutGroup", "LayoutGroup", true},
        {"ContentSizeFitter", "Behaviour", true},
        {"Selectable", "Behaviour", true},
        {"Button", "Selectable", true},
        {"Slider", "Selectable", true},
        {"Toggle", "Selectable", true},
        {"ToggleGroup", "Behaviour", true},
        {"InputField", "Selectable", true},
        {"ScrollRect", "Behaviour", true},
    };
    std::vector<const TypeInfo*> all = TypeRegistry::All();
    std::size_t previous = 0;
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.name);
        const TypeInfo* type = TypeRegistry::Find(std::string_view(e.name));
        ASSERT_NE(type, nullptr);
        // The short and the qualified name must lead to the same TypeInfo, not to two equal ones,
        // so the pointers are compared.
        EXPECT_EQ(TypeRegistry::Find(std::string_view("Engine.UI." + std::string(e.name))), type);
        EXPECT_EQ(type->qualifiedName, "Engine.UI." + std::string(e.name));
        ASSERT_NE(type->base, nullptr);
        EXPECT_EQ(type->base->name, e.base);
        EXPECT_TRUE(type->isComponent);
        // An abstract type is registered so that others can name it as their base, but it has no
        // function that makes one. LayoutGroup is such a type, GridLayoutGroup is not.
        EXPECT_EQ(static_cast<bool>(type->createComponent), e.canBeMade);
        // In the listed order, which puts every base first.
        const auto at = static_cast<std::size_t>(std::find(all.begin(), all.end(), type) - all.begin());
        EXPECT_GE(at, previous);
        previous = at;
    }
    // These are values inside the components' fields, such as an Image's sprite or a Button's
    // colours, so they are looked up by name without asking for a component base.
    for (const char* record : {"Sprite", "Rect", "ColorBlock", "RectOffset"})
        EXPECT_NE(TypeRegistry::Find(std::string_view(record)), nullptr) << record;

    // Events are listeners added by code, not data.
    for (const char* type : {"Button", "Slider", "Toggle", "InputField"})
        EXPECT_EQ(TypeRegistry::Find(std::string_view(type))->FindField("onValueChanged"), nullptr) << type;
    EXPECT_EQ(TypeRegistry::Find(std::string_view("Button"))->FindField("onClick"), nullptr);
    EXPECT_EQ(TypeRegistry::Find(std::string_view("InputField"))->FindField("onEndEdit"), nullptr);
}

TEST_F(UITypesTest, EveryEnumOfAFieldHasItsValuesNamed) {
    struct Case {
        std::type_index type;
        const char* name;
        std::size_t values;
    };
    const Case cases[] = {
        {typeid(RenderMode), "RenderMode", 3},
        {typeid(ScaleMode), "ScaleMode", 2},
        {typeid(ImageType), "ImageType", 2},
        {typeid(FillMethod), "FillMethod", 5},
        {typeid(TextAnchor), "TextAnchor", 9},
        {typeid(HorizontalWrapMode), "HorizontalWrapMode", 2},
        {typeid(FitMode), "FitMode", 3},
        {typeid(GridCorner), "GridCorner", 4},
        {typeid(GridAxis), "GridAxis", 2},
        {typeid(GridConstraint), "GridConstraint", 3},
        {typeid(SliderDirection), "SliderDirection", 4},
        {typeid(ContentType), "ContentType", 6},
        {typeid(MovementType), "MovementType", 2},
    };
    // The count catches an enumerator that was added without a name. The inner loop asks for the
    // values 0, 1, 2 and so on in the listed order, so a gap, a duplicate or a swapped pair fails
    // as well: for RenderMode the three numbers must be 0, 1 and 2.
    for (const Case& c : cases) {
        const EnumInfo* info = TypeRegistry::FindEnum(c.type);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->name, c.name);
        EXPECT_EQ(info->values.size(), c.values) << c.name;
        for (std::size_t i = 0; i < info->values.size(); ++i)
            EXPECT_EQ(info->values[i].second, static_cast<std::int64_t>(i)) << c.name << " " << info->values[i].first;
    }
}

// ---------------------------------------------------------------- a scene file

TEST_F(UITypesTest, ASceneSetsTheFieldsAndTheReferencesBetweenComponents) {
    // The source is kept for its report, which is checked first: with a failed load, the lookups
    // below would fail for reasons that hide the real one.
    const auto source = Load("Menu", MenuScene());
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* root = Root("Canvas");
    ASSERT_NE(root, nullptr);

    const Canvas* canvas = At<Canvas>(*root, "");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->sortingOrder, 3);
    // The reference names an object and not a component, so it is compared with the root object
    // itself.
    EXPECT_EQ(canvas->worldCamera.Get(), Root("UICamera"));
    const CanvasScaler* scaler = At<CanvasScaler>(*root, "");
    EXPECT_EQ(scaler->GetScaleMode(), ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->GetScaleFactor(), 2.0f);
    ExpectVec(scaler->GetReferenceResolution(), {1920.0f, 1080.0f});
    EXPECT_EQ(scaler->GetMatchWidthOrHeight(), 0.5f);
    EXPECT_FALSE(At<CanvasGroup>(*root, "")->blocksRaycasts);

    const RectTransform* panelRect = At<RectTransform>(*root, "Panel");
    ExpectVec(panelRect->GetAnchorMin(), {0.1f, 0.2f});
    ExpectVec(panelRect->GetAnchorMax(), {0.9f, 0.8f});
    ExpectVec(panelRect->GetAnchoredPosition(), {5.0f, -5.0f});
    ExpectVec(panelRect->GetSizeDelta(), {-20.0f, -10.0f});
    ExpectVec(panelRect->GetPivot(), {0.5f, 0.25f});
    Image* panel = At<Image>(*root, "Panel");
    EXPECT_EQ(panel->GetSprite(), (Sprite{"ui/panel", Rect(0.0f, 16.0f, 64.0f, 32.0f)}));
    EXPECT_EQ(panel->type, ImageType::Filled);
    EXPECT_EQ(panel->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_EQ(panel->GetFillOrigin(), 1);
    EXPECT_EQ(panel->GetFillAmount(), 0.5f);
    EXPECT_FALSE(panel->fillClockwise);
    EXPECT_EQ(At<LayoutElement>(*root, "Panel")->GetPreferredHeight(), 40.0f);

    const Text* title = At<Text>(*root, "Title");
    EXPECT_EQ(title->GetText(), "<b>Play</b> now");
    EXPECT_EQ(title->GetParsedText(), "Play now"); // parsed, as SetText does
    ASSERT_FALSE(title->GetRuns().empty());
    EXPECT_TRUE(title->GetRuns()[0].bold);
    EXPECT_EQ(title->GetFontSize(), 32);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->GetMinSize(), 12);
    EXPECT_EQ(title->GetMaxSize(), 48);

    // The button tints the panel: the reference came from the file, the link to the graphic from Awake.
    Button* button = At<Button>(*root, "PlayButton");
    EXPECT_EQ(button->GetTargetGraphic(), panel);
    ExpectColor(panel->GetTint(), {0.9f, 0.8f, 0.7f, 1.0f});
    // Assigning the plain field is enough: the tint asked for next is already the disabled colour,
    // without a frame in between. Its alpha of 0.5 shows that the tint covers alpha as well as the
    // three colours.
    button->interactable = false;
    ExpectColor(panel->GetTint(), {0.25f, 0.25f, 0.25f, 0.5f});

    // The toggles joined their group, which keeps one of them on.
    ToggleGroup* group = At<ToggleGroup>(*root, "Options");
    Toggle* easy = At<Toggle>(*root, "Options/Easy");
    Toggle* hard = At<Toggle>(*root, "Options/Hard");
    EXPECT_EQ(easy->GetGroup(), group);
    EXPECT_EQ(hard->GetGroup(), group);
    // The toggles are expected in the order in which they stand in the tree, not just as a set.
    EXPECT_EQ(group->GetToggles(), (std::vector<Toggle*>{easy, hard}));
    EXPECT_EQ(easy->GetGraphic(), At<Image>(*root, "Options/Easy/Checkmark"));
    EXPECT_TRUE(easy->GetIsOn());
    EXPECT_FALSE(At<Image>(*root, "Options/Hard/Checkmark")->GetEnabled());
    // One call has four effects to check: Hard goes on, the group switches Easy off, and each of
    // the two check marks follows its own toggle.
    hard->SetIsOn(true);
    EXPECT_FALSE(easy->GetIsOn());
    EXPECT_FALSE(At<Image>(*root, "Options/Easy/Checkmark")->GetEnabled());
    EXPECT_TRUE(At<Image>(*root, "Options/Hard/Checkmark")->GetEnabled());

    const Slider* slider = At<Slider>(*root, "Volume");
    EXPECT_EQ(slider->GetMaxValue(), 10.0f);
    EXPECT_TRUE(slider->GetWholeNumbers());
    EXPECT_EQ(slider->GetValue(), 7.0f);
    EXPECT_EQ(slider->GetFillRect(), At<RectTransform>(*root, "Volume/Fill"));
    EXPECT_EQ(slider->GetHandleRect(), At<RectTransform>(*root, "Volume/Handle"));

    const ScrollRect* list = At<ScrollRect>(*root, "List");
    EXPECT_EQ(list->GetContent(), At<RectTransform>(*root, "List/Viewport/Content"));
    EXPECT_EQ(list->GetViewport(), At<RectTransform>(*root, "List/Viewport"));
    EXPECT_EQ(list->movementType, MovementType::Unrestricted);
    const GridLayoutGroup* grid = At<GridLayoutGroup>(*root, "List/Viewport/Content");
    EXPECT_EQ(grid->GetConstraint(), GridConstraint::FixedColumnCount);
    EXPECT_EQ(grid->GetConstraintCount(), 3);

    const InputField* name = At<InputField>(*root, "NameField");
    EXPECT_EQ(name->GetContentType(), ContentType::Name);
    EXPECT_EQ(name->GetCharacterLimit(), 12);
    EXPECT_EQ(name->GetText(), "Ada Lovelace");
    EXPECT_EQ(name->GetTextComponent(), At<Text>(*root, "NameField/Label"));
    // The load report covers what was wrong in the file; this covers what the components logged
    // while they woke up and while the test changed them.
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(UITypesTest, ASceneIsWrittenBackTheSame) {
    const Json scene = MenuScene();
    const auto source = Load("Menu", scene);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    // The writer also gets the loaded file and the ids from loading, because the comparison covers
    // ids and "$ref" numbers: the canvas must be 1 again and the camera 200. No frame runs between
    // loading and writing, so what is written is the scene as loading left it.
    const WriteResult out =
        SceneWriter().WriteScene(engine.GetSceneManager().GetActiveScene(), source->GetFile(), &source->GetIds());
    EXPECT_TRUE(out.report.Ok()) << out.report.ToString();
    EXPECT_EQ(Unordered(out.json), Unordered(scene)) << JsonFile::Dump(out.json);
}

TEST_F(UITypesTest, ACopyOfTheCanvasHasTheSameFieldsWithReferencesIntoTheCopy) {
    ASSERT_TRUE(Load("Menu", MenuScene())->GetReport().Ok());
    // Found before the copy is made, so the search by name cannot land on the copy.
    GameObject* original = Root("Canvas");
    ASSERT_NE(original, nullptr);
    GameObject* copy = GameObject::Instantiate(*original);
    ASSERT_NE(copy, nullptr);

    // Field by field, with references numbered by their place in each tree: equal JSON means equal values, and
    // references inside the copy pointing at the copy (the camera outside stays the same).
    TreeIds originalIds(*original, *copy);
    // The two trees change places here, so each describes its own objects from 0. The target of
    // the button is 13 in both descriptions when each button points at its own panel. A copy still
    // pointing at the original panel would write 1000013 and the arrays would differ. The camera
    // lies outside both trees and gets the same number from either.
    TreeIds copyIds(*copy, *original);
    Json expected = Json::array();
    Json actual = Json::array();
    DescribeTree(*original, originalIds, expected);
    DescribeTree(*copy, copyIds, actual);
    EXPECT_TRUE(originalIds.errors.empty() && copyIds.errors.empty());
    EXPECT_EQ(Unordered(actual), Unordered(expected)) << JsonFile::Dump(actual);
    EXPECT_EQ(At<Canvas>(*copy, "")->worldCamera.Get(), Root("UICamera"));

    // What the components do with their references works inside the copy, apart from the original.
    Image* panel = At<Image>(*original, "Panel");
    Image* panelCopy = At<Image>(*copy, "Panel");
    EXPECT_EQ(At<Button>(*copy, "PlayButton")->GetTargetGraphic(), panelCopy);
    // Only the original button is changed. Had the copy kept the original panel as its target, or
    // the two shared their state, the copied panel would not keep the normal colour checked below.
    At<Button>(*original, "PlayButton")->interactable = false;
    ExpectColor(panel->GetTint(), {0.25f, 0.25f, 0.25f, 0.5f});
    ExpectColor(panelCopy->GetTint(), {0.9f, 0.8f, 0.7f, 1.0f});

    Toggle* easy = At<Toggle>(*copy, "Options/Easy");
    Toggle* hard = At<Toggle>(*copy, "Options/Hard");
    EXPECT_EQ(At<ToggleGroup>(*copy, "Options")->GetToggles(), (std::vector<Toggle*>{easy, hard}));
    // Copied toggles must join the copied group and leave the old one alone. A group reference
    // that was not redirected would show here as four toggles in the original group and none in
    // the copy.
    EXPECT_EQ(At<ToggleGroup>(*original, "Options")->GetToggles(),
              (std::vector<Toggle*>{At<Toggle>(*original, "Options/Easy"), At<Toggle>(*original, "Options/Hard")}));
    // Switching a toggle on in the copy turns its neighbour off there, while the original's Easy
    // stays on, so each group acts on its own members.
    hard->SetIsOn(true);
    EXPECT_FALSE(easy->GetIsOn());
    EXPECT_TRUE(At<Toggle>(*original, "Options/Easy")->GetIsOn());

    EXPECT_EQ(At<Text>(*copy, "Title")->GetParsedText(), "Play now");
    EXPECT_EQ(At<InputField>(*copy, "NameField")->GetTextComponent(), At<Text>(*copy, "NameField/Label"));
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

// ---------------------------------------------------------------- the classes' rules

struct BadValueCase {
    // Printed when a case fails and also turned into the test's name, so it must differ from case
    // to case and hold nothing but letters, digits and spaces.
    const char* what;
    const char* type;
    const char* fields;
    const char* path; // below the component's "fields"
    // Part of the error text is enough; the test searches for it inside the message.
    const char* message;
    // Fields that must still hold their default after the error. Left empty when the bad member is
    // not a field at all, as with the event.
    std::vector<const char*> keepDefaults;
};

// gtest prints the parameter of a failing test through this operator; without one it would print
// the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const BadValueCase& c) {
    return os << c.what;
}

class UIBadValueTest : public UITypesTest, public ::testing::WithParamInterface<BadValueCase> {};

// One bad value must give exactly one error, so a rule reported both by the field and by the check
// of the whole component fails here. The component must exist all the same, because its fields are
// read afterwards.
TEST_P(UIBadValueTest, IsAnErrorAtItsPathAndTheDefaultStays) {
    const BadValueCase& c = GetParam();
    const auto source = LoadHost(c.type, c.fields);
    const LoadReport& report = source->GetReport();
    ASSERT_EQ(report.Count(), 1u) << report.ToString();
    EXPECT_EQ(report.Errors()[0].path, std::string("/objects/0/components/1/fields") + c.path);
    EXPECT_NE(report.Errors()[0].message.find(c.message), std::string::npos) << report.Errors()[0].message;

    Component* loaded = Root("Host")->GetComponentAt(2);
    // The defaults come from a component made on the spot and not from constants, so a changed
    // default in a class needs no change here. Both values are written by the same function, which
    // makes them comparable whatever their type.
    Component* fresh = GameObject::Create("Fresh")->AddComponent(*TypeRegistry::Find(std::string_view(c.type)));
    ASSERT_NE(fresh, nullptr);
    for (const char* field : c.keepDefaults)
        EXPECT_EQ(FieldValue(*loaded, field), FieldValue(*fresh, field)) << field;
}

// An empty path means that the error is reported for the fields as a whole. That is so where a
// rule joins several fields: fillOrigin 2 is refused because Vertical has just 0 and 1, and
// minValue 5 because it is above maxValue 1. Such a case lists the fields that must fall back. A
// rule on one field mostly carries that field's path, though the slider's value and the character
// limit are also reported for the whole.
INSTANTIATE_TEST_SUITE_P(
    EveryRule, UIBadValueTest,
    ::testing::Values(
        BadValueCase{"scale factor",
                     "CanvasScaler",
                     R"({"scaleFactor": -1})",
                     "/scaleFactor",
                     "expected a positive number, got -1",
                     {"scaleFactor"}},
        BadValueCase{"reference resolution",
                     "CanvasScaler",
                     R"({"referenceResolution": [0, 600]})",
                     "/referenceResolution",
                     "expected two positive numbers",
                     {"referenceResolution"}},
        BadValueCase{"match",
                     "CanvasScaler",
                     R"({"matchWidthOrHeight": 2})",
                     "/matchWidthOrHeight",
                     "expected a number from 0 to 1, got 2",
                     {"matchWidthOrHeight"}},
        BadValueCase{"infinite size",
                     "RectTransform",
                     R"({"sizeDelta": ["Infinity", 0]})",
                     "/sizeDelta",
                     "expected finite numbers",
                     {"sizeDelta"}},
        BadValueCase{
            "font size", "Text", R"({"fontSize": 0})", "/fontSize", "expected an integer of at least 1", {"fontSize"}},
        BadValueCase{"best fit range",
                     "Text",
                     R"({"minSize": 30, "maxSize": 20})",
                     "",
                     "best fit minSize 30 / maxSize 20 need 1 <= minSize <= maxSize",
                     {"minSize", "maxSize"}},
        BadValueCase{"fill amount",
                     "Image",
                     R"({"fillAmount": "NaN"})",
                     "/fillAmount",
                     R"(expected a number, got "NaN")",
                     {"fillAmount"}},
        BadValueCase{"fill origin",
                     "Image",
                     R"({"fillMethod": "Vertical", "fillOrigin": 2})",
                     "",
                     "fillOrigin 2 does not exist for this fill method (0..1)",
                     {"fillOrigin"}},
        BadValueCase{"constraint count",
                     "GridLayoutGroup",
                     R"({"constraintCount": 0})",
                     "/constraintCount",
                     "expected an integer of at least 1, got 0",
                     {"constraintCount"}},
        BadValueCase{"slider range",
                     "Slider",
                     R"({"minValue": 5, "maxValue": 1, "value": 3})",
                     "",
                     "minValue 5 / maxValue 1 need min <= max",
                     {"minValue", "maxValue"}},
        BadValueCase{"slider value", "Slider", R"({"value": "NaN"})", "", "value is not a number", {"value"}},
        BadValueCase{"character limit",
                     "InputField",
                     R"({"characterLimit": -1, "text": "abc"})",
                     "",
                     "characterLimit -1 must be 0 (none) or more",
                     {"characterLimit"}},
        BadValueCase{"an event", "Button", R"({"onClick": []})", "/onClick", "Button has no field 'onClick'", {}}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) {
        // Test names must not contain spaces, so "best fit range" becomes best_fit_range. Two
        // cases whose names come out the same would clash.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Each case gives values that are valid together but may not be valid at each step of reading them
// one after another.
struct OrderCase {
    const char* what;
    const char* type;
    const char* fields;   // in an order other than the written one
    const char* expected; // what the fields hold once loaded
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) {
    return os << c.what;
}

class UIMemberOrderTest : public UITypesTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(UIMemberOrderTest, ValuesCheckedTogetherDoNotDependOnTheOrderOfTheMembers) {
    const OrderCase& c = GetParam();
    const auto source = LoadHost(c.type, c.fields);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    Component* loaded = Root("Host")->GetComponentAt(2);
    const Json expected = Json::parse(c.expected);
    // Only the members listed in `expected` are compared, so a case can leave out fields that it
    // does not care about. Both sides are parsed alike, which lets a 15 in the case match a 15.0
    // from the writer.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(Unordered(FieldValue(*loaded, it.key())), Unordered(it.value())) << it.key();
}

// Each case has a value that depends on a later member. The slider reads 15 before its range of 10
// to 20 and must keep it. Below zero, -7.4 lies within -10 to -5 and is rounded to -7, as whole
// numbers are asked for. For the input field, the integer rule takes the letters out of "ab12cd34"
// and leaves 1234, then the limit of 3 leaves "123"; cutting first would have given "12".
INSTANTIATE_TEST_SUITE_P(
    EveryGroup, UIMemberOrderTest,
    ::testing::Values(
        OrderCase{"slider value before its range", "Slider", R"({"value": 15, "maxValue": 20, "minValue": 10})",
                  R"({"minValue": 10, "maxValue": 20, "value": 15})"},
        OrderCase{"slider below zero", "Slider", R"({"maxValue": -5, "value": -7.4, "wholeNumbers": true,
                                                    "minValue": -10})",
                  R"({"minValue": -10, "maxValue": -5, "value": -7})"},
        OrderCase{"best fit range", "Text", R"({"maxSize": 60, "minSize": 50})", R"({"minSize": 50, "maxSize": 60})"},
        OrderCase{"fill origin before method", "Image", R"({"fillOrigin": 3, "fillMethod": "Radial90"})",
                  R"({"fillMethod": "Radial90", "fillOrigin": 3})"},
        OrderCase{"text before its rules", "InputField",
                  R"({"text": "ab12cd34", "characterLimit": 3, "contentType": "IntegerNumber"})",
                  R"({"contentType": "IntegerNumber", "characterLimit": 3, "text": "123"})"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(UITypesTest, FieldsReadOrCopiedThroughTheRegistryReLayOutLikeTheirSetters) {
    // A row of two children in a horizontal group that sizes them; the layout is cached before each change.
    Canvas& canvas = MakeCanvas();
    RectTransform& row = MakeRect(canvas, "Row", Centered({}, {300.0f, 50.0f}));
    auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // Without this, the children would also share the spare width of the row, and the widths and
    // positions below would no longer follow from the preferred width and the spacing alone.
    group->SetChildForceExpandWidth(false);
    RectTransform& first = MakeRect(row, "First");
    RectTransform& second = MakeRect(row, "Second");
    auto* element = first.GetGameObject().AddComponent<LayoutElement>();

    // Reads one field the way a loader does, but without the check that follows a whole component.
    // The ASSERT leaves just this lambda, so after an unknown field the test carries on with its
    // next line.
    auto read = [](Component& c, const char* field, const char* json) {
        const TypeInfo* type = TypeRegistry::TypeOf(c);
        const FieldInfo* f = type->FindField(field);
        ASSERT_NE(f, nullptr) << field;
        CollectingContext<ReadContext> ctx("test");
        f->read(type->PartOf(type->fromObject(c), *f->owner), Json::parse(json), ctx);
        EXPECT_EQ(ctx.errors, std::vector<std::string>{});
    };

    // Asking for the width here is more than a check of the start value: it makes the layout work
    // out and keep a result. Without it, the new width after the read could come from a first
    // calculation and would not show that the old one was dropped.
    EXPECT_FLOAT_EQ(row.GetRect().width, 300.0f);
    read(row, "sizeDelta", "[400.0, 50.0]");
    EXPECT_FLOAT_EQ(row.GetRect().width, 400.0f);

    // With no spacing yet, the second child starts where the first ends. This also fills the cache
    // for both children before the next two reads.
    EXPECT_FLOAT_EQ(second.GetRect().x, first.GetRect().x + first.GetRect().width);
    read(*element, "preferredWidth", "120.0");
    EXPECT_FLOAT_EQ(first.GetRect().width, 120.0f);
    read(*group, "spacing", "10.0");
    // The 130 is the first child's width of 120 plus the spacing of 10.
    EXPECT_FLOAT_EQ(second.GetRect().x, first.GetRect().x + 130.0f);

    // A copy of a field goes through the setter too.
    RectTransform& other = MakeRect(canvas, "Other", Centered({}, {10.0f, 10.0f}));
    // Asked for before the copy for the same reason: the old width must already be cached when the
    // field changes.
    EXPECT_FLOAT_EQ(other.GetRect().width, 10.0f);
    // The target comes first and the source second. The field belongs to RectTransform itself, so
    // plain pointers to the two components do. The row's size is [400, 50] after the read above,
    // so the target goes from 10 to 400.
    TypeRegistry::Of<RectTransform>()->FindField("sizeDelta")->copy(&other, &row);
    EXPECT_FLOAT_EQ(other.GetRect().width, 400.0f);

    // The best-fit range skips its setter on the way in, so the check after the read marks the layout stale.
    auto* text = MakeRect(canvas, "Label").GetGameObject().AddComponent<Text>();
    // Taken after the Text is added, so that what making the object does to the layout is not
    // counted as an effect of the read.
    const std::uint64_t before = detail::LayoutGeneration();
    read(*text, "minSize", "12");
    // Called by hand because the lambda stops after the field. The new minSize of 12 is below the
    // default maxSize of 40, so the check accepts the range.
    text->OnAfterDeserialize();
    // Asks just for a higher number, since how many steps one change takes is no concern of this
    // test.
    EXPECT_GT(detail::LayoutGeneration(), before);
}

} // namespace engine::test
