/*
 * Registers a small family of behaviours with the type registry and checks what can then be done
 * with them by name: finding methods and events, calling, subscribing, listing console commands
 * and scheduling delayed calls. The fixture registers the classes before each test and fetches the
 * type records from which class lookups start. A lookup compares names and parameter types exactly
 * and yields an entry owned by the class that registered it, which is then invoked or subscribed
 * on a live component. Several methods write their call into a list on that component, so the
 * tests can see which code really ran.
 */
#include "EngineFixture.h"

#include "platform/core/Reflection.h"

#include <array>

namespace engine::test {

using Lines = std::vector<std::string>;
using Types = std::vector<std::type_index>;

namespace {
class Light : public Behaviour {
public:
    static void RegisterType() { TypeRegistry::Register<Light>("Light", "Tests.Reflection.Light"); }
};
// Exists to be a Light by C++ rules yet a different class to the registry, which lets the tests
// show that parameter and argument types are compared without any derived-to-base conversion.
class SpotLight : public Light {
public:
    static void RegisterType() { TypeRegistry::Register<SpotLight, Light>("SpotLight", "Tests.Reflection.SpotLight"); }
};

class Weapon : public Behaviour {
public:
    Event<> OnFireCallback;
    Event<int, float> OnHitCallback;
    // Filled by the methods below in call order. Tests clear it between cases, so its content
    // belongs to one call or one stretch of frames.
    Lines calls;
    Light* lamp = nullptr;

    virtual void Fire() { calls.push_back("Weapon.Fire"); }
    // The three overloads differ only in parameter type, and their prefixes tell them apart.
    // Without the prefix, an int and an int64 of the same value would leave the same line.
    void Aim(int v) { calls.push_back("int:" + std::to_string(v)); }
    void Aim(float v) { calls.push_back("float:" + std::to_string(v)); }
    void Aim(std::int64_t v) { calls.push_back("int64:" + std::to_string(v)); }
    std::string Describe(const std::string& prefix, int rounds) const { return prefix + std::to_string(rounds); }
    // Accepts null and records it as its own line, so a call with a null object can be told from a
    // call that never happened.
    void Shine(Light* light) { calls.push_back(light ? "light:" + light->GetGameObject().GetName() : "light:null"); }
    Light* Lamp() const { return lamp; }
    Vector3 Muzzle() const { return {0.0f, 1.5f, 0.25f}; }

    // Being a member, this function may name the protected event and method registered below. The
    // INTERNAL macros record those two as non-public, which later decides whether an event search
    // lists them.
    static void RegisterType() {
        auto t = TypeRegistry::Register<Weapon>("Weapon", "Tests.Reflection.Weapon");
        TESS_EVENT(t, OnFireCallback);
        TESS_EVENT(t, OnHitCallback);
        TESS_EVENT_INTERNAL(t, OnReloadCallback);
        TESS_METHOD(t, Fire);
        // The cast picks one overload, because the plain address of Aim is ambiguous. The three
        // entries share a name and can only be told apart by their parameter types.
        RegisterMethod(t, "Aim", static_cast<void (Weapon::*)(int)>(&Weapon::Aim), Access::Public);
        RegisterMethod(t, "Aim", static_cast<void (Weapon::*)(float)>(&Weapon::Aim), Access::Public);
        RegisterMethod(t, "Aim", static_cast<void (Weapon::*)(std::int64_t)>(&Weapon::Aim), Access::Public);
        TESS_METHOD(t, Describe);
        TESS_METHOD(t, Shine);
        TESS_METHOD(t, Lamp);
        TESS_METHOD(t, Muzzle);
        TESS_METHOD_INTERNAL(t, ResetState);
    }

protected:
    Event<> OnReloadCallback;
    void ResetState() { calls.push_back("ResetState"); }
};

// Overrides a method and hides an event of its base, two cases that look alike by name but behave
// differently. The override replaces the base's behaviour through virtual dispatch, while the
// hidden event still exists beside the new one.
class Rifle : public Weapon {
public:
    Event<Vector3> OnFireCallback; // its own event under the base's name
    void Fire() override { calls.push_back("Rifle.Fire"); }
    void Reload() {}
    // The static methods need no object, so they can be invoked with a null target. Their
    // attributes are plain text that searches compare with case.
    static std::string Help() { return "fire: shoots once"; }
    static int Sum(int a, int b) { return a + b; }
    static void Noclip() {}

