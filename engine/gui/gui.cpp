#include "engine/gui/gui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <functional>

#include "engine/base/log.h"
#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace engine {

gui::Event gui::Event::current;

bool gui::Event::isMouse() const {
    return type == gui::EventType::MouseDown || type == gui::EventType::MouseUp || type == gui::EventType::MouseMove ||
           type == gui::EventType::MouseDrag || type == gui::EventType::ScrollWheel;
}

namespace detail {
namespace {

using Kind = GuiPass::Kind;

ImU32 ToIm(const Color& c) {
    const Color t = c * gui::tint;
    return ImGui::ColorConvertFloat4ToU32(ImVec4(t.r, t.g, t.b, t.a));
}
ImVec4 ToIm4(const Color& c) {
    const Color t = c * gui::tint;
    return ImVec4(t.r, t.g, t.b, t.a);
}
Color Lighter(const Color& c, float amount) {
    return {std::min(c.r + amount, 1.0f), std::min(c.g + amount, 1.0f), std::min(c.b + amount, 1.0f), c.a};
}

bool IsWindowLike(Kind k) { return k == Kind::Area || k == Kind::ChildArea || k == Kind::Window || k == Kind::ScrollView; }

bool InsideWindow(const GuiPass& pass) {
    return std::any_of(pass.stack.begin(), pass.stack.end(), [](const GuiPass::Scope& s) { return IsWindowLike(s.kind); });
}

constexpr ImGuiWindowFlags kPlain = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing;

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

// Places the next item: in the root window when outside any area, beside the previous
// one in a horizontal group.
void BeforeItem(GuiPass& pass) {
    EnsureRoot(pass);
    if (!pass.stack.empty() && pass.stack.back().kind == Kind::Horizontal) {
        if (!pass.stack.back().first) ImGui::SameLine();
        pass.stack.back().first = false;
    }
}

bool InRoot(const GuiPass& pass) { return !InsideWindow(pass); }

// Where controls placed by rectangle draw: the current window's list, `origin` being the
// window's top-left corner less its scrolling; at the top level, over the picture.
ImDrawList* PositionedTarget(const GuiPass& pass, ImVec2& origin) {
    origin = ImVec2(0, 0);
    if (!InsideWindow(pass)) return ImGui::GetBackgroundDrawList();
    const ImVec2 w = ImGui::GetWindowPos();
    origin = ImVec2(w.x - ImGui::GetScrollX(), w.y - ImGui::GetScrollY());
    return ImGui::GetWindowDrawList();
}

// Room left to the right of the cursor (the root window sizes itself, so the screen bounds it).
float AvailableWidth(const GuiPass& pass) {
    if (InRoot(pass)) return std::max(pass.display.x - ImGui::GetCursorScreenPos().x, 0.0f);
    return std::max(ImGui::GetContentRegionAvail().x, 0.0f);
}
float AvailableHeight(const GuiPass& pass) {
    if (InRoot(pass)) return std::max(pass.display.y - ImGui::GetCursorScreenPos().y, 0.0f);
    return std::max(ImGui::GetContentRegionAvail().y, 0.0f);
}

// The size a control takes: its content, then the style's fixed sizes and stretch flags,
// then the layout options.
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

// Applies a style's font size to ImGui's current font for the lifetime of the scope.
class FontScope {
public:
    explicit FontScope(const gui::Style& style) {
        font_ = ImGui::GetFont();
        saved_ = font_->Scale;
        if (style.fontSize > 0 && font_->FontSize > 0.0f) font_->Scale = static_cast<float>(style.fontSize) / font_->FontSize;
        ImGui::PushFont(font_);
    }
    ~FontScope() {
        font_->Scale = saved_;  // before PopFont, which takes the size from the scale
        ImGui::PopFont();
    }
    FontScope(const FontScope&) = delete;
    FontScope& operator=(const FontScope&) = delete;

private:
    ImFont* font_;
    float saved_;
};

// A style's colours and padding for ImGui's own controls, for the lifetime of the scope.
class StyleScope {
public:
    StyleScope(const gui::Style& style, bool pressed = false) : font_(style) {
        const Color base = pressed ? Lighter(style.backgroundColor, 0.2f) : style.backgroundColor;
        Push(ImGuiCol_Text, style.textColor);
        Push(ImGuiCol_Button, base);
        Push(ImGuiCol_ButtonHovered, Lighter(base, 0.1f));
        Push(ImGuiCol_ButtonActive, Lighter(base, 0.2f));
        Push(ImGuiCol_FrameBg, base);
        Push(ImGuiCol_FrameBgHovered, Lighter(base, 0.05f));
        Push(ImGuiCol_FrameBgActive, Lighter(base, 0.1f));
        Push(ImGuiCol_Header, Lighter(base, 0.2f));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(static_cast<float>(style.padding.left), static_cast<float>(style.padding.top)));
    }
    ~StyleScope() {
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(colors_);
    }
    StyleScope(const StyleScope&) = delete;
    StyleScope& operator=(const StyleScope&) = delete;

private:
    void Push(ImGuiCol slot, const Color& c) {
        ImGui::PushStyleColor(slot, ToIm4(c));
        ++colors_;
    }
    FontScope font_;
    int colors_ = 0;
};

// Label and box: the style's background and the text, laid out as one item.
void TextItem(GuiPass& pass, std::string_view text, const gui::Style& style, gui::LayoutOptions options, bool centred) {
    BeforeItem(pass);
    FontScope font(style);
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // Wrapped text breaks at the width the label gets: its fixed width, else the room left.
    float wrap = 0.0f;
    if (style.wordWrap) {
        float fixed = style.fixedWidth;
        for (const gui::LayoutOption& o : options)
            if (o.kind == gui::LayoutOption::Kind::Width) fixed = o.value;
        const float room = fixed > 0.0f ? fixed : AvailableWidth(pass);
        wrap = std::max(room - static_cast<float>(style.padding.Horizontal()), 1.0f);
    }
    const ImVec2 textSize = ImGui::CalcTextSize(begin, end, false, style.wordWrap ? wrap : -1.0f);
    const ImVec2 content(textSize.x + static_cast<float>(style.padding.Horizontal()),
                         textSize.y + static_cast<float>(style.padding.Vertical()));
    const ImVec2 size = ItemSize(pass, content, style, options);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImDrawList* list = ImGui::GetWindowDrawList();
    if (style.backgroundColor.a > 0.0f) list->AddRectFilled(p, ImVec2(p.x + size.x, p.y + size.y), ToIm(style.backgroundColor));
    ImVec2 at(p.x + static_cast<float>(style.padding.left), p.y + static_cast<float>(style.padding.top));
    if (centred) {
        at.x = p.x + std::max((size.x - textSize.x) * 0.5f, 0.0f);
        at.y = p.y + std::max((size.y - textSize.y) * 0.5f, 0.0f);
    }
    list->PushClipRect(p, ImVec2(p.x + size.x, p.y + size.y), true);
    list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), at, ToIm(style.textColor), begin, end, wrap);
    if (style.fontStyle == FontStyle::Bold)
        list->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(at.x + 1.0f, at.y), ToIm(style.textColor), begin, end, wrap);
    list->PopClipRect();
    ImGui::Dummy(size);
}

