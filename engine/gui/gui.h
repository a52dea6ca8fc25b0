#pragma once
// The immediate-mode GUI in the engine's terms, a thin layer over Dear ImGui. Components
// describe their controls in OnGui every frame; GuiSystem (engine/gui/gui_system.h) runs
// the ImGui frame around that pass and draws the result over the picture.
//
// The event model. ImGui lays out, handles input and draws in one pass per frame, so the
// engine's GUI pass runs once per frame too, and that pass is at once the layout, the
// input handling and the repaint:
//   - gui::Event::current describes the frame's input, from the engine's input state of the
//     frame (scripted input drives it exactly like live input). Its type is, by priority:
//     MouseDown or MouseUp (mouse buttons 0-2 went down or up; the input snapshot never
//     puts a button's press and release in one frame), KeyDown or KeyUp (a keyboard key),
//     ScrollWheel, MouseDrag (moved with a button held), MouseMove, and Repaint for a frame
//     with no input. Layout is never the type: every pass lays out.
//   - Controls are drawn in every pass whatever the type, so code should not draw only on
//     Repaint. Use() marks the event taken (type Used) for the rest of the pass.
//   - Buttons report a click (press and release on them) in the pass of the release.
//
// Coordinates. GUI space is pixels from the TOP-left corner of the screen, y down, as the
// layout runs top down (the rest of the engine measures screen pixels from the bottom-left;
// gui::FromScreenPoint converts). Rectangles of BeginArea, BeginWindow and
// DrawTexture are relative to the enclosing area or window, the screen at the top level.
// Texture coordinates keep the engine's convention: (0, 0) is the texture's lower-left.
//
// Layout. Controls outside any area go into an automatically sized, invisible window at the
// top-left corner of the screen. Horizontal groups place their items side by side, vertical
// groups one below the other; a group counts as one item of its parent. FlexibleSpace in a
// horizontal group takes the width that the group's items after it left free in the previous
// pass (so right-aligned items settle after one frame); in a vertical group it does nothing.
//
// Every operation here is for the GUI pass; called outside it, it is reported on the log
// and does nothing. Unbalanced Begin/End calls are reported and repaired at the pass's end.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/content.h"
#include "engine/gui/skin.h"
#include "engine/gui/style.h"
#include "engine/input/key_code.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

namespace engine {

class Texture;

}  // namespace engine

