// The GUI's scopes that are ImGui windows: areas (fixed rectangles, nested as child windows),
// movable titled windows and scroll views.

#include "engine/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "engine/gui/detail/control_style.h"
#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/detail/placement.h"

namespace engine::gui {

using detail::GuiPass;
using Kind = detail::GuiPass::Kind;

// Opens a child window when already inside a window and a top-level window otherwise. The two are
// pushed as different scope kinds, which EndArea has to tell apart.
void BeginArea(Rect rect, const Style* style) {
    GuiPass* pass = detail::ActivePass("BeginArea");
    if (!pass) return;
    // The counter gives each area its own ImGui name, so an area is identified by the order in
    // which scopes are opened, not by its rectangle.
    const std::string name = "##area" + std::to_string(pass->scopes++);
    const Insets pad = style ? style->padding : Insets{};
    // ImGui reads a size of 0 as automatic, and a negative child size as a distance from the far
    // edge, so both are raised to 1.
    const ImVec2 size(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f));
    // ImGui has one padding value per axis, so the left and top insets also apply on the right and
    // bottom. Begin and BeginChild read these variables, which is why they are pushed before and
    // popped straight after, before nested windows could inherit them.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(static_cast<float>(pad.left), static_cast<float>(pad.top)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    if (detail::InsideWindow(*pass)) {
        GuiPass::Scope& scope = detail::PushScope(*pass, Kind::ChildArea, 0);
        // The parent's cursor is saved before it is moved, because the child sits at its own
        // rectangle and not in the flow of items.
        scope.savedCursor = ImGui::GetCursorPos();
        // Cursor positions count from the start of the scrolled content. Adding the scroll cancels
        // it: with x 10 and a scroll of 40 the cursor goes to 50, which shows at 10.
        ImGui::SetCursorPos(ImVec2(rect.x + ImGui::GetScrollX(), rect.y + ImGui::GetScrollY()));
        // Without AlwaysUseWindowPadding, ImGui ignores the padding of a child that has no border.
        ImGui::BeginChild(name.c_str(), size, false, detail::kPlain | ImGuiWindowFlags_AlwaysUseWindowPadding);
    } else {
        detail::PushScope(*pass, Kind::Area, 0);
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
        ImGui::SetNextWindowSize(size);
        ImGui::Begin(name.c_str(), nullptr, detail::kPlain);
    }
    ImGui::PopStyleVar(2);
    // Drawn right after the window opens, so everything the area holds lands on top of it. It
    // covers the full size, padding included.
    if (style && style->backgroundColor.a > 0.0f) {
        const ImVec2 p = ImGui::GetWindowPos();
        ImGui::GetWindowDrawList()->AddRectFilled(p, ImVec2(p.x + size.x, p.y + size.y), detail::ToIm(style->backgroundColor));
    }
}

void EndArea() {
    GuiPass* pass = detail::ActivePass("EndArea");
    if (!pass) return;
    // The caller cannot know which kind BeginArea chose, so a child area on top of the stack is
    // closed here and PopScope is asked only about the top-level kind. The scope is copied first,
    // since pop_back destroys the original.
    if (!pass->stack.empty() && pass->stack.back().kind == Kind::ChildArea) {
        GuiPass::Scope scope = pass->stack.back();
        pass->stack.pop_back();
        detail::CloseScope(*pass, scope);
        return;
    }
    GuiPass::Scope scope(Kind::Area);
    if (detail::PopScope(*pass, Kind::Area, "EndArea", scope)) detail::CloseScope(*pass, scope);
}

void BeginWindow(std::string_view title, Rect& rect) {
    GuiPass* pass = detail::ActivePass("BeginWindow");
    if (!pass) return;
    // Windows with an empty title share this name, and therefore one ImGui window and one entry in
    // windowRects.
    const std::string name(title.empty() ? std::string("##window") : std::string(title));
    const ImGuiID id = ImHashStr(name.c_str());
    auto last = pass->windowRects.find(id);
    // The rectangle is forced on ImGui only when the caller's differs from the one last recorded,
    // or none is recorded. If x was recorded as 100 and the caller passes 100, ImGui keeps control
    // and the user can drag; if it passes 120, the window moves there.
    const bool moved = last == pass->windowRects.end() || last->second.x != rect.x || last->second.y != rect.y ||
                       last->second.width != rect.width || last->second.height != rect.height;
    if (moved) {
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
        ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    }
    const Style& style = CurrentSkin().window;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, detail::ToIm4(style.backgroundColor));
    ImGui::PushStyleColor(ImGuiCol_Text, detail::ToIm4(style.textColor));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                        ImVec2(static_cast<float>(style.padding.left), static_cast<float>(style.padding.top)));
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
    // Begin has already drawn the background and the title, so the text colour reaches the title
    // but not the contents.
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    GuiPass::Scope& scope = detail::PushScope(*pass, Kind::Window, id);
    // The scope keeps a pointer to the caller's rectangle after this call returns, so that object
    // must stay alive until the window is closed.
    scope.windowRect = &rect;
}