// The control name given by SetNextControlName, consumed by this control; asks ImGui for
// the keyboard when FocusControl named it.
std::string TakeControlName(GuiPass& pass) {
    std::string name = std::move(pass.nextControlName);
    pass.nextControlName.clear();
    if (!name.empty() && name == pass.focusRequest) {
        ImGui::SetKeyboardFocusHere();
        pass.focusRequest.clear();
    }
    return name;
}

// Keeps gui::hotControl on the control ImGui holds as active.
void TrackHot(int id) {
    if (ImGui::IsItemActivated()) gui::hotControl = id;
    if (ImGui::IsItemDeactivated() && gui::hotControl == id) gui::hotControl = 0;
}

GuiPass::Scope& Push(GuiPass& pass, Kind kind, ImGuiID id) {
    pass.stack.push_back(GuiPass::Scope(kind, id));
    return pass.stack.back();
}

// Pops the innermost scope when it is of `kind`; otherwise reports `what` and answers false.
bool PopScope(GuiPass& pass, Kind kind, const char* what, GuiPass::Scope& out) {
    if (pass.stack.empty() || pass.stack.back().kind != kind) {
        Log::Error(std::string("GUI: ") + what + " without a matching Begin call in this scope");
        return false;
    }
    out = pass.stack.back();
    pass.stack.pop_back();
    return true;
}

