/*
 * Checks how a binding described by a component name, a method name and stored parameters turns
 * into a call. The tests mostly build it through the fixture, which fills in those fields and
 * calls Initialize; the look-up happens there, and Invoke only uses what was found. Target
 * components write down the calls they receive, which shows the overload chosen and the value
 * passed. When the look-up fails, callbackEvent stays null and Invoke does nothing.
 */
#include "foundation/ValueTypes/CustomEvent.h"
#include "tests/foundation/BindingTestTypes.h"

#include "platform/render/Light.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace foundation_test {
namespace {

using VeloranFPSRuntime::CoreModules::ValueTypes::CustomEvent;
using Parameter = CustomEvent::Parameter;
using PT = CustomEvent::ParameterType;

// Sets the kind together with the value, because the kind decides which stored value becomes the
// argument and so which parameter type the method must have.
Parameter IntParam(int v) {
    Parameter p;
    p.SetParameterType(PT::Integer);
    p.SetIntegerParameter(v);
    return p;
}
Parameter FloatParam(float v) {
    Parameter p;
    p.SetParameterType(PT::Float);
    p.SetFloatParameter(v);
    return p;
}
// A null object is accepted here; it leads to an argument without a value, which matches no
// method.
Parameter ObjectParam(engine::Object* o) {
    Parameter p;
    p.SetParameterType(PT::Object);
    p.SetObjectParameter(o);
    return p;
}

class CustomEventTest : public BindingTest {
protected:
    /// A CustomEvent on `owner` calling `function` on the component named `type` with `parameters`.
    CustomEvent Bound(engine::Component* owner, const std::string& type, const std::string& function,
                      std::vector<Parameter> parameters) {
        CustomEvent e;
        e.type = type;
        e.function = function;
        e.parameters = std::move(parameters);
        // Comes last because the look-up reads the fields set above; changing them later has no
        // effect until Initialize runs again.
        e.Initialize(owner);
        return e;
    }
};

// Methods match by exact parameter types only: no conversions and no base classes.
TEST_F(CustomEventTest, ParametersMatchExactTypesOnly) {
    struct Case {
        const char* component;
        const char* function;
        bool objectArgument;      // a light component as the one argument, else the integer 3
        const char* expectedCall; // nullptr: nothing bound
    };
    // The integer 3 would convert to float or int64 in a plain C++ call, but here UseFloat and
    // UseInt64 bind nothing and UseAll takes the int overload. The last case fails although UseInt
    // inherits Take from Overloads, because that variant never registered it.
    const Case cases[] = {
        {"UseInt", "Use", false, "Use(int)"},       {"UseFloat", "Use", false, nullptr},
        {"UseInt64", "Use", false, nullptr},        {"UseAll", "Use", false, "Use(int)"},
        {"TakeLight", "Take", true, "Take(Light)"}, {"TakeBehaviour", "Take", true, nullptr},
        {"TakeComponent", "Take", true, nullptr},   {"TakeAll", "Take", true, "Take(Light)"},
        {"UseInt", "use", false, nullptr},          {"UseInt", "Take", false, nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject* item = engine::GameObject::Create("Item");
        engine::Light* light = engine::GameObject::Create("Lamp")->AddComponent<engine::Light>();
        engine::Component* target = item->AddComponent(c.component);
        ASSERT_NE(target, nullptr) << c.component;
        // The owner passed is the item's Transform, not the target: the named component is looked
        // up on the owner's GameObject.
        CustomEvent e = Bound(&item->GetTransform(), c.component, c.function,
                              {c.objectArgument ? ObjectParam(light) : IntParam(3)});
        // Invoked in the unbound cases too, where it must return without calling anything.
        e.Invoke();
        const auto& calls = dynamic_cast<Overloads*>(target)->calls;
        if (c.expectedCall) {
            EXPECT_NE(e.callbackEvent, nullptr) << c.component << "." << c.function;
            EXPECT_EQ(calls, std::vector<std::string>{c.expectedCall}) << c.component << "." << c.function;
        } else {
            EXPECT_EQ(e.callbackEvent, nullptr) << c.component << "." << c.function;
            EXPECT_TRUE(calls.empty()) << c.component << "." << c.function;
        }
    }
}

TEST_F(CustomEventTest, EveryParameterKindReachesItsMethod) {
    auto* owner = Make<CallLog>("Item");
    auto* target = owner;
    Parameter text;
    text.SetParameterType(PT::String);
    text.SetStringParameter("grenade");
    // A string parameter whose text is never set still counts as a value and reaches the method as
    // an empty string, unlike an object parameter left null.
    Parameter emptyText;
    emptyText.SetParameterType(PT::String);
    Parameter flag;
    flag.SetParameterType(PT::Boolean);
    flag.SetBooleanParameter(true);
    Parameter vector;
    vector.SetParameterType(PT::Vector3);
    vector.SetVector3Parameter({1, 2, 3});
    const std::pair<const char*, Parameter> cases[] = {
        {"TakeInt", IntParam(-4)},
        {"TakeFloat", FloatParam(1.5f)},
        {"TakeText", text},
        {"TakeText", emptyText},
        {"TakeFlag", flag},
        {"TakeVector", vector},
        {"TakeTransform", ObjectParam(&owner->GetTransform())},
    };
    for (const auto& [function, parameter] : cases)
        Bound(owner, "CallLog", function, {parameter}).Invoke();
    EXPECT_EQ(target->calls,
              (std::vector<std::string>{"int -4", "float 1.500000", "string 'grenade'", "string ''", "bool true",
                                        "Vector3 " + engine::Vector3(1, 2, 3).ToString(), "Transform Item"}));
}

TEST_F(CustomEventTest, MethodsOfAnyAccessStaticOnesAndResultsAreFound) {
    auto* item = Make<CallLog>("Item");
    // The counter is static and outlives each test's objects, so it has to be reset before
    // counting.
    CallLog::shouts = 0;
    Bound(item, "CallLog", "Secret", {}).Invoke();
    Bound(item, "CallLog", "Count", {}).Invoke(); // its result is dropped
    Bound(item, "CallLog", "Shout", {}).Invoke();
    EXPECT_EQ(item->calls, (std::vector<std::string>{"Secret()", "Count()"}));
    EXPECT_EQ(CallLog::shouts, 1);
    // The qualified name finds the component too.
    Bound(item, "FoundationTest.CallLog", "Ping", {}).Invoke();
    EXPECT_EQ(item->calls.back(), "Ping()");
}

TEST_F(CustomEventTest, TheMethodMetHighestUpTheHierarchyWins) {
    auto* d = Make<DescribedTwice>("Item");
    CustomEvent e = Bound(d, "DescribedTwice", "Describe", {});
    // Describe is not virtual, so calling through the base's entry runs the Overloads version even
    // though the object is a DescribedTwice.
    e.Invoke();
    EXPECT_EQ(d->calls, std::vector<std::string>{"Overloads.Describe"});
    EXPECT_FALSE(e.callbackEvent->isPublic); // the base's non-public entry, not the subclass's public one
}

TEST_F(CustomEventTest, WithoutTheComponentNothingIsBoundButTheStoredParametersStay) {
    auto* owner = Make<CallLog>("Item");
    CustomEvent e = Bound(owner, "UseInt", "Use", {IntParam(3)});
    EXPECT_EQ(e.eventTarget.Get(), nullptr);
    EXPECT_EQ(e.callbackEvent, nullptr);
    // These are the arguments derived from parameters by Initialize. They are empty after a failed
    // look-up, while the source list stays intact for another try.
    EXPECT_TRUE(e.eventParameters.empty());
    e.Invoke(); // nothing, silently
    ASSERT_EQ(e.parameters.size(), 1u) << "a failed look-up must not wipe the designer's parameters";

    // Given the right component later, the same binding works with its parameters.
    auto* user = owner->GetGameObject().AddComponent(*engine::TypeRegistry::Find("UseInt"));
    // Initialize may be repeated on the same binding: it now finds the added component and takes
    // the 3 from the stored parameters.
    e.Initialize(owner);
    e.Invoke();
    EXPECT_EQ(dynamic_cast<Overloads*>(user)->calls, std::vector<std::string>{"Use(int)"});
    Bound(nullptr, "CallLog", "Ping", {}).Invoke(); // no owner at all
}

TEST_F(CustomEventTest, TheBindingIsFixedUntilInitializeRunsAgain) {
    auto* owner = Make<CallLog>("Item");
    CustomEvent e = Bound(owner, "CallLog", "TakeInt", {IntParam(1)});
    e.function = "Ping";
    e.parameters = {};
    // Still calls TakeInt with 1, since Invoke uses the target, method and arguments resolved
    // earlier and not the edited fields.
    e.Invoke();
    EXPECT_EQ(owner->calls, std::vector<std::string>{"int 1"});
    e.Initialize(owner);
    e.Invoke();
    EXPECT_EQ(owner->calls.back(), "Ping()");

    // The target destroyed after binding: Invoke does nothing.
    engine::Object::Destroy(owner);
    // Destruction takes effect at the end of the frame, so one frame has to run before the target
    // is really gone.
    engine.RunFrames(1);
    // No expectation can follow, because owner and its call list no longer exist; the call just
    // has to return without touching them.
    e.Invoke();
}

TEST_F(CustomEventTest, AnEmptyObjectParameterBindsNothingWithAWarning) {
    auto* owner = Make<CallLog>("Item");
    CustomEvent e = Bound(owner, "CallLog", "TakeTransform", {ObjectParam(nullptr)});
    EXPECT_EQ(e.callbackEvent, nullptr);
    // The argument keeps its slot even without a value, so positions still agree with the
    // parameter list and the warning can name index 0.
    EXPECT_TRUE(e.eventParameters.at(0).IsNone());
    e.Invoke();
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "CustomEvent CallLog.TakeTransform: parameter 0"));

