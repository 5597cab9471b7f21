// The serializable queue: a store and a load keep the order, an absent list leaves the queue alone, and the
// operations work first in, first out.

#include "foundation/Collections/SerializableQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableQueue;

TEST(SerializableQueueTest, AStoreFollowedByALoadKeepsTheOrderAndAnAbsentListChangesNothing) {
    SerializableQueue<std::string> q;
    for (const char* s : {"a", "b", "c"})
        q.Enqueue(s);
    q.OnBeforeSerialize();
    EXPECT_EQ(q.values.Items(), (std::vector<std::string>{"a", "b", "c"}));
    q.Enqueue("d"); // changes after the store reach the files only at the next store
    q.OnAfterDeserialize();
    EXPECT_EQ(q.ToArray(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(q.values.IsPresent());
    q.OnAfterDeserialize(); // no list: nothing changes
    EXPECT_EQ(q.Count(), 3u);
}

TEST(SerializableQueueTest, OperationsWorkFirstInFirstOutAndRefuseAnEmptyQueue) {
    SerializableQueue<int> q(std::vector<int>{1, 2});
    q.Enqueue(3);
    EXPECT_EQ(q.Peek(), 1);
    std::vector<int> out(3);
    q.CopyTo(out, 0);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_THROW(q.CopyTo(out, 1), std::out_of_range);
    EXPECT_EQ(q.Dequeue(), 1);
    EXPECT_EQ(q.Dequeue(), 2);
    EXPECT_TRUE(q.Contains(3));
    EXPECT_EQ(q.Dequeue(), 3);
    EXPECT_THROW(q.Dequeue(), std::out_of_range);
    EXPECT_THROW((void)q.Peek(), std::out_of_range);
}

} // namespace
