/*
 * Builds developer controls on the engine's immediate-mode GUI calls and keeps in static members
 * what must outlast one call: open popups, derived styles, icon textures and colour wheels. Scope
 * objects open a group or change a setting when made and undo it when destroyed, so they must
 * nest. Buttons and popups follow a press to its release through gui::hotControl. A pass starts
 * with BeginGUI, which restarts the numbering that ties a popup to its stored open state;
 * RewriteActivePopup belongs after the controls the list must cover. Reset drops the caches, which
 * fill again on demand.
 */
#include "devtools/gui_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "core/extensions/collections.h"
#include "core/extensions/colours.h"
#include "engine/math/quaternion.h"
#include "engine/assets/resources.h"
#include "engine/render/debug.h"

namespace velmora {

using engine::Color;
namespace gui = engine::gui;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// A stable 31-bit hash of a text (FNV-1a), for control identity hints.
int HashText(std::string_view text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    // Clearing the top bit keeps the hint non-negative as an int.
    return static_cast<int>(h & 0x7FFFFFFFu);
}

// Makes the hint from the rectangle's printed numbers, such as "0,0,20,20". A control that moves
// or changes size therefore gets a different hint, and two controls with equal rectangles get the
// same one.
int HashRect(const Rect& r) {
    std::ostringstream s;
    s << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
    return HashText(s.str());
}

bool MouseInside(const Rect& bounds) {
    // The event's position is converted to local coordinates first, so the bounds must be given
    // relative to the current area.
    return bounds.Contains(gui::ToLocalPoint(gui::Event::current.mousePosition));
}

constexpr float kIndent = 20.0f;
constexpr float kFoldoutHeight = 20.0f;
constexpr int kControlOverflow = 10000;

}  // namespace

const int GUIUtils::popupListHash = HashText("PopupList");
GUIUtils::ColorWheelData GUIUtils::currentColorWheelResolution{8, 0};
GUIUtils::ActivePopup GUIUtils::activePopup;
GUIUtils::TwoVector3Args GUIUtils::Gizmos::drawLine = [](const Vector3& a, const Vector3& b) {
    engine::Debug::DrawLine(a, b);
};

// --- Scopes ------------------------------------------------------------------------

GUIUtils::Horizontal::Horizontal() { gui::BeginHorizontal(); }
GUIUtils::Horizontal::Horizontal(gui::LayoutOptions options) { gui::BeginHorizontal(nullptr, options); }
GUIUtils::Horizontal::Horizontal(std::string_view styleName, gui::LayoutOptions options) {
    // NamedStyle answers a copy; the local keeps it alive while its address is passed to the
    // engine. An empty name becomes a null style.
    const std::optional<gui::Style> style = NamedStyle(styleName);
    gui::BeginHorizontal(style ? &*style : nullptr, options);
}
GUIUtils::Horizontal::Horizontal(const gui::Style& style, gui::LayoutOptions options) {
    gui::BeginHorizontal(&style, options);
}
GUIUtils::Horizontal::~Horizontal() { gui::EndHorizontal(); }

GUIUtils::Vertical::Vertical() { gui::BeginVertical(); }
GUIUtils::Vertical::Vertical(gui::LayoutOptions options) { gui::BeginVertical(nullptr, options); }
GUIUtils::Vertical::Vertical(std::string_view styleName, gui::LayoutOptions options) {
    const std::optional<gui::Style> style = NamedStyle(styleName);
    gui::BeginVertical(style ? &*style : nullptr, options);
}
GUIUtils::Vertical::Vertical(const gui::Style& style, gui::LayoutOptions options) { gui::BeginVertical(&style, options); }
GUIUtils::Vertical::~Vertical() { gui::EndVertical(); }

GUIUtils::Area::Area(Rect rect) { gui::BeginArea(rect); }
GUIUtils::Area::~Area() { gui::EndArea(); }

