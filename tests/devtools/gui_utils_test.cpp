// The developer GUI helpers: press tracking of buttons, foldouts, popups and their count,
// the array editor, the colour wheel, arrows, icons, scopes and the sprite picker, driven
// through headless GUI passes with scripted input.

#include <gtest/gtest.h>
#include <imgui.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/gui_sprite_picker.h"
#include "devtools/gui_utils.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/gui/gui_fixture.h"
#include "engine/render/debug.h"
#include "presentation/presentation_library.h"

namespace velmora {
namespace {

using engine::Color;
namespace gui = engine::gui;
using engine::LogLevel;
using engine::Rect;
using engine::Vector3;

// A GUI world whose probe draws inside an area covering the screen (so area coordinates
// are GUI coordinates), with the helpers' class-wide state fresh.
class DevGui : public engine::testing::GuiTest {
protected:
    // The base registration stays in place and the presentation types are added to it; the sprite
    // picker tests put a SpriteSheet component on a scene object.
    void RegisterTypes() override {
        GuiTest::RegisterTypes();
        RegisterPresentationTypes();
    }
    // GuiTest::SetUp runs first and Build last, so the helpers' state is already fresh when the
    // GUI world is built. The clipboard is a static kept per element type and is emptied by name:
    // a value left by an earlier test would give the array editor a paste button before anything
    // had been copied.
    void SetUp() override {
        GuiTest::SetUp();
        GUIUtils::Reset();
        GUIUtils::Clipboard<int>::value.reset();
        Build();
    }
    // The helpers are reset while the GUI world still stands, before the base class ends the test.
    void TearDown() override {
        GUIUtils::Reset();
        GuiTest::TearDown();
    }
    // Runs `draw` in every pass, inside the full-screen area.
    void Draw(std::function<void()> draw) {
        // The closure replaces the one before it, so a test can call Draw again to change what is
        // shown. BeginGUI comes first in each pass because it restarts the control count, and the
        // area is a named object so that it lasts until draw has returned. Callers capture locals
        // by reference, so no frame may be stepped once those locals are gone.
        probe->draw = [draw = std::move(draw)] {
            GUIUtils::BeginGUI();
            GUIUtils::Area area(Rect(0, 0, kWidth, kHeight));
            draw();
        };
        StepFrames(2);
    }
    // The move is queued ahead of the key so that the button goes down at the new point. Stepping
    // a frame here gives the GUI a pass with the button held, which tests look at before they call
    // Release.
    void Press(float x, float y) {
        input->Queue(engine::InputEvent::MouseMove(Screen(x, y)));
        input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::MouseLeft));
        StepFrames(1);
    }
    // Takes its own point, which may differ from that of Press: the pointer moves there with the
    // button still held, and only then is the button let go.
    void Release(float x, float y) {
        input->Queue(engine::InputEvent::MouseMove(Screen(x, y)));
        input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::MouseLeft));
        StepFrames(1);
    }
};

// --- Button ------------------------------------------------------------------------

struct PressCase {
    const char* what;
    float pressX;    // where the press goes down (GUI x; every press is at y 30)
    float releaseX;  // where it is released
    bool aFirst;     // A is drawn before B
    int expectA, expectB;
};

class GuiUtilsButton : public DevGui, public ::testing::WithParamInterface<PressCase> {};

// A spans x 10 to 70 and B spans x 100 to 160, both from y 20 to 40. So x 40 is on A, 130 is on B,
// 250 is on neither, and y 30 is inside both rows.
TEST_P(GuiUtilsButton, ClicksOnlyWhenTheReleaseEndsItsOwnPressOrNoneWasHeld) {
    const PressCase& c = GetParam();
    int a = 0, b = 0;
    const Rect ra(10, 20, 60, 20), rb(100, 20, 60, 20);
    Draw([&] {
        // Order matters because the buttons run one after the other within a pass: the first one
        // drawn meets the release before the second does. A press held by A must not become a
        // click on B whichever of them comes first.
        if (c.aFirst) {
            a += GUIUtils::Button(ra, gui::Content("A"));
            b += GUIUtils::Button(rb, gui::Content("B"));
        } else {
            b += GUIUtils::Button(rb, gui::Content("B"));
            a += GUIUtils::Button(ra, gui::Content("A"));
        }
    });
    Press(c.pressX, 30);
    Release(c.releaseX, 30);
    // The counters add up over all passes, so a click that was reported in two passes would show
    // here as 2.
    EXPECT_EQ(a, c.expectA) << c.what;
    EXPECT_EQ(b, c.expectB) << c.what;
    EXPECT_EQ(engine::gui::hotControl, 0) << c.what << ": nothing stays held after the release";
}

// The second and third cases differ only in drawing order: the press goes down on A at 40 and ends
// on B at 130, and neither counts a click. In the last case no button took the press, so the
// release alone is enough for B.
INSTANTIATE_TEST_SUITE_P(
    Presses, GuiUtilsButton,
    ::testing::Values(PressCase{"press and release on A", 40, 40, true, 1, 0},
                      PressCase{"press on A, release on B", 40, 130, true, 0, 0},
                      PressCase{"press on A, release on B, B drawn first", 40, 130, false, 0, 0},
                      PressCase{"press on A, released off both", 40, 250, true, 0, 0},
                      PressCase{"press off both, release on B: nothing was held", 250, 130, true, 0, 1}));

TEST_F(DevGui, ButtonIsHotWhileHeldAndDrawnRelativeToItsArea) {
    int clicks = 0;
    // Sets the probe directly instead of through Draw, so the button sits in an area that does not
    // start at the screen's corner. Area (50, 50) plus button (10, 10) puts it at x 60 to 100 and
    // y 60 to 80 on the screen.
    probe->draw = [&] {
        GUIUtils::Area area(Rect(50, 50, 200, 100));
        clicks += GUIUtils::Button(Rect(10, 10, 40, 20), gui::Content("Go"));
    };
    StepFrames(2);
    Press(70, 70);  // area (50, 50) + button (10, 10)
    EXPECT_NE(engine::gui::hotControl, 0);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    Release(70, 70);
    EXPECT_EQ(clicks, 1);
    // Measured from the screen's corner, the rectangle would cover x 10 to 50 and y 10 to 30,
    // which contains (20, 20). The count staying at 1 shows that the area's offset is applied to
    // the hit test too.
    Press(20, 20);  // inside the button's rectangle measured from the screen, not the area
    Release(20, 20);
    EXPECT_EQ(clicks, 1);
}

