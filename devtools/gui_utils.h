#pragma once
// Helpers over the immediate-mode GUI (engine/gui/gui.h) for the developer displays:
// layout scopes, derived styles, buttons with their own press tracking, foldouts, drop-down
// popups, an editor for arrays, a colour wheel of evenly spaced hues, arrows drawn with any
// line function, and a cache of icon textures. Everything is for the main thread; the
// controls are for the GUI pass (outside it the engine reports each call and does nothing).
// A tool calls BeginGUI at the start of each of its passes.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/gui/gui.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/reflect/registry.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace velmora {

class GUIUtils {
public:
    // --- Callback types ------------------------------------------------------------
    using TwoVector3Args = std::function<void(const engine::Vector3& a, const engine::Vector3& b)>;  // a line from a to b
    using EmptyDelegate = std::function<void()>;
    using IndexNotify = std::function<void(int ix)>;
    using DualIndicesQuery = std::function<bool(int ix1, int ix2)>;
    using DualIndicesNotify = std::function<void(int ix1, int ix2)>;
    template <class T>
    using RefAndIndexQuery = std::function<bool(T& arg, int ix)>;
    template <class T>
    using RefAndIndexNotify = std::function<void(T& arg, int ix)>;
    template <class T>
    using ElementAndIndexQuery = std::function<bool(const T& arg, int ix)>;
    template <class T>
    using ElementAndIndexNotify = std::function<void(const T& arg, int ix)>;
    template <class T>
    using ElementCopier = std::function<T(const T& t)>;
    template <class T>
    using ElementBuilder = std::function<T()>;
    using RefreshPopupOptions = std::function<void()>;

    // --- Nested types --------------------------------------------------------------

    // A colour wheel: `resolution` colours, each desaturated `desaturation` times.
    struct ColorWheelData {
        int resolution = 8;
        int desaturation = 0;
        friend bool operator==(const ColorWheelData&, const ColorWheelData&) = default;
        struct Hash {
            size_t operator()(const ColorWheelData& d) const {
                return std::hash<int>()(d.resolution) ^ std::hash<int>()(d.desaturation);
            }
        };
    };

    // The popup opened in this pass, kept to draw its list again over later controls.
    struct ActivePopup {
        bool shown = false;  // a popup was opened in this pass
        engine::Rect position;
        std::vector<engine::gui::Content> listContent;
        int listEntry = -1;
        engine::gui::Style listStyle;
        engine::gui::Style boxStyle;
    };

    // One value per element type that the array editor's copy and paste go through.
    template <class T>
    struct Clipboard {
        static inline std::optional<T> value;
    };

    // --- Scopes: each begins something when made and ends it when destroyed ----------

    class Horizontal {
    public:
        Horizontal();
        explicit Horizontal(engine::gui::LayoutOptions options);
        Horizontal(std::string_view styleName, engine::gui::LayoutOptions options);  // empty name: no style
        Horizontal(const engine::gui::Style& style, engine::gui::LayoutOptions options);
        ~Horizontal();
        Horizontal(const Horizontal&) = delete;
        Horizontal& operator=(const Horizontal&) = delete;
    };

    class Vertical {
    public:
        Vertical();
        explicit Vertical(engine::gui::LayoutOptions options);
        Vertical(std::string_view styleName, engine::gui::LayoutOptions options);  // empty name: no style
        Vertical(const engine::gui::Style& style, engine::gui::LayoutOptions options);
        ~Vertical();
        Vertical(const Vertical&) = delete;
        Vertical& operator=(const Vertical&) = delete;
    };

    class Area {
    public:
        explicit Area(engine::Rect rect);
        ~Area();
        Area(const Area&) = delete;
        Area& operator=(const Area&) = delete;
    };

    // A scroll view at `scroll`, which receives the position the view answers.
    class Scroll {
    public:
        Scroll(engine::Vector2& scroll, engine::gui::LayoutOptions options = {});
        Scroll(engine::Vector2& scroll, std::string_view styleName, engine::gui::LayoutOptions options = {});
        Scroll(engine::Vector2& scroll, const engine::gui::Style& style, engine::gui::LayoutOptions options = {});
        Scroll(engine::Vector2& scroll, const engine::gui::Style& horizontalStyle, const engine::gui::Style& verticalStyle,
               engine::gui::LayoutOptions options = {});
        ~Scroll();
        Scroll(const Scroll&) = delete;
        Scroll& operator=(const Scroll&) = delete;
    };

