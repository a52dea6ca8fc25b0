// The GUI pass headless: clicks from queued input, the frame's event,
// text fields, selection grids, scroll views, misuse, skins and drawing; layout rectangles,
// sized groups, style looks and wrapped labels.

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/engine/gui/gui_fixture.h"

namespace engine {
namespace {

using testing::GuiTest;

// A 100 x 40 button at GUI (20, 20) inside an area.
class GuiButton : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Build();
        probe->draw = [this] {
            // The area puts the button at x 20 to 120 and y 20 to 60 in GUI space; the tests aim
            // at (70, 40), its centre.
            gui::BeginArea(Rect(20, 20, 200, 100));
            if (gui::Button("Play", {gui::Width(100), gui::Height(40)})) {
                ++clicks;
                clickFrames.push_back(world().FrameCount());
            }
            gui::EndArea();
        };
        StepFrames(2);  // the area exists before the pointer arrives
    }
    int clicks = 0;
    std::vector<int64_t> clickFrames;
};

// The move is queued before the press so that both land in one frame with the pointer already on
// the button. The press only makes it the hot control; the release over it counts, once, and the
// three idle frames afterwards show that the answer is not repeated.
TEST_F(GuiButton, QueuedPressAndReleaseClickOnceInTheReleaseFrame) {
    input->Queue(InputEvent::MouseMove(Screen(70, 40)));
    input->Queue(InputEvent::KeyDown(KeyCode::MouseLeft));
    StepFrames(1);
    EXPECT_EQ(clicks, 0) << "a press alone is no click";
    EXPECT_NE(gui::hotControl, 0) << "the held button is the hot control";
    EXPECT_TRUE(GuiSystem::WantsPointer());
    input->Queue(InputEvent::KeyUp(KeyCode::MouseLeft));
    StepFrames(1);
    ASSERT_EQ(clicks, 1);
    EXPECT_EQ(clickFrames[0], world().FrameCount());
    EXPECT_EQ(gui::hotControl, 0);
    StepFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiButton, PressesOffTheButtonOrDraggedOffDoNotClick) {
    Click(150, 40);  // inside the area, beside the button
    Click(300, 200);  // outside every GUI window
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(GuiSystem::WantsPointer());
    input->Queue(InputEvent::MouseMove(Screen(70, 40)));
    input->Queue(InputEvent::KeyDown(KeyCode::MouseLeft));
    StepFrames(1);
    // Pressed on the button but let go elsewhere: the move is queued ahead of the release, so the
    // pointer is off the button when it comes.
    input->Queue(InputEvent::MouseMove(Screen(300, 200)));
    input->Queue(InputEvent::KeyUp(KeyCode::MouseLeft));
    StepFrames(1);
    EXPECT_EQ(clicks, 0) << "released away from the button";
}

// Build is not called, so the test adds no GuiSystem to the world; the static questions must still
// have an answer.
TEST_F(GuiTest, NoGuiMeansNoCapture) {
    EXPECT_FALSE(GuiSystem::WantsPointer());
    EXPECT_FALSE(GuiSystem::WantsKeyboard());
}

