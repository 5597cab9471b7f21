#pragma once
// What a text field's callback does in one frame of the GUI library, while the field has the keyboard focus: take the
// caller's changed text, place the cursor a caller asked for, and hold what is typed to the length limit. Used by
// Gui::TextField alone.

#include <optional>
#include <string>

struct ImGuiInputTextCallbackData;

namespace engine {

class GuiTextEdit {
public:
    /// `callerText` is the string the caller passed in (it must outlive the library's call); `replace` says the
    /// caller changed it since the field last gave it back. `cursor` is a character index to put the cursor before
    /// (past the end: the end); `maxLength` the limit in characters (0: none).
    GuiTextEdit(const std::string& callerText, bool replace, std::optional<int> cursor, int maxLength);

    /// The library's callback; its user data must be this object. Every frame with the focus: a replacement (the
    /// cursor keeps its character index, clamped to the new text, the undo records are dropped) or else the length
    /// limit; then the cursor asked for, with nothing selected.
    static int Callback(ImGuiInputTextCallbackData* data);
    /// True once the cursor asked for was placed.
    bool CursorPlaced() const { return cursorPlaced_; }

    /// Code points in `bytes` bytes of UTF-8 text.
    static int CountCodePoints(const char* text, int bytes);

private:
    int Apply(ImGuiInputTextCallbackData* data);

    const std::string& callerText_;
    bool replace_;
    std::optional<int> cursor_;
    int maxLength_;
    bool cursorPlaced_ = false;
};

} // namespace engine
