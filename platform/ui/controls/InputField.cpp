/*
 * Filters typed and assigned text one character at a time and keeps the stored text, the caret and
 * the shown Text in step. SetText, ProcessText and loading build a new string with Insert, which
 * asks Validate about each character, and hand it to Commit, which stores it, refreshes the Text
 * and notifies. Keys and typing count only while focused_ is set, between ActivateInputField and
 * EndEdit. Caret positions count characters, while Validate and the string edits take byte
 * offsets, so Utf8::OffsetOf converts between them.
 */
#include "platform/ui/controls/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/UITypes.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/Utf8.h"

#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

/// Digits, a leading '-' and (when `decimal`) one '.', as a number field takes them.
bool NumberAccepts(const std::string& text, std::size_t pos, char c, bool decimal) {
    const bool signFirst = !text.empty() && text[0] == '-';
    if (pos == 0 && signFirst) return false; // nothing goes in front of the sign
    if (IsDigit(c)) return true;
    // A sign may still go in front of digits already there: '-' typed at the start of 12 gives
    // -12.
    if (c == '-') return pos == 0;
    if (c == '.' && decimal) return text.find('.') == std::string::npos;
    return false;
}

/// The character a name field takes for `c` at `pos`, or 0 when it refuses it.
char NameAccepts(const std::string& text, std::size_t pos, char c) {
    // The neighbours at the insertion point, with 0 standing for no neighbour; next is the
    // character that will follow the new one.
    const char prev = pos > 0 ? text[pos - 1] : '\0';
    const char next = pos < text.size() ? text[pos] : '\0';
    if (IsLetter(c)) {
        if (pos == 0 || prev == ' ') return Upper(c);
        return prev == '\'' ? c : Lower(c);
    }
    if (c == ' ') return pos == 0 || prev == ' ' || prev == '\'' || next == ' ' ? '\0' : c;
    if (c == '\'') return pos == 0 || prev == ' ' || text.find('\'') != std::string::npos ? '\0' : c;
    return '\0';
}

} // namespace

std::string InputField::Validate(const std::string& text, std::size_t pos, std::string_view ch) const {
    // The cast keeps bytes of 0x80 and up from comparing as negative, and so as control
    // characters, where char is signed.
    if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F))
        return {}; // control characters, '\n' included: the field is one line
    if (contentType_ == ContentType::Standard || contentType_ == ContentType::Password) return std::string(ch);
    if (ch.size() != 1) return {}; // the other types are ASCII only
    const char c = ch[0];
    switch (contentType_) {
    case ContentType::IntegerNumber:
        return NumberAccepts(text, pos, c, false) ? std::string(1, c) : std::string();
    case ContentType::DecimalNumber:
        return NumberAccepts(text, pos, c, true) ? std::string(1, c) : std::string();
    case ContentType::Alphanumeric:
        return IsLetter(c) || IsDigit(c) ? std::string(1, c) : std::string();
    case ContentType::Name: {
        const char out = NameAccepts(text, pos, c);
        return out ? std::string(1, out) : std::string();
    }
    case ContentType::Standard:
    case ContentType::Password:
        break;
    }
    return std::string(ch);
}

// The limit is tested again for each character, as the text grows. A refused character is skipped
// and the rest still go in: typing a2.7 at the end of 1.5 in a decimal field drops the a and the
// second point, gives 1.527 and returns 2.
int InputField::Insert(std::string& text, int caret, std::string_view typed) const {
    int inserted = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = Utf8::CharLength(typed, i);
        if (characterLimit_ > 0 && Utf8::Count(text) >= characterLimit_) break;
        const std::size_t at = Utf8::OffsetOf(text, caret + inserted);
        const std::string ch = Validate(text, at, typed.substr(i, n));
        if (!ch.empty()) {
            text.insert(at, ch);
            ++inserted;
        }
        i += n;
    }
    return inserted;
}

void InputField::Commit(std::string text, int caret, bool notify) {
    // Done before the equality test, so the caret moves even when the text stays the same.
    caret_ = Mathf::Clamp(caret, 0, Utf8::Count(text));
    if (text == text_) return;
    text_ = std::move(text);
    UpdateTextComponent();
    // Raised last, so that a listener reading the field or its Text finds the new value.
    if (notify) onValueChanged.Raise(text_);
}

