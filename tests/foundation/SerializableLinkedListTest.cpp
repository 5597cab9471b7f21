// The serializable linked list: a store and a load keep the order, and nodes are positions that insertions and
// removals work around.

#include "foundation/Collections/SerializableLinkedList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableLinkedList;

// The tests drive the list through its node positions and its store and load steps, and Items
// copies it front to back so whole sequences can be compared. Positions returned by one call are
// passed on to later ones, so the order of the calls decides each expected sequence.
std::vector<int> Items(const SerializableLinkedList<int>& l) {
    return std::vector<int>(l.begin(), l.end());
}

TEST(SerializableLinkedListTest, AStoreFollowedByALoadKeepsTheOrderAndAnAbsentListChangesNothing) {
    SerializableLinkedList<int> l(std::vector<int>{4, 5, 6});
    l.OnBeforeSerialize();
    EXPECT_EQ(l.values.Items(), (std::vector<int>{4, 5, 6}));
    // Changing the list after the store shows that `values` is a separate copy: the load has to
    // bring the 4 back.
    l.RemoveFirst();
    l.OnAfterDeserialize();
    EXPECT_EQ(Items(l), (std::vector<int>{4, 5, 6}));
    EXPECT_FALSE(l.values.IsPresent());
    l.OnAfterDeserialize();
    EXPECT_EQ(Items(l), (std::vector<int>{4, 5, 6}));
}

TEST(SerializableLinkedListTest, NodesArePositionsForInsertingFindingAndRemoving) {
    SerializableLinkedList<int> l;
    const auto two = l.AddLast(2);
    l.AddFirst(1);
    l.AddAfter(two, 4);
    // The node after `two` holds 4 by now, so 3 lands between them: 1, 2, 3, 4.
    l.AddBefore(std::next(two), 3);
    l.AddLast(2);
    EXPECT_EQ(Items(l), (std::vector<int>{1, 2, 3, 4, 2}));
    ASSERT_TRUE(l.Find(2).has_value());
    // `two` still marks its element after the insertions around it, and Find stops there although
    // another 2 sits at the end.
    EXPECT_EQ(l.Find(2), two);
    // The neighbour tells the two equal elements apart: 4 precedes the last 2, whereas 1 precedes
    // the first.
    EXPECT_EQ(*std::next(*l.FindLast(2), -1), 4);
    EXPECT_FALSE(l.Find(9).has_value());
    EXPECT_TRUE(l.Remove(2)); // the first one
    EXPECT_EQ(Items(l), (std::vector<int>{1, 3, 4, 2}));
    l.Remove(*l.Find(4));
    l.RemoveLast();
    EXPECT_EQ(Items(l), (std::vector<int>{1, 3}));
    std::vector<int> out(2);
    l.CopyTo(out, 0);
    EXPECT_EQ(out, (std::vector<int>{1, 3}));
    // Two elements from index 1 would need three slots.
    EXPECT_THROW(l.CopyTo(out, 1), std::out_of_range);
    EXPECT_FALSE(l.Remove(7));
    l.Clear();
    EXPECT_THROW(l.RemoveFirst(), std::out_of_range);
    EXPECT_THROW(l.RemoveLast(), std::out_of_range);
}

} // namespace