// The view's answer is written back to the caller's variable, which must persist between passes or
// the view returns to its old position.
GUIUtils::Scroll::Scroll(Vector2& scroll, gui::LayoutOptions options) { scroll = gui::BeginScrollView(scroll, options); }
GUIUtils::Scroll::Scroll(Vector2& scroll, std::string_view styleName, gui::LayoutOptions options) {
    const std::optional<gui::Style> style = NamedStyle(styleName);
    scroll = gui::BeginScrollView(scroll, style ? &*style : nullptr, nullptr, nullptr, options);
}
GUIUtils::Scroll::Scroll(Vector2& scroll, const gui::Style& style, gui::LayoutOptions options) {
    scroll = gui::BeginScrollView(scroll, &style, nullptr, nullptr, options);
}
GUIUtils::Scroll::Scroll(Vector2& scroll, const gui::Style& horizontalStyle, const gui::Style& verticalStyle,
                         gui::LayoutOptions options) {
    scroll = gui::BeginScrollView(scroll, nullptr, &horizontalStyle, &verticalStyle, options);
}
GUIUtils::Scroll::~Scroll() { gui::EndScrollView(); }

GUIUtils::Indent::Indent() { BeginIndent(); }
GUIUtils::Indent::Indent(const gui::Style& style) { BeginIndent(style); }
GUIUtils::Indent::Indent(std::string_view styleName) { BeginIndent(styleName); }
GUIUtils::Indent::~Indent() { EndIndent(); }

// The old size is saved in the initialiser, before the body overwrites it. Rounding up keeps the
// text from being cut by a fraction of a pixel: a natural width of 83.2 gives 84. With onlyExpand
// and an old size of 120 the result stays 120.
GUIUtils::LabelWidth::LabelWidth(std::string_view sizer, bool onlyExpand) : oldfix(minimumFixedWidthLabelSize) {
    const int natural = static_cast<int>(std::ceil(gui::CurrentSkin().label.CalcSize(gui::Content(std::string(sizer))).x));
    minimumFixedWidthLabelSize = onlyExpand ? std::max(natural, oldfix) : natural;
}
GUIUtils::LabelWidth::~LabelWidth() { minimumFixedWidthLabelSize = oldfix; }

GUIUtils::ColoredRegion::ColoredRegion(bool check) : ColoredRegion(check, red) {}
// The tint is saved even when check is false, because the destructor restores it unconditionally.
// Any other change of tint made inside the region is undone with it.
GUIUtils::ColoredRegion::ColoredRegion(bool check, Color color) : oldColor(gui::tint) {
    if (check) gui::tint = color;
}
GUIUtils::ColoredRegion::~ColoredRegion() { gui::tint = oldColor; }

// --- Layout and labels -------------------------------------------------------------

std::optional<gui::Style> GUIUtils::NamedStyle(std::string_view styleName) {
    if (styleName.empty()) return std::nullopt;
    return gui::CurrentSkin().GetStyle(styleName);  // a missing name is reported by the skin
}

// Opens two groups, the vertical one inside the horizontal one, so every call needs one EndIndent,
// which closes them in the opposite order.
void GUIUtils::BeginIndent(const gui::Style& style) {
    gui::BeginHorizontal();
    gui::Space(kIndent);
    gui::BeginVertical(&style);
}
void GUIUtils::BeginIndent(std::string_view styleName) {
    const std::optional<gui::Style> style = NamedStyle(styleName);
    gui::BeginHorizontal();
    gui::Space(kIndent);
    gui::BeginVertical(style ? &*style : nullptr);
}
void GUIUtils::BeginIndent() { BeginIndent(std::string_view()); }
void GUIUtils::EndIndent() {
    gui::EndVertical();
    gui::EndHorizontal();
}

void GUIUtils::FixedWidthLabel(const gui::Content& content) {
    const gui::Style& label = gui::CurrentSkin().label;
    // The minimum lines up the controls that follow short labels, while a longer label keeps its
    // full text: with a minimum of 120, a 90-pixel text takes 120 and a 150-pixel text takes 150.
    const float width = std::max(static_cast<float>(minimumFixedWidthLabelSize), label.CalcSize(content).x);
    gui::Label(content.text, label, {engine::gui::Width(width)});
}

void GUIUtils::WrappedLabel(std::string_view text) { gui::Label(text, StyleWrappingLabel()); }