    static void RegisterType() {
        auto t = TypeRegistry::Register<Rifle, Weapon>("Rifle", "Tests.Reflection.Rifle");
        TESS_EVENT(t, OnFireCallback);
        TESS_METHOD(t, Fire);                // an override registered again
        TESS_METHOD(t, Reload, {"Command"}); // not static: never a console command
        TESS_STATIC_METHOD(t, Help, {"Command"});
        TESS_STATIC_METHOD(t, Sum, {"Debug", "Command"});
        TESS_STATIC_METHOD(t, Noclip, {"Cheat"});
    }
};

/// Derived from a registered class but not registered itself.
class Unlisted : public Weapon {};
} // namespace

class ReflectionTest : public EngineTest {
protected:
    // Run for every test, as a game may run registration more than once: nothing may be listed twice.
    void SetUp() override {
        // Base classes are registered before the classes derived from them, and the type records
        // are fetched only afterwards.
        Light::RegisterType();
        SpotLight::RegisterType();
        Weapon::RegisterType();
        Rifle::RegisterType();
        weaponType = TypeRegistry::Of<Weapon>();
        rifleType = TypeRegistry::Of<Rifle>();
        // A fatal failure in SetUp keeps the test body from running, so the tests dereference both
        // pointers without checking them again.
        ASSERT_NE(weaponType, nullptr);
        ASSERT_NE(rifleType, nullptr);
    }

    const TypeInfo* weaponType = nullptr;
    const TypeInfo* rifleType = nullptr;
};

// Runs a table of lookups, each with the class to start from, and compares the owner of the entry
// found. The owner matters more than the mere hit: it tells whether a name registered on two
// levels came from the base or the derived class.
TEST_F(ReflectionTest, FindMethodMatchesExactParameterTypesUpTheChain) {
    struct Case {
        const char* what;
        const TypeInfo* type;
        const char* name;
        Types params;
        const TypeInfo* expectedOwner; // nullptr: no match
    };
    const TypeInfo* w = weaponType;
    const TypeInfo* r = rifleType;
    // An object parameter is keyed by its class and not by its pointer type, so Shine(Light*) is
    // found with typeid(Light). Likewise const std::string& is found with typeid(std::string).
    // Rifle registers Fire again, yet the search from Rifle returns Weapon's entry. That loses
    // nothing, because calling through the base's entry still dispatches virtually.
    const Case cases[] = {
        {"int overload", w, "Aim", {typeid(int)}, w},
        {"float overload", w, "Aim", {typeid(float)}, w},
        {"int64 overload", w, "Aim", {typeid(std::int64_t)}, w},
        {"double matches no overload", w, "Aim", {typeid(double)}, nullptr},
        {"too few parameters", w, "Aim", {}, nullptr},
        {"parameter order counts", w, "Describe", {typeid(int), typeid(std::string)}, nullptr},
        {"const& parameter recorded as its type", w, "Describe", {typeid(std::string), typeid(int)}, w},
        {"object parameter of its exact class", w, "Shine", {typeid(Light)}, w},
        {"a derived class is no match", w, "Shine", {typeid(SpotLight)}, nullptr},
        {"a base class is no match", w, "Shine", {typeid(Behaviour)}, nullptr},
        {"found on a base", r, "Aim", {typeid(int)}, w},
        {"registered on two levels: the highest wins", r, "Fire", {}, w},
        {"non-public methods are found", r, "ResetState", {}, w},
        {"names are case-sensitive", r, "fire", {}, nullptr},
        {"a subclass's method is not on its base", w, "Help", {}, nullptr},
        {"static method", r, "Sum", {typeid(int), typeid(int)}, r},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MethodInfo* m = Reflection::FindMethod(*c.type, c.name, c.params);
        // A case without an owner expects no match and must leave the loop here, since the checks
        // below dereference the result.
        if (!c.expectedOwner) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->owner, c.expectedOwner);
        EXPECT_EQ(m->name, c.name);
        EXPECT_EQ(m->parameterTypes, c.params);
    }