void BeginGroup(Kind kind, const gui::Style* style, const char* what, gui::LayoutOptions options = {}) {
    GuiPass* pass = ActivePass(what);
    if (!pass) return;
    BeforeItem(*pass);
    ImVec2 minSize(0, 0);
    if (options.size() > 0) {
        gui::Style plain;
        minSize = ItemSize(*pass, ImVec2(0, 0), plain, options);
    }
    const int id = gui::GetControlId(static_cast<int>(kind) + 0x47520000);
    GuiPass::Scope& scope = Push(*pass, kind, static_cast<ImGuiID>(id));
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

void EndGroupScope(GuiPass& pass, const GuiPass::Scope& scope) {
    if (scope.kind == Kind::Horizontal) {
        if (scope.flexStartX >= 0.0f && !scope.first) pass.trailingWidth[scope.id] = ImGui::GetItemRectMax().x - scope.flexStartX;
        else pass.trailingWidth.erase(scope.id);
    }
    if (scope.minSize.x > 0.0f || scope.minSize.y > 0.0f) {
        // Stretches the group's bounds to the size its options ask for.
        ImGui::SetCursorScreenPos(scope.start);
        ImGui::Dummy(scope.minSize);
    }
    ImGui::EndGroup();
    if (scope.split) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        ImDrawListSplitter* splitter = pass.splitters.back();
        pass.splitters.pop_back();
        splitter->SetCurrentChannel(list, 0);
        list->AddRectFilled(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), ToIm(scope.background));
        splitter->Merge(list);
        pass.spareSplitters.push_back(splitter);
    }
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
            ImGui::SetCursorPos(scope.savedCursor);
            break;
        case Kind::Window:
            if (scope.windowRect) {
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

// Reads this frame's input into the pass's event.
gui::Event MakeEvent(const GuiPass& pass) {
    gui::Event e;
    const Vector2 mouse = Input::MousePosition();
    e.mousePosition = Vector2(mouse.x, pass.display.y - mouse.y);
    const Vector2 moved(Input::GetAxisRaw(Input::kMouseX) / Input::kMouseAxisScale,
                        -Input::GetAxisRaw(Input::kMouseY) / Input::kMouseAxisScale);
    if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) e.modifiers = e.modifiers | gui::Modifiers::Shift;
    if (Input::GetKey(KeyCode::LeftCtrl) || Input::GetKey(KeyCode::RightCtrl))
        e.modifiers = e.modifiers | gui::Modifiers::Control;
    if (Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt)) e.modifiers = e.modifiers | gui::Modifiers::Alt;
    e.characters = Input::TypedText();
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonDown(b)) {
            e.type = gui::EventType::MouseDown, e.button = b;
            return e;
        }
    for (int b = 0; b < 3; ++b)
        if (Input::GetMouseButtonUp(b)) {
            e.type = gui::EventType::MouseUp, e.button = b;
            return e;
        }
    const int keys = static_cast<int>(KeyCode::MouseLeft);
    for (int k = 1; k < keys; ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k))) {
            e.type = gui::EventType::KeyDown, e.keyCode = static_cast<KeyCode>(k);
            return e;
        }
    for (int k = 1; k < keys; ++k)
        if (Input::GetKeyUp(static_cast<KeyCode>(k))) {
            e.type = gui::EventType::KeyUp, e.keyCode = static_cast<KeyCode>(k);
            return e;
        }
    const Vector2 wheel = Input::MouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        e.type = gui::EventType::ScrollWheel, e.delta = Vector2(wheel.x, -wheel.y);
        return e;
    }
    if (moved.x != 0.0f || moved.y != 0.0f) {
        e.delta = moved;
        e.type = gui::EventType::MouseMove;
        for (int b = 0; b < 3; ++b)
            if (Input::GetMouseButton(b)) {
                e.type = gui::EventType::MouseDrag, e.button = b;
                break;
            }
        return e;
    }
    return e;  // Repaint
}

}  // namespace