// Restarting the count at 0 gives the first popup of each pass the number 1 again. Without this
// the numbers would keep climbing, and a popup would not find the open state stored for it in the
// pass before.
void GUIUtils::BeginGUI() {
    activePopup = ActivePopup();
    minimumFixedWidthLabelSize = 120;
    currentControl = 0;
}

// Needs a current skin, since the foldout styles are copied from it. They are not refreshed if the
// skin changes later; only Reset makes the next Foldout build them again.
void GUIUtils::Init() {
    if (initted) return;
    openFoldoutStyle = gui::CurrentSkin().GetStyle("Button");
    openFoldoutStyle.fontStyle = engine::FontStyle::Bold;
    openFoldoutStyle.stretchHeight = true;
    // The closed style is copied here, after the shared settings and before the open style takes
    // on its switched-on look.
    closedFoldoutStyle = openFoldoutStyle;
    // Taken by value before SetNormal changes the style it is read from. A skin without an "on"
    // look falls back to the plain one, so open and closed foldouts then look alike at rest.
    const engine::gui::StyleState onLook = openFoldoutStyle.onNormal.IsSet() ? openFoldoutStyle.onNormal : openFoldoutStyle.Normal();
    openFoldoutStyle.SetNormal(onLook);
    openFoldoutStyle.active = openFoldoutStyle.onActive.IsSet() ? openFoldoutStyle.onActive : onLook;
    initted = true;
}

// --- Styles ------------------------------------------------------------------------

const gui::Style& GUIUtils::Derived(int slot) {
    // Each slot is filled from the skin that is current at the first request and then reused, so a
    // later change of skin has no effect until Reset. The returned reference points into
    // customStyles and must not be kept across a Reset.
    std::optional<gui::Style>& s = customStyles[slot];
    if (s) return *s;
    const engine::gui::Skin& skin = gui::CurrentSkin();
    switch (slot) {
        case 0:
            s = skin.button;
            // Using the pressed look as the resting look makes the button appear held down. If the
            // skin has no pressed look, the style stays an ordinary button.
            if (s->active.IsSet()) s->SetNormal(s->active);
            break;
        case 1:
            s = skin.label;
            s->wordWrap = true;
            s->stretchWidth = false;
            break;
        case 2:
            s = skin.button;
            s->alignment = engine::TextAnchor::MiddleLeft;
            break;
        default:
            s = skin.textArea;
            s->wordWrap = true;
            s->stretchWidth = false;
            break;
    }
    return *s;
}

const gui::Style& GUIUtils::StyleDepressedButton() { return Derived(0); }
const gui::Style& GUIUtils::StyleWrappingLabel() { return Derived(1); }
const gui::Style& GUIUtils::StyleLeftButton() { return Derived(2); }
const gui::Style& GUIUtils::StyleWrappingTextArea() { return Derived(3); }

// --- Controls ----------------------------------------------------------------------

bool GUIUtils::Button(Rect bounds, const gui::Content& content) { return Button(bounds, content, gui::CurrentSkin().button); }

bool GUIUtils::Button(Rect bounds, const gui::Content& content, const gui::Style& style) {
    // The id has to come out the same on the press and on the release, so the bounds should not
    // change while the button is held.
    const int id = gui::GetControlId(HashRect(bounds), engine::gui::Focus::Passive);
    gui::Event& e = gui::Event::current;
    const bool inside = MouseInside(bounds);
    // A button reacts only when nothing is held or when it is the one held. After a press on A and
    // a drag to B, B sees A's id in hotControl and neither lights up nor answers the release.
    const bool hover = inside && (gui::hotControl == 0 || gui::hotControl == id);
    // Every event draws (the engine's pass is at once layout, input and repaint).
    style.Draw(bounds, content, hover, gui::hotControl == id);
    if (e.type == engine::gui::EventType::MouseUp) {
        if (gui::hotControl == id) {
            gui::hotControl = 0;
            e.Use();  // the release ends this press: no other button takes it
        }
        // hover was worked out before hotControl was cleared above, so it still tells whether this
        // button was entitled to the release. Letting go outside the bounds ends the press without
        // a click.
        return hover && inside;
    }
    if (e.type == engine::gui::EventType::MouseDown && hover) {
        gui::hotControl = id;
        e.Use();
    }
    return false;
}

