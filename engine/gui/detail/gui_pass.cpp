/*
 * Turns one frame's input into a single GUI event and brackets the pass in which controls run.
 * BeginPass clears what belongs to one pass and publishes the event; controls then fetch the
 * shared GuiPass and use TakeControlName and TrackHot around their ImGui items. EndPass closes
 * scopes still on the stack, ends the root window and puts the event back to Repaint.
 */
#include "engine/gui/detail/gui_pass.h"

#include <imgui.h>

#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/gui/detail/placement.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input.h"

namespace engine::detail {

namespace {

// Reads this frame's input into the pass's event.
gui::Event MakeEvent(const GuiPass& pass) {
    gui::Event e;
    const Vector2 mouse = Input::MousePosition();
    // pass.display must already hold the screen size: at height 1080 an input y of 1000 becomes 80
    // from the top.
    e.mousePosition = Vector2(mouse.x, pass.display.y - mouse.y);
    const Vector2 moved(Input::GetAxisRaw(Input::kMouseX) / Input::kMouseAxisScale,
                        -Input::GetAxisRaw(Input::kMouseY) / Input::kMouseAxisScale);
    // Filled in before the first return, so an event of any type carries the held modifiers and
    // the typed text.
    if (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) e.modifiers = e.modifiers | gui::Modifiers::Shift;
    if (Input::GetKey(KeyCode::LeftCtrl) || Input::GetKey(KeyCode::RightCtrl))
        e.modifiers = e.modifiers | gui::Modifiers::Control;
    if (Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt)) e.modifiers = e.modifiers | gui::Modifiers::Alt;
    e.characters = Input::TypedText();
    // The order of these blocks is the priority, and the first match returns: with buttons 0 and 1
    // pressed in one frame, only button 0 is reported.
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

// The GUI subsystem of the current world, or nullptr.
GuiSystem* CurrentGui() {
    World* world = World::TryCurrent();
    return world ? world->GetSubsystem<GuiSystem>() : nullptr;
}

GuiPass* ActivePass(const char* what) {
    GuiSystem* gui = CurrentGui();
    if (!gui || !gui->InPass()) {
        Log::Error(std::string("GUI: ") + what + " called outside the GUI pass");
        return nullptr;
    }
    return &gui->PassState();
}

// Answers between passes too, so a caller that needs a running pass must test `open` itself.
GuiPass* CurrentPass() {
    GuiSystem* gui = CurrentGui();
    return gui ? &gui->PassState() : nullptr;
}

// Restarting nextControl at 0 is what lets control ids repeat from pass to pass. Trailing widths,
// scroll positions, window rectangles and the focus request are kept, as they carry over from the
// pass before.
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
            // Innermost first, because ImGui's Begin and End calls must nest; copied, since
            // pop_back destroys the element.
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

std::string TakeControlName(GuiPass& pass) {
    std::string name = std::move(pass.nextControlName);
    pass.nextControlName.clear();
    if (!name.empty() && name == pass.focusRequest) {
        // Aims at the next item submitted, so the name must be taken before the control's own
        // item.
        ImGui::SetKeyboardFocusHere();
        pass.focusRequest.clear();
    }
    return name;
}

void TrackHot(int id) {
    if (ImGui::IsItemActivated()) gui::hotControl = id;
    // The id test leaves hotControl alone when another control has claimed it meanwhile.
    if (ImGui::IsItemDeactivated() && gui::hotControl == id) gui::hotControl = 0;
}

}  // namespace engine::detail