    // BeginIndent when made, EndIndent when destroyed.
    class Indent {
    public:
        Indent();
        explicit Indent(const engine::gui::Style& style);
        explicit Indent(std::string_view styleName);  // empty name: no style
        ~Indent();
        Indent(const Indent&) = delete;
        Indent& operator=(const Indent&) = delete;
    };

    // Sets the fixed-width label size to the natural width of `sizer` in the label style
    // (only ever growing it when `onlyExpand`); restores the old size when destroyed.
    class LabelWidth {
    public:
        explicit LabelWidth(std::string_view sizer, bool onlyExpand = false);
        ~LabelWidth();
        LabelWidth(const LabelWidth&) = delete;
        LabelWidth& operator=(const LabelWidth&) = delete;
        int oldfix;
    };

    // Tints the GUI with `color` when `check` (red in the one-argument form); restores the
    // old GUI colour when destroyed.
    class ColoredRegion {
    public:
        static inline const engine::Color red{1.0f, 0.8f, 0.8f, 1.0f};
        static inline const engine::Color yellow{1.0f, 1.0f, 0.6f, 1.0f};
        explicit ColoredRegion(bool check);
        ColoredRegion(bool check, engine::Color color);
        ~ColoredRegion();
        ColoredRegion(const ColoredRegion&) = delete;
        ColoredRegion& operator=(const ColoredRegion&) = delete;
        engine::Color oldColor;
    };

    // Arrows with the editor's gizmo lines: `drawLine` (one-frame white debug lines unless
    // replaced).
    struct Gizmos {
        static TwoVector3Args drawLine;
        static void DrawArrow(const engine::Vector3& from, const engine::Vector3& to, float capLength = 0.2f,
                              float capAngle = 15.0f, int capCorners = 4);
        // The cap is |from - to| * capRatio of the arrow's length long.
        static void DrawArrowRatio(const engine::Vector3& from, const engine::Vector3& to, float capRatio = 0.2f,
                                   float capAngle = 15.0f, int capCorners = 4);
    };

    // --- Class-wide state ----------------------------------------------------------

    static inline int currentControl = 0;   // popups drawn in this pass
    static inline int maxControlCount = 0;  // highest count the overflow warning reported
    static inline std::unordered_map<ColorWheelData, std::vector<engine::Color>, ColorWheelData::Hash> colorWheels;
    static ColorWheelData currentColorWheelResolution;  // the wheel in use, (8, 0) at first
    static inline std::unordered_map<std::string, engine::Ref<engine::Texture>> icons;
    static inline engine::gui::Content gcUpArrow, gcDownArrow, gcDuplicate, gcCopy, gcPaste, gcRemove, gcInsert;
    static inline std::optional<engine::gui::Style> customStyles[20];  // derived styles, made on first use
    static const int popupListHash;                                  // hash of "PopupList"
    static inline std::unordered_map<int, bool> popupsOpen;          // by the popup's number in the pass
    static ActivePopup activePopup;
    static inline int minimumFixedWidthLabelSize = 80;  // pixels; BeginGUI sets 120
    static inline engine::gui::Style openFoldoutStyle, closedFoldoutStyle;
    static inline bool initted = false;
    // Folder below resources/ that Icon loads from.
    static inline std::string iconFolder = "art/ui/devtools/";
    // Width (and least height) of every array-editor button, pixels.
    static constexpr float kArrayButtonWidth = 20.0f;

    // --- Layout and labels ---------------------------------------------------------

    // A horizontal group, 20 pixels of space, then a vertical group with the style.
    static void BeginIndent(const engine::gui::Style& style);
    static void BeginIndent(std::string_view styleName);  // empty name: no style
    static void BeginIndent();
    // Ends the vertical, then the horizontal group of BeginIndent.
    static void EndIndent();
    // A label as wide as the larger of minimumFixedWidthLabelSize and its natural width.
    static void FixedWidthLabel(const engine::gui::Content& content);
    // A label in StyleWrappingLabel.
    static void WrappedLabel(std::string_view text);
    // At the start of every GUI pass of a tool: forgets the active popup, sets the label
    // width to 120 and the popup count to 0.
    static void BeginGUI();
    // Makes the foldout styles (once).
    static void Init();

    // --- Derived styles (copies of skin styles, made on first request) --------------

    static const engine::gui::Style& StyleDepressedButton();   // a button that always looks pressed
    static const engine::gui::Style& StyleWrappingLabel();     // a label wrapping its words, not stretching
    static const engine::gui::Style& StyleLeftButton();        // a button with its text middle-left
    static const engine::gui::Style& StyleWrappingTextArea();  // a text area wrapping its words, not stretching

