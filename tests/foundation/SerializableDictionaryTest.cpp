// The serializable dictionary: how its live dictionary is rebuilt after a load (first duplicate wins, arrays that do
// not pair up change nothing), the order it keeps, its operations, and what scene data and copies do with it.

#include "ServiceTestSupport.h"

#include "foundation/Collections/SerializableDictionary.h"

#include "platform/core/GameObject.h"
#include "platform/serialization/SceneWriter.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace service_test {
namespace {

using engine::GameObject;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::KeyComparer;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableDictionary;

// Holds the stored form of the entries beside the live dictionary in the base. OnBeforeSerialize
// fills the arrays from the live entries, and OnAfterDeserialize rebuilds the live entries from
// the arrays. The inherited constructors let a test pass its own key comparer.
class ScoreDictionary : public SerializableDictionary<std::string, int> {
public:
    using SerializableDictionary::SerializableDictionary;
    // A load that succeeds leaves both arrays absent, so current entries must be read from the
    // dictionary, not from here.
    FlatArray<std::string> keys;
    FlatArray<int> values;
    const FlatArray<std::string>& GetKeys() const override { return keys; }
    const FlatArray<int>& GetValues() const override { return values; }
    void SetKeys(FlatArray<std::string> k) override { keys = std::move(k); }
    void SetValues(FlatArray<int> v) override { values = std::move(v); }
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<ScoreDictionary>("ScoreDictionary",
                                                                 "VeloranFPSRuntime.Tests.ScoreDictionary");
        TESS_FIELD(t, keys);
        TESS_FIELD(t, values);
    }
};

// The same layout with object handles as values, which scene data writes as references and a copy
// of the object has to redirect.
class TargetDictionary : public SerializableDictionary<std::string, engine::Handle<GameObject>> {
public:
    FlatArray<std::string> keys;
    FlatArray<engine::Handle<GameObject>> values;
    const FlatArray<std::string>& GetKeys() const override { return keys; }
    const FlatArray<engine::Handle<GameObject>>& GetValues() const override { return values; }
    void SetKeys(FlatArray<std::string> k) override { keys = std::move(k); }
    void SetValues(FlatArray<engine::Handle<GameObject>> v) override { values = std::move(v); }
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<TargetDictionary>("TargetDictionary",
                                                                  "VeloranFPSRuntime.Tests.TargetDictionary");
        TESS_FIELD(t, keys);
        TESS_FIELD(t, values);
    }
};

/// A component whose designer data holds two dictionaries.
class ScoreBoard : public engine::Behaviour {
public:
    ScoreDictionary scores;
    TargetDictionary targets;
    // Registers both dictionary types along with the component, so a fixture needs this one call.
    static void RegisterType() {
        ScoreDictionary::RegisterType();
        TargetDictionary::RegisterType();
        auto t = engine::TypeRegistry::Register<ScoreBoard, engine::Behaviour>("ScoreBoard",
                                                                               "VeloranFPSRuntime.Tests.ScoreBoard");
        TESS_FIELD(t, scores);
        TESS_FIELD(t, targets);
    }
};

using Entries = std::vector<std::pair<std::string, int>>;

// Collects the entries in iteration order, so comparing two results checks the order as well as
// the contents.
Entries Live(const ScoreDictionary& d) {
    Entries out;
    for (const auto& [k, v] : d)
        out.emplace_back(k, v);
    return out;
}

// Goes through Add, which throws on a key that is already there, so the given keys must differ.
ScoreDictionary With(const Entries& entries) {
    ScoreDictionary d;
    for (const auto& [k, v] : entries)
        d.Add(k, v);
    return d;
}

