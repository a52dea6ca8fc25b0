#pragma once
// A headless world with input, graphics (320 x 240) and the GUI, and a component whose
// OnGui runs whatever the test gives it.

#include <functional>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/render/graphics.h"
#include "support/engine_fixture.h"

namespace engine::testing {

struct GuiProbe : Script {
    std::function<void()> draw;
    void OnGui() override {
        if (draw) draw();
    }
};

class GuiTest : public EngineTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void RegisterTypes() override { ReflectComponent<GuiProbe>("GuiProbe").Base<Script>(); }

    // `beforeGui` runs after input and graphics exist, before the GUI is installed.
    void Build(const std::function<void()>& beforeGui = {}) {
        input = &world().AddSubsystem<InputSystem>();
        graphics = &world().AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{kWidth, kHeight, "gui"});
        if (beforeGui) beforeGui();
        gui = &world().AddSubsystem<GuiSystem>();
        probe = &SceneObject::Create("Probe").AddComponent<GuiProbe>();
    }
    void SetUp() override {
        EngineTest::SetUp();
        gui::tint = Color(1, 1, 1, 1);
        gui::skin = nullptr;
        gui::hotControl = gui::keyboardControl = 0;
    }

    // GUI space (top-left origin) to the engine's screen pixels.
    static Vector2 Screen(float guiX, float guiY) { return {guiX, static_cast<float>(kHeight) - guiY}; }

    // Presses the primary button at a GUI point in one frame and releases it in the next.
    void Click(float guiX, float guiY) {
        input->Queue(InputEvent::MouseMove(Screen(guiX, guiY)));
        input->Queue(InputEvent::KeyDown(KeyCode::MouseLeft));
        StepFrames(1);
        input->Queue(InputEvent::KeyUp(KeyCode::MouseLeft));
        StepFrames(1);
    }

    InputSystem* input = nullptr;
    Graphics* graphics = nullptr;
    GuiSystem* gui = nullptr;
    GuiProbe* probe = nullptr;
};

}  // namespace engine::testing