// --- Foldout -----------------------------------------------------------------------

TEST_F(DevGui, FoldoutClickFlipsTheStateAndMarksTheGuiChanged) {
    bool open = false;
    std::vector<bool> changedAfter;
    // An arbitrary non-zero focus, so that the 0 found after the click can only come from
    // something having cleared it.
    engine::gui::keyboardControl = 77;
    Draw([&] {
        // Cleared just before the foldout, so that each recorded value tells what this foldout did
        // in this pass and not what an earlier pass left behind.
        engine::gui::changed = false;
        GUIUtils::Foldout(open, gui::Content("Section"), {engine::gui::Width(100)});
        changedAfter.push_back(engine::gui::changed);
    });
    EXPECT_FALSE(open);
    EXPECT_FALSE(changedAfter.back()) << "no click, no change";
    Click(20, 10);
    EXPECT_TRUE(open);
    EXPECT_TRUE(changedAfter.back()) << "the release pass marks the change";
    EXPECT_EQ(engine::gui::keyboardControl, 0) << "the click clears keyboard focus";
    Click(20, 10);
    EXPECT_FALSE(open);
    EXPECT_TRUE(GUIUtils::initted);
    // The two styles are filled in by the helpers, so they are compared after the passes above
    // have run and initted is set.
    EXPECT_NE(GUIUtils::openFoldoutStyle.backgroundColor, GUIUtils::closedFoldoutStyle.backgroundColor)
        << "open and closed foldouts look different";
}

TEST_F(DevGui, StyledFoldoutDrawsItsContentsOnlyWhenOpen) {
    bool state = false;
    int drawn = 0;
    Draw([&] { GUIUtils::StyledFoldout(state, "More", [&] { ++drawn; }); });
    EXPECT_EQ(drawn, 0);
    Click(20, 10);
    EXPECT_TRUE(state);
    // The count is taken after the click because the contents may already have been drawn during
    // it. One further frame must then add exactly one, as a frame makes one pass.
    const int before = drawn;
    StepFrames(1);
    EXPECT_EQ(drawn, before + 1) << "drawn in every pass while open";
}

// --- Popups ------------------------------------------------------------------------

TEST_F(DevGui, PopupOpensOnPressAndChoosesTheEntryReleasedOver) {
    std::string current = "Medium";
    const std::vector<std::string> list{"Slow", "Medium", "Fast"};
    std::vector<bool> results;
    std::vector<int> numbers;
    engine::gui::Style row("row");
    // The same style is used for the list's rows and for the measurement below, so the padding
    // counts in both.
    row.padding = {2, 2, 2, 2};
    float rowHeight = 0;
    Draw([&] {
        // Measured rather than fixed, so that the release point below follows the real height of a
        // row.
        rowHeight = row.CalcSize(gui::Content("Fast")).y;
        GUIUtils::Popup(Rect(200, 200, 80, 20), current, "unused", {"x"}, row);  // a first popup: numbers count on
        results.push_back(GUIUtils::Popup(Rect(10, 10, 80, 20), current, current, list, row));
        // Read straight after the second popup, so it holds that popup's number. The same number
        // is its index in popupsOpen.
        numbers.push_back(GUIUtils::currentControl);
        GUIUtils::RewriteActivePopup();
    });
    EXPECT_EQ(numbers.back(), 2) << "BeginGUI restarts the count every pass";
    ASSERT_GT(rowHeight, 0);
    Press(20, 15);
    // Only the pressed popup opens. The first one lies at y 200, away from the pointer, and keeps
    // its own entry in popupsOpen.
    EXPECT_TRUE(GUIUtils::popupsOpen[2]);
    EXPECT_FALSE(GUIUtils::popupsOpen[1]);
    EXPECT_TRUE(GUIUtils::activePopup.shown);
    EXPECT_FALSE(results.back());
    // The rows count from the popup's top edge at y 10, so entry 2 lies between 2 and 3 row
    // heights below it and 2.5 is its middle. With rows 20 high the release would be at y 60.
    Release(20, 10 + rowHeight * 2.5f);  // over "Fast"
    EXPECT_TRUE(results.back()) << "the release closes it";
    EXPECT_EQ(current, "Fast");
    EXPECT_FALSE(GUIUtils::popupsOpen[2]);
    // The result is true for the one pass in which the popup closes. A frame later it is false
    // again and the active popup is no longer shown, so a caller sees a choice once.
    StepFrames(1);
    EXPECT_FALSE(results.back());
    EXPECT_FALSE(GUIUtils::activePopup.shown);
}

TEST_F(DevGui, PopupWithAnUnknownCurrentTextLeavesItAlone) {
    std::string current = "Sideways";
    engine::gui::Style row("row");
    // The current text matches neither entry, so there is no row to start from. The popup must
    // still open and close, and must not fall back to an entry of its own choosing.
    Draw([&] { GUIUtils::Popup(Rect(10, 10, 80, 20), current, current, {"Up", "Down"}, row); });
    Press(20, 15);
    Release(20, 200);  // released off the list
    EXPECT_EQ(current, "Sideways");
}