    // --- Controls ------------------------------------------------------------------

    // A button at `bounds` (relative to the current area) with its own press tracking: true
    // on the release over it that ends a press begun on it, or when nothing was held.
    static bool Button(engine::Rect bounds, const engine::gui::Content& content);
    static bool Button(engine::Rect bounds, const engine::gui::Content& content, const engine::gui::Style& style);
    // A width x height layout button showing `sprite`'s part of `sourceTexture` inset by 3
    // pixels, pressed-looking when `isDepressed`; false without a texture.
    static bool SpriteButton(float width, float height, const engine::Texture* sourceTexture, const engine::Sprite* sprite,
                             bool isDepressed, engine::gui::LayoutOptions options = {});
    // One button per name, the `current` one depressed; the clicked index, else `current`.
    static int ButtonList(int current, const std::vector<std::string>& names);
    // Text fields for a number (empty for 0); text that does not convert gives 0.
    static int LayoutIntField(int i, engine::gui::LayoutOptions opts = {});
    static float LayoutFloatField(float i, engine::gui::LayoutOptions opts = {});
    // A 20-pixel-high button in the open or closed foldout style; a click clears keyboard
    // focus, marks the GUI changed and flips `open`. Answers the (new) state.
    static bool Foldout(bool& open, const engine::gui::Content& content, engine::gui::LayoutOptions additionalStyles = {});
    // The same on a copy of the state.
    static bool FoldoutValue(bool open, const engine::gui::Content& content, engine::gui::LayoutOptions additionalStyles = {});
    // A vertical group in `style` holding a foldout and, when open, an indented vertical
    // group in `style2` where `drawFunction` runs.
    static void StyledFoldout(bool& state, std::string_view text, const EmptyDelegate& drawFunction,
                              std::string_view style = "", std::string_view style2 = "");
    // The same on a copy of the state; answers the new state.
    static bool StyledFoldoutValue(bool state, std::string_view text, const EmptyDelegate& drawFunction,
                                   std::string_view style = "", std::string_view style2 = "");

    // A drop-down: press on `position` to open the list, release over an entry to choose
    // it. True on the release that closes it. The text form finds `current` among `list`
    // and writes back the chosen text; the content form uses the skin's "button" and "box".
    static bool Popup(engine::Rect position, std::string& current, const std::string& button,
                      const std::vector<std::string>& list, const engine::gui::Style& listStyle);
    static bool Popup(engine::Rect position, int& listEntry, const engine::gui::Content& buttonContent,
                      const std::vector<engine::gui::Content>& listContent, const engine::gui::Style& listStyle);
    static bool Popup(engine::Rect position, int& listEntry, const engine::gui::Content& buttonContent,
                      const std::vector<engine::gui::Content>& listContent, const engine::gui::Style& buttonStyle,
                      const engine::gui::Style& boxStyle, const engine::gui::Style& listStyle);
    // Draws the popup opened in this pass again (over later controls); its choice goes to
    // activePopup.listEntry.
    static void RewriteActivePopup();
    // Counts a popup of this pass; reports a runaway count (BeginGUI never called).
    static void NextControl();

    // --- Arrays --------------------------------------------------------------------

    // `newOne` inserted at `ix` (0 to the length); IndexOutOfRange otherwise.
    template <class T>
    static void ArrayInsert(std::vector<T>& arr, int ix, T newOne);
    // Entry `rem` removed; IndexOutOfRange for an index outside the array.
    template <class T>
    static void ArrayRemove(std::vector<T>& arr, int rem);
    // Entries `ix` and `ix2` exchanged; IndexOutOfRange for an index outside the array.
    template <class T>
    static void ArraySwap(std::vector<T>& arr, int ix, int ix2);
    // A new element made by its parameterless construction.
    template <class T>
    static T GetNewArrArrElement() {
        return T();
    }

    // What the array editor shows and reports; every part is optional.
    template <class T>
    struct ArrayEditor {
        RefAndIndexQuery<T> header{};        // draws a row's own controls; answers whether the row is expanded
        RefAndIndexNotify<T> body{};         // draws an expanded row's contents
        ElementAndIndexQuery<T> preRemove{};  // false prevents the removal
        IndexNotify removed{};
        IndexNotify added{};
        DualIndicesQuery preSwap{};  // false prevents the move
        DualIndicesNotify swapped{};
        ElementCopier<T> duplicator{};  // enables the duplicate button
        ElementCopier<T> copier{};      // enables copy and paste
        bool forbidRearrange = false;
        bool forbidDelete = false;
        bool forbidAdd = false;
        std::string elementName{};          // for the add button; the element type's name when empty
        std::string elementStyle{};         // style name of each row; empty for none
        std::string contentsBorderStyle{};  // style name around a row's body; empty for none
    };

