// The object state save: entities by id, their components by full type name, values only.

#include "GameDataFixture.h"

#include "gamedata/save/ISaveable.h"
#include "gamedata/save/SaveLoadSystem.h"
#include "gamedata/save/SaveableEntity.h"

#include "platform/core/Behaviour.h"

#include <regex>
#include <set>
#include <stdexcept>
#include <string>

namespace Quorvane::test {
namespace {

// Drives SaveLoadSystem over one save file with small saveable components. Save gathers component
// states under the entity's id and the registered full type name and merges them into what the
// file already holds; Load hands each stored state back to the matching component. LevelProgress
// refuses a wrong shape by throwing, Loadout is its neighbour on the same object and Unnamed has
// no registered name, so refusal, independence and skipping can each be tested. Names must be
// registered before a save, which the fixture does in its constructor.
constexpr const char* kSave = "/save.text";

/// Keeps a level index, as the game manager does; refuses any other shape.
class LevelProgress : public engine::Behaviour, public ISaveable {
public:
    int currentLevelNo = 0;
    engine::Json SaveState() const override { return engine::Json{{"CurrentLevelNo", currentLevelNo}}; }
    void LoadState(const engine::Json& state) override {
        // A state that is no object goes straight to end(), so one check rejects a wrong shape, a
        // missing key and a value that is no integer.
        const auto it = state.is_object() ? state.find("CurrentLevelNo") : state.end();
        if (it == state.end() || !it->is_number_integer())
            throw std::invalid_argument("expected {\"CurrentLevelNo\": integer}");
        // Assigned after the checks, so a refused state leaves the old level in place.
        currentLevelNo = it->get<int>();
    }
};

/// A second saveable component on the same object.
class Loadout : public engine::Behaviour, public ISaveable {
public:
    std::string weapon;
    engine::Json SaveState() const override { return engine::Json{{"weapon", weapon}}; }
    // An object without the key gives an empty weapon instead of a refusal.
    void LoadState(const engine::Json& state) override { weapon = state.value("weapon", std::string()); }
};

/// A saveable component whose type is not registered, so it has no stable name.
class Unnamed : public engine::Behaviour, public ISaveable {
public:
    engine::Json SaveState() const override { return 1; }
    void LoadState(const engine::Json&) override { ++loads; }
    // Counts LoadState calls, so a test can show that none arrived.
    int loads = 0;
};

class SaveLoadSystemTest : public GameDataTest {
protected:
    SaveLoadSystemTest() {
        // The second name is the key written to the file. Unnamed is left out of these
        // registrations on purpose, as one test depends on it having no name.
        engine::TypeRegistry::Register<LevelProgress, engine::Behaviour>("LevelProgress", "Tests.LevelProgress");
        engine::TypeRegistry::Register<Loadout, engine::Behaviour>("Loadout", "Tests.Loadout");
        system = engine::GameObject::Create("Saves")->AddComponent<SaveLoadSystem>();
    }

    // Puts a SaveableEntity with a fixed id on a new object, so the expected file text is known in
    // advance; an empty id stands for an entity that was never given one.
    engine::GameObject* MakeEntity(const std::string& name, const std::string& id) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<SaveableEntity>()->id = id;
        return go;
    }

    SaveLoadSystem* system = nullptr;
};

TEST_F(SaveLoadSystemTest, SaveWritesEachEntitysComponentsByFullTypeNameAndLoadRestoresThem) {
    engine::GameObject* manager = MakeEntity("Manager", "entity-a");
    manager->AddComponent<LevelProgress>()->currentLevelNo = 3;
    manager->AddComponent<Loadout>()->weapon = "rifle";
    engine::GameObject* door = MakeEntity("Door", "entity-b");
    door->AddComponent<LevelProgress>()->currentLevelNo = 1;

    ASSERT_TRUE(system->Save());
    // The whole text is compared, so the order of entities and components, the indentation, the
    // one-line component states and the final newline are all part of the expected format.
    EXPECT_EQ(Raw(kSave), R"({
  "entity-a": {
    "Tests.LevelProgress": {"CurrentLevelNo": 3},
    "Tests.Loadout": {"weapon": "rifle"}
  },
  "entity-b": {
    "Tests.LevelProgress": {"CurrentLevelNo": 1}
  }
}
)");