TEST(GuiUtilsControls, ControlCountReportsEachNewHighAboveTenThousand) {
    // There is no GUI fixture here, so the test resets the counters itself at both ends. Otherwise
    // the high count left behind would reach whichever test runs next.
    GUIUtils::Reset();
    engine::LogCapture log;
    // The limit is inclusive: the 10000th control raises no error and the 10001st does.
    for (int i = 0; i < 10000; ++i) GUIUtils::NextControl();
    EXPECT_TRUE(log.Lines().empty()) << "ten thousand is still fine";
    GUIUtils::NextControl();
    GUIUtils::NextControl();
    EXPECT_TRUE(log.Has(LogLevel::Error, "10001 GUIUtils controls! Did you GUIUtils.BeginGUI?"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "10002 GUIUtils controls! Did you GUIUtils.BeginGUI?"));
    EXPECT_EQ(GUIUtils::maxControlCount, 10002);
    // BeginGUI returns the count to 0 but leaves maxControlCount at 10002. That is why the next
    // 10002 controls log nothing and the one after them, 10003, is a new high and is reported.
    GUIUtils::BeginGUI();
    EXPECT_EQ(GUIUtils::currentControl, 0);
    // BeginGUI also sets the label width to 120, the value that the LabelWidth scopes return to.
    EXPECT_EQ(GUIUtils::minimumFixedWidthLabelSize, 120);
    const size_t lines = log.Lines().size();
    for (int i = 0; i < 10002; ++i) GUIUtils::NextControl();
    EXPECT_EQ(log.Lines().size(), lines) << "counts already reported stay quiet";
    GUIUtils::NextControl();
    EXPECT_TRUE(log.Has(LogLevel::Error, "10003 GUIUtils controls! Did you GUIUtils.BeginGUI?"));
    GUIUtils::Reset();
}

// --- Array editor ------------------------------------------------------------------

// An array editor over ints whose rows start with a 30 x 20 header rectangle; the buttons
// of a row follow it, each 20 wide, one item spacing apart.
class ArrayEditorTest : public DevGui {
protected:
    // The editor is taken by value and its header, added, removed and swapped callbacks are
    // overwritten, so a test sets the other options only. The closure given to Draw keeps its own
    // copy, while the callbacks write to the fixture's members.
    void Show(GUIUtils::ArrayEditor<int> editor, int newValue = 99) {
        editor.header = [this](int&, int ix) {
            // Reserving a rectangle of known size fixes where the row's buttons begin. It is
            // stored under the row's index for ClickSlot to find.
            const Rect r = engine::gui::ReserveRect(30, 20, {engine::gui::Width(30)});
            if (static_cast<size_t>(ix) >= headers.size()) headers.resize(static_cast<size_t>(ix) + 1);
            headers[static_cast<size_t>(ix)] = r;
            return true;
        };
        editor.added = [this](int ix) { events.push_back("added " + std::to_string(ix)); };
        editor.removed = [this](int ix) { events.push_back("removed " + std::to_string(ix)); };
        editor.swapped = [this](int a, int b) { events.push_back("swapped " + std::to_string(a) + " " + std::to_string(b)); };
        Draw([this, editor, newValue] {
            // Emptied in each pass, so that after a removal no rectangle is left for a row that is
            // gone.
            headers.clear();
            GUIUtils::ArrangableArrayWithValue(values, newValue, editor);
        });
    }
    // Clicks the slot-th item after the header of `row`; `widths` are the widths of the
    // items before it (20 for a button, 24 for the space standing in for one).
    void ClickSlot(int row, std::vector<float> widths) {
        // Taken from the live style, because the layout puts this gap between neighbouring items.
        const float spacing = ImGui::GetStyle().ItemSpacing.x;
        const Rect h = headers.at(static_cast<size_t>(row));
        // Walks along the row from the header's right edge, adding a width and a gap for each item
        // passed over. With that edge at 30 and a gap of 8, the widths {20, 24} give 38, then 66,
        // then 98, and the click lands at 108.
        float x = h.xMax() + spacing;
        for (float w : widths) x += w + spacing;
        // Ten is half the width of a button, so the click falls in the middle of the slot, and 8
        // below the row's top is inside the height of the header.
        Click(x + 10, h.y + 8);
    }
    // The array under edit. The editor changes it in place, so tests compare it directly after a
    // click.
    std::vector<int> values;
    std::vector<Rect> headers;
    // The callbacks in the order they came, with their indices. Comparing the whole list also
    // catches a callback that should not have run.
    std::vector<std::string> events;
};

TEST_F(ArrayEditorTest, InsertAndMoveButtonsWithTheMissingEndsStandingAsSpaces) {
    values = {1, 2};
    // With deleting and adding forbidden, and neither a copier nor a duplicator set, a row holds
    // insert, up and down in that order.
    Show({.forbidDelete = true, .forbidAdd = true});
    ClickSlot(0, {20});  // row 0 has no up button: a space
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    // Slot widths are 20 for insert and 24 for the space where up would be. The swap is reported
    // as "swapped 0 1": the moved row first, then its new place.
    ClickSlot(0, {20, 24});  // down on row 0
    EXPECT_EQ(values, (std::vector<int>{2, 1}));
    ClickSlot(1, {20});  // up on row 1
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    ClickSlot(1, {20, 20});  // the last row has no down button: a space
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    // The new element is Show's default, 99. It takes index 1 and pushes the old row 1 down, hence
    // "added 1".
    ClickSlot(1, {});  // insert before row 1
    EXPECT_EQ(values, (std::vector<int>{1, 99, 2}));
    EXPECT_EQ(events, (std::vector<std::string>{"swapped 0 1", "swapped 1 0", "added 1"}));
}

TEST_F(ArrayEditorTest, PreSwapCanRefuseAMove) {
    values = {1, 2};
    // The refusal is asked for before anything moves, so the array stays as it was and the swapped
    // callback does not run either.
    Show({.preSwap = [](int, int) { return false; }, .forbidDelete = true, .forbidAdd = true});
    ClickSlot(0, {20, 24});
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    EXPECT_TRUE(events.empty());
}

