/*
 * Decides where the next GUI item goes and how large it is, and keeps the pass's scope stack in
 * step with ImGui's own nesting. A window-like scope anywhere on the stack means ImGui's current
 * window is used; otherwise items land in the root window, begun on first need. BeginGroup pushes
 * a scope once BeforeItem has placed the group in its parent, and EndGroup or CloseScope ends it
 * from the popped copy.
 */
#include "engine/gui/detail/placement.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/gui/detail/control_style.h"

namespace engine::detail {

using Kind = GuiPass::Kind;

namespace {

bool IsWindowLike(Kind k) { return k == Kind::Area || k == Kind::ChildArea || k == Kind::Window || k == Kind::ScrollView; }

}  // namespace

bool InsideWindow(const GuiPass& pass) {
    return std::any_of(pass.stack.begin(), pass.stack.end(), [](const GuiPass::Scope& s) { return IsWindowLike(s.kind); });
}

namespace {

// The invisible window of controls drawn outside any area.
void EnsureRoot(GuiPass& pass) {
    if (pass.rootBegun || InsideWindow(pass)) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##gui", nullptr, kPlain | ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PopStyleVar(2);
    pass.rootBegun = true;
}

bool InRoot(const GuiPass& pass) { return !InsideWindow(pass); }

// The root window resizes to its content, so there the room is measured to the screen's edge:
// display height 1080 and cursor at 1000 leave 80, and a cursor past the edge leaves 0.
float AvailableHeight(const GuiPass& pass) {
    if (InRoot(pass)) return std::max(pass.display.y - ImGui::GetCursorScreenPos().y, 0.0f);
    return std::max(ImGui::GetContentRegionAvail().y, 0.0f);
}

void EndGroupScope(GuiPass& pass, const GuiPass::Scope& scope) {
    if (scope.kind == Kind::Horizontal) {
        // Must run before Dummy and EndGroup, which replace the last item's rectangle. With the
        // flexible space ending at x 380 and the last item at 500, 120 is stored for the next
        // pass.
        if (scope.flexStartX >= 0.0f && !scope.first) pass.trailingWidth[scope.id] = ImGui::GetItemRectMax().x - scope.flexStartX;
        else pass.trailingWidth.erase(scope.id);
    }
    if (scope.minSize.x > 0.0f || scope.minSize.y > 0.0f) {
        // Stretches the group's bounds to the size its options ask for.
        ImGui::SetCursorScreenPos(scope.start);
        // Overlaps the content from the group's start, so the larger size wins: content 80 wide
        // with a least width of 200 gives 200, while 250 stays 250.
        ImGui::Dummy(scope.minSize);
    }
    ImGui::EndGroup();
    if (scope.split) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        ImDrawListSplitter* splitter = pass.splitters.back();
        pass.splitters.pop_back();
        // The group's size is known only after EndGroup, so its background is drawn last, into
        // channel 0, which Merge puts beneath the content in channel 1.
        splitter->SetCurrentChannel(list, 0);
        list->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), ToIm(scope.background));
        splitter->Merge(list);
        pass.spareSplitters.push_back(splitter);
    }
}

}  // namespace

void BeforeItem(GuiPass& pass) {
    EnsureRoot(pass);
    if (!pass.stack.empty() && pass.stack.back().kind == Kind::Horizontal) {
        // Skipped for the first item, which would otherwise join the line of whatever came before
        // the group.
        if (!pass.stack.back().first) ImGui::SameLine();
        pass.stack.back().first = false;
    }
}

ImDrawList* PositionedTarget(const GuiPass& pass, ImVec2& origin) {
    origin = ImVec2(0, 0);
    if (!InsideWindow(pass)) return ImGui::GetBackgroundDrawList();
    const ImVec2 w = ImGui::GetWindowPos();
    // A window at x 100 scrolled by 30 gives origin 70, so a rectangle at x 50 is drawn at 120.
    origin = ImVec2(w.x - ImGui::GetScrollX(), w.y - ImGui::GetScrollY());
    return ImGui::GetWindowDrawList();
}

float AvailableWidth(const GuiPass& pass) {
    if (InRoot(pass)) return std::max(pass.display.x - ImGui::GetCursorScreenPos().x, 0.0f);
    return std::max(ImGui::GetContentRegionAvail().x, 0.0f);
}