TEST_F(GuiTest, EventOfEachFrameFollowsTheInput) {
    Build();
    struct Seen {
        gui::EventType type;
        Vector2 mouse;
        int button;
        KeyCode key;
        bool shift;
    };
    std::vector<Seen> seen;
    probe->draw = [&] {
        const gui::Event& e = gui::Event::current;
        seen.push_back({e.type, e.mousePosition, e.button, e.keyCode, e.shift()});
    };
    // Each step below yields one entry, so seen[0] belongs to this step and seen[6] to the last;
    // with no input queued this one gives a plain Repaint.
    StepFrames(1);
    input->Queue(InputEvent::MouseMove(Screen(30, 50)));
    StepFrames(1);
    // Two keys go down in one frame, but a pass has one event. The mouse button becomes the event,
    // and the shift key shows only through shift().
    input->Queue(InputEvent::KeyDown(KeyCode::LeftShift));
    input->Queue(InputEvent::KeyDown(KeyCode::MouseRight));
    StepFrames(1);
    input->Queue(InputEvent::MouseMove(Screen(35, 55)));
    StepFrames(1);
    input->Queue(InputEvent::KeyUp(KeyCode::MouseRight));
    StepFrames(1);
    input->Queue(InputEvent::KeyDown(KeyCode::G));
    StepFrames(1);
    input->Queue(InputEvent::Scroll({0, 1}));
    StepFrames(1);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0].type, gui::EventType::Repaint);
    EXPECT_EQ(seen[1].type, gui::EventType::MouseMove);
    EXPECT_FLOAT_EQ(seen[1].mouse.x, 30);
    EXPECT_FLOAT_EQ(seen[1].mouse.y, 50) << "GUI space runs top down";
    EXPECT_EQ(seen[2].type, gui::EventType::MouseDown) << "the button wins over the modifier going down";
    EXPECT_EQ(seen[2].button, 1);
    EXPECT_TRUE(seen[2].shift);
    EXPECT_EQ(seen[3].type, gui::EventType::MouseDrag);
    EXPECT_EQ(seen[4].type, gui::EventType::MouseUp);
    EXPECT_EQ(seen[5].type, gui::EventType::KeyDown);
    EXPECT_EQ(seen[5].key, KeyCode::G);
    EXPECT_EQ(seen[6].type, gui::EventType::ScrollWheel);
    EXPECT_EQ(gui::Event::current.type, gui::EventType::Repaint) << "outside the pass";
}

TEST_F(GuiTest, TextFieldTakesTypedTextAndTheKeyboard) {
    Build();
    std::string text = "ab";
    bool changedSeen = false;
    probe->draw = [&] {
        gui::BeginArea(Rect(10, 10, 200, 50));
        gui::SetNextControlName("name");
        // The caller owns the text: the current string goes in, the edited one comes back and is
        // passed in again next pass.
        text = gui::TextField(text, {gui::Width(150)});
        changedSeen = changedSeen || gui::changed;
        gui::EndArea();
    };
    StepFrames(2);
    EXPECT_FALSE(GuiSystem::WantsKeyboard());
    // Inside the field, which starts at (10, 10) and is 150 wide; the click gives it the keyboard,
    // so the text queued next goes to it.
    Click(40, 20);
    EXPECT_NE(gui::keyboardControl, 0);
    EXPECT_EQ(gui::FocusedControlName(), "name");
    input->Queue(InputEvent::Text("cd"));
    StepFrames(2);
    EXPECT_EQ(text, "abcd");
    EXPECT_TRUE(changedSeen);
    EXPECT_TRUE(GuiSystem::WantsKeyboard());
    Click(300, 200);  // a press elsewhere ends the editing
    StepFrames(1);
    EXPECT_EQ(gui::keyboardControl, 0);
    EXPECT_EQ(gui::FocusedControlName(), "");
}

TEST_F(GuiTest, FocusControlGivesTheNamedFieldTheKeyboard) {
    Build();
    std::string first, second;
    bool focus = false;
    probe->draw = [&] {
        gui::BeginArea(Rect(0, 0, 200, 100));
        gui::SetNextControlName("first");
        first = gui::TextField(first, {gui::Width(100)});
        gui::SetNextControlName("second");
        second = gui::TextField(second, {gui::Width(100)});
        // Asked once, when both fields of this pass have already been made, so the steps that
        // follow leave room for the focus to arrive before text is sent.
        if (focus) gui::FocusControl("second"), focus = false;
        gui::EndArea();
    };
    StepFrames(1);
    focus = true;
    StepFrames(3);
    EXPECT_EQ(gui::FocusedControlName(), "second");
    input->Queue(InputEvent::Text("x"));
    StepFrames(1);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "x");
}

