// The serializable stack: a store and a load keep the order (the top stays on top), an absent list leaves the stack
// alone, and the operations work from the top.

#include "foundation/Collections/SerializableStack.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableStack;

// The tests compare stacks from the top down, the order in which iteration, ToArray, CopyTo and
// the stored list all run, while pushing runs the other way. TopDown copies a stack in that order
// without popping it. A table covers loads with a full, an empty and an absent list, and the other
// tests cover the round trip and the plain operations.
std::vector<int> TopDown(const SerializableStack<int>& s) {
    return std::vector<int>(s.begin(), s.end());
}

TEST(SerializableStackTest, AfterLoadRebuildsTheStackWithTheFirstListedElementOnTop) {
    struct Case {
        const char* name;
        std::vector<int> pushed;
        // Optional because an absent list and an empty one differ: the first leaves the stack
        // alone, the second empties it.
        std::optional<std::vector<int>> list;
        std::vector<int> topDown;
    };
    // Pushing 7 and then 8 leaves 8 on top, so the untouched stack reads 8, 7.
    const std::vector<Case> cases = {
        {"listed top first", {}, {{3, 2, 1}}, {3, 2, 1}},
        {"replaces what was there", {7, 8}, {{1}}, {1}},
        {"an empty list empties it", {7, 8}, {std::vector<int>{}}, {}},
        {"an absent list leaves it", {7, 8}, std::nullopt, {8, 7}},
    };
    for (const Case& c : cases) {
        SerializableStack<int> s;
        for (int v : c.pushed)
            s.Push(v);
        // Without a list `values` is not assigned at all, which is how the load sees it as absent.
        if (c.list) s.values = FlatArray<int>(*c.list);
        s.OnAfterDeserialize();
        EXPECT_EQ(TopDown(s), c.topDown) << c.name;
        EXPECT_FALSE(s.values.IsPresent()) << c.name;
    }
}

TEST(SerializableStackTest, AStoreFollowedByALoadKeepsTheOrder) {
    SerializableStack<int> s;
    for (int v : {1, 2, 3})
        s.Push(v);
    s.OnBeforeSerialize();
    EXPECT_EQ(s.values.Items(), (std::vector<int>{3, 2, 1})); // top to bottom
    // Storing reads the stack without popping it.
    EXPECT_EQ(s.Count(), 3u);
    // The list begins with the top, so a load that simply pushed it in listed order would turn the
    // stack round to 1, 2, 3.
    s.OnAfterDeserialize();
    EXPECT_EQ(TopDown(s), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(s.Pop(), 3);
}

TEST(SerializableStackTest, OperationsWorkFromTheTopAndRefuseAnEmptyStack) {
    SerializableStack<int> s(std::vector<int>{1, 2, 3}); // pushed in order: 3 on top
    EXPECT_EQ(s.Peek(), 3);
    EXPECT_EQ(s.ToArray(), (std::vector<int>{3, 2, 1}));
    std::vector<int> out(4, 0);
    s.CopyTo(out, 1);
    EXPECT_EQ(out, (std::vector<int>{0, 3, 2, 1}));
    // Three elements from index 2 would need five slots, and there are four.
    EXPECT_THROW(s.CopyTo(out, 2), std::out_of_range);
    EXPECT_TRUE(s.Contains(2));
    EXPECT_EQ(s.Pop(), 3);
    EXPECT_EQ(s.Pop(), 2);
    EXPECT_EQ(s.Pop(), 1);
    EXPECT_FALSE(s.Contains(2));
    EXPECT_THROW(s.Pop(), std::out_of_range);
    EXPECT_THROW((void)s.Peek(), std::out_of_range);
}

} // namespace
