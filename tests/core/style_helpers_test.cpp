// PreviewStyles: one row per custom style, and a scroll position kept per skin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utility_extensions.h"
#include "engine/gui/gui_fixture.h"

namespace UE = velmora::UtilityExtensions;

namespace engine {
namespace {

class PreviewStylesTest : public testing::GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Build();
    }
    // Turns each byte channel into the 0 to 1 range, so 255 becomes 1.0, and sets alpha to 1
    // whatever c.a holds. An opaque box lets the pixels read back be compared exactly with the
    // Color32 that was passed in.
    static gui::Style Solid(std::string name, Color32 c) {
        gui::Style s(std::move(name));
        s.backgroundColor = Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        s.padding = {6, 6, 4, 4};
        s.fixedHeight = 20;
        return s;
    }
    // The distinct runs of `wanted` colours met going down the picture at GUI column x.
    std::vector<Color32> RunsDown(int x, const std::vector<Color32>& wanted) {
        std::vector<Color32> runs;
        for (int y = 0; y < kHeight; ++y) {
            // The picture's rows count from the bottom, so GUI row 0 is read at kHeight - 1.
            const Color32 c = graphics->ReadPixel(x, kHeight - 1 - y);
            bool known = false;
            for (const Color32& w : wanted) known = known || w == c;
            // Pixels of other colours are skipped without ending a run: red, a gap, red gives one
            // entry, while red, a gap, green gives two.
            if (known && (runs.empty() || !(runs.back() == c))) runs.push_back(c);
        }
        return runs;
    }
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
};

TEST_F(PreviewStylesTest, OneRowPerCustomStyleBesideA250WideNameField) {
    gui::Skin skin;
    skin.customStyles = {Solid("Red", red), Solid("Green", green), Solid("Blue", blue)};
    probe->draw = [&] { UE::PreviewStyles(&skin); };
    StepFrames(2);
    const std::vector<Color32> all{red, green, blue};
    EXPECT_EQ(RunsDown(262, all), all) << "a box in each style, in the skin's order";
    EXPECT_TRUE(RunsDown(245, all).empty()) << "the name field takes the first 250 pixels";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreviewStylesTest, ASkinWithoutCustomStylesShowsNoRows) {
    gui::Skin skin;
    probe->draw = [&] { UE::PreviewStyles(&skin); };
    StepFrames(2);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(GuiSystem::WantsPointer());
}

TEST_F(PreviewStylesTest, NoSkinIsReported) {
    probe->draw = [&] { UE::PreviewStyles(nullptr); };
    StepFrames(1);
    EXPECT_TRUE(log.Contains("PreviewStyles: no skin was given"));
}

TEST_F(PreviewStylesTest, ScrollPositionIsKeptPerSkin) {
    gui::Skin tall, other;
    // Thirty rows, each 20 pixels high, need about 600 pixels inside a 100 pixel area, so the list
    // must scroll. Only row 0 is red, which makes red the sign that the top is in view.
    for (int i = 0; i < 30; ++i) tall.customStyles.push_back(Solid("Row" + std::to_string(i), i == 0 ? red : blue));
    other.customStyles = {Solid("Only", green)};
    const gui::Skin* shown = &tall;
    // The lambda captures the pointer by reference, so assigning to shown swaps the skin at the
    // next frame without a new callback.
    probe->draw = [&] {
        gui::BeginArea(Rect(0, 0, 320, 100));
        UE::PreviewStyles(shown);
        gui::EndArea();
    };
    StepFrames(2);
    EXPECT_EQ(UE::PreviewStylesScroll(&tall), Vector2(0, 0)) << "a skin starts at the top";
    EXPECT_EQ(RunsDown(262, {red}).size(), 1u);

    // The pointer goes over the area before the wheel event is queued.
    input->Queue(InputEvent::MouseMove(Screen(100, 50)));
    input->Queue(InputEvent::Scroll({0, -3}));
    StepFrames(2);
    const Vector2 scrolled = UE::PreviewStylesScroll(&tall);
    // More than one row height of 20, so row 0 has left the view entirely.
    EXPECT_GT(scrolled.y, 20.0f);
    EXPECT_TRUE(RunsDown(262, {red}).empty()) << "the first row has scrolled away";

    shown = &other;
    StepFrames(2);
    EXPECT_EQ(UE::PreviewStylesScroll(&other), Vector2(0, 0));
    EXPECT_EQ(RunsDown(262, {green}).size(), 1u);

    shown = &tall;
    StepFrames(2);
    EXPECT_EQ(UE::PreviewStylesScroll(&tall), scrolled) << "back where it was left";
    EXPECT_TRUE(RunsDown(262, {red}).empty());

    // The copy has equal styles but another address, so the position belongs to the skin object
    // and not to its contents.
    gui::Skin copy = tall;
    EXPECT_EQ(UE::PreviewStylesScroll(&copy), Vector2(0, 0)) << "a copy is a skin of its own";
}

}  // namespace
}  // namespace engine