TEST_F(GuiTest, SelectionGridAnswersTheClickedCell) {
    Build();
    int selected = 0;
    int changes = 0;
    probe->draw = [&] {
        gui::BeginArea(Rect(0, 0, 200, 200));
        selected = gui::SelectionGrid(selected, {"one", "two", "three"}, 1, {gui::Width(100)});
        if (gui::changed) ++changes;
        gui::EndArea();
    };
    StepFrames(2);
    const float rowHeight = 15.0f + 6.0f + 4.0f;  // font, padding, spacing (approximately)
    // A row is about 25 high, so this is y = 37.5, the middle of the second row, with half a row
    // to spare either way for the approximate height.
    Click(50, rowHeight * 1.5f);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(changes, 1);
    Click(50, rowHeight * 1.5f);
    EXPECT_EQ(selected, 1) << "the selected cell again changes nothing";
    EXPECT_EQ(changes, 1);
}

TEST_F(GuiTest, ScrollViewFollowsTheWheelAndTheCaller) {
    Build();
    Vector2 scroll;
    probe->draw = [&] {
        gui::BeginArea(Rect(0, 0, 200, 100));
        scroll = gui::BeginScrollView(scroll);
        for (int i = 0; i < 30; ++i) gui::Label("row " + std::to_string(i));
        gui::EndScrollView();
        gui::EndArea();
    };
    StepFrames(2);
    input->Queue(InputEvent::MouseMove(Screen(50, 50)));
    input->Queue(InputEvent::Scroll({0, -2}));  // towards the user: content moves up
    StepFrames(2);
    EXPECT_GT(scroll.y, 0.0f);
    const float wheeled = scroll.y;
    StepFrames(2);
    EXPECT_FLOAT_EQ(scroll.y, wheeled) << "kept while nothing moves it";
    // Written between frames and handed in by the next pass. Thirty rows are much taller than the
    // area of 100, so 5 lies within range and comes back unchanged.
    scroll = Vector2(0, 5);
    StepFrames(1);
    EXPECT_FLOAT_EQ(scroll.y, 5.0f) << "the caller's position moves the view";
}

TEST_F(GuiTest, MisuseIsReportedAndRepaired) {
    Build();
    EXPECT_FALSE(gui::Button("outside"));
    EXPECT_TRUE(log.Contains("GUI: Button called outside the GUI pass"));
    int clicks = 0;
    bool unbalanced = true;
    probe->draw = [&] {
        gui::EndArea();  // nothing to end
        if (unbalanced) {
            gui::BeginArea(Rect(0, 0, 100, 100));
            gui::BeginHorizontal();
            // Neither scope is closed by this mismatched end, so the area and the horizontal group
            // are both still open when the pass ends; these are the 2 scopes in the log line
            // below.
            gui::EndVertical();  // not the innermost scope
        }
        gui::SelectionGrid(0, {"a"}, 0);
    };
    StepFrames(1);
    EXPECT_TRUE(log.Contains("GUI: EndArea without a matching Begin call in this scope"));
    EXPECT_TRUE(log.Contains("GUI: EndVertical without a matching Begin call in this scope"));
    EXPECT_TRUE(log.Contains("GUI: 2 layout scope(s) left open at the end of the GUI pass; closed"));
    EXPECT_TRUE(log.Contains("GUI: SelectionGrid needs at least one column, was given 0"));
    unbalanced = false;
    // A well-formed pass replaces the broken one. The button is 60 x 30 at the top left, so (30,
    // 15) is its centre; the click has to get through even though the earlier pass left scopes
    // open.
    probe->draw = [&] {
        if (gui::Button("Go", {gui::Width(60), gui::Height(30)})) ++clicks;
    };
    StepFrames(2);
    Click(30, 15);
    EXPECT_EQ(clicks, 1) << "the GUI works on after a broken pass";
}