// Call after BeforeItem, since stretching measures from the cursor. A positive fixed size beats
// stretching whatever the order of the options: with content 80 and room 300, ExpandWidth(true)
// alone gives 300, but together with Width(120) gives 120.
ImVec2 ItemSize(const GuiPass& pass, ImVec2 content, const gui::Style& style, gui::LayoutOptions options) {
    ImVec2 size = content;
    bool stretchW = style.stretchWidth, stretchH = style.stretchHeight;
    float fixedW = style.fixedWidth, fixedH = style.fixedHeight;
    for (const gui::LayoutOption& o : options) {
        switch (o.kind) {
            case gui::LayoutOption::Kind::Width: fixedW = o.value, stretchW = false; break;
            case gui::LayoutOption::Kind::Height: fixedH = o.value, stretchH = false; break;
            case gui::LayoutOption::Kind::ExpandWidth: stretchW = o.value != 0.0f; break;
            case gui::LayoutOption::Kind::ExpandHeight: stretchH = o.value != 0.0f; break;
        }
    }
    if (fixedW > 0.0f) size.x = fixedW;
    else if (stretchW) size.x = std::max(AvailableWidth(pass), content.x);
    if (fixedH > 0.0f) size.y = fixedH;
    else if (stretchH) size.y = std::max(AvailableHeight(pass), content.y);
    return size;
}

GuiPass::Scope& PushScope(GuiPass& pass, Kind kind, ImGuiID id) {
    pass.stack.push_back(GuiPass::Scope(kind, id));
    return pass.stack.back();
}

bool PopScope(GuiPass& pass, Kind kind, const char* what, GuiPass::Scope& out) {
    // A mismatch leaves the stack as it was, so the open scope still waits for its own End call or
    // for EndPass.
    if (pass.stack.empty() || pass.stack.back().kind != kind) {
        Log::Error(std::string("GUI: ") + what + " without a matching Begin call in this scope");
        return false;
    }
    out = pass.stack.back();
    pass.stack.pop_back();
    return true;
}

void BeginGroup(Kind kind, const gui::Style* style, const char* what, gui::LayoutOptions options) {
    GuiPass* pass = ActivePass(what);
    if (!pass) return;
    BeforeItem(*pass);
    ImVec2 minSize(0, 0);
    if (options.size() > 0) {
        gui::Style plain;
        minSize = ItemSize(*pass, ImVec2(0, 0), plain, options);
    }
    // This id is the key to trailingWidth in the next pass, so it must come out the same there,
    // which needs the same order of calls.
    const int id = gui::GetControlId(static_cast<int>(kind) + 0x47520000);
    GuiPass::Scope& scope = PushScope(*pass, kind, static_cast<ImGuiID>(id));
    if (style && style->backgroundColor.a > 0.0f) {
        ImDrawListSplitter* splitter = nullptr;
        if (!pass->spareSplitters.empty()) {
            splitter = pass->spareSplitters.back();
            pass->spareSplitters.pop_back();
        } else {
            splitter = new ImDrawListSplitter();
        }
        pass->splitters.push_back(splitter);
        splitter->Split(ImGui::GetWindowDrawList(), 2);
        splitter->SetCurrentChannel(ImGui::GetWindowDrawList(), 1);
        scope.split = true;
        scope.background = style->backgroundColor;
    }
    ImGui::BeginGroup();
    scope.start = ImGui::GetCursorScreenPos();
    scope.minSize = minSize;
}

void EndGroup(Kind kind, const char* what) {
    GuiPass* pass = ActivePass(what);
    GuiPass::Scope scope(kind);
    if (!pass || !PopScope(*pass, kind, what, scope)) return;
    EndGroupScope(*pass, scope);
}

void CloseScope(GuiPass& pass, const GuiPass::Scope& scope) {
    switch (scope.kind) {
        case Kind::Horizontal:
        case Kind::Vertical: EndGroupScope(pass, scope); break;
        case Kind::Area: ImGui::End(); break;
        case Kind::ChildArea:
            ImGui::EndChild();
            // EndChild has moved the parent's cursor; putting it back keeps the area from shifting
            // the parent's next item.
            ImGui::SetCursorPos(scope.savedCursor);
            break;
        case Kind::Window:
            if (scope.windowRect) {
                // Read before End, while this window is still ImGui's current one.
                const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
                *scope.windowRect = Rect(p.x, p.y, s.x, s.y);
                pass.windowRects[scope.id] = *scope.windowRect;
            }
            ImGui::End();
            break;
        case Kind::ScrollView:
            ImGui::EndChild();
            ImGui::PopStyleColor();
            break;
    }
}

}  // namespace engine::detail
