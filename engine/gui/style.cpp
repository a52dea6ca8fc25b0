// A style's looks: the state shown for hover, press and on, the size of a content, and the
// content drawn in a rectangle.

#include "engine/gui/style.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/gui/detail/control_style.h"
#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/detail/placement.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace engine::gui {

using detail::GuiPass;

// Pressed beats hovered, and an unset state falls through to the next. A switched-on control looks
// only at the on states before the plain look: with just hover set, it does not change under the
// pointer.
StyleState Style::LookFor(bool isHover, bool isActive, bool on) const {
    const StyleState plain = on && onNormal.IsSet() ? onNormal : Normal();
    const StyleState& pressed = on ? onActive : active;
    const StyleState& hovered = on ? onHover : hover;
    if (isActive && pressed.IsSet()) return pressed;
    if (isHover && hovered.IsSet()) return hovered;
    return plain;
}

namespace {

float FontPixels(const Style& style) {
    if (style.fontSize > 0) return static_cast<float>(style.fontSize);
    return ImGui::GetCurrentContext() ? ImGui::GetFontSize() : 13.0f;
}

// Measures without wrapping, so only line breaks in the text start a new line. The estimate used
// outside an open pass counts bytes, half the font size each: 10 bytes at 20 pixels give 100 by
// 20.
Vector2 TextSize(const Style& style, std::string_view text) {
    const float pixels = FontPixels(style);
    if (!ImGui::GetCurrentContext() || !ImGui::GetFont() || !detail::CurrentPass() || !detail::CurrentPass()->open)
        return {static_cast<float>(text.size()) * pixels * 0.5f, pixels};  // an estimate without the font
    const ImVec2 s = ImGui::GetFont()->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    // The extra pixel makes room for the second, shifted copy that Draw uses for bold.
    return {s.x + (style.fontStyle == FontStyle::Bold ? 1.0f : 0.0f), s.y};
}

// Where a block of `size` sits inside `area` for the anchor.
ImVec2 Anchored(ImVec2 min, ImVec2 max, ImVec2 size, TextAnchor anchor) {
    // This needs the anchors numbered row by row from 0: value 5 gives column 2 and row 1, the
    // right edge at middle height. A centred block larger than the area sticks out on both sides.
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - size.x) * 0.5f : max.x - size.x;
    const float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - size.y) * 0.5f : max.y - size.y;
    // Whole pixels keep the text sharp.
    return {std::floor(x), std::floor(y)};
}

}  // namespace

Vector2 Style::CalcSize(const Content& content) const {
    // An empty text takes a line's height unless an image stands in for it.
    const Vector2 text = !content.text.empty() ? TextSize(*this, content.text)
                         : content.image      ? Vector2(0.0f, 0.0f)
                                              : Vector2(0.0f, FontPixels(*this));
    float w = text.x, h = text.y;
    if (content.image) {
        // The 2 pixels between image and text must match the gap in Draw. Text of 50 by 15 with a
        // 16 by 16 image and padding {6, 6, 3, 3} gives 80 by 22.
        w += static_cast<float>(content.image->Width()) + (content.text.empty() ? 0.0f : 2.0f);
        h = std::max(h, static_cast<float>(content.image->Height()));
    }
    return {w + static_cast<float>(padding.Horizontal()), h + static_cast<float>(padding.Vertical())};
}

void Style::Draw(Rect position, const Content& content, bool isHover, bool isActive, bool on) const {
    GuiPass* pass = detail::ActivePass("Style::Draw");
    if (!pass) return;
    ImVec2 origin;
    ImDrawList* list = detail::PositionedTarget(*pass, origin);
    const ImVec2 p0(origin.x + position.x, origin.y + position.y);
    const ImVec2 p1(p0.x + position.width, p0.y + position.height);
    const StyleState look = LookFor(isHover, isActive, on);
    if (look.backgroundColor.a > 0.0f) list->AddRectFilled(p0, p1, detail::ToIm(look.backgroundColor));
    const ImVec2 in0(p0.x + static_cast<float>(padding.left), p0.y + static_cast<float>(padding.top));
    // Padding wider than the control leaves an empty inner area instead of a reversed one: with
    // width 10 and 8 on both sides, the right edge is held at 8 rather than 2.
    const ImVec2 in1(std::max(p1.x - static_cast<float>(padding.right), in0.x),
                     std::max(p1.y - static_cast<float>(padding.bottom), in0.y));
    // The image keeps its proportions at no more than the inner height.
    ImVec2 imageSize(0, 0);
    SDL_Texture* sdl = nullptr;
    if (content.image) {
        // The image is shrunk to fit but never enlarged: 64 by 32 in an inner height of 16 becomes
        // 32 by 16.
        const float ih = std::min(static_cast<float>(content.image->Height()), in1.y - in0.y);
        imageSize = ImVec2(ih * static_cast<float>(content.image->Width()) / static_cast<float>(content.image->Height()), ih);
        World* world = World::TryCurrent();
        Graphics* graphics = world ? world->GetSubsystem<Graphics>() : nullptr;
        // Without a texture the image is not drawn, yet its size still counts below, so the text
        // keeps its place.
        sdl = graphics ? graphics->SdlTexture(*content.image) : nullptr;
    }
    const float pixels = FontPixels(*this);
    const Vector2 text = content.text.empty() ? Vector2(0.0f, 0.0f) : TextSize(*this, content.text);
    const float gap = content.image && !content.text.empty() ? 2.0f : 0.0f;
    const ImVec2 block(imageSize.x + gap + text.x, std::max(imageSize.y, text.y));
    // Image and text are aligned together as one block, then each is centred vertically within it.
    const ImVec2 at = Anchored(in0, in1, block, alignment);
    // Clips to the whole control, not the padded area, so long content may run over the padding
    // but not past the edges.
    list->PushClipRect(p0, p1, true);
    if (sdl) {
        const ImVec2 i0(at.x, at.y + (block.y - imageSize.y) * 0.5f);
        list->AddImage(static_cast<ImTextureID>(sdl), i0, ImVec2(i0.x + imageSize.x, i0.y + imageSize.y), ImVec2(0, 0),
                       ImVec2(1, 1), detail::ToIm(Color(1, 1, 1, 1)));
    }
    if (!content.text.empty()) {
        const ImVec2 t(at.x + imageSize.x + gap, at.y + (block.y - text.y) * 0.5f);
        const std::string_view s = content.text;
        list->AddText(ImGui::GetFont(), pixels, t, detail::ToIm(look.textColor), s.data(), s.data() + s.size());
        // Bold is the same text drawn again one pixel to the right, with no separate font.
        if (fontStyle == FontStyle::Bold)
            list->AddText(ImGui::GetFont(), pixels, ImVec2(t.x + 1.0f, t.y), detail::ToIm(look.textColor), s.data(),
                          s.data() + s.size());
    }
    list->PopClipRect();
    // Passed through "%s" so that a percent sign in the tooltip is not read as a format.
    if (isHover && !content.tooltip.empty()) ImGui::SetTooltip("%s", content.tooltip.c_str());
}

}  // namespace engine::gui