TEST_F(ArrayEditorTest, DuplicateGoesAfterTheRowOrToTheEndWhenRearrangingIsForbidden) {
    values = {1, 2, 3};
    // Changes the value so that a duplicate can be told from its source: 1 becomes 10.
    const auto twice = [](const int& v) { return v * 10; };
    Show({.duplicator = twice, .forbidDelete = true});
    // Insert, the space for up, and down come before the duplicate button. The duplicate of row 0
    // lands at index 1, directly after its source.
    ClickSlot(0, {20, 24, 20});
    EXPECT_EQ(values, (std::vector<int>{1, 10, 2, 3}));
    events.clear();
    Show({.duplicator = twice, .forbidRearrange = true, .forbidDelete = true});
    // Forbidding rearrangement also removes insert, up and down, so duplicate is now the first
    // slot. The copy goes to the end, index 4, since placing it after row 0 would shift the other
    // rows.
    ClickSlot(0, {});
    EXPECT_EQ(values, (std::vector<int>{1, 10, 2, 3, 10}));
    EXPECT_EQ(events, (std::vector<std::string>{"added 4"}));
}

TEST_F(ArrayEditorTest, CopyThenPasteGoThroughTheClipboardAndTheCopier) {
    values = {5, 6};
    // Copy is the first slot here and paste the second. The copier adds 1 each time it runs, which
    // makes the number of copies visible in the value.
    Show({.copier = [](const int& v) { return v + 1; }, .forbidRearrange = true, .forbidDelete = true, .forbidAdd = true});
    ClickSlot(1, {20});  // no paste button yet: nothing there
    EXPECT_EQ(values, (std::vector<int>{5, 6}));
    ClickSlot(0, {});  // copy row 0: the clipboard holds copier(5)
    ASSERT_TRUE(GUIUtils::Clipboard<int>::value.has_value());
    EXPECT_EQ(*GUIUtils::Clipboard<int>::value, 6);
    // The 5 became 6 on the clipboard and becomes 7 when pasted. A plain assignment would leave 6,
    // which is also what row 1 held before, so the 7 proves that the copier ran again.
    ClickSlot(1, {20});  // paste into row 1: copier(clipboard)
    EXPECT_EQ(values, (std::vector<int>{5, 7}));
}

TEST_F(ArrayEditorTest, RemovingTheOnlyElementLeavesAnEmptyArray) {
    values = {4};
    Show({.forbidRearrange = true, .forbidAdd = true});
    // Remove is the only button left in the row. Taking out the sole element empties the array
    // while its rows are being shown, and the editor must cope with having no row left.
    ClickSlot(0, {});
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"removed 0"}));
}

TEST_F(ArrayEditorTest, PreRemoveAnsweringFalseKeepsTheElementAndWarns) {
    values = {4, 5};
    std::vector<std::pair<int, int>> asked;
    // The function gets the element and its index before the removal. It must be asked exactly
    // once for one click, here with 5 at index 1.
    Show({.preRemove =
              [&](const int& v, int ix) {
                  asked.emplace_back(v, ix);
                  return false;
              },
          .forbidRearrange = true,
          .forbidAdd = true});
    ClickSlot(1, {});
    EXPECT_EQ(values, (std::vector<int>{4, 5}));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Removal was prevented by the pre-remove function."));
    // A refused removal must not be announced, since the removed callback tells of elements that
    // have really gone.
    EXPECT_TRUE(events.empty());
}

TEST_F(ArrayEditorTest, AddButtonAppendsANewElementNamedAfterTheElement) {
    values = {};
    Show({.forbidRearrange = true, .elementName = "Bowler"});
    // ClickSlot cannot be used: with no rows there is no header to measure from.
    Click(10, 8);  // the add button is the only control of an empty editor
    EXPECT_EQ(values, (std::vector<int>{99}));
    EXPECT_EQ(events, (std::vector<std::string>{"added 0"}));
}

TEST_F(DevGui, ArrayEditorBuildsNewElementsByItsConstructorOrDefault) {
    std::vector<std::string> names;
    int built = 0;
    Draw([&] {
        // The constructor has to run on a click only. Were it called in each pass, the counter
        // would have moved on and the name would not be "made 1".
        GUIUtils::ArrangableArrayWithConstructor<std::string>(names, [&] { return "made " + std::to_string(++built); });
    });
    Click(10, 8);
    EXPECT_EQ(names, (std::vector<std::string>{"made 1"}));
    std::vector<int> plain{1};
    // Without a constructor the new int is 0. Index 1 equals the length of the array, so the
    // insertion appends.
    GUIUtils::ArrayInsert(plain, 1, GUIUtils::GetNewArrArrElement<int>());
    EXPECT_EQ(plain, (std::vector<int>{1, 0}));
}

TEST_F(DevGui, ArrayEditorDrawsTheBodyOfExpandedRowsWithAnElementOnly) {
    std::vector<std::shared_ptr<int>> items{nullptr, std::make_shared<int>(5), std::make_shared<int>(6)};
    std::vector<int> bodies;
    GUIUtils::ArrayEditor<std::shared_ptr<int>> editor;
    // The header's answer decides whether the row is expanded, and the body is drawn only then.
    editor.header = [](std::shared_ptr<int>&, int ix) { return ix != 2; };  // row 2 folded
    editor.body = [&](std::shared_ptr<int>& item, int ix) {
        // The body dereferences the element, so the editor must skip a row whose pointer is null,
        // even though its header reported it expanded.
        bodies.push_back(ix);
        *item += 100;
    };
    Draw([&] {
        // Cleared in each pass, so the list holds the rows of the last pass and not a row number
        // for every pass so far.
        bodies.clear();
        GUIUtils::ArrangableArray(items, editor);
    });
    EXPECT_EQ(bodies, (std::vector<int>{1})) << "row 0 holds nothing, row 2 is folded";
    // Each pass adds 100, so two passes turn 5 into 205. The test asks only for more than 100 and
    // so does not depend on the number of passes.
    EXPECT_GT(*items[1], 100) << "the body edits the element itself";
    EXPECT_EQ(*items[2], 6);
}

