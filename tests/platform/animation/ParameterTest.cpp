// Name hashes, parameter values and triggers.

#include "AnimationTestSupport.h"

namespace engine::test {
namespace {

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;

// The hash is part of the data contract (saved files and designers' tables hold these numbers).
static_assert(Animator::StringToHash("a") == -468965076, "usable at compile time, e.g. in a switch");

TEST(StringToHash, KeepsItsPublishedValues) {
    struct Case {
        const char* name;
        int hash;
    };
    // The 32-bit hash is held in a signed int, so values from 0x80000000 up appear negative:
    // 0xE40C292C is 3826002220, and subtracting 4294967296 gives -468965076.
    const Case cases[] = {
        {"", -2128831035},       // FNV-1a offset basis 0x811C9DC5
        {"a", -468965076},       // 0xE40C292C
        {"foobar", -1080231576}, // 0xBF9CF968
        {"Speed", 174817312},    {"Idle", 1168775091}, {"Base Layer.Idle", -853148385},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Animator::StringToHash(c.name), c.hash) << '"' << c.name << '"';
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle")) << "names are case-sensitive";
}

TEST(AnimatorStateInfo, IsNameMatchesShortNameAndFullPath) {
    AnimatorStateInfo info;
    // IsName accepts a match with either hash. The full path is hashed as one string, so the same
    // state name under another layer gives a different value and is refused.
    info.shortNameHash = Animator::StringToHash("Idle");
    info.fullPathHash = Animator::StringToHash("Base Layer.Idle");
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_FALSE(info.IsName("Other Layer.Idle"));
}

class ParameterTest : public AnimationTest {
protected:
    // The defaults differ from zero and false, so a parameter that was never initialised would
    // show. Idle comes first and is the starting state; leaving it takes Fire and Ready together,
    // which lets a test hold a trigger back for as long as it likes.
    Animator* Make() {
        auto controller = BuildController([](AnimatorController& c) {
            auto speed = Param("Speed", PT::Float);
            speed.defaultFloat = 1.5f;
            auto ammo = Param("Ammo", PT::Int);
            ammo.defaultInt = 30;
            auto crouch = Param("Crouch", PT::Bool);
            crouch.defaultBool = true;
            c.parameters = {speed, ammo, crouch, Param("Fire", PT::Trigger), Param("Ready", PT::Bool)};
            c.layers[0].states = {State("Idle", HoldClip("Idle", 1.0f, "Hips", {})),
                                  State("Shoot", HoldClip("Shoot", 1.0f, "Hips", {}))};
            c.layers[0].transitions = {Transition("Idle", "Shoot", {Cond(CM::If, "Fire"), Cond(CM::If, "Ready")})};
        });
        return MakeAnimator(controller);
    }
};

TEST_F(ParameterTest, StartsAtTheDefaultsAndReadsBackByNameAndByHash) {
    Animator* a = Make();
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("Ammo"), 30);
    EXPECT_TRUE(a->GetBool("Crouch"));

    a->SetFloat("Speed", 4.0f);
    // Written by name and read by hash, then the other way round for Ammo, so both forms must
    // reach the same stored value.
    EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Speed")), 4.0f);
    a->SetInteger(Animator::StringToHash("Ammo"), 7);
    EXPECT_EQ(a->GetInteger("Ammo"), 7);
    a->SetBool("Crouch", false);
    EXPECT_FALSE(a->GetBool(Animator::StringToHash("Crouch")));
    EXPECT_TRUE(Errors().empty());

    a->Rebind();
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f) << "Rebind restores the defaults";
}

TEST_F(ParameterTest, UnknownNamesAndWrongTypesAreErrorsReportedOnceAndChangeNothing) {
    Animator* a = Make();
    // Two writes and one read use the same unknown name, and together they leave a single error.
    // The read returns 0, not one of the values written.
    a->SetFloat("Sped", 2.0f);
    a->SetFloat("Sped", 3.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Sped"), 0.0f);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("'Sped'"), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find("Animated"), std::string::npos) << "names the object: " << Errors()[0];

    // A write of the wrong type is dropped, not converted: Ammo stays at its default of 30 instead
    // of becoming 2.
    a->SetFloat("Ammo", 2.0f); // an Int
    EXPECT_EQ(a->GetInteger("Ammo"), 30);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find("is of type Int, not Float"), std::string::npos) << Errors()[1];
    EXPECT_FALSE(a->HasParameter(Animator::StringToHash("Sped")));
    EXPECT_TRUE(a->HasParameter(Animator::StringToHash("Fire")));
}

TEST_F(ParameterTest, ATriggerStaysSetUntilATransitionUsesIt) {
    Animator* a = Make();
    a->SetTrigger("Fire");
    // For ten frames one of the two conditions holds and the other does not. A transition that
    // fails its test must leave the trigger set.
    for (int i = 0; i < 10; ++i)
        Frame(0.1f); // the transition also needs Ready
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetBool("Ready", true);
    Frame(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Shoot")) << "the trigger set ten frames ago still counts";
}

TEST_F(ParameterTest, ResetTriggerClearsIt) {
    Animator* a = Make();
    a->SetTrigger("Fire");
    Frame(0.1f);
    // The reset comes before Ready is set; in the other order the next frame would find both
    // conditions true and move to Shoot.
    a->ResetTrigger("Fire");
    a->SetBool("Ready", true);
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Two transitions in a row wait on the same trigger: one SetTrigger must move exactly one step, in one layer.
TEST_F(ParameterTest, ATriggerIsConsumedByExactlyOneTransition) {
    auto clip = HoldClip("Hold", 1.0f, "Hips", {});
    AnimatorController c;
    c.name = "Chain";
    c.parameters = {Param("Fire", PT::Trigger)};
    // Both layers have the same states and wait on the same trigger, so only the order of the
    // layers decides which one gets it.
    for (const char* layerName : {"Upper", "Lower"}) {
        AnimatorControllerLayer layer;
        layer.name = layerName;
        layer.states = {State("A", clip), State("B", clip), State("C", clip)};
        layer.transitions = {Transition("A", "B", {Cond(CM::If, "Fire")}),
                             Transition("B", "C", {Cond(CM::If, "Fire")})};
        c.layers.push_back(layer);
    }
    auto built = AnimatorController::Build(c);
    ASSERT_TRUE(built.errors.empty());
    Animator* a = MakeAnimator(built.controller);
    // Lets both layers enter A before the trigger is set.
    Frame(0.1f);
    a->SetTrigger("Fire");
    // Several frames give a trigger that was left set the chance to show: the first layer would go
    // on from B to C, or the second would leave A.
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("B")) << "the first layer took the trigger once";
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("A")) << "so the second layer never saw it";
    // The first layer has a transition waiting on the trigger again, from B to C, so it takes this
    // one as well and the second layer still stays in A.
    a->SetTrigger("Fire");
    Frame(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("C"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("A"));
}

} // namespace
} // namespace engine::test
