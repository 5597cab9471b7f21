// Mapping assets: the dictionary mapping's add, replace and look-up rules, the array mapping's bounds, and a
// mapping loaded from its data file and shared by everything that refers to it.

#include "ServiceTestSupport.h"

#include "foundation/Collections/ScriptableMappingArray.h"
#include "foundation/Collections/ScriptableMappingDictionary.h"

#include "platform/serialization/AssetRef.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace service_test {
namespace {

using VeloranFPSRuntime::CoreModules::ScriptableMapping;
using VeloranFPSRuntime::CoreModules::ScriptableMappingArray;
using VeloranFPSRuntime::CoreModules::ScriptableMappingDictionary;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::FlatArray;
using VeloranFPSRuntime::CoreModules::Serialization::Collections::SerializableDictionary;

// Supplies the two arrays that the base class reaches through the virtual getters and setters.
// They carry entries to and from stored data; look-ups go to the live dictionary in the base.
class DamageDictionary : public SerializableDictionary<std::string, float> {
public:
    FlatArray<std::string> keys;
    FlatArray<float> values;
    const FlatArray<std::string>& GetKeys() const override { return keys; }
    const FlatArray<float>& GetValues() const override { return values; }
    // Taken by value and moved in, so a caller that hands over a temporary pays for no copy.
    void SetKeys(FlatArray<std::string> k) override { keys = std::move(k); }
    void SetValues(FlatArray<float> v) override { values = std::move(v); }
};

class DamageMapping : public ScriptableMappingDictionary<DamageDictionary, std::string, float> {
public:
    // The dictionary is registered under its own name ahead of the mapping that has one as a
    // field. The names keys and values given here are the ones the data files must use.
    static void RegisterType() {
        auto d = engine::TypeRegistry::Register<DamageDictionary>("DamageDictionary",
                                                                  "VeloranFPSRuntime.Tests.DamageDictionary");
        TESS_FIELD(d, keys);
        TESS_FIELD(d, values);
        auto t = engine::TypeRegistry::Register<DamageMapping, ScriptableMapping>(
            "DamageMapping", "VeloranFPSRuntime.Tests.DamageMapping");
        // Inherited from the mapping base, which registers the field it declares itself.
        RegisterFields(t);
    }
};

class RankMapping : public ScriptableMappingArray<int> {
public:
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<RankMapping, ScriptableMapping>("RankMapping",
                                                                                "VeloranFPSRuntime.Tests.RankMapping");
        RegisterFields(t);
    }
};

/// A component that refers to a shared mapping.
class DamageUser : public engine::Behaviour {
public:
    // Refers to the asset by its identifier instead of holding entries, so components naming the
    // same identifier reach one mapping.
    engine::AssetRef<DamageMapping> mapping;
    static void RegisterType() {
        auto t = engine::TypeRegistry::Register<DamageUser, engine::Behaviour>("DamageUser",
                                                                               "VeloranFPSRuntime.Tests.DamageUser");
        TESS_FIELD(t, mapping);
    }
};

TEST(ScriptableMappingTest, AddKeepsAPresentValueAndSetValueReplacesIt) {
    DamageMapping m;
    EXPECT_TRUE(m.Add("head", 100.0f));
    // Add reports a present key with false and leaves its value at 100, where the dictionary
    // underneath throws for the same call.
    EXPECT_FALSE(m.Add("head", 50.0f));
    EXPECT_EQ(m.GetValue("head"), 100.0f);
    m.SetValue("head", 50.0f);
    // SetValue also adds a key that is missing, which brings the length to 2.
    m.SetValue("leg", 10.0f);
    EXPECT_EQ(m.GetValue("head"), 50.0f);
    EXPECT_EQ(m.GetMappingLength(), 2);
    // The two look-ups differ for a missing key: GetValue throws, while TryGetValue returns null
    // and must be checked before use.
    EXPECT_THROW((void)m.GetValue("arm"), std::out_of_range);
    EXPECT_EQ(m.TryGetValue("arm"), nullptr);
    ASSERT_NE(m.TryGetValue("leg"), nullptr);
    EXPECT_EQ(*m.TryGetValue("leg"), 10.0f);
    EXPECT_TRUE(m.ContainsKey("leg"));
    EXPECT_TRUE(m.Remove("leg"));
    EXPECT_FALSE(m.Remove("leg"));
    // The accessor hands out the field itself, so changes made through it reach the mapping.
    EXPECT_EQ(&m.GetMapping(), &m.mapping);
    m.ClearMapping();
    EXPECT_EQ(m.GetMappingLength(), 0);
}

