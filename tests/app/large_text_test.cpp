// Large interface text (--large-text): the widgets' text drawn larger where its
// rectangle has room, no further out of its rectangle than at its own size, and only
// for the run that asks for it.

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"
#include "support/engine_fixture.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using engine::HorizontalOverflow;
using engine::Text;

// White text on black in a 320 × 240 headless picture, one canvas unit per pixel.
class LargeTextDrawing : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        graphics_ = &world().AddSubsystem<engine::Graphics>(engine::BackendKind::Headless, engine::GraphicsOptions{kWidth, kHeight, "text"});
        engine::SceneObject& cam = engine::SceneObject::Create("Camera");
        cam.GetTransform().Position({0, 0, -10});
        // DrawnAt takes any pixel with red above zero as ink, so the background has to be pure
        // black.
        cam.AddComponent<engine::Camera>().backgroundColor = engine::Color(0, 0, 0, 1);
        canvas_ = &engine::SceneObject::Create("Canvas", true);
        engine::Canvas& c = canvas_->AddComponent<engine::Canvas>();
        c.referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        c.Refresh();
        engine::World::Current().AddSubsystem<engine::WidgetSystem>();
    }
    void TearDown() override {
        // The scale is static and outlives the world. Without this reset, the last one a test drew
        // with would carry over into the next test, and LargeTextRunTest expects to find 1.
        Text::SetGlobalScale(1.0f);
        EngineTest::TearDown();
    }

    // With anchors and pivot at the lower left corner, `at` is that corner in pixels and `size` is
    // the full extent: {20, 40} with {200, 80} covers columns 20 to 219 and rows 40 to 119. The
    // text is centred, so growth spreads to both sides.
    Text& Label(engine::Vector2 at, engine::Vector2 size, const std::string& text, HorizontalOverflow wrap) {
        auto& object = engine::SceneObject::Create("Label", true);
        object.GetTransform().SetParent(&canvas_->GetTransform(), false);
        auto* rt = object.GetRectangleTransform();
        rt->AnchorMin({0, 0});
        rt->AnchorMax({0, 0});
        rt->Pivot({0, 0});
        rt->SizeDelta(size);
        rt->AnchoredPosition(at);
        Text& t = object.AddComponent<Text>();
        t.text = text;
        t.fontSize = 16;
        t.color = engine::Color::White();
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.horizontalOverflow = wrap;
        return t;
    }

    // The inked pixels' bounds after a frame drawn at `scale`.
    struct Ink {
        // The bounds start inside out, so the first inked pixel sets all four. A picture without
        // ink keeps them and gives a negative size, -320 by -240.
        int left = kWidth, right = -1, bottom = kHeight, top = -1;
        int Width() const { return right - left + 1; }
        int Height() const { return top - bottom + 1; }
    };
    Ink DrawnAt(float scale) {
        // Set before the frame is stepped, so that the frame is drawn with it. The scale stays in
        // force after the return.
        Text::SetGlobalScale(scale);
        StepFrames(1);
        Ink ink;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (graphics_->ReadPixel(x, y).r > 0) {
                    // Rows count upwards, so the smallest y is the bottom. Faint edge pixels count
                    // as ink too.
                    ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                    ink.bottom = std::min(ink.bottom, y), ink.top = std::max(ink.top, y);
                }
        return ink;
    }

    static constexpr int kWidth = 320, kHeight = 240;
    engine::Graphics* graphics_ = nullptr;
    engine::SceneObject* canvas_ = nullptr;
};