TEST(GuiSkin, StylesAreFoundByNameIgnoringCase) {
    LogCapture log;
    gui::Skin skin;
    skin.name = "Tools";
    gui::Style heading("Heading");
    heading.fontSize = 20;
    skin.customStyles.push_back(heading);
    // The table holds addresses into the skin, so it is built after the push_back, which may move
    // the elements of customStyles.
    struct Case {
        const char* name;
        const gui::Style* expected;
    } cases[] = {
        {"box", &skin.box},           {"BUTTON", &skin.button},  {"label", &skin.label},
        {"TextField", &skin.textField}, {"window", &skin.window}, {"scrollview", &skin.scrollView},
        {"heading", &skin.customStyles[0]}, {"Heading", &skin.customStyles[0]}, {"missing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(skin.FindStyle(c.name), c.expected) << c.name;
    EXPECT_TRUE(log.Lines().empty()) << "FindStyle reports nothing";

    // The style is held by value here, where FindStyle gives a pointer into the skin, so changing
    // it must leave the skin as it was.
    gui::Style copy = skin.GetStyle("heading");
    EXPECT_EQ(copy, skin.customStyles[0]);
    copy.fontSize = 30;
    copy.padding.left = 9;
    EXPECT_EQ(skin.customStyles[0].fontSize, 20) << "a copy is independent of the skin";
    EXPECT_EQ(skin.customStyles[0].padding.left, 0);

    const gui::Style none = skin.GetStyle("missing");
    EXPECT_EQ(none.name, "missing");
    EXPECT_TRUE(log.Contains("GUI: the skin 'Tools' has no style named 'missing'"));
}

// Copy construction (b) and copy assignment (c) both have to leave the copy with an Id of its own
// while the styles compare equal, so an Id tells apart two skins with the same content.
TEST(GuiSkin, CopiesHaveTheirOwnIdentity) {
    gui::Skin a;
    gui::Skin b = a;
    gui::Skin c;
    c = a;
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_NE(a.Id(), c.Id());
    EXPECT_EQ(b.box, a.box);
}

// Pixels of the picture, GUI space.
Color32 PixelAt(Graphics& g, int guiX, int guiY) { return g.ReadPixel(guiX, g.PictureHeight() - 1 - guiY); }

TEST_F(GuiTest, CurrentSkinAndColourDecideHowControlsLook) {
    Build();
    gui::Skin skin;
    skin.box.backgroundColor = Color(0, 1, 0, 1);
    probe->draw = [&] { gui::Box("", {gui::Width(40), gui::Height(40)}); };
    StepFrames(2);  // a self-sizing window shows from its second frame
    const Color32 standard = PixelAt(*graphics, 20, 20);
    // The GUI is given the address of a local, so the pointer has to be cleared before `skin` goes
    // out of scope.
    gui::skin = &skin;
    StepFrames(1);
    EXPECT_EQ(PixelAt(*graphics, 20, 20), Color32(0, 255, 0, 255));
    // Colours are multiplied by channel: (0, 1, 0) times (1, 0, 0) is black.
    gui::tint = Color(1, 0, 0, 1);  // tints green away
    StepFrames(1);
    EXPECT_EQ(PixelAt(*graphics, 20, 20), Color32(0, 0, 0, 255));
    gui::skin = nullptr;
    gui::tint = Color(1, 1, 1, 1);
    StepFrames(1);
    EXPECT_EQ(PixelAt(*graphics, 20, 20), standard);
}

TEST_F(GuiTest, DrawTextureShowsThePartTheCoordinatesName) {
    Build();
    // 2 x 2: bottom row red, blue; top row green, white ((0, 0) is the lower-left).
    Texture& t = world().CreateAsset<Texture>("quads", 2, 2);
    t.SetPixels({Color32(255, 0, 0, 255), Color32(0, 0, 255, 255), Color32(0, 255, 0, 255), Color32(255, 255, 255, 255)});
    // Without point sampling the 2 x 2 texture would be blended across 40 pixels and the probes
    // would not meet pure colours.
    t.filterMode = Texture::FilterMode::Point;
    probe->draw = [&] {
        gui::DrawTexture(Rect(0, 0, 40, 40), &t);
        // x from 0.5 and y from 0, each half the texture, with y measured upwards: the lower-right
        // quarter. Both probes into it below are blue because one texel fills the whole 40 x 40.
        gui::DrawTexture(Rect(100, 0, 40, 40), &t, Rect(0.5f, 0, 0.5f, 0.5f));  // the blue quarter
        gui::DrawTexture(Rect(0, 100, 40, 40), nullptr);
    };
    StepFrames(1);
    EXPECT_EQ(PixelAt(*graphics, 10, 10), Color32(0, 255, 0, 255)) << "top-left shows the texture's top-left";
    EXPECT_EQ(PixelAt(*graphics, 30, 30), Color32(0, 0, 255, 255));
    EXPECT_EQ(PixelAt(*graphics, 10, 30), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(*graphics, 110, 10), Color32(0, 0, 255, 255));
    EXPECT_EQ(PixelAt(*graphics, 130, 30), Color32(0, 0, 255, 255));
    EXPECT_TRUE(log.Contains("GUI: DrawTexture was given no texture"));
}

// Whether some pixel of the GUI-space rectangle [x0, x1) x [y0, y1) is `c`.
bool AnyPixel(Graphics& g, int x0, int y0, int x1, int y1, Color32 c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (PixelAt(g, x, y) == c) return true;
    return false;
}

TEST_F(GuiTest, LabelByRectangleDrawsItsTextInsideIt) {
    Build();
    gui::Style boxed, red;
    boxed.backgroundColor = Color(0, 1, 0, 1);
    red.textColor = Color(1, 0, 0, 1);
    red.fontSize = 20;
    probe->draw = [&] {
        gui::Label(Rect(10, 150, 60, 20), "boxed", boxed);
        gui::BeginArea(Rect(100, 20, 200, 100));
        // The area's corner is added: x 100 + 20 = 120 to 132, y 20 + 10 = 30 to 70, which are the
        // bounds searched below. Six letters at size 20 need far more than 12 pixels, so the rest
        // has to be cut off.
        gui::Label(Rect(20, 10, 12, 40), "WWWWWW", red);  // clipped to 12 wide
        gui::EndArea();
    };
    StepFrames(2);
    const Color32 green(0, 255, 0, 255), pure(255, 0, 0, 255);
    EXPECT_EQ(PixelAt(*graphics, 11, 151), green);
    EXPECT_EQ(PixelAt(*graphics, 68, 168), green);
    // The box covers x 10 to 70 and y 150 to 170: the two probes before lie just inside opposite
    // corners, these two just past the right and the bottom edge.
    EXPECT_NE(PixelAt(*graphics, 72, 160), green);
    EXPECT_NE(PixelAt(*graphics, 40, 172), green);
    EXPECT_TRUE(AnyPixel(*graphics, 120, 30, 132, 70, pure)) << "the text, relative to the area";
    EXPECT_FALSE(AnyPixel(*graphics, 133, 30, 200, 70, pure)) << "nothing past the rectangle";
    EXPECT_FALSE(log.Contains("GUI:"));
    gui::Label(Rect(0, 0, 10, 10), "late");
    EXPECT_TRUE(log.Contains("GUI: Label called outside the GUI pass"));
}

TEST_F(GuiTest, ScreenshotShowsAGuiWindow) {
    Build();
    Rect where(60, 40, 180, 120);
    int clicks = 0;
    probe->draw = [&] {
        gui::BeginWindow("Tools", where);
        gui::Label("Developer tools");
        gui::BeginHorizontal();
        if (gui::Button("Run")) ++clicks;
        gui::FlexibleSpace();
        gui::Button("Stop");
        gui::EndHorizontal();
        gui::EndWindow();
    };
    StepFrames(3);
    // The window spans x 60 to 240 and y 40 to 160, so this point is clear of it; the next is near
    // its bottom, below the controls, and (150, 45) lies in the title bar 5 pixels under the top
    // edge.
    const Color32 outside = PixelAt(*graphics, 20, 200);
    const Color32 body = PixelAt(*graphics, 150, 150);
    EXPECT_NE(body, outside) << "the window's body is drawn";
    EXPECT_NE(PixelAt(*graphics, 150, 45), body) << "the title bar differs from the body";
    EXPECT_TRUE(graphics->SaveScreenshot(TempDir() / "gui.png"));
    EXPECT_FLOAT_EQ(where.x, 60);
    EXPECT_FLOAT_EQ(where.width, 180);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GuiTest, ReserveRectGivesRectanglesOfTheLayoutRelativeToTheArea) {
    Build();
    std::vector<Rect> rects;
    Vector2 local, top;
    probe->draw = [&] {
        rects.clear();
        top = gui::ToLocalPoint({110, 30});
        gui::BeginArea(Rect(100, 20, 200, 100));
        rects.push_back(gui::ReserveRect(30, 10));
        gui::BeginHorizontal();
        rects.push_back(gui::ReserveRect(40, 12));
        // Comes 40 plus the spacing from the left, beside its neighbour. Asked for 5 wide, it gets
        // the option's 25, while the height stays 5.
        rects.push_back(gui::ReserveRect(5, 5, {gui::Width(25)}));
        gui::EndHorizontal();
        // The same point as at the top, now less the area's corner: (110 - 100, 30 - 20) = (10,
        // 10).
        local = gui::ToLocalPoint({110, 30});
        gui::EndArea();
    };
    StepFrames(1);
    const ImVec2 spacing = ImGui::GetStyle().ItemSpacing;
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0], Rect(0, 0, 30, 10));
    EXPECT_EQ(rects[1], Rect(0, 10 + spacing.y, 40, 12));
    EXPECT_EQ(rects[2], Rect(40 + spacing.x, 10 + spacing.y, 25, 5)) << "the option wins over the asked width";
    EXPECT_EQ(local, Vector2(10, 10)) << "measured from the area's corner";
    EXPECT_EQ(top, Vector2(110, 30)) << "outside any area GUI space is the frame";
    EXPECT_EQ(gui::ReserveRect(10, 10), Rect());
    EXPECT_TRUE(log.Contains("GUI: ReserveRect called outside the GUI pass"));
}

