// The layout's own calls: horizontal and vertical groups, gaps, and rectangles reserved for
// controls drawn by rectangle.

#include "engine/gui/gui.h"

#include <imgui.h>

#include <algorithm>

#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/detail/placement.h"

namespace engine::gui {

using detail::GuiPass;
using Kind = detail::GuiPass::Kind;

void BeginHorizontal(const Style* style) { detail::BeginGroup(Kind::Horizontal, style, "BeginHorizontal"); }
void BeginHorizontal(const Style* style, LayoutOptions options) {
    detail::BeginGroup(Kind::Horizontal, style, "BeginHorizontal", options);
}
void BeginVertical(const Style* style, LayoutOptions options) {
    detail::BeginGroup(Kind::Vertical, style, "BeginVertical", options);
}
void EndHorizontal() { detail::EndGroup(Kind::Horizontal, "EndHorizontal"); }
void BeginVertical(const Style* style) { detail::BeginGroup(Kind::Vertical, style, "BeginVertical"); }
void EndVertical() { detail::EndGroup(Kind::Vertical, "EndVertical"); }

// The gap runs along the innermost scope: pixels of width when that is a horizontal group,
// otherwise height, also when no group is open. A negative amount counts as 0.
void Space(float pixels) {
    GuiPass* pass = detail::ActivePass("Space");
    if (!pass) return;
    const bool horizontal = !pass->stack.empty() && pass->stack.back().kind == Kind::Horizontal;
    detail::BeforeItem(*pass);
    ImGui::Dummy(horizontal ? ImVec2(std::max(pixels, 0.0f), 0.0f) : ImVec2(0.0f, std::max(pixels, 0.0f)));
}

void FlexibleSpace() {
    GuiPass* pass = detail::ActivePass("FlexibleSpace");
    if (!pass) return;
    if (pass->stack.empty() || pass->stack.back().kind != Kind::Horizontal) return;  // vertical: nothing to fill
    detail::BeforeItem(*pass);
    GuiPass::Scope& scope = pass->stack.back();
    // The gap is sized before the items after it are known, so their width comes from the entry
    // kept under the group's id. With no entry it counts as 0 and the gap takes the whole
    // remaining width. With 300 available, 80 trailing and a spacing of 8, the gap is 212 wide.
    auto trailing = pass->trailingWidth.find(scope.id);
    const float after = trailing == pass->trailingWidth.end() ? 0.0f : trailing->second;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::Dummy(ImVec2(std::max(detail::AvailableWidth(*pass) - after - spacing, 0.0f), 0.0f));
    // Screen x of the gap's right edge. A second flexible gap in the same group overwrites it, so
    // the last one counts.
    scope.flexStartX = ImGui::GetItemRectMax().x;
}

// --- Reserved rectangles -------------------------------------------------------------

Rect ReserveRect(float width, float height, LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("ReserveRect");
    if (!pass) return Rect();
    detail::BeforeItem(*pass);
    const Style plain;
    const ImVec2 size = detail::ItemSize(*pass, ImVec2(std::max(width, 0.0f), std::max(height, 0.0f)), plain, options);
    // Read before Dummy, which moves the cursor on past the reserved space.
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ImVec2 origin;
    detail::PositionedTarget(*pass, origin);
    // Made relative to the current area, the space Style::Draw expects, since it adds the same
    // origin back. A cursor at (120, 80) with origin (100, 50) gives (20, 30).
    return Rect(p.x - origin.x, p.y - origin.y, size.x, size.y);
}

}  // namespace engine::gui
