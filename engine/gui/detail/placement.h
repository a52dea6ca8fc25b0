#pragma once
// Where the GUI's controls go (internal): the invisible root window of controls outside any
// area, items placed one after the other or side by side, the size a control takes, and the
// stack of groups, areas, windows and scroll views that Begin and End calls open and close.

#include <imgui.h>

#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/gui.h"

namespace engine::detail {

// Flags of the root window and of areas: plain, fixed windows that never take the focus.
inline constexpr ImGuiWindowFlags kPlain = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing;

// Whether the innermost open scope is drawn in a window of its own (an area, window or scroll
// view), not in the root window.
bool InsideWindow(const GuiPass& pass);

// Places the next item: in the root window when outside any area, beside the previous
// one in a horizontal group.
void BeforeItem(GuiPass& pass);

// Where controls placed by rectangle draw: the current window's list, `origin` being the
// window's top-left corner less its scrolling; at the top level, over the picture.
ImDrawList* PositionedTarget(const GuiPass& pass, ImVec2& origin);

// Room left to the right of the cursor (the root window sizes itself, so the screen bounds it).
float AvailableWidth(const GuiPass& pass);

// The size a control takes: its content, then the style's fixed sizes and stretch flags,
// then the layout options.
ImVec2 ItemSize(const GuiPass& pass, ImVec2 content, const gui::Style& style, gui::LayoutOptions options);

// Opens a scope of `kind` on the pass's stack.
GuiPass::Scope& PushScope(GuiPass& pass, GuiPass::Kind kind, ImGuiID id);
// Pops the innermost scope when it is of `kind`; otherwise reports `what` and answers false.
bool PopScope(GuiPass& pass, GuiPass::Kind kind, const char* what, GuiPass::Scope& out);
// Ends what a popped scope began in ImGui (a group, area, window or scroll view).
void CloseScope(GuiPass& pass, const GuiPass::Scope& scope);

// A horizontal or vertical group, with the style's background (if any) behind it and at
// least the size the options ask for; `what` names the caller in error lines.
void BeginGroup(GuiPass::Kind kind, const gui::Style* style, const char* what, gui::LayoutOptions options = {});
void EndGroup(GuiPass::Kind kind, const char* what);

}  // namespace engine::detail
