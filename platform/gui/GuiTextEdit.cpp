#include "platform/gui/GuiTextEdit.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace engine {

namespace {

bool IsContinuation(const char* text, int i) {
    return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
}

/// Takes back the characters beyond `limit`, newest first: those just before the cursor, where they were typed.
void LimitLength(ImGuiInputTextCallbackData* data, int limit) {
    int excess = GuiTextEdit::CountCodePoints(data->Buf, data->BufTextLen) - limit;
    if (excess <= 0) return;
    int start = data->CursorPos;
    for (; excess > 0 && start > 0; --excess) {
        --start;
        while (start > 0 && IsContinuation(data->Buf, start))
            --start;
    }
    if (start < data->CursorPos) data->DeleteChars(start, data->CursorPos - start);
    int end = data->BufTextLen;
    for (int cut = end; excess > 0 && cut > 0; --excess) {
        --cut;
        while (cut > 0 && IsContinuation(data->Buf, cut))
            --cut;
        end = cut;
    }
    if (end < data->BufTextLen) data->DeleteChars(end, data->BufTextLen - end);
}

/// The library's undo records point into the text they were made for; after a replacement they would point past it.
void ForgetUndo(ImGuiInputTextState& state) {
    ImStb::StbUndoState& undo = state.Stb.undostate;
    undo.undo_point = 0;
    undo.undo_char_point = 0;
    undo.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
    undo.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
}

/// Puts the cursor before character `chars` of the buffer (at its end when it has fewer), nothing selected.
void PlaceCursor(ImGuiInputTextCallbackData* data, ImGuiInputTextState& state, int chars) {
    int bytes = 0;
    int seen = 0;
    for (; bytes < data->BufTextLen && seen < chars; ++seen) {
        ++bytes;
        while (bytes < data->BufTextLen && IsContinuation(data->Buf, bytes))
            ++bytes;
    }
    data->CursorPos = data->SelectionStart = data->SelectionEnd = bytes;
    // The library moves its cursor only when these differ from the byte offsets it handed in, which they may not
    // after a replacement; its own cursor counts characters.
    state.Stb.cursor = state.Stb.select_start = state.Stb.select_end = seen;
    state.Stb.has_preferred_x = 0;
    state.CursorFollow = true;
    state.CursorAnimReset();
}

} // namespace

GuiTextEdit::GuiTextEdit(const std::string& callerText, bool replace, std::optional<int> cursor, int maxLength)
    : callerText_(callerText), replace_(replace), cursor_(cursor), maxLength_(maxLength) {}

int GuiTextEdit::CountCodePoints(const char* text, int bytes) {
    int count = 0;
    for (int i = 0; i < bytes; ++i)
        if (!IsContinuation(text, i)) ++count;
    return count;
}

int GuiTextEdit::Callback(ImGuiInputTextCallbackData* data) {
    return static_cast<GuiTextEdit*>(data->UserData)->Apply(data);
}

int GuiTextEdit::Apply(ImGuiInputTextCallbackData* data) {
    // Called after the library applied the frame's keys. Until it writes its edit back (after this), the caller's
    // string still holds what the caller passed in.
    ImGuiInputTextState& state = ImGui::GetCurrentContext()->InputTextState;
    std::optional<int> cursor;
    if (replace_) {
        cursor = state.Stb.cursor; // characters before the cursor, kept
        data->DeleteChars(0, data->BufTextLen);
        if (!callerText_.empty()) data->InsertChars(0, callerText_.data(), callerText_.data() + callerText_.size());
        ForgetUndo(state);
        replace_ = false;
    } else if (maxLength_ > 0) {
        // Typing may not lengthen a text the caller made longer than the limit.
        const int before = CountCodePoints(callerText_.data(), static_cast<int>(callerText_.size()));
        LimitLength(data, std::max(maxLength_, before));
    }
    if (cursor_) {
        cursor = cursor_;
        cursor_.reset();
        cursorPlaced_ = true;
    }
    if (cursor) PlaceCursor(data, state, *cursor);
    return 0;
}

} // namespace engine
