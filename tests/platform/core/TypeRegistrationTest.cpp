/*
 * Checks how C++ types and enums get their names in a process-wide registry, and what happens when
 * registrations conflict. Types are entered through the macros or through Register, then looked up
 * again by C++ type or by name. A conflict throws RegistrationError and must leave the earlier
 * entries as they were. Bases have to be registered before the types derived from them. Since
 * entries outlive a test, each test works with its own types and names. The enum test goes on to
 * field codecs, which turn values into names and back.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/TypeRegistry.h"
#include "tests/support/CollectingContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Types for the registrations below. The registry lives as long as the process, so every name here is used by this
// file alone.
namespace engine::registrationtest {

struct Plain {
    int count = 0;
};
struct Outer {
    struct Nested {};
    using Renamed = Plain;
};
// The empty parameter pack lets a Box be written as Box<> and as the argument of another Box, so
// nested template names can be tested.
template <class... Args> struct Box {};

struct Part {
    float weight = 1.0f;
};
struct Whole : Part {
    float size = 2.0f;
};
// Must stay out of the registry, because the test of the missing base depends on it.
struct Unregistered {};
struct Orphan : Unregistered {};

class Probe : public Behaviour {};

struct Claimant {};
struct Rival {};
struct Shadow {};
struct Single {};
struct Twin {};
struct Basis {};
struct Repeated : Basis {};

// The values have gaps, so a registration that simply numbered the names 0, 1, 2 would be noticed.
enum class Door { Open = 1, Lock = 4, Broken = 9 };
struct Holder {
    enum Mode { Idle, Busy };
};

} // namespace engine::registrationtest

namespace engine::test {
namespace {

namespace rt = engine::registrationtest;
using testing::HasSubstr;

TEST(TypeRegistrationTest, TheMacroDerivesBothNamesFromTheIdentifiers) {
    // Behaviour has to be in the registry before the table below is built, since Probe is
    // registered on top of it.
    RegisterCoreTypes();
    using rt::Box; // template arguments are found where the registration is written
    struct Case {
        const TypeInfo* type;
        const char* name;
        const char* qualifiedName;
        const TypeInfo* base;
    };
    // The registrations run while this array is initialised, from top to bottom. The addresses
    // taken here are used after later registrations, so an entry must not move once it exists.
    const Case cases[] = {
        {&TESS_REGISTER_TYPE(Plain, NoBase, engine::registrationtest).Info(), "Plain", "engine.registrationtest.Plain",
         nullptr},
        {&TESS_REGISTER_TYPE(Nested, NoBase, engine::registrationtest::Outer).Info(), "Nested",
         "engine.registrationtest.Outer.Nested", nullptr},
        {&TESS_REGISTER_TYPE(Box<>, NoBase, engine::registrationtest).Info(), "Box", "engine.registrationtest.Box",
         nullptr},
        {&TESS_REGISTER_TYPE(Box<Box<>>, NoBase, engine::registrationtest).Info(), "Box<Box>",
         "engine.registrationtest.Box<Box>", nullptr},
        {&TESS_REGISTER_TYPE(Probe, Behaviour, engine::registrationtest).Info(), "Probe",
         "engine.registrationtest.Probe", TypeRegistry::Of<Behaviour>()},
        {TypeRegistry::Of<Behaviour>(), "Behaviour", "engine.Behaviour", TypeRegistry::Of<Component>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qualifiedName);
        ASSERT_NE(c.type, nullptr);
        EXPECT_EQ(c.type->name, c.name);
        EXPECT_EQ(c.type->qualifiedName, c.qualifiedName);
        EXPECT_EQ(c.type->base, c.base);
        EXPECT_EQ(TypeRegistry::Find(std::string_view(c.qualifiedName)), c.type);
    }
    // An alias names the instance it stands for under its own name.
    EXPECT_EQ(detail::QualifiedName("engine :: registrationtest::Outer", "Renamed"),
              "engine.registrationtest.Outer.Renamed");
    // Only the separators are replaced. Upper and lower case stay as written.
    EXPECT_EQ(detail::QualifiedName("Engine::UI", "Button"), "Engine.UI.Button");
}

TEST(TypeRegistrationTest, ABaseNotRegisteredYetIsAnError) {
    // The error is caught by hand because its text is checked for the type's name, the base's C++
    // name and the reason.
    try {
        TypeRegistry::Register<rt::Orphan, rt::Unregistered>("Orphan", "Tests.Registration.Orphan");
        FAIL() << "registered without its base";
    } catch (const RegistrationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Tests.Registration.Orphan"));
        EXPECT_THAT(e.what(), HasSubstr("engine::registrationtest::Unregistered"));
        EXPECT_THAT(e.what(), HasSubstr("not registered yet"));
    }
    // The refused type must not be reachable by type or by name, so the failure left no half-made
    // entry.
    EXPECT_EQ(TypeRegistry::Of<rt::Orphan>(), nullptr);
    EXPECT_EQ(TypeRegistry::Find(std::string_view("Tests.Registration.Orphan")), nullptr);

    // Bases first, a derived type takes its base and the base's fields.
    TESS_FIELD(TypeRegistry::Register<rt::Part>("Part", "Tests.Registration.Part"), weight);
    auto whole = TypeRegistry::Register<rt::Whole, rt::Part>("Whole", "Tests.Registration.Whole");
    TESS_FIELD(whole, size);
    EXPECT_EQ(whole.Info().base, TypeRegistry::Of<rt::Part>());
    // The field was registered on Part only, so the lookup has to reach the base's fields. The
    // assertion guards the dereference below.
    ASSERT_NE(whole.Info().FindField("weight"), nullptr);
    EXPECT_EQ(whole.Info().FindField("weight")->owner, TypeRegistry::Of<rt::Part>());
}

TEST(TypeRegistrationTest, ANameTwoTypesClaimIsAnError) {
    const TypeInfo& first = TypeRegistry::Register<rt::Claimant>("Claimant", "Tests.Registration.Claimant").Info();
    // Needed by the last case. Without a registered base it would fail for the missing base and
    // not for the conflict it is about.
    TypeRegistry::Register<rt::Basis>("Basis", "Tests.Registration.Basis");
    struct Case {
        const char* what;
        // Wrapped in a function so that the registration runs, and throws, inside the loop's try
        // block and not while the table is built.
        std::function<void()> registration;
        const char* name; // the name the message says is taken
    };
    const std::vector<Case> cases = {
        {"another type's qualified name",
         [] { TypeRegistry::Register<rt::Rival>("Rival", "Tests.Registration.Claimant"); },
         "Tests.Registration.Claimant"},
        {"another type's qualified name as the simple name",
         [] { TypeRegistry::Register<rt::Shadow>("Tests.Registration.Claimant", "Tests.Registration.Shadow"); },
         "Tests.Registration.Claimant"},
        {"the same type again under another name",
         [] { TypeRegistry::Register<rt::Claimant>("Claimant", "Tests.Registration.Other"); },
         "Tests.Registration.Other"},
        {"the same type again with a base",
         [] {
             // This first call is accepted. The second names a base that the existing entry does
             // not have, and that one throws.
             TypeRegistry::Register<rt::Repeated>("Repeated", "Tests.Registration.Repeated");
             TypeRegistry::Register<rt::Repeated, rt::Basis>("Repeated", "Tests.Registration.Repeated");
         },
         "Tests.Registration.Basis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.registration();
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const RegistrationError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.name));
        }
    }
    // The first holder keeps its name; the refused types stay unregistered.
    EXPECT_EQ(TypeRegistry::Find(std::string_view("Tests.Registration.Claimant")), &first);
    EXPECT_EQ(TypeRegistry::Of<rt::Rival>(), nullptr);
    EXPECT_EQ(TypeRegistry::Of<rt::Shadow>(), nullptr);
    EXPECT_EQ(TypeRegistry::Find(std::string_view("Tests.Registration.Other")), nullptr);
}

TEST(TypeRegistrationTest, RepeatingARegistrationOrSharingASimpleNameIsNoError) {
    // Takes the simple name "Twin" first, although the type is called Single, so that the next
    // type meets a name already in use.
    const TypeInfo& single = TypeRegistry::Register<rt::Single>("Twin", "Tests.Registration.First.Twin").Info();
    // An identical repeat returns the existing entry, not a second one.
    EXPECT_EQ(&TypeRegistry::Register<rt::Single>("Twin", "Tests.Registration.First.Twin").Info(), &single);
    // A second type of the same simple name is named in files by its qualified name.
    const TypeInfo& twin = TypeRegistry::Register<rt::Twin>("Twin", "Tests.Registration.Second.Twin").Info();
    // The first holder keeps the simple name, so a lookup of "Twin" never changes its meaning when
    // the second type arrives.
    EXPECT_EQ(TypeRegistry::Find(std::string_view("Twin")), &single);
    EXPECT_EQ(single.FileName(), "Twin");
    EXPECT_EQ(twin.FileName(), "Tests.Registration.Second.Twin");
}

TEST(TypeRegistrationTest, TheEnumMacroNamesEachValueByItsEnumerator) {
    TESS_REGISTER_ENUM(rt::Door, Open, Lock, Broken);
    TESS_REGISTER_ENUM(rt::Holder::Mode, Idle, Busy);
    const EnumInfo* door = TypeRegistry::FindEnum(typeid(rt::Door));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name, "Door");
    using Values = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(door->values, (Values{{"Open", 1}, {"Lock", 4}, {"Broken", 9}}));
    const EnumInfo* mode = TypeRegistry::FindEnum(typeid(rt::Holder::Mode));
    ASSERT_NE(mode, nullptr);
    // The scope is dropped from the name: rt::Holder::Mode is registered as "Mode".
    EXPECT_EQ(mode->name, "Mode");
    EXPECT_EQ(mode->values, (Values{{"Idle", 0}, {"Busy", 1}}));

    // Fields of the enum read and write the names.
    CollectingContext<WriteContext> out;
    EXPECT_EQ(FieldCodec<rt::Door>::Write(rt::Door::Broken, out), Json("Broken"));
    CollectingContext<ReadContext> in;
    // Starts at a value other than the one read next, so the change to Lock proves that the read
    // took effect.
    rt::Door value = rt::Door::Open;
    FieldCodec<rt::Door>::Read(value, Json("Lock"), in);
    EXPECT_EQ(value, rt::Door::Lock);
    // An unknown name leaves the value as it was, here Lock, and reports an error that lists the
    // names and numbers allowed.
    FieldCodec<rt::Door>::Read(value, Json("Ajar"), in);
    EXPECT_EQ(value, rt::Door::Lock);
    // ElementsAre with one matcher demands exactly one error, so the earlier read of "Lock" must
    // have added none.
    EXPECT_THAT(in.errors, testing::ElementsAre(HasSubstr("Open = 1, Lock = 4, Broken = 9")));
}

} // namespace
} // namespace engine::test