GuiPass* ActivePass(const char* what) {
    GuiSystem* gui = GuiSystem::Current();
    if (!gui || !gui->InPass()) {
        Log::Error(std::string("GUI: ") + what + " called outside the GUI pass");
        return nullptr;
    }
    return &gui->PassState();
}

GuiPass* CurrentPass() {
    GuiSystem* gui = GuiSystem::Current();
    return gui ? &gui->PassState() : nullptr;
}

void BeginPass(GuiPass& pass) {
    pass.open = true;
    pass.rootBegun = false;
    pass.nextControl = 0;
    pass.scopes = 0;
    pass.stack.clear();
    pass.nextControlName.clear();
    gui::changed = false;
    gui::Event::current = MakeEvent(pass);
}

void EndPass(GuiPass& pass) {
    if (!pass.stack.empty()) {
        Log::Error("GUI: " + std::to_string(pass.stack.size()) +
                   " layout scope(s) left open at the end of the GUI pass; closed");
        while (!pass.stack.empty()) {
            GuiPass::Scope scope = pass.stack.back();
            pass.stack.pop_back();
            CloseScope(pass, scope);
        }
    }
    if (pass.rootBegun) ImGui::End();
    pass.rootBegun = false;
    pass.open = false;
    // A request made after its control was drawn waits one pass; then it lapses.
    if (!pass.focusRequest.empty() && ++pass.focusRequestPasses > 1) pass.focusRequest.clear();
    gui::Event::current = gui::Event();
}

}  // namespace detail

}  // namespace engine