TEST(GuiUtilsArrays, ArrayHelpersRejectIndicesOutsideTheArray) {
    std::vector<int> a{1, 2, 3};
    // An index equal to the length is allowed and appends. The steps are {1, 2, 3, 4}, then {4, 2,
    // 3, 1} after the swap, then {4, 3, 1} once index 1 is removed.
    GUIUtils::ArrayInsert(a, 3, 4);
    GUIUtils::ArraySwap(a, 0, 3);
    GUIUtils::ArrayRemove(a, 1);
    EXPECT_EQ(a, (std::vector<int>{4, 3, 1}));
    EXPECT_THROW(GUIUtils::ArrayInsert(a, 4, 0), engine::IndexOutOfRange);
    EXPECT_THROW(GUIUtils::ArrayInsert(a, -1, 0), engine::IndexOutOfRange);
    // Insertion accepts the length as an index, but removal does not, because no element stands
    // there.
    EXPECT_THROW(GUIUtils::ArrayRemove(a, 3), engine::IndexOutOfRange);
    EXPECT_THROW(GUIUtils::ArraySwap(a, 0, -1), engine::IndexOutOfRange);
    // The rejected calls must throw before they touch the array.
    EXPECT_EQ(a, (std::vector<int>{4, 3, 1}));
}

// --- Colour wheel ------------------------------------------------------------------

void ExpectColor(const Color& c, float r, float g, float b, const std::string& what) {
    // Colour channels are built up in fractional steps, so they get a small tolerance. Alpha takes
    // no part in those steps and is held to 1.
    EXPECT_NEAR(c.r, r, 1e-5f) << what;
    EXPECT_NEAR(c.g, g, 1e-5f) << what;
    EXPECT_NEAR(c.b, b, 1e-5f) << what;
    EXPECT_FLOAT_EQ(c.a, 1.0f) << what;
}

class ColorWheel : public ::testing::Test {
protected:
    // The wheel in use and the cached wheels are static, so they are reset before and after each
    // test.
    void SetUp() override { GUIUtils::Reset(); }
    void TearDown() override { GUIUtils::Reset(); }
    engine::LogCapture log;
};

TEST_F(ColorWheel, DefaultWheelRunsFromOrangeToRed) {
    EXPECT_EQ(GUIUtils::ColorWheelResolution(), 8);
    EXPECT_EQ(GUIUtils::ColorWheelDesaturation(), 0);
    // The wheel runs from red through green and blue back to red, three legs in 8 steps of 3/8.
    // Element 0 is one step in, so red has given 3/8 to green. Element 2 is at 9/8, which is 1/8
    // past pure green, and element 7 is at 24/8, red again.
    ExpectColor(GUIUtils::ColorWheelElement(0), 5.0f / 8, 3.0f / 8, 0, "first");
    ExpectColor(GUIUtils::ColorWheelElement(1), 1.0f / 4, 3.0f / 4, 0, "second");
    ExpectColor(GUIUtils::ColorWheelElement(2), 0, 7.0f / 8, 1.0f / 8, "third: the overshoot carries into blue");
    ExpectColor(GUIUtils::ColorWheelElement(7), 1, 0, 0, "last");
    ExpectColor(GUIUtils::ColorWheelElement(-1), 1, 0, 0, "-1 wraps to the last");
    ExpectColor(GUIUtils::ColorWheelElement(8), 5.0f / 8, 3.0f / 8, 0, "the length wraps to the first");
    // Reading an element has put the wheel in the cache, keyed by resolution and desaturation.
    EXPECT_TRUE(GUIUtils::colorWheels.contains({8, 0}));
}

TEST_F(ColorWheel, EveryResolutionGivesThatManyColoursSummingToOneAndEndingRed) {
    // Includes the smallest resolution, 3, and sizes that three does not divide, where a step runs
    // over the corner between two legs. The sum stays 1 because one channel gains what the other
    // loses.
    for (int n : {3, 4, 5, 7, 8, 12, 13, 100}) {
        const std::vector<Color> wheel = GUIUtils::GenerateColorWheel({n, 0});
        ASSERT_EQ(wheel.size(), static_cast<size_t>(n)) << n;
        for (const Color& c : wheel) EXPECT_NEAR(c.r + c.g + c.b, 1.0f, 1e-4f) << n;
        ExpectColor(wheel.back(), 1, 0, 0, "last of " + std::to_string(n));
    }
    const std::vector<Color> three = GUIUtils::GenerateColorWheel({3, 0});
    ExpectColor(three[0], 0, 1, 0, "3: green");
    ExpectColor(three[1], 0, 0, 1, "3: blue");
}

TEST_F(ColorWheel, DesaturationPassesMoveEachChannelHalfWayToWhite) {
    GUIUtils::SetColorWheelDesaturation(1);
    EXPECT_EQ(GUIUtils::ColorWheelResolution(), 8) << "the resolution is kept";
    // One pass turns each channel c into (c + 1) / 2: 5/8 gives 13/16, 3/8 gives 11/16 and 0 gives
    // 1/2.
    ExpectColor(GUIUtils::ColorWheelElement(0), 13.0f / 16, 11.0f / 16, 0.5f, "(8, 1) first");
    GUIUtils::SetColorWheelResolution(3);
    EXPECT_EQ(GUIUtils::ColorWheelDesaturation(), 1) << "the desaturation is kept";
    ExpectColor(GUIUtils::ColorWheelElement(0), 0.5f, 1, 0.5f, "(3, 1) first");
}