    // The array editor: per row insert, move up and down, duplicate, copy, paste and
    // remove buttons, then an "Add New" button. New elements are GetNewArrArrElement<T>().
    template <class T>
    static void ArrangableArray(std::vector<T>& ina, const ArrayEditor<T>& editor = {}) {
        ArrangableArrayInternal<T>(ina, editor, [] { return GetNewArrArrElement<T>(); });
    }
    // New elements are made by `constructor`.
    template <class T>
    static void ArrangableArrayWithConstructor(std::vector<T>& ina, const ElementBuilder<T>& constructor,
                                               const ArrayEditor<T>& editor = {}) {
        ArrangableArrayInternal<T>(ina, editor, constructor ? constructor : ElementBuilder<T>([] { return T(); }));
    }
    // New elements are `newValue` itself.
    template <class T>
    static void ArrangableArrayWithValue(std::vector<T>& ina, const T& newValue, const ArrayEditor<T>& editor = {}) {
        ArrangableArrayInternal<T>(ina, editor, [&newValue] { return newValue; });
    }

    // --- Colour wheel --------------------------------------------------------------

    // The `resolution` colours of the wheel, red to green to blue and back to red.
    static std::vector<engine::Color> GenerateColorWheel(ColorWheelData data);
    // Makes `cwd` the wheel in use, generating its colours unless they exist.
    static void SetColorWheelData(ColorWheelData cwd);
    // The colour at `index` of the wheel in use, wrapped into range (-1 is the last).
    static engine::Color ColorWheelElement(int index);
    static int ColorWheelResolution() { return currentColorWheelResolution.resolution; }
    static int ColorWheelDesaturation() { return currentColorWheelResolution.desaturation; }
    // Switch to the wheel with that value (the other kept); below 3 (resolution) or 0
    // (desaturation) logs an error and changes nothing.
    static void SetColorWheelResolution(int resolution);
    static void SetColorWheelDesaturation(int desaturation);
    // Drops the colours of the wheel in use and switches back to (8, 0).
    static void DisposeColorWheel();

    // --- Arrows and icons ----------------------------------------------------------

    // A shaft from `from` to `to` and `capCorners` (at least 2) cap lines from `to`, each
    // |to - from| * capLength long and `capAngle` degrees off the reversed shaft.
    static void DrawArrow(const engine::Vector3& from, const engine::Vector3& to, const TwoVector3Args& func,
                          float capLength = 0.2f, float capAngle = 15.0f, int capCorners = 4);
    // The icon texture `name` below iconFolder, cached; a missing one is logged once and
    // stands in as a 1x1 red texture named "%%%#".
    static engine::Texture* Icon(const std::string& name);

    // Forgets all class-wide state (icons, wheels, styles, popups), as at start-up.
    static void Reset();

private:
    // The contents of the array editor's buttons (made on first use).
    static void EnsureArrayContents();
    // The style of the array editor's buttons: the skin's "minibutton" or its button,
    // with room for a 16-pixel icon in 20 pixels.
    static engine::gui::Style ArrayButtonStyle();
    // A 20-pixel-wide layout button with an icon; a space of the same width plus the
    // style's left margin.
    static bool ArrayButton(const engine::gui::Content& content, const engine::gui::Style& style);
    static void ArrayButtonSpace(const engine::gui::Style& style);
    static bool AddButton(const std::string& text);
    // A style looked up by name in the current skin (nullopt for an empty name).
    static std::optional<engine::gui::Style> NamedStyle(std::string_view styleName);
    static const engine::gui::Style& Derived(int slot);

    template <class T>
    static std::string ElementTypeName() {
        if constexpr (requires { engine::TypeOf<T>(); }) {
            const std::string name = engine::TypeOf<T>().Name();
            if (!name.empty()) return name;
        }
        return "Element";
    }
    template <class T>
    static bool IsEmptyElement(const T& v) {
        if constexpr (requires { v == nullptr; }) return v == nullptr;
        else return false;
    }

    template <class T>
    static void ArrangableArrayInternal(std::vector<T>& ina, const ArrayEditor<T>& e, const ElementBuilder<T>& build);
};

// --- Templates ---------------------------------------------------------------------