namespace engine::gui {

using detail::GuiPass;
using Kind = detail::GuiPass::Kind;

// --- Control state and coordinates ---------------------------------------------------

int GetControlId(Focus focus) { return GetControlId(0, focus); }

int GetControlId(int hint, Focus /*focus*/) {
    GuiPass* pass = detail::CurrentPass();
    const int n = pass ? pass->nextControl++ : 0;
    // Positive, non-zero and stable for the same call order.
    const uint64_t mixed = (static_cast<uint64_t>(static_cast<uint32_t>(hint)) * 0x9E3779B1u) ^ static_cast<uint64_t>(n + 1);
    return static_cast<int>((mixed % 0x7FFFFFFEu) + 1);
}

Vector2 FromScreenPoint(Vector2 screenPoint) {
    GuiPass* pass = detail::CurrentPass();
    const float height = pass && pass->display.y > 0.0f ? pass->display.y : Input::ScreenSize().y;
    return {screenPoint.x, height - screenPoint.y};
}

Vector2 ToScreenPoint(Vector2 guiPoint) { return FromScreenPoint(guiPoint); }  // the flip is its own inverse

Vector2 ToLocalPoint(Vector2 guiPoint) {
    GuiPass* pass = detail::CurrentPass();
    if (!pass || !pass->open) return guiPoint;
    ImVec2 origin;
    detail::PositionedTarget(*pass, origin);
    return {guiPoint.x - origin.x, guiPoint.y - origin.y};
}

// --- Controls in a rectangle ---------------------------------------------------------

Skin& CurrentSkin() {
    static Skin defaultSkin;
    return skin ? *skin : defaultSkin;
}

void DrawTexture(Rect position, const Texture* texture, Rect uv) {
    GuiPass* pass = detail::ActivePass("DrawTexture");
    if (!pass) return;
    if (!texture) {
        Log::Error("GUI: DrawTexture was given no texture");
        return;
    }
    Graphics* graphics = Graphics::Current();
    SDL_Texture* sdl = graphics ? graphics->SdlTexture(*texture) : nullptr;
    if (!sdl) return;  // nothing to draw into
    ImVec2 origin;
    ImDrawList* list = detail::PositionedTarget(*pass, origin);
    const ImVec2 p0(origin.x + position.x, origin.y + position.y);
    const ImVec2 p1(p0.x + position.width, p0.y + position.height);
    // The back end's textures run top row first; texture coordinates start at the bottom.
    const ImVec2 uv0(uv.x, 1.0f - (uv.y + uv.height));
    const ImVec2 uv1(uv.x + uv.width, 1.0f - uv.y);
    list->AddImage(static_cast<ImTextureID>(sdl), p0, p1, uv0, uv1, detail::ToIm(Color(1, 1, 1, 1)));
}

void Label(Rect position, std::string_view text) { Label(position, text, CurrentSkin().label); }
void Label(Rect position, std::string_view text, const Style& style) {
    GuiPass* pass = detail::ActivePass("Label");
    if (!pass) return;
    ImVec2 origin;
    ImDrawList* list = detail::PositionedTarget(*pass, origin);
    const ImVec2 p0(origin.x + position.x, origin.y + position.y);
    const ImVec2 p1(p0.x + position.width, p0.y + position.height);
    if (style.backgroundColor.a > 0.0f) list->AddRectFilled(p0, p1, detail::ToIm(style.backgroundColor));
    const float size = style.fontSize > 0 ? static_cast<float>(style.fontSize) : ImGui::GetFontSize();
    const ImVec2 at(p0.x + static_cast<float>(style.padding.left), p0.y + static_cast<float>(style.padding.top));
    const ImVec4 clip(p0.x, p0.y, p1.x, p1.y);
    list->AddText(ImGui::GetFont(), size, at, detail::ToIm(style.textColor), text.data(), text.data() + text.size(), 0.0f,
                  &clip);
}

void SetNextControlName(std::string name) {
    if (GuiPass* pass = detail::ActivePass("SetNextControlName")) pass->nextControlName = std::move(name);
}

void FocusControl(std::string name) {
    if (GuiPass* pass = detail::ActivePass("FocusControl")) {
        pass->focusRequest = std::move(name);
        pass->focusRequestPasses = 0;
    }
}

std::string FocusedControlName() {
    GuiPass* pass = detail::CurrentPass();
    return pass ? pass->focusedName : std::string();
}

// --- Layout --------------------------------------------------------------------------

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

void BeginArea(Rect rect, const Style* style) {
    GuiPass* pass = detail::ActivePass("BeginArea");
    if (!pass) return;
    const std::string name = "##area" + std::to_string(pass->scopes++);
    const Insets pad = style ? style->padding : Insets{};
    const ImVec2 size(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(static_cast<float>(pad.left), static_cast<float>(pad.top)));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    if (detail::InsideWindow(*pass)) {
        GuiPass::Scope& scope = detail::Push(*pass, Kind::ChildArea, 0);
        scope.savedCursor = ImGui::GetCursorPos();
        ImGui::SetCursorPos(ImVec2(rect.x + ImGui::GetScrollX(), rect.y + ImGui::GetScrollY()));
        ImGui::BeginChild(name.c_str(), size, false, detail::kPlain | ImGuiWindowFlags_AlwaysUseWindowPadding);
    } else {
        detail::Push(*pass, Kind::Area, 0);
        ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
        ImGui::SetNextWindowSize(size);
        ImGui::Begin(name.c_str(), nullptr, detail::kPlain);
    }
    ImGui::PopStyleVar(2);
    if (style && style->backgroundColor.a > 0.0f) {
        const ImVec2 p = ImGui::GetWindowPos();
        ImGui::GetWindowDrawList()->AddRectFilled(p, ImVec2(p.x + size.x, p.y + size.y), detail::ToIm(style->backgroundColor));
    }
}

void EndArea() {
    GuiPass* pass = detail::ActivePass("EndArea");
    if (!pass) return;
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
    const std::string name(title.empty() ? std::string("##window") : std::string(title));
    const ImGuiID id = ImHashStr(name.c_str());
    auto last = pass->windowRects.find(id);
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
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
    GuiPass::Scope& scope = detail::Push(*pass, Kind::Window, id);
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

Vector2 BeginScrollView(Vector2 scroll, const Style* background, const Style* horizontalBar,
                                   const Style* verticalBar, LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("BeginScrollView");
    if (!pass) return scroll;
    detail::BeforeItem(*pass);
    const int id = GetControlId(0x5343524C);
    const Style& style = background ? *background : CurrentSkin().scrollView;
    // ImGui colours both bars alike: the vertical bar's style wins.
    const Style* bar = verticalBar ? verticalBar : horizontalBar;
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
    const int tries = asked || pending == pass->pendingScrolls.end() ? 0 : pending->second.tries;
    if (wanted) ImGui::SetNextWindowScroll(want);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, detail::ToIm4(style.backgroundColor));
    if (bar) {
        ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, detail::ToIm4(bar->backgroundColor));
        ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabHovered, detail::ToIm4(detail::Lighter(bar->backgroundColor, 0.1f)));
        ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabActive, detail::ToIm4(detail::Lighter(bar->backgroundColor, 0.2f)));
    }
    ImGui::BeginChild(name.c_str(), size, false, ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoSavedSettings);
    if (bar) ImGui::PopStyleColor(3);
    detail::Push(*pass, Kind::ScrollView, key);
    Vector2 now(ImGui::GetScrollX(), ImGui::GetScrollY());
    // ImGui clamps to the content measured in the previous pass: a position asked for when
    // the content has just grown is asked again, up to twice, before the clamp is taken.
    if (wanted && (now.x != want.x || now.y != want.y) && tries < 2) {
        pass->pendingScrolls[key] = {want, tries + 1};
        now = Vector2(want.x, want.y);
    } else {
        pass->pendingScrolls.erase(key);
    }
    pass->scrolls[key] = ImVec2(now.x, now.y);
    return now;
}