TEST_F(ColorWheel, SettersRejectValuesBelowTheirMinimumAndChangeNothing) {
    // Starts from values other than the default, so that a setter falling back to the default
    // would not pass as one that changed nothing.
    GUIUtils::SetColorWheelData({5, 2});
    GUIUtils::SetColorWheelResolution(2);
    GUIUtils::SetColorWheelDesaturation(-1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't set color wheel resolution below 3."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't set color wheel desaturation below 0."));
    // Despite its name this member holds the whole pair, resolution and desaturation.
    EXPECT_EQ(GUIUtils::currentColorWheelResolution, (GUIUtils::ColorWheelData{5, 2}));
}

TEST_F(ColorWheel, DisposeDropsTheWheelInUseAndReturnsToTheDefault) {
    GUIUtils::SetColorWheelData({12, 0});
    // Setting the data is enough to build the wheel, before any element is read. Without this
    // check the absence after the disposal would prove nothing.
    ASSERT_TRUE(GUIUtils::colorWheels.contains({12, 0}));
    GUIUtils::DisposeColorWheel();
    EXPECT_FALSE(GUIUtils::colorWheels.contains({12, 0}));
    EXPECT_EQ(GUIUtils::currentColorWheelResolution, (GUIUtils::ColorWheelData{8, 0}));
    ExpectColor(GUIUtils::ColorWheelElement(0), 5.0f / 8, 3.0f / 8, 0, "default again");
}

TEST(ColorWheelData, EqualWhenBothFieldsAreAndHashesByExclusiveOr) {
    using D = GUIUtils::ColorWheelData;
    EXPECT_EQ((D{8, 0}), (D{8, 0}));
    EXPECT_NE((D{8, 0}), (D{8, 1}));
    // Exclusive or gives the same result in either order, so these two keys collide in a hash map.
    // Equality has to compare the fields to keep their wheels apart.
    EXPECT_NE((D{8, 1}), (D{1, 8})) << "equal hashes, different wheels";
    EXPECT_EQ(D::Hash()(D{8, 1}), std::hash<int>()(8) ^ std::hash<int>()(1));
}

// --- Arrows ------------------------------------------------------------------------

struct Line {
    Vector3 a, b;
};

struct ArrowCase {
    const char* what;
    Vector3 from, to;
    // The number of corners asked for; below two it is raised to two, which is why the expected
    // number of cap lines is a field of its own.
    int corners;
    int expectedCapLines;
};

class DrawArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(DrawArrow, ShaftThenCapLinesFromTheTipAtTheCapAngle) {
    const ArrowCase& c = GetParam();
    std::vector<Line> lines;
    // A cap line is a quarter of the shaft's length and stands 30 degrees off it. For the arrow of
    // length 2 along x, each one is 0.5 long.
    GUIUtils::DrawArrow(c.from, c.to, [&](const Vector3& a, const Vector3& b) { lines.push_back({a, b}); }, 0.25f, 30.0f,
                        c.corners);
    ASSERT_EQ(lines.size(), static_cast<size_t>(1 + c.expectedCapLines)) << c.what;
    EXPECT_EQ(lines[0].a, c.from);
    EXPECT_EQ(lines[0].b, c.to);
    const Vector3 shaft = c.to - c.from;
    // Points from the tip back along the shaft, the direction from which the cap angle is
    // measured.
    const Vector3 back = (c.from - c.to).Normalized();
    Vector3 sum;
    for (size_t i = 1; i < lines.size(); ++i) {
        const Vector3 cap = lines[i].b - lines[i].a;
        EXPECT_EQ(lines[i].a, c.to) << c.what;
        EXPECT_NEAR(cap.Magnitude(), shaft.Magnitude() * 0.25f, 1e-4f) << c.what;
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN, hence the clamp. The factor turns radians into degrees.
        const float angle = std::acos(std::clamp(Vector3::Dot(cap.Normalized(), back), -1.0f, 1.0f)) * 57.29578f;
        EXPECT_NEAR(angle, 30.0f, 0.05f) << c.what << " line " << i;
        sum = sum + cap;
    }
    // The cap lines are spread evenly around the shaft: their sideways parts cancel.
    const Vector3 sideways = sum - back * Vector3::Dot(sum, back);
    EXPECT_NEAR(sideways.Magnitude(), 0.0f, 1e-4f) << c.what;
}

// The vertical arrows matter because a sideways direction cannot be had by crossing the shaft with
// the y axis when the two are parallel: the product is zero.
INSTANTIATE_TEST_SUITE_P(Arrows, DrawArrow,
                         ::testing::Values(ArrowCase{"along x", {0, 0, 0}, {2, 0, 0}, 4, 4},
                                           ArrowCase{"slanted", {1, 2, 3}, {-1, 0.5f, 4}, 3, 3},
                                           ArrowCase{"straight down by one unit", {0, 1, 0}, {0, 0, 0}, 4, 4},
                                           ArrowCase{"straight up", {0, 0, 0}, {0, 3, 0}, 5, 5},
                                           ArrowCase{"straight down, long", {0, 5, 0}, {0, 1, 0}, 4, 4},
                                           ArrowCase{"fewer than two corners make two", {0, 0, 0}, {0, 0, 1}, 1, 2}));

TEST(GizmoArrows, RatioScalesTheCapWithTheArrowsLengthSquared) {
    std::vector<Line> lines;
    // A static hook, here pointed at a lambda that refers to a local of this test.
    GUIUtils::Gizmos::drawLine = [&](const Vector3& a, const Vector3& b) { lines.push_back({a, b}); };
    GUIUtils::Gizmos::DrawArrowRatio({0, 0, 0}, {2, 0, 0}, 0.2f, 15.0f, 4);
    // Put back before the assertion, because a failing ASSERT leaves the test at once and the hook
    // would keep a reference to a vector that no longer exists.
    GUIUtils::Gizmos::drawLine = [](const Vector3& a, const Vector3& b) { engine::Debug::DrawLine(a, b); };
    ASSERT_EQ(lines.size(), 5u);
    // The length counts twice: the ratio 0.2 times 2 times 2 gives 0.8, where a plain ratio of the
    // length would give 0.4.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR((lines[i].b - lines[i].a).Magnitude(), 0.8f, 1e-5f);
}

TEST(GizmoArrows, ZeroLengthArrowDrawsWithoutFailing) {
    std::vector<Line> lines;
    GUIUtils::DrawArrow({1, 1, 1}, {1, 1, 1}, [&](const Vector3& a, const Vector3& b) { lines.push_back({a, b}); });
    ASSERT_FALSE(lines.empty());
    // Such an arrow has no direction to normalise. A NaN in an end point would fail this
    // comparison, as NaN equals nothing.
    for (const Line& l : lines) EXPECT_EQ(l.b, (Vector3{1, 1, 1}));
}

// --- Icons -------------------------------------------------------------------------

TEST_F(DevGui, IconLoadsFromTheIconFolderAndCachesIt) {
    // Creates an empty file to obtain its path; the real image is then saved over it.
    const std::filesystem::path file = WriteFile("resources/art/ui/devtools/GUIUToBin.png", "");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    engine::Texture* icon = GUIUtils::Icon("GUIUToBin");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 16);
    // The same pointer shows that the second call was answered from the cache.
    EXPECT_EQ(GUIUtils::Icon("GUIUToBin"), icon);
    EXPECT_FALSE(log.Has(LogLevel::Error, "Couldn't load icon GUIUToBin from a Resources folder"));
}

