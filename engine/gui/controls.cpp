// The GUI's controls other than the text field (text_field.cpp): textures and labels drawn
// in a given rectangle, and labels, boxes, buttons and selection grids placed by the layout.

#include "engine/gui/gui.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/gui/detail/control_style.h"
#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/detail/placement.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace engine::detail {
namespace {

// Label and box: the style's background and the text, laid out as one item.
void TextItem(GuiPass& pass, std::string_view text, const gui::Style& style, gui::LayoutOptions options, bool centred) {
    BeforeItem(pass);
    // Lives until the function returns, so the text is measured and drawn with the same font.
    FontScope font(style);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // Wrapped text breaks at the width the label gets: its fixed width, else the room left.
    float wrap = 0.0f;
    if (style.wordWrap) {
        float fixed = style.fixedWidth;
        // A width option overrides the style's fixed width, and the last one given wins.
        for (const gui::LayoutOption& o : options)
            if (o.kind == gui::LayoutOption::Kind::Width) fixed = o.value;
        const float room = fixed > 0.0f ? fixed : AvailableWidth(pass);
        // A width of 200 with 10 of padding on each side wraps at 180. The floor of 1 matters
        // because ImGui takes a wrap width of 0 as no wrapping at all.
        wrap = std::max(room - static_cast<float>(style.padding.Horizontal()), 1.0f);
    }
    // -1 measures without wrapping, which AddText below is told with 0. Both must agree, or the
    // reserved size would not fit the drawn lines. The `false` counts text after "##" too, since
    // AddText draws it.
    const ImVec2 textSize = ImGui::CalcTextSize(begin, end, false, style.wordWrap ? wrap : -1.0f);
    const ImVec2 content(textSize.x + static_cast<float>(style.padding.Horizontal()),
                         textSize.y + static_cast<float>(style.padding.Vertical()));
    const ImVec2 size = ItemSize(pass, content, style, options);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImDrawList* list = ImGui::GetWindowDrawList();
    if (style.backgroundColor.a > 0.0f) list->AddRectFilled(p, ImVec2(p.x + size.x, p.y + size.y), ToIm(style.backgroundColor));
    ImVec2 at(p.x + static_cast<float>(style.padding.left), p.y + static_cast<float>(style.padding.top));
    if (centred) {
        // Text 60 wide in an item 100 wide starts 20 in. Text larger than the item starts at its
        // left or top edge instead of before it, so its beginning stays visible and the clip cuts
        // the rest.
        at.x = p.x + std::max((size.x - textSize.x) * 0.5f, 0.0f);
        at.y = p.y + std::max((size.y - textSize.y) * 0.5f, 0.0f);
    }
    // `true` intersects with the clip already in force, so an item partly outside its window does
    // not draw past it.
    list->PushClipRect(p, ImVec2(p.x + size.x, p.y + size.y), true);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), at, ToIm(style.textColor), begin, end, wrap);
    // Bold is made by drawing the text again one pixel to the right; the measured size does not
    // count that pixel.
    if (style.fontStyle == FontStyle::Bold)
        list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(at.x + 1.0f, at.y), ToIm(style.textColor), begin, end, wrap);
    list->PopClipRect();
    // Drawing into the list reserves no room. This submits an item of the same size, which moves
    // the cursor on for the next control.
    ImGui::Dummy(size);
}

}  // namespace
}  // namespace engine::detail

