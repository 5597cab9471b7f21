#pragma once
// The HUD's adrenaline button. The action "Adernaline" (started) fills the button over 0.5 s and then heals the
// player by adrenalineHealthBoostAmount for one shot; at full health it does nothing, and with no shots left the
// button fades to alpha 0.2. The shots are the player's item stock: read when created, written back when
// switched off. 15 s after it is switched on it checks once (every 0.9 s while the hint is already up) whether the
// player's health is 30 or less and then shows the low-health hint, while the stored hint count
// "AdrenalineOnboarding" is 2 or less.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/input/InputAction.h"

#include <cstdint>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace VeloranFPSRuntime {
class FPHealth;
namespace SystemModules {
class InputReceiver;
}
} // namespace VeloranFPSRuntime

namespace Quorvane {

class AdrenalineGameplayController : public engine::Behaviour {
public:
    /// Seconds of the button's fill before a shot takes effect.
    static constexpr float kFillSeconds = 0.5f;
    /// The empty button fades to this alpha over kFadeSeconds.
    static constexpr float kEmptyAlpha = 0.2f;
    static constexpr float kFadeSeconds = 0.4f;
    /// The hint check: first after kHintDelay, then every kHintRepeat while the hint is up; shown at or below
    /// kHintHealth while the stored count is kHintLimit or less.
    static constexpr float kHintDelay = 15.0f;
    static constexpr float kHintRepeat = 0.9f;
    static constexpr float kHintHealth = 30.0f;
    static constexpr std::int32_t kHintLimit = 2;

    engine::Handle<engine::GameObject> adrenalineOnBoarding; ///< the low-health hint
    std::int32_t adrenalineShotsAvailable = 0;
    std::int32_t adrenalineHealthBoostAmount = 0; ///< health added per shot
    engine::Handle<engine::Image> adrenalineButton;
    engine::Handle<engine::Image> adrenalineFillImage;
    engine::Handle<engine::Text> adrenlineShotsRemaingText;
    engine::Handle<VeloranFPSRuntime::SystemModules::InputReceiver> inputReceiver;
    float playerCurrentHealth = 0.0f; ///< health before the last shot
    bool isButtonInteractable = true;
    bool isOnBoardingShown = false;
    engine::Handle<VeloranFPSRuntime::FPHealth> fpHealth;
    std::int32_t adrenalineBoarding = 0; ///< this component's hint counter

    /// Takes the input receiver and reads the shots from the item stock.
    void Awake() override;
    /// Listens to "Adernaline", shows the count, hides the hint and schedules the hint check.
    void OnEnable() override;
    /// Stops listening and the hint check, and writes the shots into the item stock.
    void OnDisable() override;

    /// The action's handler: only its started phase counts (see the file comment).
    void GetAdernalineShot(const engine::InputAction::CallbackContext& context);
    /// One shot: remembers the health, heals by the boost, plays the player's adrenaline effect, one shot less,
    /// hides the hint, shows the count, empties the fill and makes the button interactable again.
    void UseAdrenaline();
    /// Adds `amount` shots and shows the count (an air drop's reward).
    void SetAdrenalineAmount(std::int32_t amount);
    /// The low-health hint check (called by name; see the file comment).
    void CheckAdrenalineOnBoarding();

    static void RegisterType();

private:
    void ShowCount() const;
    void ShowHint(bool shown) const;
    /// The player's health: the one known, else the level's, else that of the object tagged "Player".
    VeloranFPSRuntime::FPHealth* FindPlayerHealth();

    engine::InputAction* action_ = nullptr;
    engine::InputAction::Event::Id startedId_ = 0;
};

} // namespace Quorvane
