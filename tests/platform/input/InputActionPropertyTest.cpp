// An input action as a component's designer field: read from the component's data, enabled, subscribed to and
// disabled by its owner, updated by the input system while enabled, and copied as a fresh action.

#include "InputTestSupport.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputActionProperty.h"
#include "tests/support/CollectingContext.h"

namespace engine::test {
namespace {

/// Counts the performed phases of its own zoom action while it is switched on.
class Zoomer : public Behaviour {
public:
    InputActionProperty zoomAction;
    int zooms = 0;

    // The field may still be empty when this runs, so the subscription sits behind the bool test.
    // The id is kept because OnDisable needs it to remove this very handler.
    void OnEnable() override {
        zoomAction.Enable();
        if (zoomAction) subscription_ = zoomAction->performed.Add([this](const auto&) { ++zooms; });
    }
    // Without the removal, switching the component off and on would leave two handlers on the
    // action, and one press would then count twice.
    void OnDisable() override {
        if (zoomAction) zoomAction->performed.Remove(subscription_);
        zoomAction.Disable();
    }

    // Registers each base before the type that derives from it. The fixture's constructor calls
    // this, so it runs again for every test.
    static void RegisterType() {
        ::engine::TypeRegistry::Register<Component, ::engine::NoBase>("Component", "engine.Component");
        ::engine::TypeRegistry::Register<Behaviour, Component>("Behaviour", "engine.Behaviour");
        auto t = ::engine::TypeRegistry::Register<Zoomer, Behaviour>("Zoomer", "test.Zoomer");
        // ReadField finds the field by the name registered here.
        TESS_FIELD(t, zoomAction);
    }

private:
    InputAction::Event::Id subscription_ = 0;
};

class InputActionPropertyTest : public InputTest {
protected:
    InputActionPropertyTest() { Zoomer::RegisterType(); }

    /// Reads the component's "zoomAction" field from JSON text as a scene file's reader does; returns the errors.
    static std::vector<std::string> ReadField(Zoomer& zoomer, const std::string& json) {
        // Problems are gathered in the context and returned. A field name that matched nothing
        // would also give an empty list, which is why the first test checks the action itself as
        // well.
        CollectingContext<ReadContext> ctx("zoomer.scene.json");
        for (const FieldInfo& f : TypeRegistry::Of<Zoomer>()->fields)
            if (f.name == "zoomAction") f.read(&zoomer, Json::parse(json), ctx);
        return ctx.errors;
    }

    // The second frame lets the input system see the key up, so that the next call counts as a new
    // press.
    void Press(KeyCode key) {
        devices.SetKey(key, true);
        engine.RunFrames(1);
        devices.SetKey(key, false);
        engine.RunFrames(1);
    }
};

constexpr const char* kZoom =
    R"({"name": "Zoom", "type": "Button", "bindings": [{"path": "keyboard/Z"}, {"path": "mouse/right"}]})";

TEST_F(InputActionPropertyTest, TheOwnerEnablesSubscribesAndDisablesItsOwnAction) {
    GameObject* go = GameObject::Create("Player");
    // The object is inactive before the component is added, so that OnEnable waits until the field
    // has been read. Otherwise it would find no action to subscribe to.
    go->SetActive(false);
    Zoomer* zoomer = go->AddComponent<Zoomer>();
    ASSERT_EQ(ReadField(*zoomer, kZoom), std::vector<std::string>{});
    ASSERT_TRUE(zoomer->zoomAction);
    EXPECT_EQ(zoomer->zoomAction->Name(), "Zoom");
    EXPECT_FALSE(zoomer->zoomAction->IsEnabled()) << "starts disabled";
    Press(KeyCode::Z);
    EXPECT_EQ(zoomer->zooms, 0);

    go->SetActive(true);
    EXPECT_TRUE(zoomer->zoomAction->IsEnabled());
    EXPECT_EQ(input.StandaloneActionCount(), 1u);
    Press(KeyCode::Z);
    Press(KeyCode::Z);
    EXPECT_EQ(zoomer->zooms, 2);

    zoomer->SetEnabled(false);
    EXPECT_FALSE(zoomer->zoomAction->IsEnabled());
    EXPECT_EQ(input.StandaloneActionCount(), 0u);
    Press(KeyCode::Z);
    EXPECT_EQ(zoomer->zooms, 2) << "a disabled action fires nothing";

    // A copy has its own action: switching it on and off leaves the original alone.
    zoomer->SetEnabled(true);
    // The original is enabled at this point and so is its copy. The next press therefore reaches
    // both: the original goes from 2 to 3, the copy from 0 to 1.
    GameObject* copy = GameObject::Instantiate(*go);
    Zoomer* other = copy->GetComponent<Zoomer>();
    ASSERT_TRUE(other->zoomAction);
    EXPECT_NE(other->zoomAction.GetAction(), zoomer->zoomAction.GetAction());
    // The two fields share one definition, while the action made from it, with its enabled state
    // and subscribers, belongs to one owner.
    EXPECT_EQ(other->zoomAction.GetDefinition(), zoomer->zoomAction.GetDefinition());
    Press(KeyCode::Z);
    EXPECT_EQ(zoomer->zooms, 3);
    EXPECT_EQ(other->zooms, 1);
    copy->SetActive(false);
    Press(KeyCode::Z);
    EXPECT_EQ(zoomer->zooms, 4);
    EXPECT_EQ(other->zooms, 1);

    // An owner destroyed with its action enabled leaves nothing behind in the input system.
    GameObject::Destroy(go);
    // The copy is already inactive, so the original's action was the last one enabled and the
    // count must reach 0.
    engine.RunFrames(1);
    EXPECT_EQ(input.StandaloneActionCount(), 0u);
}

TEST_F(InputActionPropertyTest, TheFieldHoldsItsInteractionAndABadDefinitionIsReportedAtItsPath) {
    Zoomer* zoomer = GameObject::Create("Player")->AddComponent<Zoomer>();
    ASSERT_EQ(
        ReadField(*zoomer, R"({"name": "Throw", "type": "Button", "interaction": {"type": "hold", "duration": 0.5},
                                     "bindings": [{"path": "keyboard/G"}]})"),
        std::vector<std::string>{});
    EXPECT_EQ(zoomer->zoomAction->Interaction().kind, InputInteractionKind::Hold);
    EXPECT_FLOAT_EQ(zoomer->zoomAction->Interaction().holdDuration, 0.5f);

    struct Case {
        const char* json;
        const char* expected;
    };
    // Each text is read into a field that already holds "Throw". The expected part gives the path
    // inside the definition, or "(root)" where the JSON is not an object at all.
    const Case cases[] = {
        {R"({"name": "Zoom", "type": "Button", "bindings": [{"path": "keyboard/Zed"}]})",
         "input action: bindings[0].path: control path 'keyboard/Zed'"},
        {R"({"name": "Zoom", "type": "Button", "intraction": {}})", "input action: intraction: unknown field"},
        {R"({"type": "Button"})", "input action: name"},
        {R"("Zoom")", "input action: (root)"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = ReadField(*zoomer, c.json);
        // Stops before errors[0] is read from an empty list.
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_EQ(zoomer->zoomAction->Name(), "Throw") << "the field keeps its action after " << c.json;
    }
    // Unlike a bad definition, null is valid data: it empties the field and reports nothing.
    EXPECT_EQ(ReadField(*zoomer, "null"), std::vector<std::string>{});
    EXPECT_FALSE(zoomer->zoomAction);
}

} // namespace
} // namespace engine::test
