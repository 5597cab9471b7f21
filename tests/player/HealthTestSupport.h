#pragma once
// A headless engine with the player's types, a recording game in place of the level, and the statics health code
// raises reset for each test.

#include "player/CameraShake/CameraShaker.h"
#include "player/Health/HealthInterfaces.h"
#include "player/PlayerTypes.h"

#include "gamedata/managers/GamePlayDataManager.h"

#include "foundation/GameContract/RecordingGame.h"
#include "foundation/GameContract/ToolkitLinks.h"

#include "platform/storage/Preferences.h"
#include "tests/platform/core/EngineFixture.h"

#include <string>
#include <vector>

namespace health_test {

/// Marks its object as an enemy, as the enemies' health does.
class EnemyTag : public engine::Behaviour, public VeloranFPSRuntime::GameContract::IEnemyHealth {
public:
    float GetHealth() const override { return 0.0f; }
    void TakeDamage(float) override {}
    void TakeDamage(float, const engine::Vector3&) override {}
};

/// The player's camera control, as far as the player's health sees it.
class GrayscaleView : public engine::Behaviour,
                      public VeloranFPSRuntime::SystemModules::HealthModules::IGrayscaleCamera {
public:
    std::vector<bool> calls;
    void SetGrayscale(bool grayscale) override { calls.push_back(grayscale); }
};

class HealthTest : public engine::test::EngineTest {
protected:
    HealthTest() {
        VeloranFPSRuntime::RegisterPlayerTypes();
        ResetStatics();
    }
    ~HealthTest() override { ResetStatics(); }

    static void ResetStatics() {
        Quorvane::GamePlayDataManager::totalHeadShots = 0;
        Quorvane::GamePlayDataManager::totalDeaths = 0;
        engine::Preferences::DeleteAll();
    }

    /// A component T on a new object.
    template <class T> T* Make(const std::string& name = "Holder") {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }

    VeloranFPSRuntime::GameContract::RecordingGame game;
    std::vector<std::string> events;
};

} // namespace health_test