// Filtering starts from an empty string, as if the text were typed into a blank field. A focused
// field keeps its caret, which Commit limits to the new length; otherwise the caret goes to the
// end.
void InputField::SetText(std::string_view text) {
    std::string out;
    Insert(out, 0, text);
    const int caret = focused_ ? caret_ : Utf8::Count(out);
    Commit(std::move(out), caret, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    std::string out;
    Insert(out, 0, text);
    const int caret = focused_ ? caret_ : Utf8::Count(out);
    Commit(std::move(out), caret, false);
}

std::string InputField::GetDisplayText() const {
    if (contentType_ == ContentType::Password) return std::string(static_cast<std::size_t>(Utf8::Count(text_)), '*');
    return text_;
}

void InputField::SetContentType(ContentType type) {
    // Set first because SetText filters by it: a-1.2 becomes -12 under IntegerNumber.
    contentType_ = type;
    const std::string current = text_;
    SetText(current);
    UpdateTextComponent(); // the mask may have changed even when the text did not
}

bool InputField::SetCharacterLimit(int limit) {
    if (limit < 0) {
        Log::Error("InputField on '{0}': characterLimit {1} must be 0 (none) or more; it stays {2}.",
                   GetGameObject().GetName(), limit, characterLimit_);
        return false;
    }
    characterLimit_ = limit;
    // Cuts between characters, not inside a multi-byte one, and keeps the first ones.
    if (limit > 0 && Utf8::Count(text_) > limit) Commit(text_.substr(0, Utf8::OffsetOf(text_, limit)), caret_, true);
    return true;
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateTextComponent();
}

void InputField::UpdateTextComponent() {
    if (Text* t = textComponent_.Get()) {
        t->SetRichText(false); // typed '<' is a character, not a tag
        t->SetText(GetDisplayText());
    }
}

void InputField::ActivateInputField() {
    // A click and a selection can both lead here. Returning when already focused keeps the caret
    // and the text that Escape restores.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    textAtFocus_ = text_;
    caret_ = Utf8::Count(text_);
}

void InputField::DeactivateInputField() {
    if (focused_) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the event, so a listener that deactivates or disables the field does not
    // raise onEndEdit again.
    focused_ = false;
    onEndEdit.Raise(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = Mathf::Clamp(position, 0, Utf8::Count(text_));
}

bool InputField::ProcessText(std::string_view typed) {
    if (!focused_ || !IsInteractable()) return false;
    std::string t = text_;
    const int n = Insert(t, caret_, typed);
    if (n == 0) return false;
    Commit(std::move(t), caret_ + n, true);
    return true;
}

bool InputField::ProcessKey(InputKey key) {
    if (!focused_ || !IsInteractable()) return false;
    const int length = Utf8::Count(text_);
    // Removes the whole character at index, however many bytes it has, and leaves the caret there.
    // Backspace passes caret_ - 1, so the caret steps back; Delete passes caret_, so it stays.
    auto erase = [&](int index) {
        std::string t = text_;
        const std::size_t from = Utf8::OffsetOf(t, index);
        t.erase(from, Utf8::OffsetOf(t, index + 1) - from);
        Commit(std::move(t), index, true);
    };
    switch (key) {
    case InputKey::Backspace:
        if (caret_ > 0) erase(caret_ - 1);
        return true;
    case InputKey::Delete:
        if (caret_ < length) erase(caret_);
        return true;
    case InputKey::Left:
        SetCaretPosition(caret_ - 1);
        return true;
    case InputKey::Right:
        SetCaretPosition(caret_ + 1);
        return true;
    case InputKey::Home:
        SetCaretPosition(0);
        return true;
    case InputKey::End:
        SetCaretPosition(length);
        return true;
    case InputKey::Enter:
        EndEdit();
        return true;
    case InputKey::Escape:
        // Restoring comes before EndEdit so that onEndEdit carries the old text; onValueChanged is
        // raised first if the text differs from it.
        Commit(textAtFocus_, Utf8::Count(textAtFocus_), true);
        EndEdit();
        return true;
    }
    return false;
}

void InputField::Awake() {
    Selectable::Awake();
    UpdateTextComponent();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnAfterDeserialize() {
    std::string problem;
    if (characterLimit_ < 0) {
        problem = Log::Format("characterLimit {0} must be 0 (none) or more; it stays 0", characterLimit_);
        characterLimit_ = 0;
    }
    // Emptying text_ first makes Commit see any non-empty result as a change and store it. The
    // limit is corrected before this, as Insert reads it.
    const std::string given = std::exchange(text_, std::string());
    SetTextWithoutNotify(given);
    // Thrown last, so the limit and the text are already settled when the error leaves here.
    if (!problem.empty()) throw std::invalid_argument(problem);
}

void InputField::RegisterType() {
    TESS_REGISTER_ENUM(ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password);
    auto t = TESS_REGISTER_TYPE(InputField, Selectable, Engine::UI);
    // Stored as they are and applied together by OnAfterDeserialize (see there). A copy takes them as they are:
    // the original's text already follows its rules.
    t.Field("contentType", &InputField::contentType_);
    t.Field("characterLimit", &InputField::characterLimit_);
    t.Field("text", &InputField::text_);
    // A plain reference: Awake shows the text in it.
    t.Field("textComponent", &InputField::textComponent_);
}

} // namespace engine
