// Keyboard focus and the text field: control names, focusing a control by its name, and the
// one-line text field that takes the keyboard while it is edited.

#include "engine/gui/gui.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/gui/detail/control_style.h"
#include "engine/gui/detail/gui_pass.h"
#include "engine/gui/detail/placement.h"

namespace engine::gui {

using detail::GuiPass;

// The name waits in the pass until a control takes it with TakeControlName, as TextField does.
void SetNextControlName(std::string name) {
    if (GuiPass* pass = detail::ActivePass("SetNextControlName")) pass->nextControlName = std::move(name);
}

void FocusControl(std::string name) {
    if (GuiPass* pass = detail::ActivePass("FocusControl")) {
        // A later request replaces an earlier one, and resetting the pass count makes it start
        // afresh.
        pass->focusRequest = std::move(name);
        pass->focusRequestPasses = 0;
    }
}

std::string FocusedControlName() {
    GuiPass* pass = detail::CurrentPass();
    return pass ? pass->focusedName : std::string();
}

std::string TextField(std::string_view text, LayoutOptions options) {
    return TextField(text, CurrentSkin().textField, options);
}
// Keeps no text of its own: the edited string is returned, and the caller passes it back in the
// next pass. Without an active pass the text comes back unedited.
std::string TextField(std::string_view text, const Style& style, LayoutOptions options) {
    GuiPass* pass = detail::ActivePass("TextField");
    if (!pass) return std::string(text);
    detail::BeforeItem(*pass);
    const std::string name = detail::TakeControlName(*pass);
    const int id = GetControlId(0x545846);
    std::string value(text);
    // The "##field" label is the same for every field, so this id is what keeps two of them apart
    // in ImGui.
    ImGui::PushID(id);
    {
        detail::StyleScope scope(style);
        const ImVec2 textSize = ImGui::CalcTextSize(value.c_str());
        // Text 30 wide with 8 of padding gives 42 and is raised to 60; text 100 wide gives 112.
        const ImVec2 content(std::max(textSize.x + static_cast<float>(style.padding.Horizontal()) + 4.0f, 60.0f),
                             textSize.y + static_cast<float>(style.padding.Vertical()));
        ImGui::SetNextItemWidth(detail::ItemSize(*pass, content, style, options).x);
        if (ImGui::InputText("##field", &value)) changed = true;
    }
    // IsItemActive asks about the last item, so no other item may come between it and InputText.
    if (ImGui::IsItemActive()) {
        keyboardControl = id;
        pass->focusedName = name;
    } else if (keyboardControl == id) {
        // Only the field that owns the focus clears it; otherwise any idle field drawn later would
        // wipe the active one's.
        keyboardControl = 0;
        pass->focusedName.clear();
    }
    detail::TrackHot(id);
    ImGui::PopID();
    return value;
}

}  // namespace engine::gui
