#pragma once
// The game's immediate-mode GUI: call these from OnGUI.
//
// Coordinates are GUI pixels: origin at the top-left of the screen, +Y down. Rects given to BeginWindow are on the
// screen; rects given to Box, DrawRect, DrawTexture and the pivot of RotateAroundPivot are relative to the top-left
// corner of the innermost window or scroll view (the screen outside any window) and do not scroll with it.
// Controls (Label, Button, TextField, scroll views, groups) are placed by the automatic layout: one below the other,
// or side by side inside BeginHorizontal / EndHorizontal. Outside any window they lay out from the screen's corner.
//
// Each Begin needs its End in the same OnGUI; the GUI pass closes and reports what was left open. Calls outside the
// GUI pass (Update, ...) are reported once and ignored, except FocusControl, GetNameOfFocusedControl, SetTextCursor,
// MakeTexture, CurrentEvent and Events.
//
// State set here (color, the matrix, the next control's name) lasts for the rest of the pass and is reset at the
// start of the next one; several components share one pass, so set it back when done.
// Main thread only; see GuiSystem for a console that mirrors a log written from other threads.

#include "platform/gui/GuiEvent.h"
#include "platform/gui/GuiStyle.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Texture2D;

class Gui {
public:
    /// The tint DrawTexture uses unless it is given a colour; white at the start of each pass.
    static Color color;

    // --- windows and layout

    /// Opens a window at `rect` (screen GUI pixels; at least 32 x 32, smaller sizes grow). The title names it (an
    /// "##suffix" is hidden, to tell same-titled windows apart); an empty title is reported and replaced. True when
    /// its contents are visible; call EndWindow either way. `style` gives its background, its padding, and the
    /// font, size and colour of its title and of the text inside that sets none of its own.
    static bool BeginWindow(std::string_view title, const Rect& rect, GuiWindowFlags flags = GuiWindowFlags::None,
                            const GuiStyle& style = {});
    /// Closes the innermost window.
    static void EndWindow();
    /// Opens a group whose items sit side by side, left to right.
    static void BeginHorizontal();
    /// Closes the innermost horizontal group.
    static void EndHorizontal();
    /// Opens a group whose items stack top to bottom (useful as a column inside a horizontal group).
    static void BeginVertical();
    /// Closes the innermost vertical group.
    static void EndVertical();
    /// `pixels` more room before the next item, along the group's direction (finite; negative pulls closer).
    static void Space(float pixels);
    /// Room that grows to fill what the group's items leave free, shared with the group's other flexible spaces
    /// (outside a group: the window's height). Settles in the second frame the layout is drawn.
    static void FlexibleSpace();
    /// Opens a scrolling region of `size` pixels (0 on an axis: all the room left; negative: all but that much) and
    /// returns its scroll position in pixels. Pass back what it returned, or a new position to scroll there (from the
    /// next frame; values past the end stop at the end): `pos = Gui::BeginScrollView("log", pos);`.
    static Vector2 BeginScrollView(std::string_view id, Vector2 scrollPosition, Vector2 size = {});
    /// Closes the innermost scroll view.
    static void EndScrollView();

    // --- controls

    /// Text, in the style's font, colour and size, over its background and within its padding. Newlines start new
    /// lines.
    static void Label(std::string_view text, const GuiStyle& style = {});
    /// A button with `text` on it; true in the frame a click on it ends (mouse released over it). The text also
    /// identifies it within its window: tell same-captioned buttons apart with an "##suffix", which is not shown.
    static bool Button(std::string_view text);
    /// A one-line text field showing `text`, stretching to the right edge of its window (or style.fixedWidth wide);
    /// while it has the keyboard focus, typed characters and editing keys change `text`, and it returns true in each
    /// frame that changed it. `id` identifies it within its window. `maxLength` limits what can be typed, in
    /// characters (0: no limit; negative values are reported and taken as 0). Return ends the editing (the focus
    /// leaves the field); Escape ends it and undoes it.
    /// A change the caller makes to `text` while the field has the focus shows from that call on: it replaces what
    /// the field holds (what was typed in that frame included), and the cursor stays before the same character,
    /// or at the end when the new text is shorter. The caller's text is not cut to maxLength.
    static bool TextField(std::string_view id, std::string& text, int maxLength = 0, const GuiStyle& style = {});
    /// SetTextCursor's index for the end of the text.
    static constexpr int kTextEnd = std::numeric_limits<int>::max();
    /// Puts the text cursor of the text field named `name` before character `index` (0: the start; kTextEnd, or any
    /// index past the end: the end), with nothing selected. Applied the next time the field is drawn with the
    /// keyboard focus. A field drawn without it has no cursor: the request is dropped there, unless a FocusControl
    /// for the field, made before that draw, gives the field the focus (in the frame after). A negative index is
    /// reported and taken as 0.
    static void SetTextCursor(std::string_view name, int index);
    /// Names the next control (label, button or text field) for FocusControl and GetNameOfFocusedControl.
    static void SetNextControlName(std::string_view name);
    /// Gives the keyboard focus to the text field with that name the next time it is drawn (it has it from the
    /// frame after); "" takes the focus away from every control at once. Only text fields take the focus.
    static void FocusControl(std::string_view name);
    /// The name of the text field that has the keyboard focus; "" when none has it or it has no name.
    static std::string GetNameOfFocusedControl();

    // --- drawing

    /// A filled rect with a one-pixel border in the GUI's border colour.
    static void Box(const Rect& rect, const Color& colour);
    /// A filled rect.
    static void DrawRect(const Rect& rect, const Color& colour);
    /// `texture` stretched over `rect`, tinted by `colour` (the current Gui::color unless given). The corners are
    /// (x, y) (x + width, y) (x + width, y + height) (x, y + height), so a negative width or height mirrors. A null
    /// texture is reported and nothing is drawn.
    static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& texture, const Color& colour = color);
    /// Rotates every later Box, DrawRect and DrawTexture of the pass by `angleDegrees` (clockwise on the screen)
    /// around `pivot`, after whatever rotation is set already, until ResetMatrix.
    static void RotateAroundPivot(float angleDegrees, Vector2 pivot);
    /// Back to drawing without rotation.
    static void ResetMatrix();
    /// A new width x height texture of one colour, applied (ready to draw). Throws std::invalid_argument naming the
    /// size when a side is outside 1..Texture2D::kMaxSize.
    static std::shared_ptr<Texture2D> MakeTexture(int width, int height, const Color& colour);

    // --- events

    /// The first event of this frame; a Repaint event when there is none or outside the pass.
    static GuiEvent& CurrentEvent();
    /// Every event of this frame in the order it arrived (see GuiEvent.h); empty outside the pass.
    static std::span<GuiEvent> Events();
};

} // namespace engine