TEST(SerializableDictionaryTest, AfterLoadRebuildsTheLiveDictionaryOnlyFromArraysThatPairUp) {
    using Keys = std::optional<std::vector<std::string>>;
    using Values = std::optional<std::vector<int>>;
    // An absent array and an empty one are different inputs: two empty arrays are a valid pair and
    // clear the dictionary, while two absent ones leave it alone.
    struct Case {
        const char* name;
        Keys keys;
        Values values;
        Entries before;
        Entries after;
        bool loaded; // else the arrays stay as they were
    };
    // For the duplicate case, A takes 1 from index 0 and the 3 at index 2 is dropped. With lengths
    // 3 and 2 nothing is loaded, not even the two pairs that would match, and the earlier Z entry
    // survives.
    const std::vector<Case> cases = {
        {"pairs", {{"A", "B"}}, {{1, 2}}, {}, {{"A", 1}, {"B", 2}}, true},
        {"first duplicate wins", {{"A", "B", "A"}}, {{1, 2, 3}}, {}, {{"A", 1}, {"B", 2}}, true},
        {"replaces what was there", {{"A"}}, {{1}}, {{"Z", 9}}, {{"A", 1}}, true},
        {"both empty clears", {std::vector<std::string>{}}, {std::vector<int>{}}, {{"Z", 9}}, {}, true},
        {"lengths 3 and 2", {{"A", "B", "C"}}, {{1, 2}}, {{"Z", 9}}, {{"Z", 9}}, false},
        {"keys absent", std::nullopt, {{1}}, {{"Z", 9}}, {{"Z", 9}}, false},
        {"values absent", {{"A"}}, std::nullopt, {{"Z", 9}}, {{"Z", 9}}, false},
        {"both absent", std::nullopt, std::nullopt, {{"Z", 9}}, {{"Z", 9}}, false},
    };
    for (const Case& c : cases) {
        ScoreDictionary d = With(c.before);
        // An absent array is left as constructed, which counts as not present.
        if (c.keys) d.keys = FlatArray<std::string>(*c.keys);
        if (c.values) d.values = FlatArray<int>(*c.values);
        d.OnAfterDeserialize();
        EXPECT_EQ(Live(d), c.after) << c.name;
        // Arrays that were used are dropped. Rejected ones stay as they were, so the mismatch can
        // still be seen and reported afterwards.
        EXPECT_EQ(d.keys.IsPresent(), !c.loaded && c.keys.has_value()) << c.name;
        EXPECT_EQ(d.values.IsPresent(), !c.loaded && c.values.has_value()) << c.name;
    }
}

TEST(SerializableDictionaryTest, BeforeStoreWritesTheEntriesInTheirOrderAndALoadRestoresIt) {
    // The order goes from c, a, b to a, b when c is removed, and to a, b, c when it is set again;
    // replacing the value of a moves nothing.
    ScoreDictionary d = With({{"c", 3}, {"a", 1}, {"b", 2}});
    d.Set("a", 10); // a replaced value keeps its place
    d.Remove("c");
    d.Set("c", 30); // a key added again goes last
    d.OnBeforeSerialize();
    EXPECT_EQ(d.keys.Items(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.values.Items(), (std::vector<int>{10, 2, 30}));
    EXPECT_EQ(d.Count(), 3u); // the live dictionary stays the truth

    ScoreDictionary loaded;
    // Passing only the arrays on imitates a store followed by a load, so the order has to survive
    // in them.
    loaded.keys = d.keys;
    loaded.values = d.values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(Live(loaded), Live(d));
}

TEST(SerializableDictionaryTest, OperationsForwardToTheLiveDictionaryWithItsErrors) {
    ScoreDictionary d = With({{"a", 1}, {"b", 2}});
    // Unlike Set, Add refuses a present key, and it does so before touching the stored value.
    EXPECT_THROW(d.Add("a", 5), std::invalid_argument);
    EXPECT_EQ(d.At("a"), 1); // the failed add changed nothing
    EXPECT_THROW(d.At("missing"), std::out_of_range);
    // The index operator does not create a missing entry as std::map would; it throws like At.
    EXPECT_THROW((void)d["missing"], std::out_of_range);
    EXPECT_EQ(d.TryGetValue("missing"), nullptr);
    // The returned pointer leads to the live value, so writing through it changes the dictionary.
    ASSERT_NE(d.TryGetValue("b"), nullptr);
    *d.TryGetValue("b") = 20;
    EXPECT_EQ(d["b"], 20);

    // The pair forms of Contains and Remove need both key and value to match; a key with another
    // value counts as not found and is not removed.
    EXPECT_TRUE(d.Contains({"b", 20}));
    EXPECT_FALSE(d.Contains({"b", 2}));
    EXPECT_FALSE(d.Remove(std::pair<std::string, int>("b", 2))); // the key is there, the value is not
    EXPECT_TRUE(d.ContainsKey("b"));
    EXPECT_TRUE(d.ContainsValue(20));
    EXPECT_FALSE(d.ContainsValue(2));

    std::vector<std::pair<std::string, int>> three(3);
    // Writes from index 1 on and leaves slot 0 as it was. Two entries just fit into the 3 - 1 = 2
    // slots.
    d.CopyTo(three, 1);
    EXPECT_EQ(three, (Entries{{"", 0}, {"a", 1}, {"b", 20}}));
    // From index 2 there is one slot for two entries, and index 4 lies past the end; both are
    // refused.
    EXPECT_THROW(d.CopyTo(three, 2), std::out_of_range);
    EXPECT_THROW(d.CopyTo(three, 4), std::out_of_range);

    EXPECT_EQ(std::vector<std::string>(d.Keys().begin(), d.Keys().end()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>("b", 20)));
    EXPECT_FALSE(d.Remove("b"));
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionaryTest, TheComparerDecidesWhichKeysAreOneAlsoAfterALoad) {
    // The hash and the equality must agree: two spellings that compare equal have to hash alike,
    // or a look-up could search the wrong bucket. Both therefore fold case in the same way.
    const KeyComparer<std::string> anyCase{
        [](const std::string& s) {
            std::string lower = s;
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return std::tolower(ch); });
            return std::hash<std::string>{}(lower);
        },
        [](const std::string& a, const std::string& b) {
            // Passing both ends makes strings of different lengths unequal instead of reading past
            // the shorter one.
            return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
        }};
    ScoreDictionary d(anyCase);
    d.Add("Rifle", 1);
    EXPECT_TRUE(d.ContainsKey("RIFLE"));
    EXPECT_THROW(d.Add("rifle", 2), std::invalid_argument);
    // The comparer makes Pistol and PISTOL one key. The first spelling and its value 1 are kept,
    // Knife gets 3, and the earlier Rifle is replaced by the load.
    d.keys = FlatArray<std::string>({"Pistol", "PISTOL", "Knife"});
    d.values = FlatArray<int>({1, 2, 3});
    d.OnAfterDeserialize();
    EXPECT_EQ(Live(d), (Entries{{"Pistol", 1}, {"Knife", 3}}));
}