namespace engine::gui {

using detail::GuiPass;

// Stretches the `uv` part of the texture over `position`, whose x and y count from the origin
// PositionedTarget gives. Without an active pass it returns before the texture is even checked.
void DrawTexture(Rect position, const Texture* texture, Rect uv) {
    GuiPass* pass = detail::ActivePass("DrawTexture");
    if (!pass) return;
    if (!texture) {
        Log::Error("GUI: DrawTexture was given no texture");
        return;
    }
    World* world = World::TryCurrent();
    Graphics* graphics = world ? world->GetSubsystem<Graphics>() : nullptr;
    // A missing world, graphics subsystem or SDL texture each ends in nullptr here, and the call
    // then draws nothing and logs nothing itself.
    SDL_Texture* sdl = graphics ? graphics->SdlTexture(*texture) : nullptr;
    if (!sdl) return;  // nothing to draw into
    ImVec2 origin;
    ImDrawList* list = detail::PositionedTarget(*pass, origin);
    const ImVec2 p0(origin.x + position.x, origin.y + position.y);
    const ImVec2 p1(p0.x + position.width, p0.y + position.height);
    // The back end's textures run top row first; texture coordinates start at the bottom.
    const ImVec2 uv0(uv.x, 1.0f - (uv.y + uv.height));
    // For the upper half of a texture, `uv` (0, 0.5, 1, 0.5), the corners become (0, 0) and (1,
    // 0.5).
    const ImVec2 uv1(uv.x + uv.width, 1.0f - uv.y);
    list->AddImage(static_cast<ImTextureID>(sdl), p0, p1, uv0, uv1, detail::ToIm(Color(1, 1, 1, 1)));
}

void Label(Rect position, std::string_view text) { Label(position, text, CurrentSkin().label); }
// Of the style, this form uses the background, font size, left and top padding and text colour;
// the text starts at the padded upper left corner.
void Label(Rect position, std::string_view text, const Style& style) {
    GuiPass* pass = detail::ActivePass("Label");
    if (!pass) return;
    ImVec2 origin;
    ImDrawList* list = detail::PositionedTarget(*pass, origin);
    const ImVec2 p0(origin.x + position.x, origin.y + position.y);
    const ImVec2 p1(p0.x + position.width, p0.y + position.height);
    if (style.backgroundColor.a > 0.0f) list->AddRectFilled(p0, p1, detail::ToIm(style.backgroundColor));
    // A font size of 0 or less means the current one.
    const float size = style.fontSize > 0 ? static_cast<float>(style.fontSize) : ImGui::GetFontSize();
    const ImVec2 at(p0.x + static_cast<float>(style.padding.left), p0.y + static_cast<float>(style.padding.top));
    const ImVec4 clip(p0.x, p0.y, p1.x, p1.y);
    // The 0 turns wrapping off, so only line breaks in the text start new lines; `clip` cuts what
    // runs past the rectangle.
    list->AddText(ImGui::GetFont(), size, at, detail::ToIm(style.textColor), text.data(), text.data() + text.size(), 0.0f,
                  &clip);
}

void Label(std::string_view text, LayoutOptions options) { Label(text, CurrentSkin().label, options); }
void Label(std::string_view text, const Style& style, LayoutOptions options) {
    if (GuiPass* pass = detail::ActivePass("Label")) detail::TextItem(*pass, text, style, options, false);
}

// Differs from a laid-out label in the default style and in centring the text, for which the
// padding counts only towards the size.
void Box(std::string_view text, LayoutOptions options) { Box(text, CurrentSkin().box, options); }
void Box(std::string_view text, const Style& style, LayoutOptions options) {
    if (GuiPass* pass = detail::ActivePass("Box")) detail::TextItem(*pass, text, style, options, true);
}

bool Button(std::string_view text, LayoutOptions options) { return Button(text, CurrentSkin().button, options); }
bool Button(std::string_view text, const Style& style, LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("Button");
    if (!pass) return false;
    detail::BeforeItem(*pass);
    const std::string name = detail::TakeControlName(*pass);
    const int id = GetControlId(0x42544E);
    // Every button's label ends in the same "###b", so this pushed id is what tells buttons apart.
    ImGui::PushID(id);
    bool clicked = false;
    {
        detail::StyleScope scope(style);
        const ImVec2 textSize = ImGui::CalcTextSize(text.data(), text.data() + text.size());
        const ImVec2 content(textSize.x + static_cast<float>(style.padding.Horizontal()),
                             textSize.y + static_cast<float>(style.padding.Vertical()));
        // ImGui hashes a label only from "###" on, so a button whose text changes from "Play" to
        // "Pause" keeps its identity and a press in progress.
        const std::string label = std::string(text) + "###b";
        // UpperLeft, the default anchor, keeps a button's text centred.
        const int a = static_cast<int>(style.alignment);
        // The anchors are read as rows of three: a value of 5 gives column 2 and row 1, hence
        // (1.0, 0.5), right-aligned and halfway down.
        const ImVec2 align = style.alignment == TextAnchor::UpperLeft ? ImVec2(0.5f, 0.5f)
                                                                       : ImVec2(0.5f * static_cast<float>(a % 3), 0.5f * static_cast<float>(a / 3));
        ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, align);
        clicked = ImGui::Button(label.c_str(), detail::ItemSize(*pass, content, style, options));
        ImGui::PopStyleVar();
    }
    detail::TrackHot(id);
    ImGui::PopID();
    return clicked;
}

int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, LayoutOptions options) {
    return SelectionGrid(selected, texts, xCount, CurrentSkin().button, options);
}
// Lays the texts out row by row, `xCount` to a row, and answers the chosen index. The grid keeps
// no choice of its own: the caller passes the answer back as `selected` in the next pass. Without
// an active pass, `selected` comes back as it was.
int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const Style& style,
                  LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("SelectionGrid");
    if (!pass) return selected;
    // Corrected to 1 after the report, since the column count is a divisor below.
    if (xCount < 1) {
        Log::Error("GUI: SelectionGrid needs at least one column, was given " + std::to_string(xCount));
        xCount = 1;
    }
    detail::BeforeItem(*pass);
    int result = selected;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // The group makes the cells count as one item for the layout around the grid.
    ImGui::BeginGroup();
    Style cell = style;
    const ImVec2 whole = detail::ItemSize(*pass, ImVec2(0, 0), style, options);
    // Shares the width left after the gaps: 320 wide with 3 columns and a spacing of 10 gives
    // cells of 100. With no overall width, the cells keep the style's own fixed width.
    if (whole.x > 0.0f) cell.fixedWidth = (whole.x - spacing * static_cast<float>(xCount - 1)) / static_cast<float>(xCount);
    cell.stretchWidth = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        // With 3 columns, cells 0, 3 and 6 start a new row and the others continue the line.
        if (i % static_cast<size_t>(xCount) != 0) ImGui::SameLine();
        const int id = GetControlId(0x53454C);
        ImGui::PushID(id);
        {
            // Compares with `selected`, not `result`, so a click shows as the highlighted cell
            // only once the caller passes the new index in. An index outside the list, such as -1,
            // highlights none.
            detail::StyleScope scope(cell, static_cast<int>(i) == selected);
            const ImVec2 textSize = ImGui::CalcTextSize(texts[i].c_str());
            const ImVec2 content(textSize.x + static_cast<float>(cell.padding.Horizontal()),
                                 textSize.y + static_cast<float>(cell.padding.Vertical()));
            // The constant "###g" leaves the text out of the identity, so cells with equal texts
            // are told apart by the pushed id.
            const std::string label = texts[i] + "###g";
            if (ImGui::Button(label.c_str(), detail::ItemSize(*pass, content, cell, {})) &&
                static_cast<int>(i) != selected) {
                result = static_cast<int>(i);
                changed = true;
            }
        }
        detail::TrackHot(id);
        ImGui::PopID();
    }
    ImGui::EndGroup();
    return result;
}

}  // namespace engine::gui