void EndScrollView() {
    GuiPass* pass = detail::ActivePass("EndScrollView");
    GuiPass::Scope scope(Kind::ScrollView);
    if (pass && detail::PopScope(*pass, Kind::ScrollView, "EndScrollView", scope)) detail::CloseScope(*pass, scope);
}

void Label(std::string_view text, LayoutOptions options) { Label(text, CurrentSkin().label, options); }
void Label(std::string_view text, const Style& style, LayoutOptions options) {
    if (GuiPass* pass = detail::ActivePass("Label")) detail::TextItem(*pass, text, style, options, false);
}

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
    ImGui::PushID(id);
    bool clicked = false;
    {
        detail::StyleScope scope(style);
        const ImVec2 textSize = ImGui::CalcTextSize(text.data(), text.data() + text.size());
        const ImVec2 content(textSize.x + static_cast<float>(style.padding.Horizontal()),
                             textSize.y + static_cast<float>(style.padding.Vertical()));
        const std::string label = std::string(text) + "###b";
        // UpperLeft, the default anchor, keeps a button's text centred.
        const int a = static_cast<int>(style.alignment);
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

std::string TextField(std::string_view text, LayoutOptions options) {
    return TextField(text, CurrentSkin().textField, options);
}
std::string TextField(std::string_view text, const Style& style, LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("TextField");
    if (!pass) return std::string(text);
    detail::BeforeItem(*pass);
    const std::string name = detail::TakeControlName(*pass);
    const int id = GetControlId(0x545846);
    std::string value(text);
    ImGui::PushID(id);
    {
        detail::StyleScope scope(style);
        const ImVec2 textSize = ImGui::CalcTextSize(value.c_str());
        const ImVec2 content(std::max(textSize.x + static_cast<float>(style.padding.Horizontal()) + 4.0f, 60.0f),
                             textSize.y + static_cast<float>(style.padding.Vertical()));
        ImGui::SetNextItemWidth(detail::ItemSize(*pass, content, style, options).x);
        if (ImGui::InputText("##field", &value)) changed = true;
    }
    if (ImGui::IsItemActive()) {
        keyboardControl = id;
        pass->focusedName = name;
    } else if (keyboardControl == id) {
        keyboardControl = 0;
        pass->focusedName.clear();
    }
    detail::TrackHot(id);
    ImGui::PopID();
    return value;
}

int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, LayoutOptions options) {
    return SelectionGrid(selected, texts, xCount, CurrentSkin().button, options);
}
int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const Style& style,
                             LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("SelectionGrid");
    if (!pass) return selected;
    if (xCount < 1) {
        Log::Error("GUI: SelectionGrid needs at least one column, was given " + std::to_string(xCount));
        xCount = 1;
    }
    detail::BeforeItem(*pass);
    int result = selected;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::BeginGroup();
    Style cell = style;
    const ImVec2 whole = detail::ItemSize(*pass, ImVec2(0, 0), style, options);
    if (whole.x > 0.0f) cell.fixedWidth = (whole.x - spacing * static_cast<float>(xCount - 1)) / static_cast<float>(xCount);
    cell.stretchWidth = false;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i % static_cast<size_t>(xCount) != 0) ImGui::SameLine();
        const int id = GetControlId(0x53454C);
        ImGui::PushID(id);
        {
            detail::StyleScope scope(cell, static_cast<int>(i) == selected);
            const ImVec2 textSize = ImGui::CalcTextSize(texts[i].c_str());
            const ImVec2 content(textSize.x + static_cast<float>(cell.padding.Horizontal()),
                                 textSize.y + static_cast<float>(cell.padding.Vertical()));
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
    auto trailing = pass->trailingWidth.find(scope.id);
    const float after = trailing == pass->trailingWidth.end() ? 0.0f : trailing->second;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::Dummy(ImVec2(std::max(detail::AvailableWidth(*pass) - after - spacing, 0.0f), 0.0f));
    scope.flexStartX = ImGui::GetItemRectMax().x;
}