    // Every value is moved away from what was saved, so the checks after Load cannot pass on
    // leftovers.
    manager->GetComponent<LevelProgress>()->currentLevelNo = 8;
    manager->GetComponent<Loadout>()->weapon = "knife";
    door->GetComponent<LevelProgress>()->currentLevelNo = 0;
    system->Load();
    EXPECT_EQ(manager->GetComponent<LevelProgress>()->currentLevelNo, 3);
    EXPECT_EQ(manager->GetComponent<Loadout>()->weapon, "rifle");
    EXPECT_EQ(door->GetComponent<LevelProgress>()->currentLevelNo, 1);
}

TEST_F(SaveLoadSystemTest, SavingAgainGivesTheSameFileAndKeepsEntitiesThatLeftTheScene) {
    engine::GameObject* manager = MakeEntity("Manager", "entity-a");
    manager->AddComponent<LevelProgress>()->currentLevelNo = 3;
    engine::GameObject* door = MakeEntity("Door", "entity-b");
    door->AddComponent<LevelProgress>()->currentLevelNo = 1;
    ASSERT_TRUE(system->Save());
    const auto first = Raw(kSave);
    ASSERT_TRUE(system->Save());
    EXPECT_EQ(Raw(kSave), first);

    // The door must be gone before the next save, so a frame is run after Destroy to let the
    // removal take effect.
    engine::Object::Destroy(door);
    engine.RunFrames(1);
    manager->GetComponent<LevelProgress>()->currentLevelNo = 4;
    ASSERT_TRUE(system->Save());
    const SaveLoadSystem::SaveDictionary stored = system->LoadFile();
    ASSERT_EQ(stored.size(), 2u);
    // The manager's entry is replaced with level 4, while the door's keeps level 1 from the
    // earlier saves although no object supplies it any more.
    EXPECT_EQ(stored.at("entity-a"), (engine::Json{{"Tests.LevelProgress", {{"CurrentLevelNo", 4}}}}));
    EXPECT_EQ(stored.at("entity-b"), (engine::Json{{"Tests.LevelProgress", {{"CurrentLevelNo", 1}}}}));
}

TEST_F(SaveLoadSystemTest, LoadingLeavesEntitiesAndComponentsThatTheFileDoesNotNameUntouched) {
    // The file names one entity and one of its two components, which leaves the Loadout and the
    // whole of entity-z without stored state.
    ASSERT_TRUE(Files().Write(kSave, R"({"entity-a": {"Tests.LevelProgress": {"CurrentLevelNo": 6}}})"));
    engine::GameObject* known = MakeEntity("Manager", "entity-a");
    known->AddComponent<LevelProgress>();
    known->AddComponent<Loadout>()->weapon = "pistol";
    engine::GameObject* stranger = MakeEntity("Crate", "entity-z");
    stranger->AddComponent<LevelProgress>()->currentLevelNo = 2;
    system->Load();
    EXPECT_EQ(known->GetComponent<LevelProgress>()->currentLevelNo, 6);
    EXPECT_EQ(known->GetComponent<Loadout>()->weapon, "pistol");
    EXPECT_EQ(stranger->GetComponent<LevelProgress>()->currentLevelNo, 2);
}

TEST_F(SaveLoadSystemTest, WithoutASaveFileLoadingFindsNothingAndSaysSo) {
    engine::GameObject* manager = MakeEntity("Manager", "entity-a");
    manager->AddComponent<LevelProgress>()->currentLevelNo = 5;
    EXPECT_TRUE(system->LoadFile().empty());
    system->Load();
    EXPECT_EQ(manager->GetComponent<LevelProgress>()->currentLevelNo, 5);
    // One message comes from the direct LoadFile call and one from Load, which reads the file too;
    // a missing file is an ordinary log entry, not an error.
    EXPECT_EQ(log.Messages(engine::LogType::Log),
              (std::vector<std::string>{"No save file found", "No save file found"}));
}

