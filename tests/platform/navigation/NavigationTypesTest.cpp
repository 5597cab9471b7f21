/*
 * Finds a navigation component in the type registry, adds components to objects by their string
 * names, and checks that GameObject::Instantiate copies their field values. Registration runs
 * first because both the lookup and the adding by name come after it. The level is made active
 * before the agents exist, and the crowd count at the end covers the original together with its
 * copy.
 */
#include "NavTestSupport.h"

#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationStatic.h"
#include "platform/navigation/NavigationTypes.h"

#include <algorithm>
#include <string>

namespace engine::test {

TEST_F(NavTest, RegisteredComponentsAreMadeByNameAndCopiedWithTheirFields) {
    RegisterNavigationTypes();
    RegisterNavigationTypes(); // a second call changes nothing
    const TypeInfo* agentType = TypeRegistry::Find("engine.NavMeshAgent");
    ASSERT_TRUE(agentType);
    std::vector<std::string> names;
    for (const FieldInfo* f : agentType->AllFields())
        names.push_back(f->name);
    // The type may list further fields; only the presence of these is required, in any order.
    for (const char* field : {"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height",
                              "updatePosition", "updateRotation"})
        EXPECT_NE(std::find(names.begin(), names.end(), field), names.end()) << field;

    Activate(Floor());
    GameObject* original = GameObject::Create("Guard");
    original->GetTransform().SetPosition({3, 0, 3});
    auto* agent = dynamic_cast<NavMeshAgent*>(original->AddComponent("NavMeshAgent"));
    ASSERT_TRUE(agent);
    // These values have to be set before Instantiate runs, since the copy is compared against
    // them.
    agent->speed = 6.0f;
    agent->stoppingDistance = 1.5f;
    agent->updateRotation = false;
    auto* marker = dynamic_cast<NavigationStatic*>(original->AddComponent("NavigationStatic"));
    ASSERT_TRUE(marker);
    marker->area = 7;
    // The source sits on an inactive object, so neither it nor its copy wakes and loads.
    GameObject* dormant = GameObject::Create("Dormant");
    // Switched off before the source is added, so the source is never on an active object while it
    // names a file to load.
    dormant->SetActive(false);
    auto* source = dynamic_cast<NavMeshSource*>(dormant->AddComponent("NavMeshSource"));
    ASSERT_TRUE(source);
    source->settings.agentRadius = 0.3f;
    source->bakedFile = "levels/guard.navmesh";

    GameObject* copy = GameObject::Instantiate(*original);
    const auto* copiedSource = GameObject::Instantiate(*dormant)->GetComponent<NavMeshSource>();
    ASSERT_TRUE(copiedSource);
    EXPECT_EQ(copiedSource->settings.agentRadius, 0.3f);
    EXPECT_EQ(copiedSource->bakedFile, "levels/guard.navmesh");
    const auto* copiedAgent = copy->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(copiedAgent);
    EXPECT_EQ(copiedAgent->speed, 6.0f);
    EXPECT_EQ(copiedAgent->stoppingDistance, 1.5f);
    EXPECT_FALSE(copiedAgent->updateRotation);
    EXPECT_EQ(copy->GetComponent<NavigationStatic>()->area, 7);
    // One agent from the guard and one from its copy; the dormant pair carries only sources.
    EXPECT_EQ(World().CrowdAgentCount(), 2) << "the copy's agent joined the crowd";
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

} // namespace engine::test