TEST_F(GuiTest, GroupsGrowToTheSizeTheirOptionsAsk) {
    Build();
    gui::Style green;
    green.backgroundColor = Color(0, 1, 0, 1);
    Rect after;
    probe->draw = [&] {
        gui::BeginArea(Rect(0, 0, 300, 200));
        // The content is 10 x 10, so only the options can bring the group to 100 x 50: x 95 must
        // be green, x 105 not, and the item after the group starts at y 50 or further down.
        gui::BeginVertical(&green, {gui::Width(100), gui::Height(50)});
        gui::ReserveRect(10, 10);
        gui::EndVertical();
        after = gui::ReserveRect(10, 10);
        gui::EndArea();
    };
    StepFrames(2);
    EXPECT_EQ(PixelAt(*graphics, 95, 45), Color32(0, 255, 0, 255)) << "the background covers the asked size";
    EXPECT_NE(PixelAt(*graphics, 105, 45), Color32(0, 255, 0, 255));
    EXPECT_GE(after.y, 50.0f) << "the next item comes below the whole group";
}

struct LookCase {
    bool hover, active, on;
    Color expected;
};

TEST(GuiStyle, LookForPicksTheStateOfTheConditionOrThePlainLook) {
    gui::Style s;
    s.backgroundColor = Color(0.1f, 0, 0, 1);
    // Each state gets its own shade of red as background, so the colour that comes back tells
    // which state was picked; the first colour of a pair is not compared.
    s.hover = {Color(1, 1, 1, 1), Color(0.2f, 0, 0, 1)};
    s.active = {Color(1, 1, 1, 1), Color(0.3f, 0, 0, 1)};
    s.onNormal = {Color(1, 1, 1, 1), Color(0.4f, 0, 0, 1)};
    s.onActive = {Color(1, 1, 1, 1), Color(0.5f, 0, 0, 1)};  // onHover unset
    // Pressed wins over hovered, as in {true, true, false} giving 0.3. With `on` set and hovered,
    // the unset onHover falls back to onNormal, 0.4, and not to the plain hover, 0.2.
    const LookCase cases[] = {{false, false, false, Color(0.1f, 0, 0, 1)}, {true, false, false, Color(0.2f, 0, 0, 1)},
                              {false, true, false, Color(0.3f, 0, 0, 1)},  {true, true, false, Color(0.3f, 0, 0, 1)},
                              {false, false, true, Color(0.4f, 0, 0, 1)},  {true, false, true, Color(0.4f, 0, 0, 1)},
                              {false, true, true, Color(0.5f, 0, 0, 1)}};
    for (const LookCase& c : cases)
        EXPECT_EQ(s.LookFor(c.hover, c.active, c.on).backgroundColor, c.expected)
            << "hover " << c.hover << " active " << c.active << " on " << c.on;
    const gui::Style plain;
    EXPECT_EQ(plain.LookFor(true, true, true), plain.Normal()) << "no states set: always the plain look";
}