bool GUIUtils::SpriteButton(float width, float height, const engine::Texture* sourceTexture, const engine::Sprite* sprite,
                            bool isDepressed, gui::LayoutOptions options) {
    // The space is reserved before the texture is checked, so a missing texture leaves a gap of
    // the same size and the rest of the layout does not shift.
    const Rect r = engine::gui::ReserveRect(width, height, options);
    if (!sourceTexture) return false;
    const gui::Style& style = isDepressed ? StyleDepressedButton() : gui::CurrentSkin().button;
    if (Button(r, gui::Content::None(), style)) return true;
    // The size check keeps the divisions below from dividing by zero.
    if (sprite && sourceTexture->Width() > 0 && sourceTexture->Height() > 0) {
        const float tw = static_cast<float>(sourceTexture->Width()), th = static_cast<float>(sourceTexture->Height());
        // Texture coordinates are fractions of the whole texture: a sprite at (32, 0) of 16 x 16
        // pixels in a 64 x 64 texture gives (0.5, 0, 0.25, 0.25).
        const Rect uv(sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th);
        gui::DrawTexture(Rect(r.x + 3, r.y + 3, r.width - 6, r.height - 6), sourceTexture, uv);
    }
    return false;
}

int GUIUtils::ButtonList(int current, const std::vector<std::string>& names) {
    int result = current;
    for (size_t i = 0; i < names.size(); ++i) {
        // Compared with current rather than result, so the depressed look moves only when the
        // caller passes the new index back. The loop runs on after a click because every button
        // must still be laid out. An index outside the list leaves all buttons raised.
        const bool selected = static_cast<int>(i) == current;
        if (gui::Button(names[i], selected ? StyleDepressedButton() : gui::CurrentSkin().button))
            result = static_cast<int>(i);
    }
    return result;
}

int GUIUtils::LayoutIntField(int i, gui::LayoutOptions opts) {
    const std::string text = gui::TextField(i == 0 ? std::string() : std::to_string(i), opts);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be a number that fits: "12" gives 12, while "12a" stops before the end,
    // an empty text has no digits and "99999999999" overflows, so these three give 0.
    return ec == std::errc() && ptr == end ? value : 0;
}

float GUIUtils::LayoutFloatField(float i, gui::LayoutOptions opts) {
    std::string shown;
    if (i != 0.0f) {
        std::ostringstream s;
        s << i;
        shown = s.str();
    }
    const std::string text = gui::TextField(shown, opts);
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // std::from_chars also accepts "inf" and "nan", which the finite check turns into 0 along with
    // text that is not entirely a number.
    return ec == std::errc() && ptr == end && std::isfinite(value) ? value : 0.0f;
}

bool GUIUtils::Foldout(bool& open, const gui::Content& content, gui::LayoutOptions additionalStyles) {
    Init();
    std::vector<engine::gui::LayoutOption> options{gui::Height(kFoldoutHeight)};
    options.insert(options.end(), additionalStyles.begin(), additionalStyles.end());
    // A layout button takes an initializer list; the options are laid out through a rectangle.
    const gui::Style& style = open ? openFoldoutStyle : closedFoldoutStyle;
    bool clicked = false;
    // The height is always in the list, so its size is at least 1. The default case covers four or
    // more options and passes on the first four, which leaves room for three from the caller.
    switch (options.size()) {
        case 1: clicked = gui::Button(content.text, style, {options[0]}); break;
        case 2: clicked = gui::Button(content.text, style, {options[0], options[1]}); break;
        case 3: clicked = gui::Button(content.text, style, {options[0], options[1], options[2]}); break;
        default: clicked = gui::Button(content.text, style, {options[0], options[1], options[2], options[3]}); break;
    }
    if (!clicked) return open;
    gui::keyboardControl = 0;
    gui::changed = true;
    // The style was chosen before this flip, so the button itself shows its new look from the next
    // call on, while the caller gets the new state at once.
    open = !open;
    return open;
}

