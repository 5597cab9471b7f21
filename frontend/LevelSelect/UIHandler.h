#pragma once
// The level buttons of the level select screen. Button k of assaultLevelPanels stands for the level of 0-based
// index k (level number k + 1). Each button object has four children addressed by position:
//   child 0: four images (0, 1 and 2 the star images, 3 a marker);
//   child 1: the button's Text;
//   child 2: a frame Image;
//   child 3: a selection marker object.
// The button's own Image carries the background sprite.
//
// When it starts, the handler reads the level-progress list and draws every button: completed levels (the list's
// entries, in list order) as "COMPLETED" with their stars, the next level to play (index levelCount) as "START".

#include "gamedata/records/LevelData.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"
#include "platform/ui/graphics/Sprite.h"

#include <cstdint>
#include <vector>

class UIHandler : public engine::Behaviour {
public:
    /// The level buttons in level order (designer).
    std::vector<engine::Handle<engine::GameObject>> assaultLevelPanels;
    /// Colour of earned stars and of the selected button's frame (designer).
    engine::Color selectedColor = engine::Color::Yellow();
    /// Button backgrounds (designer).
    engine::Sprite selectedLevelSprite, completedLevelSprite, lockedLevelSprite;

    /// The level-progress list read at start.
    std::vector<Quorvane::LevelData> levelData;
    /// The number of progress entries, reduced by one when it equals the number of buttons: the index of the
    /// "START" button.
    std::int32_t levelCount = 0;
    /// Index of the selected button.
    std::int32_t temporarySelectedLevel = 0;
    /// Index of the button selected before it.
    std::int32_t previouslySelectedLevel = 0;
    /// A selection change has happened before.
    bool t = false;

    /// Reads the level-progress list (the live LevelDataManager's; empty without one) and draws all buttons.
    void Start() override;

    /// Draws every completed button and the "START" button; the selection starts on the "START" button.
    void SetStars();
    /// Draws `button` as completed with `stars` stars (0 to 3).
    void SetStarsPanel(engine::GameObject& button, std::int32_t stars);
    /// Moves the highlight to button `levelNumber` (0-based index). An index outside the buttons changes the
    /// indices but draws nothing for it.
    void SelectedLevelTransitions(std::int32_t levelNumber);

    /// Registers the component, its fields and its methods callable by name.
    static void RegisterType();

private:
    engine::GameObject* Button(std::int32_t index) const;
};