    const MethodInfo* sum = Reflection::FindMethod(*rifleType, "Sum", {typeid(int), typeid(int)});
    ASSERT_NE(sum, nullptr);
    EXPECT_TRUE(sum->isStatic);
    EXPECT_TRUE(sum->isPublic);
    EXPECT_EQ(sum->returnType, std::type_index(typeid(int)));
    // Attributes come back in the order in which they were registered.
    EXPECT_EQ(sum->attributes, (std::vector<std::string>{"Debug", "Command"}));
    const MethodInfo* reset = Reflection::FindMethod(*weaponType, "ResetState", {});
    ASSERT_NE(reset, nullptr);
    EXPECT_FALSE(reset->isPublic);
    EXPECT_FALSE(reset->isStatic);
    const MethodInfo* lamp = Reflection::FindMethod(*weaponType, "Lamp", {});
    ASSERT_NE(lamp, nullptr);
    // The return type follows the rule for parameters: Lamp returns Light*, but the entry records
    // Light.
    EXPECT_EQ(lamp->returnType, std::type_index(typeid(Light)));
    // Registration ran once per test; each method is listed once: 9 on Weapon, then 5 on Rifle.
    EXPECT_EQ(Reflection::Methods(*weaponType).size(), 9u);
    // Inherited methods are part of the list, giving 9 + 5 = 14. Fire therefore appears twice,
    // once for each owner. Within a class the order of registration holds, which puts Noclip last.
    const auto all = Reflection::Methods(*rifleType);
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all.front()->owner, weaponType); // bases first
    EXPECT_EQ(all.back()->name, "Noclip");
}

