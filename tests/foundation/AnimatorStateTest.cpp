/*
 * Checks a state made of a name, its hash, a layer and a fade time. Equality looks at the hash
 * alone, so the cases pull name and hash apart to show which one decides. SetName brings the hash
 * back in line with the name, while writing `name` directly or calling SetNameHash leaves the two
 * different.
 */
#include "foundation/ValueTypes/AnimatorState.h"

#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

using VeloranFPSRuntime::CoreModules::ValueTypes::AnimatorState;

std::int32_t Hash(const char* s) {
    return engine::Animator::StringToHash(s);
}

TEST(AnimatorStateTest, ABareNameIsLayerZeroWithATenthOfASecondFade) {
    // Copy initialisation compiles only while these constructors are not explicit, so this also
    // guards passing a bare name where a state is expected.
    const AnimatorState fromLiteral = "Reload";
    const AnimatorState fromString = std::string("Reload");
    for (const AnimatorState& s : {fromLiteral, fromString}) {
        EXPECT_EQ(s.GetName(), "Reload");
        EXPECT_EQ(s.GetLayer(), 0);
        EXPECT_FLOAT_EQ(s.GetFixedTime(), 0.1f);
        EXPECT_EQ(s.GetNameHash(), Hash("Reload"));
        EXPECT_EQ(static_cast<std::int32_t>(s), Hash("Reload"));
        EXPECT_EQ(static_cast<std::string>(s), "Reload");
    }
    const AnimatorState full("Fire", 2, 0.35f);
    EXPECT_EQ(full.layer, 2);
    EXPECT_FLOAT_EQ(full.fixedTime, 0.35f);
    EXPECT_EQ(full.nameHash, Hash("Fire"));
}

TEST(AnimatorStateTest, StatesCompareByNameHashOnly) {
    struct Case {
        AnimatorState a, b;
        bool equal;
    };
    AnimatorState renamed("Fire", 0, 0.1f);
    renamed.name = "Other"; // the hash still says Fire
    AnimatorState rehashed("Fire", 0, 0.1f);
    // Now the name says Fire and the hash says Idle, the reverse of what `renamed` tests.
    rehashed.SetNameHash(Hash("Idle"));
    const Case cases[] = {
        {AnimatorState("Fire", 0, 0.1f), AnimatorState("Fire", 3, 0.9f), true}, // layers and times ignored
        {AnimatorState("Fire", 0, 0.1f), AnimatorState("fire", 0, 0.1f), false},
        {AnimatorState("Fire", 0, 0.1f), renamed, true},
        {AnimatorState("Idle", 0, 0.1f), rehashed, true},
        {AnimatorState::none, AnimatorState("", 4, 2.0f), true},
        {AnimatorState::none, AnimatorState(), false}, // a stored default carries hash 0, not that of ""
    };
    // `==`, `Equals` and `!=` are checked on the same pairs so that they cannot drift apart.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.name << " / " << c.b.name;
        EXPECT_EQ(c.a.Equals(c.b), c.equal) << c.a.name << " / " << c.b.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.a.name << " / " << c.b.name;
    }
    EXPECT_TRUE(AnimatorState("Fire", 1, 1).Equals("Fire"));
    EXPECT_FALSE(AnimatorState("Fire", 1, 1).Equals("Reload"));
    // The text is compared through its hash: the name is Other, yet "Fire" matches.
    EXPECT_TRUE(renamed.Equals("Fire"));
}

TEST(AnimatorStateTest, NoneIsTheEmptyNameAndSetNameRehashes) {
    EXPECT_EQ(AnimatorState::none.name, "");
    EXPECT_EQ(AnimatorState::none.layer, 0);
    // Unlike a state made from a bare name, which fades over 0.1 s, `none` has no fade.
    EXPECT_EQ(AnimatorState::none.fixedTime, 0.0f);
    EXPECT_EQ(AnimatorState::none.nameHash, Hash(""));
    AnimatorState s("Idle", 1, 0.2f);
    s.SetName("Run");
    EXPECT_EQ(s.nameHash, Hash("Run"));
    s.SetLayer(3);
    s.SetFixedTime(0.5f);
    // Equal although `s` has layer 3 and 0.5 s while the bare name gives layer 0 and 0.1 s.
    EXPECT_EQ(s, AnimatorState("Run"));
}

TEST(AnimatorStateTest, HashCodesFollowNameAndHash) {
    // States that differ only in layer and time must share a code, because they compare equal.
    EXPECT_EQ(AnimatorState("Fire", 0, 0).GetHashCode(), AnimatorState("Fire", 5, 1).GetHashCode());
    std::unordered_set<std::size_t> codes;
    for (const char* n : {"Fire", "Reload", "Idle", "Run", ""})
        codes.insert(AnimatorState(n).GetHashCode());
    // A set drops duplicates, so five entries mean that no two of these names collide, the empty
    // one included.
    EXPECT_EQ(codes.size(), 5u);
}

} // namespace
