#pragma once
// A single line of editable text. A click (or selecting it) gives it focus; the input layer then feeds typed
// characters to ProcessText and editing keys to ProcessKey. Losing focus, Enter and Escape end the edit.
//
// What may be typed depends on the content type (characters that break the rule are dropped, the rest go in):
//   Standard, Password  anything but control characters (Password shows one '*' per character)
//   IntegerNumber       digits, and '-' at the very start
//   DecimalNumber       digits, '-' at the very start, and one '.'
//   Alphanumeric        ASCII letters and digits
//   Name                ASCII letters, spaces and one apostrophe; no leading or double spaces; each word starts
//                       with a capital, the letters after it are lower case (but a letter after the apostrophe
//                       keeps its case, as in O'Neil)
// characterLimit caps the number of characters (0: no limit). Text set from code goes through the same rules.

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/controls/Selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };

/// Editing keys the input layer passes on.
enum class InputKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape };

class InputField : public Selectable, public IPointerClickHandler, public ISerializationCallbacks {
public:
    /// Registers the type for data files and Instantiate, with the enums and records its fields use
    /// (RegisterUITypes calls it, bases first).
    static void RegisterType();

    /// Raised with the text whenever it changes.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when an edit ends: focus lost, Enter, or Escape (after restoring the text).
    Event<const std::string&> onEndEdit;

    /// The text as typed (not masked).
    const std::string& GetText() const { return text_; }
    /// Replaces the text, through the content type's rules and the limit; notifies when it changes.
    void SetText(std::string_view text);
    /// SetText without raising onValueChanged.
    void SetTextWithoutNotify(std::string_view text);
    /// The text as shown: masked for Password.
    std::string GetDisplayText() const;

    /// The rules typed characters must follow.
    ContentType GetContentType() const { return contentType_; }
    /// Changes the rules; the current text is filtered through the new ones (notifying when it changes).
    void SetContentType(ContentType type);
    /// Most characters the text may have; 0 for no limit.
    int GetCharacterLimit() const { return characterLimit_; }
    /// 0 for no limit; the text is cut to a new limit. False, with an error naming the value, when negative.
    bool SetCharacterLimit(int limit);

    /// The Text that shows the display text (rich text off), or nullptr.
    Text* GetTextComponent() const { return textComponent_.Get(); }
    /// Shows the display text in `text` from now on (nullptr: none).
    void SetTextComponent(Text* text);

    /// True while typing goes into this field.
    bool IsFocused() const { return focused_; }
    /// Gives the field focus and puts the caret at the end.
    void ActivateInputField();
    /// Takes focus away and raises onEndEdit.
    void DeactivateInputField();
    /// Caret position in characters, 0..length.
    int GetCaretPosition() const { return caret_; }
    /// Moves the caret, limited to 0..length.
    void SetCaretPosition(int position);

    /// Inserts typed characters (UTF-8) at the caret while focused; each is checked on its own. True when the text
    /// changed. Ignored when not focused or not interactable.
    bool ProcessText(std::string_view typed);
    /// Applies an editing key while focused. True when it was handled.
    bool ProcessKey(InputKey key);

    /// Shows the text in the text component a file or a copy set (that arrives as a bare reference).
    void Awake() override;
    /// Switching the field off ends an edit in progress.
    void OnDisable() override;
    /// A left click, or being selected, gives focus; being deselected takes it away.
    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    /// A file gives the content type, the limit and the text as separate members, in any order, and what the text
    /// keeps depends on the other two; so the text goes through the rules once all are read. A negative limit is
    /// an error and becomes 0 (no limit).
    void OnAfterDeserialize() override;

private:
    /// `ch` as it goes in at `position` of `text`, or empty when the content type refuses it there.
    std::string Validate(const std::string& text, std::size_t position, std::string_view ch) const;
    /// Inserts what passes the rules into `text` at character `caret`; returns the characters inserted.
    int Insert(std::string& text, int caret, std::string_view typed) const;
    void Commit(std::string text, int caret, bool notify);
    void EndEdit();
    void UpdateTextComponent();

    std::string text_;
    std::string textAtFocus_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    int caret_ = 0;
    bool focused_ = false;
    Handle<Text> textComponent_;
};

} // namespace engine