TEST_F(GuiTest, StyleDrawShowsTheLookAndTheImageInsideThePadding) {
    Build();
    Texture& icon = world().CreateAsset<Texture>("icon", 4, 4);
    icon.SetPixels(std::vector<Color32>(16, Color32(255, 0, 0, 255)));
    icon.filterMode = Texture::FilterMode::Point;
    gui::Style s;
    s.backgroundColor = Color(0, 0, 1, 1);
    s.active = {Color(1, 1, 1, 1), Color(0, 1, 0, 1)};
    s.padding = {4, 4, 4, 4};
    s.alignment = TextAnchor::MiddleCenter;
    Vector2 measured;
    probe->draw = [&] {
        // Padding of 4 leaves x and y 14 to 46 for the image, so (12, 12) shows the blue
        // background and (30, 30), the middle, shows the red icon.
        s.Draw(Rect(10, 10, 40, 40), gui::Content(&icon, "tip"), false, false);
        s.Draw(Rect(100, 10, 40, 40), gui::Content::None(), true, true);
        // The icon's 4 plus 4 of padding on either side is 12; the empty text adds nothing.
        measured = s.CalcSize(gui::Content(&icon, ""));
    };
    StepFrames(1);
    EXPECT_EQ(PixelAt(*graphics, 12, 12), Color32(0, 0, 255, 255));
    EXPECT_EQ(PixelAt(*graphics, 30, 30), Color32(255, 0, 0, 255)) << "the image, fitted and centred";
    EXPECT_EQ(PixelAt(*graphics, 120, 30), Color32(0, 255, 0, 255)) << "pressed look";
    EXPECT_EQ(measured, Vector2(12, 12)) << "image plus padding";
}

