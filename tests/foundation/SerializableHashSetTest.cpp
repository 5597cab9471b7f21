// The serializable hash set: a load collapses duplicates and keeps the set's comparer, and the set operations
// compare by that comparer.

#include "foundation/Collections/SerializableHashSet.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::KeyComparer;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableHashSet;

using Set = SerializableHashSet<std::string>;
using List = std::vector<std::string>;

// Each test builds a set, changes it and compares the elements that iteration yields; Items copies
// them into a vector, so order is checked as well as membership. The load test fills `keys` by
// hand and calls the load and store steps directly, with no file involved. The set operations run
// from tables that start from the same three elements: a fresh set for each changing operation,
// one shared const set for the queries.
List Items(const Set& s) {
    return List(s.begin(), s.end());
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (char& ch : s)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}
// Both functions fold through Lower because keys that compare equal must also hash equal; with a
// hash of the raw text, a lookup of "pistol" could miss a stored "Pistol".
const KeyComparer<std::string> kAnyCase{
    [](const std::string& s) { return std::hash<std::string>{}(Lower(s)); },
    [](const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }};

TEST(SerializableHashSetTest, AfterLoadCollapsesDuplicatesInListOrderUnderTheSetsComparer) {
    Set plain;
    // The default comparer tells case apart: the second "Rifle" is dropped at its later position
    // while "rifle" stays, so four entries become three.
    plain.keys = FlatArray<std::string>({"Rifle", "Pistol", "Rifle", "rifle"});
    plain.OnAfterDeserialize();
    EXPECT_EQ(Items(plain), (List{"Rifle", "Pistol", "rifle"}));
    EXPECT_FALSE(plain.keys.IsPresent());

    Set anyCase(kAnyCase);
    anyCase.keys = FlatArray<std::string>({"Rifle", "Pistol", "RIFLE"});
    anyCase.OnAfterDeserialize();
    EXPECT_EQ(Items(anyCase), (List{"Rifle", "Pistol"}));
    EXPECT_TRUE(anyCase.Contains("pistol")); // the comparer survived the load

    anyCase.OnBeforeSerialize();
    EXPECT_EQ(anyCase.keys.Items(), (List{"Rifle", "Pistol"}));
    anyCase.Add("Knife");
    // The store left a two-element list in `keys`; without this reset the load would bring back
    // Rifle and Pistol and lose Knife.
    anyCase.keys.Reset();
    anyCase.OnAfterDeserialize(); // no list: nothing changes
    EXPECT_EQ(anyCase.Count(), 3u);
}

TEST(SerializableHashSetTest, SetOperationsAgainstAnotherCollection) {
    const List start = {"a", "b", "c"};
    struct Case {
        const char* name;
        std::function<void(Set&, const List&)> change;
        List other;
        List result;
    };
    // Results keep the set's own order, so intersecting with c, a, x gives a, c. In the symmetric
    // case "x" is listed twice but counts once; toggling per entry would add it and take it out
    // again.
    const std::vector<Case> changes = {
        {"except", [](Set& s, const List& o) { s.ExceptWith(o); }, {"b", "x"}, {"a", "c"}},
        {"intersect", [](Set& s, const List& o) { s.IntersectWith(o); }, {"c", "a", "x"}, {"a", "c"}},
        {"union", [](Set& s, const List& o) { s.UnionWith(o); }, {"d", "a", "d"}, {"a", "b", "c", "d"}},
        {"symmetric except", [](Set& s, const List& o) { s.SymmetricExceptWith(o); }, {"b", "x", "x"}, {"a", "c", "x"}},
        {"remove where",
         [](Set& s, const List&) { s.RemoveWhere([](const std::string& e) { return e != "b"; }); },
         {},
         {"b"}},
    };
    for (const Case& c : changes) {
        Set s(start);
        c.change(s, c.other);
        EXPECT_EQ(Items(s), c.result) << c.name;
    }

    struct Query {
        List other;
        bool subset, properSubset, superset, properSuperset, overlaps, equals;
    };
    // Duplicates in the other list must not count: c, b, a, a has four entries but three distinct
    // ones, so the set equals it and is no proper subset. Against the empty list the set is a
    // proper superset but overlaps nothing.
    const std::vector<Query> queries = {
        {{"a", "b", "c"}, true, false, true, false, true, true},
        {{"c", "b", "a", "a"}, true, false, true, false, true, true},
        {{"a", "b", "c", "d"}, true, true, false, false, true, false},
        {{"a", "b"}, false, false, true, true, true, false},
        {{"x"}, false, false, false, false, false, false},
        {{}, false, false, true, true, false, false},
    };
    const Set s(start);
    for (const Query& q : queries) {
        EXPECT_EQ(s.IsSubsetOf(q.other), q.subset) << q.other.size();
        EXPECT_EQ(s.IsProperSubsetOf(q.other), q.properSubset) << q.other.size();
        EXPECT_EQ(s.IsSupersetOf(q.other), q.superset) << q.other.size();
        EXPECT_EQ(s.IsProperSupersetOf(q.other), q.properSuperset) << q.other.size();
        EXPECT_EQ(s.Overlaps(q.other), q.overlaps) << q.other.size();
        EXPECT_EQ(s.SetEquals(q.other), q.equals) << q.other.size();
    }
}

TEST(SerializableHashSetTest, ElementOperationsAndCopies) {
    Set s(List{"a", "b"}, kAnyCase);
    EXPECT_FALSE(s.Add("A"));
    EXPECT_TRUE(s.Add("c"));
    EXPECT_TRUE(s.Remove("B"));
    EXPECT_FALSE(s.Remove("B"));
    List out(3);
    // Start index 1 and count 1: only "a" is written, and the slots around it stay empty.
    s.CopyTo(out, 1, 1);
    EXPECT_EQ(out, (List{"", "a", ""}));
    s.CopyTo(out, 1);
    EXPECT_EQ(out, (List{"", "a", "c"}));
    // Two elements from index 2 would need four slots, and there are three.
    EXPECT_THROW(s.CopyTo(out, 2), std::out_of_range);
    // The argument is the set being changed, so the operation has to cope with its source
    // shrinking while it removes.
    s.ExceptWith(s); // a set minus itself is empty
    EXPECT_EQ(s.Count(), 0u);
}

} // namespace