TEST(SerializableDictionaryTest, ReferencesToDestroyedObjectsStayDistinctKeys) {
    // This test has no fixture, so it needs an engine of its own, made before the first object is
    // created and run by hand.
    engine::Engine local{engine::EngineConfig{true, 1.0f / 60.0f, 1}};
    class ByObject : public SerializableDictionary<engine::Handle<GameObject>, int> {
    public:
        FlatArray<engine::Handle<GameObject>> keys;
        FlatArray<int> values;
        const FlatArray<engine::Handle<GameObject>>& GetKeys() const override { return keys; }
        const FlatArray<int>& GetValues() const override { return values; }
        void SetKeys(FlatArray<engine::Handle<GameObject>> k) override { keys = std::move(k); }
        void SetValues(FlatArray<int> v) override { values = std::move(v); }
    } d;
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    // The keys are handles built from the pointers, not the objects themselves, so an entry can
    // outlive its object.
    d.Add(first, 1);
    d.Add(second, 2);
    engine::Object::Destroy(first);
    engine::Object::Destroy(second);
    // Destruction takes effect in the frame, so only after it do both keys refer to dead objects.
    local.RunFrames(1);
    // Both handles now read as null, yet they stay two keys, and neither matches an empty handle.
    // If dead handles compared equal, entries would merge while inside the dictionary.
    EXPECT_EQ(d.Count(), 2u);
    EXPECT_FALSE(d.ContainsKey(engine::Handle<GameObject>()));
}

class SerializableDictionarySceneTest : public ServiceTest {
protected:
    // LoadScene can build the component only from a registered type name, so this comes before any
    // test body.
    SerializableDictionarySceneTest() { ScoreBoard::RegisterType(); }
};