template <class T>
void GUIUtils::ArrayInsert(std::vector<T>& arr, int ix, T newOne) {
    if (ix < 0 || static_cast<size_t>(ix) > arr.size())
        throw engine::IndexOutOfRange("GUIUtils::ArrayInsert: index " + std::to_string(ix) + " outside 0.." +
                                      std::to_string(arr.size()));
    arr.insert(arr.begin() + ix, std::move(newOne));
}

template <class T>
void GUIUtils::ArrayRemove(std::vector<T>& arr, int rem) {
    if (rem < 0 || static_cast<size_t>(rem) >= arr.size())
        throw engine::IndexOutOfRange("GUIUtils::ArrayRemove: index " + std::to_string(rem) + " outside an array of " +
                                      std::to_string(arr.size()));
    arr.erase(arr.begin() + rem);
}

template <class T>
void GUIUtils::ArraySwap(std::vector<T>& arr, int ix, int ix2) {
    const auto n = arr.size();
    if (ix < 0 || ix2 < 0 || static_cast<size_t>(ix) >= n || static_cast<size_t>(ix2) >= n)
        throw engine::IndexOutOfRange("GUIUtils::ArraySwap: indices " + std::to_string(ix) + " and " + std::to_string(ix2) +
                                      " in an array of " + std::to_string(n));
    std::swap(arr[static_cast<size_t>(ix)], arr[static_cast<size_t>(ix2)]);
}

template <class T>
void GUIUtils::ArrangableArrayInternal(std::vector<T>& ina, const ArrayEditor<T>& e, const ElementBuilder<T>& build) {
    EnsureArrayContents();
    const engine::gui::Style style = ArrayButtonStyle();
    const std::optional<engine::gui::Style> rowStyle = NamedStyle(e.elementStyle);
    int remove = -1;
    for (int i = 0; i < static_cast<int>(ina.size()); ++i) {
        const auto at = [&ina](int ix) -> T& { return ina[static_cast<size_t>(ix)]; };
        engine::gui::BeginVertical(rowStyle ? &*rowStyle : nullptr);
        engine::gui::BeginHorizontal();
        const bool expanded = e.header ? e.header(at(i), i) : true;
        if (!e.forbidRearrange) {
            if (ArrayButton(gcInsert, style)) {
                ArrayInsert(ina, i, build());
                if (e.added) e.added(i);
            }
            if (i > 0) {
                if (ArrayButton(gcUpArrow, style) && (!e.preSwap || e.preSwap(i, i - 1))) {
                    ArraySwap(ina, i, i - 1);
                    if (e.swapped) e.swapped(i, i - 1);
                }
            } else {
                ArrayButtonSpace(style);
            }
            if (i < static_cast<int>(ina.size()) - 1) {
                if (ArrayButton(gcDownArrow, style) && (!e.preSwap || e.preSwap(i, i + 1))) {
                    ArraySwap(ina, i, i + 1);
                    if (e.swapped) e.swapped(i, i + 1);
                }
            } else {
                ArrayButtonSpace(style);
            }
        }
        if (e.duplicator && !e.forbidAdd && ArrayButton(gcDuplicate, style)) {
            const int to = e.forbidRearrange ? static_cast<int>(ina.size()) : i + 1;
            ArrayInsert(ina, to, e.duplicator(at(i)));
            if (e.added) e.added(to);
        }
        if (e.copier) {
            if (ArrayButton(gcCopy, style)) Clipboard<T>::value = e.copier(at(i));
            if (Clipboard<T>::value && ArrayButton(gcPaste, style)) at(i) = e.copier(*Clipboard<T>::value);
        }
        if (!e.forbidDelete && ArrayButton(gcRemove, style)) remove = i;
        engine::gui::EndHorizontal();
        if (e.body && expanded && !IsEmptyElement(at(i))) {
            const std::optional<engine::gui::Style> border = NamedStyle(e.contentsBorderStyle);
            BeginIndent();
            engine::gui::BeginVertical(border ? &*border : nullptr);
            e.body(at(i), i);
            engine::gui::EndVertical();
            EndIndent();
        }
        engine::gui::EndVertical();
    }
    if (remove >= 0 && remove < static_cast<int>(ina.size())) {
        if (!e.preRemove || e.preRemove(ina[static_cast<size_t>(remove)], remove)) {
            ArrayRemove(ina, remove);
            if (e.removed) e.removed(remove);
        } else {
            engine::Log::Warning("Removal was prevented by the pre-remove function.");
        }
    }
    if (!e.forbidAdd && AddButton("Add New " + (e.elementName.empty() ? ElementTypeName<T>() : e.elementName))) {
        ina.push_back(build());
        if (e.added) e.added(static_cast<int>(ina.size()) - 1);
    }
}

}  // namespace velmora
