// The GUI pass over the widgets: a press the GUI takes never reaches the widget under
// it, and a press begun on a widget stays the widget's.

#include <gtest/gtest.h>

#include "engine/core/rectangle_transform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/widget_system.h"
#include "tests/engine/gui/gui_fixture.h"

namespace engine {
namespace {

using testing::GuiTest;

// A widget button across the middle of the screen and a GUI button over part of it.
class GuiCapture : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The widget system runs its frame start before the GUI's: capture must still be
        // decided from this frame's pointer.
        Build([] { World::Current().AddSubsystem<WidgetSystem>(); });
        SceneObject& canvas = SceneObject::Create("Canvas", true);
        canvas.AddComponent<Canvas>();
        SceneObject& object = SceneObject::Create("Wide", true);
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        RectangleTransform* rt = object.GetRectangleTransform();
        rt->AnchorMin({0, 0});
        rt->AnchorMax({1, 1});
        image = &object.AddComponent<Image>();
        Button& b = object.AddComponent<Button>();
        b.targetWidget = image;
        b.onClick += Delegate<void()>([this] { ++widgetClicks; });
        probe->draw = [this] {
            gui::BeginArea(Rect(0, 0, 120, 60));
            if (gui::Button("Tool", {gui::Width(100), gui::Height(40)})) ++guiClicks;
            gui::EndArea();
        };
        StepFrames(2);
    }
    Image* image = nullptr;
    int widgetClicks = 0;
    int guiClicks = 0;
};

TEST_F(GuiCapture, PressOnTheGuiNeverReachesTheWidgetUnderneath) {
    ASSERT_EQ(World::Current().AddSubsystem<WidgetSystem>().Raycast(Screen(50, 20)), image) << "the widget lies under the GUI button";
    Click(50, 20);
    EXPECT_EQ(guiClicks, 1);
    EXPECT_EQ(widgetClicks, 0);
    Click(250, 150);
    EXPECT_EQ(widgetClicks, 1) << "away from the GUI the widget takes the press";
    EXPECT_EQ(guiClicks, 1);
}

TEST_F(GuiCapture, PressBegunOnTheWidgetEndsThereEvenOverTheGui) {
    input->Queue(InputEvent::MouseMove(Screen(250, 150)));
    input->Queue(InputEvent::KeyDown(KeyCode::MouseLeft));
    StepFrames(1);
    EXPECT_FALSE(GuiSystem::WantsPointer());
    input->Queue(InputEvent::MouseMove(Screen(250, 140)));
    input->Queue(InputEvent::KeyUp(KeyCode::MouseLeft));
    StepFrames(1);
    EXPECT_EQ(widgetClicks, 1);
    EXPECT_EQ(guiClicks, 0);
}

}  // namespace
}  // namespace engine