TEST_F(GuiTest, WrappedLabelsBreakAtTheWidthTheyGet) {
    Build();
    gui::Style wrapping;
    wrapping.wordWrap = true;
    gui::Style single;
    float wrappedBottom = 0, singleBottom = 0;
    const std::string text = "several words that cannot fit on one line";
    probe->draw = [&] {
        gui::BeginArea(Rect(0, 0, 300, 200));
        gui::Label(text, wrapping, {gui::Width(60)});
        // The y of a tiny item placed after the label tells how far down the label reached. Both
        // areas start at the same corner, so the two values can be compared directly.
        wrappedBottom = gui::ReserveRect(1, 1).y;
        gui::EndArea();
        gui::BeginArea(Rect(0, 0, 300, 200));
        gui::Label(text, single, {gui::Width(60)});
        singleBottom = gui::ReserveRect(1, 1).y;
        gui::EndArea();
    };
    StepFrames(1);
    EXPECT_GT(wrappedBottom, singleBottom + 2 * ImGui::GetFontSize()) << "at least three lines";
}

TEST(GuiSkin, HasATextAreaStyleAndButtonLooks) {
    gui::Skin skin;
    ASSERT_NE(skin.FindStyle("TextArea"), nullptr);
    EXPECT_EQ(skin.FindStyle("textarea"), &skin.textArea);
    // The skin's own button has to carry looks for pressed and for switched on; with no states set
    // LookFor would give the plain look and a press would not show.
    EXPECT_TRUE(skin.button.active.IsSet());
    EXPECT_TRUE(skin.button.onNormal.IsSet());
    EXPECT_NE(skin.button.active, skin.button.Normal());
}

}  // namespace
}  // namespace engine