// Takes the path a caller by name would take: pack the arguments, derive the parameter types from
// the packed values, look the method up and invoke it on a live rifle. The list on the rifle then
// shows which overload ran and with what value.
TEST_F(ReflectionTest, InvokeUnpacksValuesIntoTheRealCall) {
    auto* rifle = GameObject::Create("Rifle")->AddComponent<Rifle>();
    auto* light = GameObject::Create("Lamp")->AddComponent<Light>();
    Component* lightAsComponent = light; // the value keeps the real class, not the pointer's
    struct Case {
        const char* what;
        const char* name;
        std::vector<Value> args;
        Lines calls; // what the rifle wrote down
    };
    // The value 1 << 40 does not fit in 32 bits, so a detour through int would change the recorded
    // number. The null light is cast first because the value must still carry the type Light. An
    // untyped empty value would have type none and would not lead to Shine.
    const Case cases[] = {
        {"int", "Aim", {Value(3)}, {"int:3"}},
        {"float", "Aim", {Value(2.5f)}, {"float:2.500000"}},
        {"int64, no truncation", "Aim", {Value(std::int64_t{1} << 40)}, {"int64:1099511627776"}},
        {"object", "Shine", {Value(light)}, {"light:Lamp"}},
        {"object through a base pointer", "Shine", {Value(lightAsComponent)}, {"light:Lamp"}},
        {"typed null object", "Shine", {Value(static_cast<Light*>(nullptr))}, {"light:null"}},
        {"the base's entry reaches the override", "Fire", {}, {"Rifle.Fire"}},
        {"non-public", "ResetState", {}, {"ResetState"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rifle->calls.clear();
        // The key for the lookup comes from the values themselves. This works only because a value
        // reports exactly the type a parameter is recorded with, including the class of an object
        // in place of a pointer.
        Types types;
        for (const Value& v : c.args)
            types.push_back(v.Type());
        const MethodInfo* m = Reflection::FindMethod(*rifleType, c.name, types);
        ASSERT_NE(m, nullptr);
        // The methods in this table return void, which comes back as a value holding nothing.
        EXPECT_TRUE(m->Invoke(rifle, c.args).IsNone());
        EXPECT_EQ(rifle->calls, c.calls);
    }

    // Results come back as values of their exact type.
    const std::array<Value, 2> describeArgs = {Value("mag"), Value(30)};
    const Value text = Reflection::FindMethod(*weaponType, "Describe", {typeid(std::string), typeid(int)})
                           ->Invoke(rifle, describeArgs);
    ASSERT_NE(text.TryGet<std::string>(), nullptr);
    EXPECT_EQ(*text.TryGet<std::string>(), "mag30");
    rifle->lamp = light;
    const Value lamp = Reflection::FindMethod(*weaponType, "Lamp", {})->Invoke(rifle, {});
    // The value refers to the same light that was stored on the rifle, and its type is again the
    // class without the pointer.
    EXPECT_EQ(lamp.GetObject(), light);
    EXPECT_EQ(lamp.Type(), std::type_index(typeid(Light)));
    const Value muzzle = Reflection::FindMethod(*weaponType, "Muzzle", {})->Invoke(rifle, {});
    ASSERT_NE(muzzle.TryGet<Vector3>(), nullptr);
    EXPECT_EQ(*muzzle.TryGet<Vector3>(), Vector3(0.0f, 1.5f, 0.25f));
    const std::array<Value, 2> sumArgs = {Value(2), Value(40)};
    // Sum is static, so there is no object to pass and the target is null. For a member function
    // the same null is refused.
    const Value sum = Reflection::FindMethod(*rifleType, "Sum", {typeid(int), typeid(int)})->Invoke(nullptr, sumArgs);
    ASSERT_NE(sum.TryGet<std::int32_t>(), nullptr);
    EXPECT_EQ(*sum.TryGet<std::int32_t>(), 42);

    // The text the console and the logs show.
    EXPECT_EQ(sum.ToString(), "42");
    // An object turns into its name as text, here the name of the game object that carries the
    // light.
    EXPECT_EQ(lamp.ToString(), "Lamp");
    EXPECT_EQ(Value(true).ToString(), "true");
    EXPECT_EQ(Value().ToString(), "none");
}

// Calls entries directly with arguments that the lookup would never have matched, so the checks
// inside Invoke have to stop them. A refusal yields an empty value and exactly one error, and the
// method does not run.
TEST_F(ReflectionTest, InvokeRefusesWrongArgumentsAndTargetsBeforeTheCall) {
    auto* rifle = GameObject::Create("Rifle")->AddComponent<Rifle>();
    auto* spot = GameObject::Create("Spot")->AddComponent<SpotLight>();
    const MethodInfo* describe = Reflection::FindMethod(*weaponType, "Describe", {typeid(std::string), typeid(int)});
    const MethodInfo* aimInt = Reflection::FindMethod(*weaponType, "Aim", {typeid(int)});
    const MethodInfo* shine = Reflection::FindMethod(*weaponType, "Shine", {typeid(Light)});
    // The table stores these pointers and the loop calls through them, so a failed lookup has to
    // end the test here.
    ASSERT_TRUE(describe && aimInt && shine);
    struct Case {
        const char* what;
        const MethodInfo* method;
        Object* target;
        std::vector<Value> args;
        const char* error; // a piece of the logged message
    };
    // Arguments are counted from zero in the messages: "argument 1" is the second one of Describe.
    // No conversion is tried, even where C++ would allow it, so an int64 of 2 is refused for an
    // int and a SpotLight for a Light. The target is judged differently: a Rifle serves for
    // Weapon's methods, but a SpotLight does not.
    const Case cases[] = {
        {"too few arguments", describe, rifle, {Value("mag")}, "takes 2 argument(s) but was given 1"},
        {"too many arguments", aimInt, rifle, {Value(1), Value(2)}, "takes 1 argument(s) but was given 2"},
        {"double for int", describe, rifle, {Value("mag"), Value(2.0)}, "argument 1 has type double"},
        {"int64 for int", aimInt, rifle, {Value(std::int64_t{2})}, "has type int64 but the parameter has type int"},
        {"none for int", aimInt, rifle, {Value()}, "has type none"},
        {"derived object for its base class", shine, rifle, {Value(spot)}, "has type SpotLight"},
        {"no target", aimInt, nullptr, {Value(1)}, "needs a target"},
        {"target of another class", aimInt, spot, {Value(1)}, "'Spot' is a SpotLight, not a Weapon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        rifle->calls.clear();
        // An empty result alone proves little for Aim and Shine, which return void and give the
        // same on success. For them the empty call list is the proof. Describe writes nothing
        // down, so there the empty result is what shows it did not run.
        EXPECT_TRUE(c.method->Invoke(c.target, c.args).IsNone());
        EXPECT_TRUE(rifle->calls.empty());
        ASSERT_EQ(log.Messages(LogType::Error).size(), 1u);
        EXPECT_NE(log.Messages(LogType::Error)[0].find(c.error), std::string::npos) << log.Messages(LogType::Error)[0];
        // The message names the class that owns the entry, so it says Weapon although the target
        // is a Rifle.
        EXPECT_NE(log.Messages(LogType::Error)[0].find("Weapon." + c.method->name), std::string::npos);
    }
}

TEST_F(ReflectionTest, EventsAreListedByExactNameWithArityAndAccess) {
    // Renders an event as owner, name and number of arguments, such as "Weapon.OnHitCallback/2",
    // with a suffix for non-public ones. One string comparison thus covers all four properties and
    // the order of the list.
    auto describe = [](const std::vector<const EventInfo*>& events) {
        std::vector<std::string> out;
        for (const EventInfo* e : events)
            out.push_back(e->owner->name + "." + e->name + "/" + std::to_string(e->arity) +
                          (e->isPublic ? "" : " internal"));
        return out;
    };
    using Names = std::vector<std::string>;
    // The last argument decides whether non-public events are included. When they are,
    // OnReloadCallback takes its place among Weapon's events, still ahead of those of Rifle.
    EXPECT_EQ(describe(Reflection::Events(*rifleType, false)),
              (Names{"Weapon.OnFireCallback/0", "Weapon.OnHitCallback/2", "Rifle.OnFireCallback/1"}));
    EXPECT_EQ(describe(Reflection::Events(*rifleType, true)),
              (Names{"Weapon.OnFireCallback/0", "Weapon.OnHitCallback/2", "Weapon.OnReloadCallback/0 internal",
                     "Rifle.OnFireCallback/1"}));
    EXPECT_EQ(describe(Reflection::Events(*weaponType, false)),
              (Names{"Weapon.OnFireCallback/0", "Weapon.OnHitCallback/2"}));

    struct Case {
        const char* name;
        bool includeNonPublic;
        Names found;
    };
    // A name search returns every event of that name along the chain, base first, so
    // OnFireCallback gives two. Differences in case and partial names such as "OnFire" find
    // nothing, and a hidden non-public event gives an empty list without being reported otherwise.
    const Case cases[] = {
        {"OnFireCallback", false, {"Weapon.OnFireCallback/0", "Rifle.OnFireCallback/1"}},
        {"OnReloadCallback", false, {}},
        {"OnReloadCallback", true, {"Weapon.OnReloadCallback/0 internal"}},
        {"onFireCallback", true, {}},
        {"OnFire", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(Reflection::FindEvents(*rifleType, c.name, c.includeNonPublic)), c.found);
    }
    const auto hit = Reflection::FindEvents(*rifleType, "OnHitCallback", false);
    ASSERT_EQ(hit.size(), 1u);
    EXPECT_EQ(hit[0]->parameterTypes, (Types{typeid(int), typeid(float)}));
}

// Subscribes callbacks without parameters to events that carry arguments, as code must when it
// knows an event only by name. The counters show which event reached which callback, and when a
// binding stopped.
TEST_F(ReflectionTest, SubscribeByNameIgnoresTheEventArguments) {
    auto* rifle = GameObject::Create("Rifle")->AddComponent<Rifle>();
    auto* listener = GameObject::Create("Hud")->AddComponent<Light>();
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
    const auto hitEvents = Reflection::FindEvents(*rifleType, "OnHitCallback", false);
    const auto fireEvents = Reflection::FindEvents(*rifleType, "OnFireCallback", false);
    ASSERT_EQ(hitEvents.size(), 1u);
    // The sizes are asserted before indexing. Taking index 1 as Rifle's own event relies on the
    // base's event being listed first.
    ASSERT_EQ(fireEvents.size(), 2u);
    const EventInfo& hit = *hitEvents[0];
    const EventInfo& ownFire = *fireEvents[1]; // Rifle's own, with a Vector3

    int hits = 0, fires = 0, owned = 0;
    EXPECT_TRUE(hit.Subscribe(*rifle, [&] { ++hits; }));
    EXPECT_TRUE(ownFire.Subscribe(*rifle, [&] { ++fires; }));
    // Passing a listener ties this binding to that object's lifetime. The two subscriptions above
    // have no such owner and stay.
    EXPECT_TRUE(hit.Subscribe(
        *rifle, [&] { ++owned; }, listener));
    rifle->OnHitCallback.Raise(12, 0.5f);
    rifle->Weapon::OnFireCallback.Raise(); // the base's event of the same name is another event
    EXPECT_EQ(fires, 0);
    rifle->OnFireCallback.Raise(Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(owned, 1);

    Object::Destroy(listener); // the listener's binding ends with it
    engine.RunFrames(1);
    rifle->OnHitCallback.Raise(1, 1.0f);
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(owned, 1);

    // The event entry belongs to Weapon, so an object of another class is refused with a logged
    // error and a false result.
    EXPECT_FALSE(hit.Subscribe(*lamp, [&] { ++hits; })); // a Light has no such event
    EXPECT_TRUE(log.Contains(LogType::Error, "'Lamp' is a Light"));
    // An empty function is refused as well. The count of 1 is the first callback alone: the
    // listener's binding has ended and neither refused attempt added one.
    EXPECT_FALSE(hit.Subscribe(*rifle, std::function<void()>()));
    EXPECT_EQ(rifle->OnHitCallback.Count(), 1u);

    // Typed access hands out the event inside the object itself, but only if the argument types
    // match in full. One type for a two-argument event, or an object of another class, gives null.
    EXPECT_EQ((hit.Get<int, float>(*rifle)), &rifle->OnHitCallback);
    EXPECT_EQ(hit.Get<int>(*rifle), nullptr);
    EXPECT_EQ((hit.Get<int, float>(*lamp)), nullptr);
    EXPECT_EQ(ownFire.Get<Vector3>(*rifle), &rifle->OnFireCallback);
}

TEST_F(ReflectionTest, StaticMethodsByAttributeFeedTheConsole) {
    auto names = [](const std::vector<const MethodInfo*>& methods) {
        std::vector<std::string> out;
        for (const MethodInfo* m : methods)
            out.push_back(m->owner->name + "." + m->name);
        return out;
    };
    using Names = std::vector<std::string>;
    // Reload also carries "Command" but is missing here because it is not static. Sum carries it
    // as its second attribute, so the position in the list does not matter.
    EXPECT_EQ(names(Reflection::StaticMethodsWithAttribute("Command")), (Names{"Rifle.Help", "Rifle.Sum"}));
    EXPECT_EQ(names(Reflection::StaticMethodsWithAttribute("Cheat")), (Names{"Rifle.Noclip"}));
    EXPECT_TRUE(Reflection::StaticMethodsWithAttribute("command").empty());

    const auto commands = Reflection::StaticMethodsWithAttribute("Command");
    const Value help = commands[0]->Invoke(nullptr, {});
    ASSERT_NE(help.TryGet<std::string>(), nullptr);
    EXPECT_EQ(*help.TryGet<std::string>(), "fire: shoots once");
}

// Schedules calls by name and counts frames of 1/60 s. Frame counts stay one frame clear of the
// due time, so rounding in the summed time cannot tip a check.
TEST_F(ReflectionTest, InvokeByNameRunsInScaledTime) {
    auto* rifle = GameObject::Create("Rifle")->AddComponent<Rifle>();
    rifle->Invoke("Fire", 0.5f);
    EXPECT_TRUE(rifle->IsInvoking("Fire"));
    engine.RunFrames(29); // 0.483 s
    EXPECT_TRUE(rifle->calls.empty());
    // Now 31 frames have passed, or 0.517 s, just beyond the delay of 0.5 s. A single call does
    // not repeat, so nothing is pending afterwards.
    engine.RunFrames(2);
    EXPECT_EQ(rifle->calls, (Lines{"Rifle.Fire"}));
    EXPECT_FALSE(rifle->IsInvoking("Fire"));

    rifle->calls.clear();
    rifle->InvokeRepeating("ResetState", 0.1f, 0.1f);
    engine.RunFrames(29);
    // In 29 frames, or 0.483 s, the calls at 0.1, 0.2, 0.3 and 0.4 s fall due, while the one at
    // 0.5 s does not. ResetState is non-public and can be scheduled all the same.
    EXPECT_EQ(rifle->calls.size(), 4u);
    // Without this the repeating call would go on and add its lines to the list checked after the
    // pause.
    rifle->CancelInvoke("ResetState");

    rifle->calls.clear();
    Time::SetTimeScale(0.0f);
    rifle->Invoke("Fire", 0.1f);
    engine.RunFrames(60);
    EXPECT_TRUE(rifle->calls.empty()); // no scaled time passes
    Time::SetTimeScale(1.0f);
    // At normal speed the delay of 0.1 s is 6 frames, so 7 are enough. The 60 frames at scale zero
    // counted for nothing.
    engine.RunFrames(7);
    EXPECT_EQ(rifle->calls, (Lines{"Rifle.Fire"}));
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(ReflectionTest, InvokeByNameOfAnUnknownMethodLogsAndSchedulesNothing) {
    auto* rifle = GameObject::Create("Rifle")->AddComponent<Rifle>();
    auto* unlisted = GameObject::Create("Spare")->AddComponent<Unlisted>();
    struct Case {
        const char* what;
        Behaviour* target;
        const char* method;
        bool repeating;
        std::vector<std::string> errorParts;
    };
    // Aim exists, but a call by name passes no arguments and therefore needs a version without
    // parameters. Unlisted inherits Fire from a registered class, yet it is refused because its
    // own class has no registration.
    const Case cases[] = {
        {"misspelt", rifle, "Fier", false, {"Rifle", "'Fier'"}},
        {"only with parameters", rifle, "Aim", false, {"Rifle", "'Aim'"}},
        {"repeating", rifle, "Reloadd", true, {"Rifle", "'Reloadd'"}},
        {"class not registered", unlisted, "Fire", false, {"Unlisted", "not registered", "'Fire'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        if (c.repeating)
            c.target->InvokeRepeating(c.method, 0.1f, 0.1f);
        else
            c.target->Invoke(c.method, 0.1f);
        EXPECT_FALSE(c.target->IsInvoking());
        const auto errors = log.Messages(LogType::Error);
        ASSERT_EQ(errors.size(), 1u);
        for (const std::string& part : c.errorParts)
            EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    }
    // Half a second is five times the delay, so a call that had been scheduled in spite of the
    // error would have run by now.
    engine.RunFrames(30);
    EXPECT_TRUE(rifle->calls.empty());
    EXPECT_TRUE(unlisted->calls.empty());
}

} // namespace engine::test