void EndWindow() {
    GuiPass* pass = detail::ActivePass("EndWindow");
    GuiPass::Scope scope(Kind::Window);
    if (pass && detail::PopScope(*pass, Kind::Window, "EndWindow", scope)) detail::CloseScope(*pass, scope);
}

Vector2 BeginScrollView(Vector2 scroll, LayoutOptions options) {
    return BeginScrollView(scroll, nullptr, nullptr, nullptr, options);
}

// Returns the position the caller should pass in the next pass. A value that differs from the last
// one returned counts as a request to scroll; the same value leaves the user's scrolling alone.
Vector2 BeginScrollView(Vector2 scroll, const Style* background, const Style* horizontalBar, const Style* verticalBar,
                        LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("BeginScrollView");
    if (!pass) return scroll;
    detail::BeforeItem(*pass);
    const int id = GetControlId(0x5343524C);
    const Style& style = background ? *background : CurrentSkin().scrollView;
    // ImGui colours both bars alike: the vertical bar's style wins.
    const Style* bar = verticalBar ? verticalBar : horizontalBar;
    // A copy, because the skin's style must not change. The content is not known yet, so the view
    // is asked to stretch from a nominal size of 1 by 1.
    Style fill = style;
    fill.stretchWidth = fill.stretchHeight = true;
    ImVec2 size = detail::ItemSize(*pass, ImVec2(1, 1), fill, options);
    const std::string name = "##scroll" + std::to_string(id);
    const ImGuiID key = static_cast<ImGuiID>(id);
    auto last = pass->scrolls.find(key);
    auto pending = pass->pendingScrolls.find(key);
    const bool asked = last == pass->scrolls.end() || last->second.x != scroll.x || last->second.y != scroll.y;
    const bool wanted = asked || pending != pass->pendingScrolls.end();
    const ImVec2 want = asked ? ImVec2(std::max(scroll.x, 0.0f), std::max(scroll.y, 0.0f)) : wanted ? pending->second.value : ImVec2();
    // A new request starts again at 0 tries; only a request carried over from the last pass keeps
    // its count.
    const int tries = asked || pending == pass->pendingScrolls.end() ? 0 : pending->second.tries;
    if (wanted) ImGui::SetNextWindowScroll(want);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, detail::ToIm4(style.backgroundColor));
    if (bar) {
        ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, detail::ToIm4(bar->backgroundColor));
        ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabHovered, detail::ToIm4(detail::Lighter(bar->backgroundColor, 0.1f)));
        ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabActive, detail::ToIm4(detail::Lighter(bar->backgroundColor, 0.2f)));
    }
    ImGui::BeginChild(name.c_str(), size, false, ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoSavedSettings);
    // BeginChild has drawn the scrollbars by now, so their three colours can go before nested
    // views inherit them.
    if (bar) ImGui::PopStyleColor(3);
    detail::PushScope(*pass, Kind::ScrollView, key);
    Vector2 now(ImGui::GetScrollX(), ImGui::GetScrollY());
    // ImGui clamps to the content measured in the previous pass: a position asked for when
    // the content has just grown is asked again, up to twice, before the clamp is taken.
    if (wanted && (now.x != want.x || now.y != want.y) && tries < 2) {
        pass->pendingScrolls[key] = {want, tries + 1};
        now = Vector2(want.x, want.y);
    } else {
        pass->pendingScrolls.erase(key);
    }
    // Stores exactly what is returned, so a caller that hands it back unchanged is not taken for a
    // new request.
    pass->scrolls[key] = ImVec2(now.x, now.y);
    return now;
}

void EndScrollView() {
    GuiPass* pass = detail::ActivePass("EndScrollView");
    GuiPass::Scope scope(Kind::ScrollView);
    if (pass && detail::PopScope(*pass, Kind::ScrollView, "EndScrollView", scope)) detail::CloseScope(*pass, scope);
}

}  // namespace engine::gui
