// The value slider: a press on its track sets the value at the pointer and drags it, a press
// that begins elsewhere leaves it alone, and its steps and values keep within its range.

#include <gtest/gtest.h>

#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/graphics.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"
#include "support/library_fixture.h"
#include "ui/ui_library.h"
#include "ui/value_slider.h"

namespace velmora {
namespace {

using engine::InputEvent;
using engine::SceneObject;

// A 200-unit track from x = 100 to 300 at y = 100 on a 400 x 200 canvas, one unit a pixel,
// with its fill, its knob and a label; beside it an image that takes presses.
class ValueSliderTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterUiTypes(); }
    // The graphics size equals the canvas's reference resolution, so touches can be given in
    // canvas units. The track's own image receives the presses, and the slider shows its value
    // through the fill, the knob and the label.
    void SetUp() override {
        LibraryTest::SetUp();
        world().AddSubsystem<engine::Graphics>(engine::BackendKind::Headless, engine::GraphicsOptions{400, 200, "t"});
        input = &world().AddSubsystem<engine::InputSystem>();
        world().AddSubsystem<engine::WidgetSystem>();
        SceneObject& canvas = SceneObject::Create("Canvas", true);
        auto& c = canvas.AddComponent<engine::Canvas>();
        c.referenceResolution = {400, 200};
        c.Refresh();
        SceneObject& track = Child(canvas, "Track", {0, 0}, {0, 0}, {200, 20}, {200, 100});
        // The fill's anchors span the whole track with no added size, so its right anchor alone
        // sets how much of the track it covers.
        SceneObject& fill = Child(track, "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // The knob starts at the right end, so finding it at 0.25 later shows that the slider
        // moved it.
        SceneObject& knob = Child(track, "Knob", {1, 0.5f}, {1, 0.5f}, {20, 20}, {0, 0});
        // The fill and the knob lie over the track, so they must let presses through to the
        // track's image.
        fill.AddComponent<engine::Image>().takesPresses = false;
        knob.AddComponent<engine::Image>().takesPresses = false;
        SceneObject& label = Child(canvas, "Label", {0, 0}, {0, 0}, {60, 20}, {350, 100});
        // Covers x 10 to 70, clear of the track, which begins at 100.
        Child(canvas, "Elsewhere", {0, 0}, {0, 0}, {60, 60}, {40, 100}).AddComponent<engine::Image>();
        slider = &track.AddComponent<ValueSlider>();
        slider->track = &track.AddComponent<engine::Image>();
        slider->fill = &fill;
        slider->knob = &knob;
        slider->label = &label.AddComponent<engine::Text>();
        StepFrames(1);
    }
    static SceneObject& Child(SceneObject& parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                              engine::Vector2 size, engine::Vector2 at) {
        SceneObject& o = SceneObject::Create(name, true);
        o.GetTransform().SetParent(&parent.GetTransform(), false);
        auto* r = o.GetRectangleTransform();
        r->AnchorMin(min);
        r->AnchorMax(max);
        r->SizeDelta(size);
        r->AnchoredPosition(at);
        return o;
    }
    // Gives each event a frame of its own, so that the value can be checked between a press, a
    // move and a release.
    void Touch(InputEvent e) {
        input->Queue(e);
        StepFrames(1);
    }
    float FillEnd() const { return slider->fill->GetRectangleTransform()->AnchorMax().x; }
    float KnobAt() const { return slider->knob->GetRectangleTransform()->AnchorMin().x; }

    engine::InputSystem* input = nullptr;
    ValueSlider* slider = nullptr;
};

TEST_F(ValueSliderTest, APressOnTheTrackSetsTheValueThereAndDragsItWithinTheRange) {
    // The value is the pointer's share of the track: (150 - 100) / 200 is 0.25, so 25.
    Touch(InputEvent::TouchDown(0, {150, 100}));
    EXPECT_EQ(slider->Value(), 25);
    EXPECT_TRUE(slider->Dragging());
    EXPECT_FLOAT_EQ(FillEnd(), 0.25f);
    EXPECT_FLOAT_EQ(KnobAt(), 0.25f);
    EXPECT_EQ(slider->label->text, "25%");
    Touch(InputEvent::TouchMove(0, {260, 180}));  // off the track's height still drags
    EXPECT_EQ(slider->Value(), 80);
    // Unclamped, this would be (390 - 100) / 200, or 145.
    Touch(InputEvent::TouchMove(0, {390, 100}));  // past the right end
    EXPECT_EQ(slider->Value(), 100);
    Touch(InputEvent::TouchMove(0, {10, 100}));  // past the left end
    EXPECT_EQ(slider->Value(), 0);
    // The last move left the value at 0, so the 10 can only come from the release's own position,
    // (120 - 100) / 200.
    Touch(InputEvent::TouchUp(0, {120, 100}));
    EXPECT_EQ(slider->Value(), 10) << "the release counts where it is";
    EXPECT_FALSE(slider->Dragging());
    // This x is the track's right end, so going by x alone would give 100; y = 10 is outside the
    // track's 90 to 110.
    Touch(InputEvent::TouchDown(1, {300, 10}));  // a later press elsewhere
    EXPECT_EQ(slider->Value(), 10);
}

TEST_F(ValueSliderTest, APressThatBeginsOffTheTrackDoesNotMoveItWhenDraggedOver) {
    // If the drag counted, x = 150 would turn this 60 into 25.
    slider->Value(60);
    Touch(InputEvent::TouchDown(0, {40, 100}));  // on the other image
    Touch(InputEvent::TouchMove(0, {150, 100}));
    Touch(InputEvent::TouchUp(0, {150, 100}));
    EXPECT_EQ(slider->Value(), 60);
    EXPECT_FALSE(slider->Dragging());
}

TEST_F(ValueSliderTest, StepsAndSetValuesStayWithinTheRange) {
    // A step is 5: 50 goes to 55, while 98 + 5 = 103 stops at 100 and 3 - 5 = -2 stops at 0.
    struct Case {
        int from;
        bool up;
        int expected;
    } cases[] = {
        {50, true, 55}, {98, true, 100}, {100, true, 100}, {3, false, 0}, {0, false, 0},
    };
    for (const Case& c : cases) {
        slider->Value(c.from);
        if (c.up)
            slider->StepUp();
        else
            slider->StepDown();
        EXPECT_EQ(slider->Value(), c.expected) << c.from;
    }
    slider->Value(-40);
    EXPECT_EQ(slider->Value(), 0);
    // The label has to show the clamped value, not the 1000 that was passed in.
    slider->Value(1000);
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(slider->label->text, "100%");
}

}  // namespace
}  // namespace velmora