TEST_F(DevGui, ShippedIconsOfTheArrayEditorAllLoad) {
    // Switches from files written by the test to the shipped assets.
    engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
    for (const char* name : {"GUIUToBin", "GUIUFromBin", "GUIUDownTriangle", "GUIUUpTriangle", "GUIUDuplicate",
                             "GUIUInsertNew", "GUIURemove"}) {
        const engine::Texture* icon = GUIUtils::Icon(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_EQ(icon->Width(), 16) << name;
        EXPECT_EQ(icon->Height(), 16) << name;
    }
    // GoogleTest evaluates the streamed message only on failure, when the log has at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(DevGui, MissingIconIsLoggedOnceAndStandsInAsOneRedPixel) {
    engine::Texture* icon = GUIUtils::Icon("GUIUNoSuchIcon");
    GUIUtils::Icon("GUIUNoSuchIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Name(), "%%%#");
    EXPECT_EQ(icon->Width(), 1);
    EXPECT_EQ(icon->Height(), 1);
    EXPECT_EQ(icon->GetPixel(0, 0), engine::Color32(255, 0, 0, 255));
    int errors = 0;
    for (const engine::LogLine& l : log.Lines())
        errors += l.text == "Couldn't load icon GUIUNoSuchIcon from a Resources folder";
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(GUIUtils::Icon("GUIUNoSuchIcon"), icon);
}

TEST_F(DevGui, ArrayEditorButtonsCarryTheirIconsAndTooltips) {
    std::vector<int> values{1};
    // The editor has to be drawn once before the check, since these contents are static and get
    // their icons through the helpers.
    Draw([&] { GUIUtils::ArrangableArray(values); });
    const std::pair<const gui::Content*, const char*> expected[] = {
        {&GUIUtils::gcCopy, "Copy"},           {&GUIUtils::gcPaste, "Paste"},
        {&GUIUtils::gcDownArrow, "Move Down"}, {&GUIUtils::gcUpArrow, "Move Up"},
        {&GUIUtils::gcDuplicate, "Duplicate"}, {&GUIUtils::gcInsert, "Insert new before"},
        {&GUIUtils::gcRemove, "Remove"}};
    for (const auto& [content, tooltip] : expected) {
        EXPECT_EQ(content->tooltip, tooltip);
        EXPECT_NE(content->image, nullptr) << tooltip;
    }
    EXPECT_EQ(GUIUtils::gcRemove.image, GUIUtils::Icon("GUIURemove"));
}

// --- Scopes, styles and fields -------------------------------------------------------

TEST_F(DevGui, ScopesRestoreWhatTheyChanged) {
    Color seenInside, seenUnchecked;
    int widthInside = 0, widthExpanded = 0, widthAfter = 0;
    Draw([&] {
        {
            // Red takes effect at once. The inner region is unchecked, so its yellow is ignored
            // and the red around it stays.
            GUIUtils::ColoredRegion region(true);
            seenInside = engine::gui::tint;
            GUIUtils::ColoredRegion unchecked(false, GUIUtils::ColoredRegion::yellow);
            seenUnchecked = engine::gui::tint;
        }
        {
            // The text is narrower than 120, so expand leaves 120 in place. The second scope has
            // no such limit and drops to the natural width. Both end in reverse order, which
            // brings the width back to 120.
            GUIUtils::LabelWidth expand("ab", true);
            widthExpanded = GUIUtils::minimumFixedWidthLabelSize;
            GUIUtils::LabelWidth narrow("ab");
            widthInside = GUIUtils::minimumFixedWidthLabelSize;
        }
        widthAfter = GUIUtils::minimumFixedWidthLabelSize;
        GUIUtils::FixedWidthLabel(gui::Content("Runs"));
    });
    EXPECT_EQ(seenInside, GUIUtils::ColoredRegion::red);
    EXPECT_EQ(seenUnchecked, GUIUtils::ColoredRegion::red) << "unchecked keeps the colour it found";
    EXPECT_EQ(engine::gui::tint, Color(1, 1, 1, 1));
    EXPECT_GT(widthInside, 0);
    EXPECT_LT(widthInside, 120) << "the natural width of a short text";
    EXPECT_EQ(widthExpanded, 120) << "onlyExpand keeps the larger";
    EXPECT_EQ(widthAfter, 120) << "restored to BeginGUI's width";
}

TEST_F(DevGui, DerivedStylesAreCopiesOfTheSkinWithTheirChange) {
    const engine::gui::Skin& skin = engine::gui::CurrentSkin();
    // A depressed button looks at rest the way the skin's button looks while pressed.
    EXPECT_EQ(GUIUtils::StyleDepressedButton().Normal(), skin.button.active);
    EXPECT_TRUE(GUIUtils::StyleWrappingLabel().wordWrap);
    EXPECT_FALSE(GUIUtils::StyleWrappingLabel().stretchWidth);
    EXPECT_EQ(GUIUtils::StyleLeftButton().alignment, engine::TextAnchor::MiddleLeft);
    EXPECT_TRUE(GUIUtils::StyleWrappingTextArea().wordWrap);
    EXPECT_EQ(GUIUtils::StyleWrappingTextArea().name, "textarea");
    // Compares addresses, not contents: callers can hold the reference, and the style is not built
    // again on each call.
    EXPECT_EQ(&GUIUtils::StyleLeftButton(), &GUIUtils::StyleLeftButton()) << "made once, then kept";
    EXPECT_EQ(skin.button.alignment, engine::TextAnchor::MiddleCenter) << "the skin is untouched";
}

TEST_F(DevGui, ButtonListAnswersTheClickedIndexElseTheCurrentOne) {
    int current = 1;
    // The answer is fed back as the current index. In a pass without a click the list must return
    // what it was given, or the choice would be lost a frame later.
    Draw([&] { current = GUIUtils::ButtonList(current, {"One", "Two", "Three"}); });
    EXPECT_EQ(current, 1);
    Click(10, 8);
    EXPECT_EQ(current, 0);
}

struct FieldCase {
    const char* typed;
    int asInt;
    float asFloat;
};

TEST_F(DevGui, NumberFieldsConvertTypedTextAndGiveZeroForTheRest) {
    // The whole text has to be a number: "4x" gives 0 rather than 4, and "2.5" is 0 as an int but
    // 2.5 as a float.
    const FieldCase cases[] = {{"42", 42, 42.0f}, {"-7", -7, -7.0f}, {"2.5", 0, 2.5f}, {"4x", 0, 0.0f}, {"x", 0, 0.0f}};
    for (const FieldCase& c : cases) {
        int i = 0;
        float f = 0.0f;
        Draw([&] {
            // Puts the fields side by side. The first is 100 wide, so x 20 is in the int field and
            // x 150 in the float field.
            GUIUtils::Horizontal row;
            i = GUIUtils::LayoutIntField(i, {engine::gui::Width(100)});
            f = GUIUtils::LayoutFloatField(f, {engine::gui::Width(100)});
        });
        Click(20, 8);
        // The field shows 0 when typing starts, and "-7" must come out as -7, so the typed text
        // replaces the 0 instead of joining it.
        input->Queue(engine::InputEvent::Text(c.typed));
        StepFrames(2);
        EXPECT_EQ(i, c.asInt) << c.typed;
        Click(300, 230);  // ends the editing
        Click(150, 8);    // the float field, right of the int field
        input->Queue(engine::InputEvent::Text(c.typed));
        StepFrames(2);
        EXPECT_FLOAT_EQ(f, c.asFloat) << c.typed;
        // Ends the editing before the next case, which draws new fields in the same places for its
        // own variables.
        Click(300, 230);
        StepFrames(1);
    }
}

// --- Sprite picker -------------------------------------------------------------------

class SpritePickerTest : public DevGui {
protected:
    void SetUp() override {
        DevGui::SetUp();
        texture = &world().CreateAsset<engine::Texture>("strip", 40, 10);
        sheet = &engine::SceneObject::Create("Sheet").AddComponent<SpriteSheet>();
        sheet->sourceTexture = texture;
        sheet->spriteDrawingSize = 2.0f;
        // Cuts the 40 x 10 texture into four sprites of 10 x 10, with left edges at 0, 10, 20 and
        // 30. Index and position therefore match, which the clicks below rely on.
        for (int i = 0; i < 4; ++i) sheet->sprites.emplace_back(&engine::Sprite::Create(*texture, Rect(10.0f * i, 0, 10, 10)));
    }
    engine::Texture* texture = nullptr;
    SpriteSheet* sheet = nullptr;
};

TEST_F(SpritePickerTest, StripButtonClickPicksThatSprite) {
    int current = 0;
    Draw([&] { current = GUISpritePicker::PickSprite(*sheet, current, 5); });
    // A strip button is the sprite's 10 pixels drawn at size 2, plus the pad on both sides.
    const float side = 10 * 2.0f + 2 * static_cast<float>(SpriteSheet::buttonPad);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    Click(side + spacing + side / 2, side / 2);  // the second button
    EXPECT_EQ(current, 1);
    // Button i starts at i times the side plus the gap, so 3 of those steps and half a side reach
    // the middle of the fourth.
    Click(3 * (side + spacing) + side / 2, side / 2);
    EXPECT_EQ(current, 3);
}

TEST_F(SpritePickerTest, FullImageButtonsSitWhereTheirSpritesAre) {
    int current = 0;
    Draw([&] { current = GUISpritePicker::PickSpriteFromFullImage(*sheet, current, 2.0f); });
    // The image is drawn at scale 2, so x 50 on the screen is 25 in the texture, within sprite 2,
    // which covers 20 to 30.
    Click(2 * 25, 10);  // texture x 25 is sprite 2
    EXPECT_EQ(current, 2);
}

TEST_F(SpritePickerTest, SpriteButtonClicksOnlyWithATexture) {
    bool withTexture = false, without = false;
    Draw([&] {
        GUIUtils::Horizontal row;
        withTexture = withTexture || GUIUtils::SpriteButton(30, 30, texture, sheet->sprites[1].Get(), true);
        without = without || GUIUtils::SpriteButton(30, 30, nullptr, sheet->sprites[1].Get(), false);
    });
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    Click(15, 15);
    Click(30 + spacing + 15, 15);
    EXPECT_TRUE(withTexture);
    EXPECT_FALSE(without) << "no texture, no button";
}

TEST_F(SpritePickerTest, WithoutSpritesNothingIsPicked) {
    sheet->sprites.clear();
    // Starts at 3 to show that an empty sheet answers 0 and does not hand back an index that no
    // longer names a sprite.
    int current = 3;
    Draw([&] { current = GUISpritePicker::PickSprite(*sheet, current, 5); });
    EXPECT_EQ(current, 0);
}

}  // namespace
}  // namespace velmora