bool GUIUtils::FoldoutValue(bool open, const gui::Content& content, gui::LayoutOptions additionalStyles) {
    return Foldout(open, content, additionalStyles);
}

void GUIUtils::StyledFoldout(bool& state, std::string_view text, const EmptyDelegate& drawFunction, std::string_view style,
                             std::string_view style2) {
    // The scope objects close their groups in reverse order on every way out, including the early
    // return for a closed foldout. Because Foldout updates state before it is tested, a click that
    // opens the foldout also draws its contents in the same call.
    Vertical outer(style, {});
    Foldout(state, gui::Content(std::string(text)));
    if (!state) return;
    Indent indent;
    Vertical inner(style2, {});
    if (drawFunction) drawFunction();
}

bool GUIUtils::StyledFoldoutValue(bool state, std::string_view text, const EmptyDelegate& drawFunction,
                                  std::string_view style, std::string_view style2) {
    StyledFoldout(state, text, drawFunction, style, style2);
    return state;
}

// --- Popups ------------------------------------------------------------------------

namespace {

// The list of an open popup: a box under the button's corner, one entry per row; a
// release over an entry chooses it.
void DrawPopupList(const Rect& position, int& listEntry, const std::vector<gui::Content>& listContent,
                   const gui::Style& boxStyle, const gui::Style& listStyle) {
    // The first entry sets the height of every row, so the entries should be equally tall. With
    // three entries of 20 pixels at y = 100, the box spans 100 to 160 and the last row starts at
    // 140. An empty list gives a box of no height.
    const float rowHeight = listContent.empty() ? 0.0f : listStyle.CalcSize(listContent.front()).y;
    const Rect box(position.x, position.y, position.width, rowHeight * static_cast<float>(listContent.size()));
    boxStyle.Draw(box, gui::Content::None(), false, false);
    const Vector2 mouse = gui::ToLocalPoint(gui::Event::current.mousePosition);
    for (size_t i = 0; i < listContent.size(); ++i) {
        const Rect row(box.x, box.y + rowHeight * static_cast<float>(i), box.width, rowHeight);
        const bool over = row.Contains(mouse);
        listStyle.Draw(row, listContent[i], over, false, static_cast<int>(i) == listEntry);
        // Releasing over the entry that is already chosen changes nothing and does not mark the
        // GUI as changed. The event is not used up here.
        if (over && gui::Event::current.type == engine::gui::EventType::MouseUp && static_cast<int>(i) != listEntry) {
            listEntry = static_cast<int>(i);
            gui::changed = true;
        }
    }
}

}  // namespace

bool GUIUtils::Popup(Rect position, std::string& current, const std::string& button, const std::vector<std::string>& list,
                     const gui::Style& listStyle) {
    std::vector<gui::Content> contents(list.begin(), list.end());
    const auto found = std::find(list.begin(), list.end(), current);
    // A text that is not in the list becomes -1: no row is highlighted, and current keeps its
    // value unless an entry is chosen. When the list holds duplicates, the first one counts as
    // selected.
    int index = found == list.end() ? -1 : static_cast<int>(found - list.begin());
    const bool result = Popup(position, index, gui::Content(button), contents, listStyle);
    if (index >= 0 && index < static_cast<int>(list.size())) current = list[static_cast<size_t>(index)];
    return result;
}

bool GUIUtils::Popup(Rect position, int& listEntry, const gui::Content& buttonContent, const std::vector<gui::Content>& listContent,
                     const gui::Style& listStyle) {
    const engine::gui::Skin& skin = gui::CurrentSkin();
    return Popup(position, listEntry, buttonContent, listContent, skin.GetStyle("button"), skin.GetStyle("box"), listStyle);
}

