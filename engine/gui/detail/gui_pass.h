#pragma once
// State of the GUI pass shared by the subsystem and the control functions (internal).

#include <imgui.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"

namespace engine::detail {

struct GuiPass {
    enum class Kind { Horizontal, Vertical, Area, ChildArea, Window, ScrollView };
    struct Scope {
        Scope() = default;
        explicit Scope(Kind k, ImGuiID i = 0) : kind(k), id(i) {}
        Kind kind = Kind::Vertical;
        ImGuiID id = 0;
        bool first = true;           // no item placed yet (horizontal groups)
        bool split = false;          // a background is drawn behind the group
        Color background;
        float flexStartX = -1.0f;    // screen x after the last flexible space
        Rect* windowRect = nullptr;  // BeginWindow's rectangle, written back at the end
        ImVec2 savedCursor{0, 0};    // the parent's cursor, restored after a nested area
        ImVec2 start{0, 0};          // screen position where a group began
        ImVec2 minSize{0, 0};        // least size a group's options ask for
    };

    bool open = false;
    bool rootBegun = false;
    int nextControl = 0;
    int scopes = 0;  // areas, windows and scroll views begun in this pass (their names)
    std::vector<Scope> stack;
    std::vector<ImDrawListSplitter*> splitters;
    std::vector<ImDrawListSplitter*> spareSplitters;
    std::unordered_map<ImGuiID, float> trailingWidth;  // of horizontal groups, last pass
    std::unordered_map<ImGuiID, ImVec2> scrolls;       // scroll views' last answer
    // A scroll position asked for that ImGui clamped (its content was not yet measured),
    // asked again in the next passes.
    struct PendingScroll {
        ImVec2 value;
        int tries = 0;
    };
    std::unordered_map<ImGuiID, PendingScroll> pendingScrolls;
    std::unordered_map<ImGuiID, Rect> windowRects;     // windows' last written rectangle
    std::string nextControlName;
    std::string focusRequest;
    int focusRequestPasses = 0;  // passes the request has waited for its control
    std::string focusedName;
    ImVec2 display{0, 0};
};

// The pass of the current world's GUI subsystem, or nullptr outside a pass. `what` names
// the caller in the log line written outside a pass.
GuiPass* ActivePass(const char* what);
// The pass state of the current GUI subsystem (nullptr without one).
GuiPass* CurrentPass();
// Starts and finishes a pass (the subsystem calls these around components' OnGui).
void BeginPass(GuiPass& pass);
void EndPass(GuiPass& pass);

// The control name given by SetNextControlName, consumed by this control; asks ImGui for
// the keyboard when FocusControl named it.
std::string TakeControlName(GuiPass& pass);
// Keeps gui::hotControl on the control ImGui holds as active (call after the control's item).
void TrackHot(int id);

}  // namespace engine::detail
