/*
 * Builds canvases and widgets in code and checks where they land in pixels, which one receives a
 * pointer press, and whether a click reaches operations wired by name. A test takes a root from
 * MakeCanvas and hangs widgets under it with Widget, which places the rectangle before adding the
 * component. Expected pixels are worked out by hand, with (640, 360) as the middle of the screen
 * where a test sets no size. Operations are found by their registered names, so the strings in the
 * stored calls depend on RegisterTypes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/os/screen.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Receives the calls a button's scene wiring makes.
struct Scoreboard : Script {
    std::vector<std::string> calls;
    void Reset() { calls.push_back("Reset"); }
    void AddRuns(int runs) { calls.push_back("AddRuns " + std::to_string(runs)); }
};

class Widgets : public testing::EngineTest {
protected:
    void RegisterTypes() override {
        ReflectComponent<Scoreboard>("Scoreboard")
            .Base<Script>()
            .Method("Reset", &Scoreboard::Reset)
            .Method("AddRuns", &Scoreboard::AddRuns);
    }
    SceneObject& MakeCanvas(int order = 0) {
        auto& object = SceneObject::Create("Canvas", true);
        object.AddComponent<Canvas>().sortingOrder = order;
        return object;
    }
    // A child widget anchored at `anchor` with size `size` (canvas units).
    template <class T>
    T& Widget(SceneObject& parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos = {}) {
        auto& object = SceneObject::Create(name, true);
        object.GetTransform().SetParent(&parent.GetTransform(), false);
        auto* rt = object.GetRectangleTransform();
        // Equal anchors leave nothing to stretch, so SizeDelta is the widget's own size and
        // AnchoredPosition is an offset from that one point.
        rt->AnchorMin(anchor);
        rt->AnchorMax(anchor);
        rt->SizeDelta(size);
        rt->AnchoredPosition(pos);
        return object.AddComponent<T>();
    }
};

TEST_F(Widgets, LayoutScalesWithTheScreen) {
    Screen::SetSize(2560, 1440);
    SceneObject& canvas = MakeCanvas();
    Canvas* c = canvas.GetComponent<Canvas>();
    c->Refresh();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2.0f);
    Image& corner = Widget<Image>(canvas, "Corner", {1, 1}, {100, 50}, {-60, -35});
    // Around its centre the box spans -60 ± 50 units across and -35 ± 25 up, so -110 to -10 and
    // -60 to -10.
    Vector3 corners[4];
    corner.Rect()->GetWorldCorners(corners);
    // Upper-right anchored, 100×50 units at (-60, -35) from the corner: in pixels, twice that.
    EXPECT_NEAR(corners[0].x, 2560 - 2 * 110, 0.01);
    EXPECT_NEAR(corners[0].y, 1440 - 2 * 60, 0.01);
    EXPECT_NEAR(corners[2].x, 2560 - 2 * 10, 0.01);
    EXPECT_NEAR(corners[2].y, 1440 - 2 * 10, 0.01);
    EXPECT_TRUE(corner.ContainsScreenPoint({2500, 1400}));
    EXPECT_FALSE(corner.ContainsScreenPoint({100, 100}));

    Screen::SetSize(1280, 1440);  // portrait-ish: width halves, height stays
    // At 0 the width alone sets the scale: 2560 gave 2, so 1280 gives 1. A scale that followed the
    // unchanged height would stay at 2.
    c->matchWidthOrHeight = 0.0f;
    c->Refresh();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 1.0f);
}

TEST_F(Widgets, PressesGoToTheTopMostWidget) {
    SceneObject& low = MakeCanvas(0);
    SceneObject& high = MakeCanvas(1);
    auto& below = Widget<Image>(low, "Below", {0.5f, 0.5f}, {400, 400});
    auto& button = Widget<Image>(high, "Play", {0.5f, 0.5f}, {200, 100});
    auto& label = Widget<Text>(button.Owner(), "Label", {0.5f, 0.5f}, {180, 80});
    auto& b = button.Owner().AddComponent<Button>();
    b.targetWidget = &button;
    auto& overlay = Widget<Image>(button.Owner(), "Glass", {0.5f, 0.5f}, {200, 100});
    // The glass covers the button's whole 200×100 area, so it has to let presses through for the
    // label to be hit.
    overlay.takesPresses = false;
    (void)below;

    WidgetSystem& widgets = World::Current().AddSubsystem<WidgetSystem>();
    EXPECT_EQ(widgets.Raycast({640, 360}), &label) << "the label is drawn over its button";
    // x = 790 lies outside the button (540 to 740) but inside the lower canvas's image (440 to
    // 840).
    EXPECT_EQ(widgets.Raycast({640 + 150, 360}), &below);
    EXPECT_EQ(widgets.Raycast({10, 10}), nullptr);

    int clicks = 0;
    b.onClick += Delegate<void()>([&] { ++clicks; });
    // The press lands on the label, which has no Button of its own; the one on its parent reacts.
    widgets.PointerDown(0, {640, 360});
    EXPECT_EQ(b.CurrentState(), Button::State::Pressed);
    EXPECT_EQ(button.tint, b.pressedColor);
    // A few pixels of drift still count as a click while the release is over the button.
    widgets.PointerUp(0, {645, 362});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.CurrentState(), Button::State::Highlighted);

    widgets.PointerDown(0, {640, 360});
    widgets.PointerUp(0, {10, 10});
    EXPECT_EQ(clicks, 1) << "a press that ends elsewhere is no click";

    b.interactable = false;
    widgets.PointerDown(0, {640, 360});
    widgets.PointerUp(0, {640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ScenesWireButtonsToOperationsByName) {
    SceneObject& canvas = MakeCanvas();
    auto& image = Widget<Image>(canvas, "Reset", {0.5f, 0.5f}, {100, 100});
    auto& b = image.Owner().AddComponent<Button>();
    auto& board = SceneObject::Create("Board").AddComponent<Scoreboard>();
    StoredCall reset;
    reset.target = &board;
    reset.method = "Reset";
    // The copy keeps the target; the argument kind selects intArgument as the value passed.
    StoredCall add = reset;
    add.method = "AddRuns";
    add.argument = StoredCall::Argument::Int;
    add.intArgument = 4;
    // An unknown operation on a live target is logged and adds nothing to the board's calls.
    StoredCall wrong = reset;
    wrong.method = "Nope";
    b.onClickCalls = {reset, add, wrong};
    b.Click();
    EXPECT_EQ(board.calls, (std::vector<std::string>{"Reset", "AddRuns 4"}));
    EXPECT_TRUE(log.Contains("has no operation Nope to call"));
}

}  // namespace
}  // namespace engine