// Everything of the immediate-mode GUI lives in this namespace: the controls, groups and
// layout as free functions (gui::Button, gui::BeginHorizontal ...), their input (gui::Event)
// and their looks (gui::Style, gui::Skin).
namespace engine::gui {

enum class EventType { MouseDown, MouseUp, MouseMove, MouseDrag, KeyDown, KeyUp, ScrollWheel, Repaint, Layout, Used };

// Modifier keys held, as bit flags.
enum class Modifiers : int { None = 0, Shift = 1, Control = 2, Alt = 4, Command = 8 };
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(Modifiers set, Modifiers flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// The input of the current GUI pass (see the event model above).
class Event {
public:
    // The event of the pass in progress (Repaint outside a pass).
    static Event current;

    EventType type = EventType::Repaint;
    Vector2 mousePosition;       // GUI space
    Vector2 delta;               // mouse movement in GUI space, or wheel notches (y down) for ScrollWheel
    int button = 0;              // mouse button of MouseDown, MouseUp and MouseDrag
    KeyCode keyCode = KeyCode::None;
    Modifiers modifiers = Modifiers::None;
    std::string characters;      // typed this frame, UTF-8

    bool shift() const { return HasFlag(modifiers, Modifiers::Shift); }
    bool control() const { return HasFlag(modifiers, Modifiers::Control); }
    bool alt() const { return HasFlag(modifiers, Modifiers::Alt); }
    bool command() const { return HasFlag(modifiers, Modifiers::Command); }
    bool isMouse() const;
    bool isKey() const { return type == EventType::KeyDown || type == EventType::KeyUp; }
    // Marks the event as taken: its type becomes Used.
    void Use() { type = EventType::Used; }
};

// A layout request for one control (gui::Width(250) ...).
struct LayoutOption {
    enum class Kind { Width, Height, ExpandWidth, ExpandHeight };
    Kind kind;
    float value;
};
using LayoutOptions = std::initializer_list<LayoutOption>;

// Whether a control can take the keyboard.
enum class Focus { Passive, Keyboard };

// ---- Control state -------------------------------------------------------------------

// The control that holds the pointer (pressed and not yet released), 0 for none; the
// built-in controls set and clear it, custom controls may claim it with their id.
inline int hotControl = 0;
// The control with keyboard focus (a text field being edited), 0 for none.
inline int keyboardControl = 0;
// Tint multiplied into every control's colours, alpha included.
inline Color tint{1.0f, 1.0f, 1.0f, 1.0f};
// Set when a control's value changed in this pass (text edited, selection moved); the
// pass starts with false, and tools may reset it to watch a stretch of controls.
inline bool changed = false;
// The current skin; the engine's default skin when null.
inline Skin* skin = nullptr;
// The current skin (the default one while `skin` is null).
Skin& CurrentSkin();

// A new control identity, the same in every pass that makes the same calls in the same
// order; `hint` separates families so that one family's ids do not shift another's.
int GetControlId(Focus focus = Focus::Passive);
int GetControlId(int hint, Focus focus = Focus::Passive);

// ---- Coordinates ---------------------------------------------------------------------

// Between engine screen pixels (bottom-left origin) and GUI space (top-left origin).
Vector2 FromScreenPoint(Vector2 screenPoint);
Vector2 ToScreenPoint(Vector2 guiPoint);
// A point of GUI space (Event::current.mousePosition) in the coordinates of the
// current area, window or scroll view, where positioned rectangles are measured; the
// point itself outside any area or outside a pass.
Vector2 ToLocalPoint(Vector2 guiPoint);

// ---- Controls drawn in a given rectangle ---------------------------------------------

// Draws `texture` stretched over `position` (pixels, GUI space, relative to the current
// area), the part `uv` of it (texture coordinates, (0, 0) the lower-left), tinted by
// gui::tint. A null texture is reported on the log.
void DrawTexture(Rect position, const Texture* texture, Rect uv = Rect(0, 0, 1, 1));
// Draws `text` in `position` (pixels, GUI space, relative to the current area), clipped
// to it: the style's background (if any) over the whole rectangle, the text at the top
// left inside the style's padding, in its colour and font size, tinted by gui::tint.
// Takes no part in the layout (the skin's label style when none is given).
void Label(Rect position, std::string_view text);
void Label(Rect position, std::string_view text, const Style& style);

// Keyboard focus by name: the name given to the next control drawn, focusing the named
// control (when it is next drawn, in this pass or the next; then the request lapses), and
// the name of the focused one.
void SetNextControlName(std::string name);
void FocusControl(std::string name);
std::string FocusedControlName();

// ---- Layout --------------------------------------------------------------------------

// Layout options.
inline LayoutOption Width(float pixels) { return {LayoutOption::Kind::Width, pixels}; }
inline LayoutOption Height(float pixels) { return {LayoutOption::Kind::Height, pixels}; }
inline LayoutOption ExpandWidth(bool expand) { return {LayoutOption::Kind::ExpandWidth, expand ? 1.0f : 0.0f}; }
inline LayoutOption ExpandHeight(bool expand) { return {LayoutOption::Kind::ExpandHeight, expand ? 1.0f : 0.0f}; }

// Groups: items side by side, or one below the other; the style's background (if any)
// is drawn behind the group.
void BeginHorizontal(const Style* style = nullptr);
void EndHorizontal();
void BeginVertical(const Style* style = nullptr);
void EndVertical();
// The same, at least as wide and high as the options ask (Width, Height; ExpandWidth
// and ExpandHeight take the room left); a group never shrinks below its content.
void BeginHorizontal(const Style* style, LayoutOptions options);
void BeginVertical(const Style* style, LayoutOptions options);

// A fixed rectangle of the screen (or of the enclosing area) to lay out in.
void BeginArea(Rect rect, const Style* style = nullptr);
void EndArea();
// A titled window that can be moved; `rect` is where it is, written back after a move.
void BeginWindow(std::string_view title, Rect& rect);
void EndWindow();

// A scrolling region: answers the scroll position in pixels (x right, y down) after
// this pass's wheel and scroll-bar input; a changed `scroll` moves the view.
Vector2 BeginScrollView(Vector2 scroll, LayoutOptions options = {});
// The same with its own background style (the skin's "scrollview" when null) and
// scroll-bar styles (their background colours colour the bars; null keeps the default).
Vector2 BeginScrollView(Vector2 scroll, const Style* background, const Style* horizontalBar,
                        const Style* verticalBar, LayoutOptions options = {});
void EndScrollView();

// ---- Controls placed by the layout ---------------------------------------------------

void Label(std::string_view text, LayoutOptions options = {});
void Label(std::string_view text, const Style& style, LayoutOptions options = {});
// True in the pass in which the button was clicked.
bool Button(std::string_view text, LayoutOptions options = {});
bool Button(std::string_view text, const Style& style, LayoutOptions options = {});
void Box(std::string_view text, LayoutOptions options = {});
void Box(std::string_view text, const Style& style, LayoutOptions options = {});
// A one-line text field: answers the text after this pass's typing.
std::string TextField(std::string_view text, LayoutOptions options = {});
std::string TextField(std::string_view text, const Style& style, LayoutOptions options = {});
// Buttons in rows of `xCount`, the `selected` one shown pressed; answers the index
// selected after this pass's clicks (`selected` when none).
int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, LayoutOptions options = {});
int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const Style& style,
                  LayoutOptions options = {});

// A gap of `pixels` along the current group.
void Space(float pixels);
// A gap that takes the free room of a horizontal group (see Layout above).
void FlexibleSpace();

// Reserves a rectangle of `width` x `height` pixels (changed by the options) as the
// next item of the layout and answers it relative to the current area, for controls
// drawn by rectangle; an empty rectangle outside a pass.
Rect ReserveRect(float width, float height, LayoutOptions options = {});

}  // namespace engine::gui