bool GUIUtils::Popup(Rect position, int& listEntry, const gui::Content& buttonContent, const std::vector<gui::Content>& listContent,
                     const gui::Style& buttonStyle, const gui::Style& boxStyle, const gui::Style& listStyle) {
    NextControl();
    // The popup's place in the pass is its identity, so popups must be drawn in the same order in
    // every pass. If one is skipped, those after it take over each other's open state.
    const int number = currentControl;
    // A popup seen for the first time starts closed. The reference stays valid because nothing is
    // added to or erased from the map before the function returns.
    bool& open = popupsOpen.try_emplace(number, false).first->second;
    const int id = gui::GetControlId(popupListHash, engine::gui::Focus::Passive);
    bool closing = false;
    gui::Event& e = gui::Event::current;
    if (e.type == engine::gui::EventType::MouseUp) {
        // Any release closes an open list, wherever the mouse is. The gesture is thus press, drag
        // to an entry and let go; a plain click on the button opens the list and closes it again.
        closing = open;
        if (gui::hotControl == id) gui::hotControl = 0;
    } else if (e.type == engine::gui::EventType::MouseDown && MouseInside(position)) {
        gui::hotControl = id;
        open = true;
        closing = false;
    }
    gui::Label(position, buttonContent.text, buttonStyle);
    if (open) {
        activePopup.shown = true;
        activePopup.position = position;
        activePopup.boxStyle = boxStyle;
        activePopup.listContent = listContent;
        // Copied before the list is drawn below, so activePopup holds the entry as it was before
        // any choice made in this call. If several popups are open, the last one drawn is the one
        // kept.
        activePopup.listEntry = listEntry;
        activePopup.listStyle = listStyle;
        DrawPopupList(position, listEntry, listContent, boxStyle, listStyle);
    }
    // Closing waits until the list has been drawn, because DrawPopupList must see this same
    // release to register the chosen entry.
    if (closing) open = false;
    return closing;
}

void GUIUtils::RewriteActivePopup() {
    if (!activePopup.shown) return;
    // The stored position is relative to the area that was current when Popup ran, so this call
    // belongs in the same area, after the controls the list should cover.
    DrawPopupList(activePopup.position, activePopup.listEntry, activePopup.listContent, activePopup.boxStyle,
                  activePopup.listStyle);
}

void GUIUtils::NextControl() {
    ++currentControl;
    // Comparing with the highest count already reported keeps repeated passes from logging the
    // same number again: 10001 is reported once, and then only a higher count is.
    if (currentControl > kControlOverflow && currentControl > maxControlCount) {
        maxControlCount = currentControl;
        engine::Log::Error(std::to_string(currentControl) + " GUIUtils controls! Did you GUIUtils.BeginGUI?");
    }
}

// --- Array editor ------------------------------------------------------------------

void GUIUtils::EnsureArrayContents() {
    // Comparing the image with the cached icon, rather than only testing that it is set, rebuilds
    // all the contents when the icon cache now answers a different texture.
    if (gcInsert.image && gcInsert.image == Icon("GUIUInsertNew")) return;
    gcCopy = gui::Content(Icon("GUIUToBin"), "Copy");
    gcPaste = gui::Content(Icon("GUIUFromBin"), "Paste");
    gcDownArrow = gui::Content(Icon("GUIUDownTriangle"), "Move Down");
    gcUpArrow = gui::Content(Icon("GUIUUpTriangle"), "Move Up");
    gcDuplicate = gui::Content(Icon("GUIUDuplicate"), "Duplicate");
    gcInsert = gui::Content(Icon("GUIUInsertNew"), "Insert new before");
    gcRemove = gui::Content(Icon("GUIURemove"), "Remove");
}

gui::Style GUIUtils::ArrayButtonStyle() {
    const engine::gui::Skin& skin = gui::CurrentSkin();
    const gui::Style* mini = skin.FindStyle("minibutton");
    // Works on a copy, so the padding and alignment set below do not alter the skin.
    gui::Style style = mini ? *mini : skin.button;
    style.padding = {2, 2, 2, 2};
    style.alignment = engine::TextAnchor::MiddleCenter;
    return style;
}

bool GUIUtils::ArrayButton(const gui::Content& content, const gui::Style& style) {
    const Rect r = engine::gui::ReserveRect(kArrayButtonWidth, std::max(style.CalcSize(content).y, kArrayButtonWidth),
                                                     {gui::Width(kArrayButtonWidth)});
    return Button(r, content, style);
}

