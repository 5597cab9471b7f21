// References between the objects of a file, polymorphic values, and how copies (Instantiate) treat both.

#include "SerializationFixture.h"

#include "platform/core/Transform.h"

namespace engine::test {

namespace {
// Host (1) with Everything (2) and a child Muzzle (6); Other (3) with Spinner (4) and child Tip (5).
const char* kLinkedScene = R"({"objects": [
  {"id": 1, "name": "Host",
   "components": [{"type": "Everything", "id": 2, "fields": {
       "target": {"$ref": 3}, "anchor": {"$ref": 5}, "peer": {"$ref": 2},
       "links": [{"$ref": 4}, {"$ref": 1}, null],
       "loot": [{"dropAt": {"$ref": 6}}],
       "condition": {"$type": "TimerCondition", "weight": 2, "seconds": 3, "owner": {"$ref": 6}},
       "shared": {"$type": "Tests.Rules.KillCondition", "kills": 4},
       "conditions": [{"$type": "OffsetCondition", "weight": 0.5, "extra": 9}, null, {"$type": "KillCondition"}]}}],
   "children": [{"id": 6, "name": "Muzzle"}]},
  {"id": 3, "name": "Other", "components": [{"type": "Spinner", "id": 4, "fields": {"pivot": {"$ref": 1}}}],
   "children": [{"id": 5, "name": "Tip"}]}
]})";
} // namespace

TEST_F(SerializationTest, ReferencesResolveToObjectsComponentsAndTransforms) {
    const auto source = LoadScene("Linked", kLinkedScene);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* host = Root(0);
    GameObject* other = Root(1);
    GameObject* muzzle = &host->GetTransform().GetChild(0)->GetGameObject();
    GameObject* tip = &other->GetTransform().GetChild(0)->GetGameObject();
    const Everything* e = Host();
    EXPECT_EQ(e->target.Get(), other);                // to an object later in the file
    EXPECT_EQ(e->anchor.Get(), &tip->GetTransform()); // an object's id stands for its transform
    EXPECT_EQ(e->peer.Get(), e);                      // a component by its own id
    ASSERT_EQ(e->links.size(), 3u);
    EXPECT_EQ(e->links[0].Get(), other->GetComponent<Spinner>());
    EXPECT_EQ(e->links[1].Get(), &host->GetTransform()); // a component handle given an object: its first fit
    EXPECT_EQ(e->links[2].Get(), nullptr);
    EXPECT_EQ(e->loot[0].dropAt.Get(), muzzle);                                    // inside a record inside a list
    EXPECT_EQ(other->GetComponent<Spinner>()->pivot.Get(), &host->GetTransform()); // to an earlier object
}

TEST_F(SerializationTest, PolymorphicValuesMakeTheTypeNamedInTheData) {
    const auto source = LoadScene("Rules", kLinkedScene);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const Everything* e = Host();
    ASSERT_NE(e->condition, nullptr);
    ASSERT_EQ(e->condition->Kind(), "timer");
    const auto& timer = static_cast<const TimerCondition&>(*e->condition);
    EXPECT_EQ(timer.weight, 2.0f); // a base field
    EXPECT_EQ(timer.seconds, 3.0f);
    EXPECT_EQ(timer.owner.Get(), &Root(0)->GetTransform().GetChild(0)->GetGameObject());
    ASSERT_NE(e->shared, nullptr); // by qualified name, into a shared_ptr
    EXPECT_EQ(e->shared->Kind(), "kill");
    EXPECT_EQ(static_cast<const KillCondition&>(*e->shared).kills, 4);
    ASSERT_EQ(e->conditions.size(), 3u);
    ASSERT_NE(e->conditions[0], nullptr);
    ASSERT_EQ(e->conditions[0]->Kind(), "offset");
    // The Condition part of an OffsetCondition sits after its Padding: fields must land in the right parts.
    const auto& offset = dynamic_cast<const OffsetCondition&>(*e->conditions[0]);
    EXPECT_EQ(offset.weight, 0.5f);
    EXPECT_EQ(offset.extra, 9);
    EXPECT_EQ(offset.pad, 7);
    EXPECT_EQ(e->conditions[1], nullptr);
    ASSERT_NE(e->conditions[2], nullptr);
    EXPECT_EQ(static_cast<const KillCondition&>(*e->conditions[2]).kills, 10); // the type's defaults
}

TEST_F(SerializationTest, CopiesOwnTheirValuesAndPointInsideThemselves) {
    const auto source = LoadScene("Copy", kLinkedScene);
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    GameObject* host = Root(0);
    GameObject* copy = GameObject::Instantiate(*host);
    const Everything* original = host->GetComponent<Everything>();
    const Everything* e = copy->GetComponent<Everything>();
    GameObject* copiedMuzzle = &copy->GetTransform().GetChild(0)->GetGameObject();
    ASSERT_NE(e->condition, nullptr);
    EXPECT_NE(e->condition.get(), original->condition.get()); // deep: each copy owns its value
    EXPECT_NE(e->shared.get(), original->shared.get());
    const auto& timer = static_cast<const TimerCondition&>(*e->condition);
    EXPECT_EQ(timer.seconds, 3.0f);
    EXPECT_EQ(timer.owner.Get(), copiedMuzzle);       // remapped inside a polymorphic value
    EXPECT_EQ(e->loot[0].dropAt.Get(), copiedMuzzle); // and inside a record in a list
    EXPECT_EQ(e->peer.Get(), e);
    EXPECT_EQ(e->target.Get(), Root(1)); // outside the copied tree: unchanged
    EXPECT_EQ(static_cast<const OffsetCondition&>(*e->conditions[0]).extra, 9);
    EXPECT_EQ(e->conditions[1], nullptr);
}

} // namespace engine::test

namespace engine::test {

TEST_F(SerializationTest, APolymorphicDefaultOfTheNamedTypeKeepsItsValuesOtherwiseItIsReplaced) {
    struct Preset : Behaviour {
        std::unique_ptr<Condition> kept;
        std::unique_ptr<Condition> replaced;
        Preset() {
            for (auto* p : {&kept, &replaced}) {
                auto t = std::make_unique<TimerCondition>();
                t->seconds = 42.0f;
                *p = std::move(t);
            }
        }
    };
    auto t = TypeRegistry::Register<Preset>("Preset");
    TESS_FIELD(t, kept);
    TESS_FIELD(t, replaced);
    const auto source = LoadScene("Preset", R"({"objects": [{"components": [{"type": "Preset", "fields": {
        "kept": {"$type": "TimerCondition", "weight": 2}, "replaced": {"$type": "KillCondition"}}}]}]})");
    ASSERT_TRUE(source->GetReport().Ok()) << source->GetReport().ToString();
    const Preset* p = Root(0)->GetComponent<Preset>();
    const auto& kept = dynamic_cast<const TimerCondition&>(*p->kept);
    EXPECT_EQ(kept.seconds, 42.0f); // the code's default for this field, not the type's
    EXPECT_EQ(kept.weight, 2.0f);
    EXPECT_EQ(p->replaced->Kind(), "kill");
}

} // namespace engine::test