TEST_F(SerializableDictionarySceneTest, AComponentFieldLoadsFromSceneDataAndWritesBackTheSameArrays) {
    // The key b is stored twice, so its 7 is lost in the load. The target refers to identifier 3,
    // an object that appears only later in the data, so references have to resolve after the
    // objects exist.
    const auto source = LoadScene("Board", R"({"objects": [
        {"id": 1, "name": "Board", "components": [{"type": "ScoreBoard", "id": 2, "fields": {
            "scores": {"keys": ["b", "a", "b"], "values": [2, 1, 7]},
            "targets": {"keys": ["hand"], "values": [{"$ref": 3}]}}}],
         "children": [{"id": 3, "name": "Hand"}]}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    ScoreBoard* board = Root("Board")->GetComponent<ScoreBoard>();
    // The order is that of the file, b before a, not a sorted one.
    EXPECT_EQ(Live(board->scores), (Entries{{"b", 2}, {"a", 1}}));
    EXPECT_FALSE(board->scores.keys.IsPresent());
    EXPECT_EQ(board->targets.At("hand").Get(), &board->GetTransform().GetChild(0)->GetGameObject());

    // Takes the file and the identifiers of the load along, and the reference to Hand is expected
    // to come out as 3 again.
    const engine::WriteResult out = engine::SceneWriter().WriteScene(engine.GetSceneManager().GetActiveScene(),
                                                                     source->GetFile(), &source->GetIds());
    ASSERT_TRUE(out.report.Ok()) << out.report.ToString();
    const engine::Json& fields = out.json["objects"][0]["components"][0]["fields"];
    // The arrays are written from the live entries, so the dropped duplicate is gone from the
    // output.
    EXPECT_EQ(fields["scores"], engine::Json::parse(R"({"keys": ["b", "a"], "values": [2, 1]})"));
    EXPECT_EQ(fields["targets"], engine::Json::parse(R"({"keys": ["hand"], "values": [{"$ref": 3}]})"));
}

TEST_F(SerializableDictionarySceneTest, ArraysThatDoNotPairUpAreAnErrorOfTheFileAndLoadNothing) {
    struct Case {
        const char* scores;
        const char* message;
    };
    const std::vector<Case> cases = {
        {R"({"keys": ["a", "b", "c"], "values": [1, 2]})",
         "keys has 3 entries but values has 2: the dictionary's entries were not loaded"},
        {R"({"keys": ["a"]})", "has keys but no values: the dictionary's entries were not loaded"},
        {R"({"values": [1]})", "has values but no keys: the dictionary's entries were not loaded"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each scene its own name, and the case's text is placed in the data as
        // the value of the scores field.
        const auto source = LoadScene("Bad" + std::to_string(n++), std::string(R"({"objects": [{"name": "Board",
            "components": [{"type": "ScoreBoard", "fields": {"scores": )") +
                                                                       c.scores + "}}]}]}");
        // One mismatch must give exactly one error, placed at the dictionary's field and not at
        // one of its arrays.
        ASSERT_EQ(source->GetReport().Count(), 1u) << c.scores;
        EXPECT_EQ(source->GetReport().Errors()[0].path, "/objects/0/components/0/fields/scores");
        EXPECT_EQ(source->GetReport().Errors()[0].message, c.message);
        // The component itself is still created; only its dictionary stays empty.
        EXPECT_EQ(Root("Board")->GetComponent<ScoreBoard>()->scores.Count(), 0u);
    }
}

TEST_F(SerializableDictionarySceneTest, ACopyCarriesTheLiveDictionaryAndItsReferencesPointIntoTheCopy) {
    GameObject* rig = GameObject::Create("Rig");
    GameObject* hand = GameObject::Create("Hand");
    hand->GetTransform().SetParent(&rig->GetTransform());
    GameObject* outside = GameObject::Create("Outside");
    auto* board = rig->AddComponent<ScoreBoard>();
    // Entries go to the live dictionary and the arrays are never touched here, so a copy made from
    // the arrays alone would come out empty.
    board->scores.Add("kills", 3);
    board->targets.Add("hand", hand);
    board->targets.Add("outside", outside);

    GameObject* copy = GameObject::Instantiate(*rig);
    auto* copied = copy->GetComponent<ScoreBoard>();
    EXPECT_EQ(Live(copied->scores), (Entries{{"kills", 3}}));
    // Hand lies inside the copied tree, so the copy's reference must lead to the copy's own child,
    // not to the original hand.
    EXPECT_EQ(copied->targets.At("hand").Get(), &copy->GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(copied->targets.At("outside").Get(), outside); // outside the copied tree: unchanged
    // Written after the copy was made, so a dictionary shared by the two boards would show 4 in
    // the original.
    copied->scores.Set("kills", 4);
    EXPECT_EQ(board->scores.At("kills"), 3); // copies do not share
}

} // namespace
} // namespace service_test