void GUIUtils::ArrayButtonSpace(const gui::Style& style) {
    // Stands in for an arrow that a first or last row lacks, so that the buttons after it stay in
    // the same columns. With a left margin of 4 the space is 24 pixels.
    gui::Space(kArrayButtonWidth + static_cast<float>(style.margin.left));
}

bool GUIUtils::AddButton(const std::string& text) { return gui::Button(text, {gui::ExpandWidth(false)}); }

// --- Colour wheel ------------------------------------------------------------------

std::vector<Color> GUIUtils::GenerateColorWheel(ColorWheelData data) {
    const int n = std::max(data.resolution, 1);
    // One trip from red through green and blue back to red moves 3 units of channel value, split
    // evenly over n colours. For n = 8 the step is 0.375, and the first colour is (0.625, 0.375,
    // 0), one step past red; the last colour is red itself.
    const float step = 3.0f / static_cast<float>(n);
    float r = 1.0f, g = 0.0f, b = 0.0f;
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(n));
    const auto emit = [&] { colors.push_back(UtilityExtensions::Desaturated(Color(r, g, b, 1.0f), data.desaturation)); };
    // Rounding can leave a sliver of a channel; below this it counts as spent.
    constexpr float kSliver = 1e-5f;
    // Each loop drains one channel into the next. The size test stops rounding errors from adding
    // a colour beyond n.
    while (r > kSliver && static_cast<int>(colors.size()) < n) {
        const float m = std::min(r, step);
        r -= m;
        const float o = step - m;
        if (o > 0.0f) {
            // When red runs out in mid-step, the remainder o moves on from green to blue, so green
            // gains m and loses o. For n = 8 the third step starts at (0.25, 0.75, 0) with m =
            // 0.25 and o = 0.125 and ends at (0, 0.875, 0.125).
            g += m - o;
            b += o;
        } else {
            g += m;
        }
        emit();
    }
    while (g > kSliver && static_cast<int>(colors.size()) < n) {
        const float m = std::min(g, step);
        g -= m;
        const float o = step - m;
        if (o > 0.0f) {
            // The same carry one channel further: the part of the step that green cannot supply
            // passes from blue to red.
            r += o;
            b += m - o;
        } else {
            b += m;
        }
        emit();
    }
    while (b > kSliver && static_cast<int>(colors.size()) < n) {
        const float m = std::min(b, step);
        b -= m;
        r += m;
        emit();
    }
    return colors;
}

void GUIUtils::SetColorWheelData(ColorWheelData cwd) {
    currentColorWheelResolution = cwd;
    // Wheels are stored by resolution and desaturation together, so returning to an earlier pair
    // reuses its colours.
    if (!colorWheels.contains(cwd)) colorWheels[cwd] = GenerateColorWheel(cwd);
}

Color GUIUtils::ColorWheelElement(int index) {
    // Makes sure the wheel exists before the lookup, as it does not before first use or after
    // Reset; otherwise operator[] would insert an empty list, leaving no colour to index.
    SetColorWheelData(currentColorWheelResolution);
    return UtilityExtensions::IndexModLength(colorWheels[currentColorWheelResolution], index);
}

void GUIUtils::SetColorWheelResolution(int resolution) {
    if (resolution < 3) {
        engine::Log::Error("Can't set color wheel resolution below 3.");
        return;
    }
    SetColorWheelData({resolution, currentColorWheelResolution.desaturation});
}

void GUIUtils::SetColorWheelDesaturation(int desaturation) {
    if (desaturation < 0) {
        engine::Log::Error("Can't set color wheel desaturation below 0.");
        return;
    }
    SetColorWheelData({currentColorWheelResolution.resolution, desaturation});
}

void GUIUtils::DisposeColorWheel() {
    // If the wheel in use is already (8, 0), it is erased here and generated afresh by the next
    // line.
    colorWheels.erase(currentColorWheelResolution);
    SetColorWheelData({8, 0});
}

// --- Arrows and icons --------------------------------------------------------------