TEST_F(LargeTextDrawing, TextGrowsWhereItHasRoomAndSpillsNoFurtherThanAtItsOwnSize) {
    struct Case {
        const char* what;
        const char* text;
        engine::Vector2 size;
        HorizontalOverflow wrap;
        // Limits for the height at the large scale divided by the height at scale 1. A pair of 1.0
        // and 1.0 demands that the text does not grow at all.
        float minGrowth, maxGrowth;  // of the ink's height
    };
    const Case cases[] = {
        {"a word in a roomy box", "Play", {200, 80}, HorizontalOverflow::Overflow, 1.3f, 1.5f},
        {"a line that fills its box's width", "TOURNAMENT MATCH", {0, 40}, HorizontalOverflow::Overflow, 1.0f, 1.0f},
        {"wrapped lines that fill its box's height", "one two three four five six", {90, 0}, HorizontalOverflow::Wrap,
         1.0f, kLargeTextScale},
        {"a line already wider than its box", "A LONG HEADLINE HERE", {60, 40}, HorizontalOverflow::Overflow, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Sizes of 0 become the text's own extent at its own size (measured first).
        Text& label = Label({20, 40}, {280, 160}, c.text, c.wrap);
        // Measured in the roomy 280 by 160 box, so that the box does not limit the line.
        const Ink own = DrawnAt(1.0f);
        engine::Vector2 size = c.size;
        if (size.x == 0) size.x = static_cast<float>(own.Width() + 2);
        if (size.y == 0) {
            // The number of lines depends on the width, so the final width is set before the
            // height is measured. The height of 160 leaves room for all the lines meanwhile.
            label.Rect()->SizeDelta({size.x, 160});
            size.y = static_cast<float>(DrawnAt(1.0f).Height() + 8);
        }
        label.Rect()->SizeDelta(size);
        // Drawn again at scale 1, because `own` was measured in another box and wrapping or
        // placing may differ in the final one.
        const Ink before = DrawnAt(1.0f);
        const Ink after = DrawnAt(kLargeTextScale);
        const float growth = static_cast<float>(after.Height()) / static_cast<float>(before.Height());
        EXPECT_GE(growth, c.minGrowth - 0.01f) << c.what;
        EXPECT_LE(growth, c.maxGrowth + 0.01f) << c.what;
        // Past the rectangle's sides, no more than at its own size.
        const int x0 = 20, x1 = 20 + static_cast<int>(size.x) - 1, y0 = 40, y1 = 40 + static_cast<int>(size.y) - 1;
        // The largest overhang on any of the four sides, in pixels, or 0 when the ink stays
        // inside. A box 60 wide ends at column 79, so ink reaching column 95 spills 16.
        auto spill = [&](const Ink& ink) {
            return std::max({0, x0 - ink.left, ink.right - x1, y0 - ink.bottom, ink.top - y1});
        };
        EXPECT_LE(spill(after), spill(before)) << c.what;
        // Every case puts its label in the same place, so this one is hidden to keep its ink out
        // of the next case's measurements.
        label.Owner().SetActive(false);
    }
}

TEST_F(LargeTextDrawing, AScaleBelowOneShrinksAndABadOneIsIgnored) {
    Label({20, 40}, {280, 160}, "Play", HorizontalOverflow::Overflow);
    const Ink own = DrawnAt(1.0f);
    EXPECT_LT(DrawnAt(0.5f).Height(), own.Height());
    // The scale is still 0.5 from the drawing above when the first bad value arrives. Expecting 1
    // therefore means that a bad value puts the scale back to 1 and does not keep the one before.
    for (float bad : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Text::SetGlobalScale(bad);
        EXPECT_EQ(Text::GlobalScale(), 1.0f) << bad;
    }
}

// A file that cannot be opened gives an empty string, which the run test below rules out for its
// first picture.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LargeTextRunTest, OnlyTheRunThatAsksDrawsLargerText) {
    const auto dir = engine::testing::UniqueTempPath("cricket-large-text");
    std::filesystem::create_directories(dir);
    // Each call is a whole run of the menu in this same process, with one picture asked for at
    // frame 400. The runs share a data folder and differ only in `largeText` and the picture's
    // name.
    auto menu = [&](bool large, const std::string& shot) {
        Options o;
        o.headless = true;
        o.fast = true;
        o.scene = 0;
        o.frames = 400;
        o.largeText = large;
        o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
        o.dataDir = (dir / "data").string();
        o.screenshots = {{(dir / shot).string(), 400}};
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
        return ReadBytes(dir / shot);
    };
    // The order matters: a plain run before the large one gives the reference, and a plain run
    // after it shows whether the scale leaked. The pictures are compared byte for byte, so the
    // menu must draw the same at frame 400 each time.
    const std::string plain = menu(false, "plain.png");
    const std::string large = menu(true, "large.png");
    EXPECT_FALSE(plain.empty());
    EXPECT_NE(large, plain);
    EXPECT_EQ(Text::GlobalScale(), 1.0f);
    EXPECT_EQ(menu(false, "again.png"), plain) << "the larger text ends with its run";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cricket