TEST(ScriptableMappingTest, TheArrayMappingAnswersNothingOutsideItsArray) {
    RankMapping m;
    EXPECT_EQ(m.GetMappingLength(), 0);
    // An empty mapping has no valid index, not even 0.
    EXPECT_EQ(m.GetMappingValue(0), std::nullopt);
    m.SetMappingValues({5, 6, 7});
    struct Case {
        int index;
        std::optional<int> value;
    };
    // With three values the valid indexes are 0 to 2, so 3 is the first one past the end and -1
    // the last one before the start.
    for (const Case& c : {Case{0, 5}, Case{2, 7}, Case{3, std::nullopt}, Case{-1, std::nullopt}})
        EXPECT_EQ(m.GetMappingValue(c.index), c.value) << c.index;
    m.SetMappingValue(1, 60);
    m.SetMappingValue(3, 80);  // at the end: ignored
    m.SetMappingValue(-1, 90); // before the start: ignored
    // Only the write to index 1 took effect; the array is never grown to fit an index.
    EXPECT_EQ(m.GetMappingValues(), (std::vector<int>{5, 60, 7}));
    EXPECT_EQ(m.GetMappingLength(), 3);
}

class ScriptableMappingAssetTest : public ServiceTest {
protected:
    // Scene and asset data name their types by text, so the types have to be registered before a
    // test loads anything.
    ScriptableMappingAssetTest() {
        DamageMapping::RegisterType();
        RankMapping::RegisterType();
        DamageUser::RegisterType();
    }
};

TEST_F(ScriptableMappingAssetTest, AMappingLoadsFromItsDataFileAndIsSharedByItsUsers) {
    // The key head appears twice. The first value wins, so three stored entries give a mapping of
    // length 2 with head at 100.
    WriteAsset("data/damage.asset.json", R"({"type": "DamageMapping", "assetId": "mapping.damage",
        "fields": {"mapping": {"keys": ["head", "leg", "head"], "values": [100, 10, 1]}}})");
    WriteAsset("data/ranks.asset.json", R"({"type": "RankMapping", "assetId": "mapping.ranks",
        "fields": {"mappingValues": [1, 2]}})");
    // Loaded after the asset files are written, because both users name the mapping by its
    // identifier and the reference must resolve.
    const auto source = LoadScene("Users", R"({"objects": [
        {"name": "A", "components": [{"type": "DamageUser", "fields": {"mapping": {"$asset": "mapping.damage"}}}]},
        {"name": "B", "components": [{"type": "DamageUser", "fields": {"mapping": {"$asset": "mapping.damage"}}}]}
    ]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    DamageMapping* a = Root("A")->GetComponent<DamageUser>()->mapping.Get();
    ASSERT_NE(a, nullptr);
    // Equal pointers show one shared instance; equal contents alone would also fit two separate
    // copies.
    EXPECT_EQ(a, Root("B")->GetComponent<DamageUser>()->mapping.Get());
    EXPECT_EQ(a->GetMappingLength(), 2);
    EXPECT_EQ(a->GetValue("head"), 100.0f);
    a->SetValue("leg", 20.0f); // one asset: every user sees the change
    EXPECT_EQ(Root("B")->GetComponent<DamageUser>()->mapping->GetValue("leg"), 20.0f);

    // An asset can be loaded by its identifier alone, without a scene that refers to it.
    const engine::AssetRef<RankMapping> ranks = Assets()->Load<RankMapping>("mapping.ranks");
    ASSERT_TRUE(ranks);
    EXPECT_EQ(ranks->GetMappingValue(1), 2);
}

} // namespace
} // namespace service_test