void GUIUtils::DrawArrow(const Vector3& from, const Vector3& to, const TwoVector3Args& func, float capLength, float capAngle,
                         int capCorners) {
    // Calling an empty std::function would throw, so this case is logged and nothing is drawn.
    if (!func) {
        engine::Log::Error("GUIUtils::DrawArrow: no line-drawing function given");
        return;
    }
    const Vector3 shaft = to - from;
    // The cap's length is a fraction of the shaft: 0.2 on a shaft 10 units long gives lines of 2
    // units.
    Vector3 cap = shaft * capLength;
    // The cap turns about an axis across the shaft: across the up axis, or across the
    // right axis for a shaft along the up axis (either way up, any length).
    Vector3 across = Vector3::Cross(cap, Vector3::Up());
    // The cross product vanishes for a shaft parallel to the up axis and would leave no axis to
    // turn about, hence the second choice.
    if (across.SqrMagnitude() < 1e-12f) across = Vector3::Cross(cap, Vector3::Right());
    // The cap starts out pointing along the shaft. With the default angle of 15 it turns by 165
    // degrees and so points back from the tip, 15 degrees off the shaft.
    if (across.SqrMagnitude() > 0.0f) cap = engine::Quaternion::AngleAxis(180.0f - capAngle, across) * cap;
    func(from, to);
    const int k = std::max(capCorners, 2);
    const bool canTurn = shaft.SqrMagnitude() > 0.0f;
    for (int i = 0; i < k; ++i) {
        func(to, to + cap);
        // Spreads the lines evenly round the shaft, 90 degrees apart for four corners. A shaft of
        // zero length gives no axis, so the turn is skipped.
        if (canTurn) cap = engine::Quaternion::AngleAxis(360.0f / static_cast<float>(k), shaft) * cap;
    }
}

void GUIUtils::Gizmos::DrawArrow(const Vector3& from, const Vector3& to, float capLength, float capAngle, int capCorners) {
    GUIUtils::DrawArrow(from, to, drawLine, capLength, capAngle, capCorners);
}

void GUIUtils::Gizmos::DrawArrowRatio(const Vector3& from, const Vector3& to, float capRatio, float capAngle, int capCorners) {
    DrawArrow(from, to, (from - to).Magnitude() * capRatio, capAngle, capCorners);
}

engine::Texture* GUIUtils::Icon(const std::string& name) {
    auto found = icons.find(name);
    // An entry whose reference no longer holds a texture counts as missing and is loaded again.
    if (found != icons.end() && found->second) return found->second.Get();
    engine::Texture* texture = engine::Resources::Load<engine::Texture>(iconFolder + name);
    if (!texture) {
        engine::Log::Error("Couldn't load icon " + name + " from a Resources folder");
        // Kept for the life of the program, like the loaded icons.
        static engine::Texture* missing = [] {
            auto* t = new engine::Texture("%%%#", 1, 1);
            t->SetPixel(0, 0, engine::Color32(255, 0, 0, 255));
            t->Apply();
            return t;
        }();
        texture = missing;
    }
    icons[name] = engine::Ref<engine::Texture>(texture);
    return texture;
}

// Leaves iconFolder and Gizmos::drawLine as they are. References obtained from the derived styles
// are invalid afterwards. The label size returns to 80, the value in force until a BeginGUI sets
// 120.
void GUIUtils::Reset() {
    currentControl = 0;
    maxControlCount = 0;
    colorWheels.clear();
    currentColorWheelResolution = {8, 0};
    icons.clear();
    gcUpArrow = gcDownArrow = gcDuplicate = gcCopy = gcPaste = gcRemove = gcInsert = gui::Content();
    for (std::optional<gui::Style>& s : customStyles) s.reset();
    popupsOpen.clear();
    activePopup = ActivePopup();
    minimumFixedWidthLabelSize = 80;
    openFoldoutStyle = closedFoldoutStyle = gui::Style();
    // Must be cleared together with the foldout styles above; otherwise Init would return early
    // and foldouts would be drawn with empty styles.
    initted = false;
}

}  // namespace velmora