TEST_F(SaveLoadSystemTest, ADamagedSaveFallsBackToItsBackupAndOtherwiseFailsWithoutBeingOverwritten) {
    engine::GameObject* manager = MakeEntity("Manager", "entity-a");
    auto* progress = manager->AddComponent<LevelProgress>();
    progress->currentLevelNo = 2;
    ASSERT_TRUE(system->Save());
    progress->currentLevelNo = 3;
    ASSERT_TRUE(system->Save()); // the backup holds level 2
    // The text breaks off inside a key, so it does not parse and Load takes level 2 from the
    // backup instead of the 3 saved last.
    PutRaw(kSave, R"({"entity-a": {"Tests.LevelProgress": {"CurrentLe)");
    system->Load();
    EXPECT_EQ(progress->currentLevelNo, 2);

    // The four cases are an empty file, a root that is no object, an entity state that is no
    // object and text that breaks off.
    for (const std::string damaged : {"", "[]", R"({"entity-a": 5})", "{\"entity-a\": {"}) {
        PutRaw(kSave, damaged);
        // The backup gets the same damage, so there is nothing left to fall back to.
        PutRaw(std::string(kSave) + ".bak", damaged);
        EXPECT_THROW(system->Load(), std::runtime_error) << damaged;
        // Save throws as well, because it has to read the stored entities before it can merge into
        // them.
        EXPECT_THROW(system->Save(), std::runtime_error) << damaged;
        // A failed save must not replace what it could not read: the text stays, in place or kept aside.
        EXPECT_EQ(Raw(damaged.empty() ? std::string(kSave) : std::string(kSave) + ".damaged"), damaged);
        EXPECT_EQ(Raw(std::string(kSave) + ".bak"), damaged);
    }
}

TEST_F(SaveLoadSystemTest, AStateAComponentRefusesIsLoggedAndTheOtherComponentsStillLoad) {
    ASSERT_TRUE(
        Files().Write(kSave, R"({"entity-a": {"Tests.LevelProgress": "three", "Tests.Loadout": {"weapon": "bow"}},
                                          "entity-b": [1, 2]})"));
    engine::GameObject* manager = MakeEntity("Manager", "entity-a");
    manager->AddComponent<LevelProgress>()->currentLevelNo = 1;
    manager->AddComponent<Loadout>();
    // The bad entity-b makes the whole load fail, even though entity-a has a usable Loadout state.
    EXPECT_THROW(system->Load(), std::runtime_error) << "an entity state that is no object damages the file";

    ASSERT_TRUE(
        Files().Write(kSave, R"({"entity-a": {"Tests.LevelProgress": "three", "Tests.Loadout": {"weapon": "bow"}}})"));
    // Now the damage sits one level deeper: a string as a component's state is left for that
    // component to judge. LevelProgress throws, the error is logged and level 1 stays, and Loadout
    // still receives its bow.
    system->Load();
    EXPECT_EQ(manager->GetComponent<LevelProgress>()->currentLevelNo, 1);
    EXPECT_EQ(manager->GetComponent<Loadout>()->weapon, "bow");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SaveableEntity 'entity-a': Tests.LevelProgress refused"));

    // Called directly, since Load throws on such a file before the entity would see the array.
    manager->GetComponent<SaveableEntity>()->LoadState(engine::Json::array());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the stored state [] is no object"));
}

TEST_F(SaveLoadSystemTest, EntitiesWithoutAnIdAndComponentsWithoutATypeNameAreNotSaved) {
    engine::GameObject* anonymous = MakeEntity("Anonymous", "");
    anonymous->AddComponent<LevelProgress>();
    engine::GameObject* manager = MakeEntity("Manager", "entity-a");
    auto* unnamed = manager->AddComponent<Unnamed>();
    manager->AddComponent<LevelProgress>()->currentLevelNo = 7;
    ASSERT_TRUE(system->Save());
    // Neither the anonymous object nor the unnamed component leaves a trace in the text; each is
    // reported by a warning, and the save still succeeds.
    EXPECT_EQ(Raw(kSave), "{\n  \"entity-a\": {\n    \"Tests.LevelProgress\": {\"CurrentLevelNo\": 7}\n  }\n}\n");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the SaveableEntity on Anonymous has no id"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "an ISaveable component of an unregistered type"));
    system->Load();
    EXPECT_EQ(unnamed->loads, 0);
}

TEST_F(SaveLoadSystemTest, GeneratedIdsAreLowerCaseHyphenatedRandomGuids) {
    auto* entity = engine::GameObject::Create("Entity")->AddComponent<SaveableEntity>();
    // The fixed 4 is the version digit of a random GUID, and the group after it starts with 8, 9,
    // a or b for the variant. The 32 digits and 4 hyphens make up the 36 characters checked below.
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // Each call replaces the id of the same entity, so the set must collect the values; a
        // repeat would leave it with fewer than 200.
        entity->GenerateId();
        EXPECT_EQ(entity->Id().size(), 36u);
        EXPECT_TRUE(std::regex_match(entity->Id(), guid)) << entity->Id();
        seen.insert(entity->Id());
    }
    EXPECT_EQ(seen.size(), 200u);
}

} // namespace
} // namespace Quorvane::test
