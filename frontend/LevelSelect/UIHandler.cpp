/*
 * Paints the level buttons from the saved progress and moves the highlight between them. Start
 * copies the progress list and SetStars paints from that copy: completed buttons first, then the
 * one at levelCount as the start button. SelectedLevelTransitions later undoes the old highlight
 * and paints the new one, relying on the indices SetStars left behind, so Start has to come first.
 * Drawing goes through ButtonParts, which finds a button's children by position and skips those
 * that are absent.
 */
#include "frontend/LevelSelect/UIHandler.h"

#include "frontend/LevelSelect/ProgressTracker.h"

#include "gamedata/managers/LevelDataManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace {

/// The parts of one level button, each nullptr when the button lacks it.
struct ButtonParts {
    engine::Image* background = nullptr;
    engine::GameObject* icons = nullptr;  ///< child 0: star images 0 to 2, marker 3
    engine::Text* text = nullptr;         ///< child 1
    engine::Image* frame = nullptr;       ///< child 2
    engine::GameObject* marker = nullptr; ///< child 3

    // The lookup depends on child order alone, so reordering a button's children in the scene
    // changes which part gets painted. A missing child leaves its pointer null and the setters
    // below then do nothing.
    explicit ButtonParts(engine::GameObject& button) : background(button.GetComponent<engine::Image>()) {
        const engine::Transform& t = button.GetTransform();
        icons = Child(t, 0);
        if (engine::GameObject* label = Child(t, 1)) text = label->GetComponent<engine::Text>();
        if (engine::GameObject* frameObject = Child(t, 2)) frame = frameObject->GetComponent<engine::Image>();
        marker = Child(t, 3);
    }

    static engine::GameObject* Child(const engine::Transform& t, std::size_t i) {
        const engine::Transform* child = t.GetChild(i);
        return child ? &child->GetGameObject() : nullptr;
    }
    engine::Image* Star(std::size_t i) const {
        engine::GameObject* star = icons ? Child(icons->GetTransform(), i) : nullptr;
        return star ? star->GetComponent<engine::Image>() : nullptr;
    }
    // Covers the three stars and the marker image beside them; this is separate from the button's
    // own marker, which ShowMarker switches.
    void ShowIcons(bool shown) const {
        if (!icons) return;
        for (std::size_t i = 0; i < 4; ++i)
            if (engine::GameObject* icon = Child(icons->GetTransform(), i)) icon->SetActive(shown);
    }
    void SetBackground(const engine::Sprite& sprite) const {
        if (background) background->SetSprite(sprite);
    }
    void SetFrame(const engine::Color& color) const {
        if (frame) frame->color = color;
    }
    void ShowMarker(bool shown) const {
        if (marker) marker->SetActive(shown);
    }
    void SetText(const char* label) const {
        if (text) text->SetText(label);
    }
    // Stops at 3 because child 3 of the icons is not a star. Stars beyond count keep the colour
    // they had: a count of 2 colours stars 0 and 1 and leaves star 2 alone.
    void PaintStars(std::int32_t count, const engine::Color& color) const {
        for (std::int32_t i = 0; i < count && i < 3; ++i)
            if (engine::Image* star = Star(static_cast<std::size_t>(i))) star->color = color;
    }
};

} // namespace

// Gives nullptr for an index outside the list as well as for an empty handle, so callers can pass
// levelCount or a selection unchecked, even -1.
engine::GameObject* UIHandler::Button(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= assaultLevelPanels.size()) return nullptr;
    return assaultLevelPanels[static_cast<std::size_t>(index)].Get();
}

void UIHandler::Start() {
    // Progress is read here only; SetStars called again by name repaints from this copy.
    const Quorvane::LevelDataManager* levels = Quorvane::LevelDataManager::Instance.Get();
    levelData = levels ? levels->GetAssaultLevelData() : std::vector<Quorvane::LevelData>{};
    levelCount = static_cast<std::int32_t>(levelData.size());
    SetStars();
}

void UIHandler::SetStars() {
    for (std::int32_t i = 0; i < levelCount; ++i)
        if (engine::GameObject* button = Button(i))
            SetStarsPanel(*button, levelData[static_cast<std::size_t>(i)].Stars);
    // With 30 entries and 30 buttons no next level exists, so levelCount becomes 29 and the last
    // button, just painted as completed, is repainted as the start button. With 3 entries it stays
    // 3, the first level not yet completed. With no entries and no buttons it becomes -1, which
    // Button turns into nullptr.
    if (levelCount == static_cast<std::int32_t>(assaultLevelPanels.size())) --levelCount;
    if (engine::GameObject* current = Button(levelCount)) {
        const ButtonParts parts(*current);
        parts.SetBackground(selectedLevelSprite);
        parts.ShowIcons(true);
        parts.PaintStars(3, engine::Color::White());
        parts.SetFrame(selectedColor);
        parts.ShowMarker(true);
        parts.SetText("START");
    }
    temporarySelectedLevel = levelCount;
}

// With 0 stars only the background and the text change; icons, frame and marker stay as they are.
void UIHandler::SetStarsPanel(engine::GameObject& button, std::int32_t stars) {
    const ButtonParts parts(button);
    parts.SetBackground(completedLevelSprite);
    if (stars >= 1) {
        parts.ShowIcons(true);
        parts.SetFrame(engine::Color::White());
        parts.ShowMarker(false);
        parts.PaintStars(stars, selectedColor);
    }
    parts.SetText("COMPLETED");
}

void UIHandler::SelectedLevelTransitions(std::int32_t levelNumber) {
    // Both indices move even when levelNumber has no button, so the next call still knows what was
    // selected before.
    const std::int32_t previous = temporarySelectedLevel;
    temporarySelectedLevel = levelNumber;
    previouslySelectedLevel = previous;
    if (levelNumber != previous) {
        // The start button gets the locked look on every change, before the new highlight is
        // drawn; if it is itself the new selection, the last block paints it as selected again.
        if (engine::GameObject* start = Button(levelCount)) {
            const ButtonParts parts(*start);
            parts.SetBackground(lockedLevelSprite);
            if (parts.background) parts.background->raycastTarget = false;
            parts.ShowIcons(false);
            parts.SetFrame(engine::Color::White());
            parts.ShowMarker(false);
        }
        // Restores the completed look of the button being left. With 3 entries, going from button
        // 1 to 2 repaints button 1 with its own stars, while leaving start button 3 fails the size
        // check, as it has no entry to read stars from.
        if (t && previous >= 0 && static_cast<std::size_t>(previous) < levelData.size())
            if (engine::GameObject* button = Button(previous))
                SetStarsPanel(*button, levelData[static_cast<std::size_t>(previous)].Stars);
        t = true;
    }
    if (engine::GameObject* selected = Button(levelNumber)) {
        const ButtonParts parts(*selected);
        parts.SetBackground(selectedLevelSprite);
        parts.ShowIcons(true);
        parts.PaintStars(3, engine::Color::White());
        parts.SetFrame(selectedColor);
        parts.ShowMarker(true);
    }
}

void UIHandler::RegisterType() {
    auto t = engine::TypeRegistry::Register<UIHandler, engine::Behaviour>(engine::detail::RegisteredName("UIHandler"),
                                                                          "UIHandler");
    TESS_FIELD(t, assaultLevelPanels);
    TESS_FIELD(t, selectedColor);
    TESS_FIELD(t, selectedLevelSprite);
    TESS_FIELD(t, completedLevelSprite);
    TESS_FIELD(t, lockedLevelSprite);
    TESS_METHOD(t, SetStars);
    TESS_METHOD(t, SelectedLevelTransitions);
}
