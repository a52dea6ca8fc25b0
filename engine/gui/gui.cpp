// The GUI's basics: the pass's event, control ids, GUI coordinates and the current skin. The
// controls are in controls.cpp and text_field.cpp, groups and gaps in layout.cpp, areas,
// windows and scroll views in windows.cpp, a style's drawing in style.cpp; what they share is
// under detail/.

#include "engine/gui/gui.h"

#include <imgui.h>

#include <cstdint>

#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/detail/placement.h"
#include "engine/input/input.h"

namespace engine {

gui::Event gui::Event::current;

bool gui::Event::isMouse() const {
    return type == gui::EventType::MouseDown || type == gui::EventType::MouseUp || type == gui::EventType::MouseMove ||
           type == gui::EventType::MouseDrag || type == gui::EventType::ScrollWheel;
}

}  // namespace engine

namespace engine::gui {

using detail::GuiPass;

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

Skin& CurrentSkin() {
    static Skin defaultSkin;
    return skin ? *skin : defaultSkin;
}

}  // namespace engine::gui