    Parameter unknown;
    // A kind outside the enum also yields an argument without a value, in its own slot, and does
    // not throw.
    unknown.SetParameterType(static_cast<PT>(42));
    EXPECT_TRUE(CustomEvent::GetObjectParametersRepresentation({unknown}).at(0).IsNone());
}

TEST_F(CustomEventTest, ValidMethodsAndParameterTypes) {
    const engine::TypeInfo* info = engine::TypeRegistry::Find("CallLog");
    EXPECT_TRUE(CustomEvent::IsValidMethod(*engine::Reflection::FindMethod(*info, "Ping", {})));
    // Count is rejected here because it returns an int, yet binding it by name works and drops the
    // result, so this check does not limit what Initialize can bind.
    EXPECT_FALSE(CustomEvent::IsValidMethod(*engine::Reflection::FindMethod(*info, "Count", {})));

    struct Case {
        std::optional<std::type_index> type;
        bool valid;
    };
    // Validity follows the exact type: int32 passes but int64 does not, and Vector3 passes but
    // Vector2 does not. Component classes pass only if registered, and an absent type is invalid.
    const Case cases[] = {
        {typeid(float), true},
        {typeid(std::int32_t), true},
        {typeid(bool), true},
        {typeid(std::string), true},
        {typeid(engine::Vector3), true},
        {typeid(engine::Object), true},
        {typeid(engine::GameObject), true},
        {typeid(CallLog), true},
        {typeid(engine::Behaviour), true},
        {typeid(double), false},
        {typeid(std::int64_t), false},
        {typeid(engine::Vector2), false},
        {typeid(Overloads), false}, // a component class the registry does not know
        {std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parameter::IsValidType(c.type), c.valid)
            << (c.type ? engine::Reflection::TypeName(*c.type) : std::string("no type"));
}

} // namespace
} // namespace foundation_test