// --- Reserved rectangles -------------------------------------------------------------

Rect ReserveRect(float width, float height, LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("ReserveRect");
    if (!pass) return Rect();
    detail::BeforeItem(*pass);
    const Style plain;
    const ImVec2 size = detail::ItemSize(*pass, ImVec2(std::max(width, 0.0f), std::max(height, 0.0f)), plain, options);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    ImVec2 origin;
    detail::PositionedTarget(*pass, origin);
    return Rect(p.x - origin.x, p.y - origin.y, size.x, size.y);
}

// --- Styles --------------------------------------------------------------------------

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

Vector2 TextSize(const Style& style, std::string_view text) {
    const float pixels = FontPixels(style);
    if (!ImGui::GetCurrentContext() || !ImGui::GetFont() || !detail::CurrentPass() || !detail::CurrentPass()->open)
        return {static_cast<float>(text.size()) * pixels * 0.5f, pixels};  // an estimate without the font
    const ImVec2 s = ImGui::GetFont()->CalcTextSizeA(pixels, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    return {s.x + (style.fontStyle == FontStyle::Bold ? 1.0f : 0.0f), s.y};
}

// Where a block of `size` sits inside `area` for the anchor.
ImVec2 Anchored(ImVec2 min, ImVec2 max, ImVec2 size, TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;
    const float x = column == 0 ? min.x : column == 1 ? (min.x + max.x - size.x) * 0.5f : max.x - size.x;
    const float y = row == 0 ? min.y : row == 1 ? (min.y + max.y - size.y) * 0.5f : max.y - size.y;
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
    const ImVec2 in1(std::max(p1.x - static_cast<float>(padding.right), in0.x),
                     std::max(p1.y - static_cast<float>(padding.bottom), in0.y));
    // The image keeps its proportions at no more than the inner height.
    ImVec2 imageSize(0, 0);
    SDL_Texture* sdl = nullptr;
    if (content.image) {
        const float ih = std::min(static_cast<float>(content.image->Height()), in1.y - in0.y);
        imageSize = ImVec2(ih * static_cast<float>(content.image->Width()) / static_cast<float>(content.image->Height()), ih);
        Graphics* graphics = Graphics::Current();
        sdl = graphics ? graphics->SdlTexture(*content.image) : nullptr;
    }
    const float pixels = FontPixels(*this);
    const Vector2 text = content.text.empty() ? Vector2(0.0f, 0.0f) : TextSize(*this, content.text);
    const float gap = content.image && !content.text.empty() ? 2.0f : 0.0f;
    const ImVec2 block(imageSize.x + gap + text.x, std::max(imageSize.y, text.y));
    const ImVec2 at = Anchored(in0, in1, block, alignment);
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
        if (fontStyle == FontStyle::Bold)
            list->AddText(ImGui::GetFont(), pixels, ImVec2(t.x + 1.0f, t.y), detail::ToIm(look.textColor), s.data(),
                          s.data() + s.size());
    }
    list->PopClipRect();
    if (isHover && !content.tooltip.empty()) ImGui::SetTooltip("%s", content.tooltip.c_str());
}

}  // namespace engine::gui
