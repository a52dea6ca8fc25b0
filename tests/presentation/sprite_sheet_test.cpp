/*
 * Tests picking a sprite from a sheet, measuring a renderer's pixels in world units, and loading
 * animations from scene data. The picker tests pass a recording GUI to the sheet: the sheet asks
 * it for rects, draws through it and reads clicks from it, and the test then compares the recorded
 * calls with the index that came back. Each test starts from a fresh strip of sixteen sprites
 * built by the fixture, so a test may clear or alter the sheet freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "presentation/animated_sprite.h"
#include "presentation/presentation_library.h"
#include "presentation/sprite_extensions.h"
#include "presentation/sprite_sheet.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Rect;

// Records what a picker draws and clicks the button at a chosen position in the pass.
class RecordingGui : public SpritePickerGui {
public:
    // One drawn button; depressed is the state the picker asked for, not whether the button was
    // clicked.
    struct Pressable {
        Rect area;
        bool depressed;
    };

    // Horizontal groups and scroll views share one counter, so a test that finds 0 after a pass
    // knows as many scopes were closed as opened.
    void BeginHorizontal() override { ++scopes; }
    void EndHorizontal() override { --scopes; }
    engine::Vector2 BeginScrollView(engine::Vector2 scroll) override {
        ++scopes;
        scrollIn = scroll;
        // Answers as if the user had scrolled by scrollBy during this pass, while scrollIn keeps
        // what the picker passed in.
        return scroll + scrollBy;
    }
    void EndScrollView() override { --scopes; }
    void Label(const std::string& text) override { labels.push_back(text); }
    Rect ReserveRect(float width, float height) override {
        // Rects are laid side by side from x = 0 at a fixed y of 10, so a picker that confuses the
        // area's origin with zero shows up in the expected numbers.
        Rect r(nextX, 10, width, height);
        nextX += width;
        return r;
    }
    void Box(const Rect& area) override { boxes.push_back(area); }
    bool Button(const Rect& area, bool depressed) override {
        buttons.push_back({area, depressed});
        // The button has just been recorded, so size − 1 is its own index. Indexes start at 0,
        // which is why a clickAt of −1 clicks nothing.
        return static_cast<int>(buttons.size()) - 1 == clickAt;
    }
    void DrawTextureRegion(const Rect& area, const engine::Texture&, const Rect& region) override {
        drawn.emplace_back(area, region);
    }

    int clickAt = -1;  // index of the button (in drawing order) that is clicked
    engine::Vector2 scrollBy;
    engine::Vector2 scrollIn;
    int scopes = 0;
    float nextX = 0;
    std::vector<std::string> labels;
    std::vector<Rect> boxes;
    std::vector<Pressable> buttons;
    // Pairs of the GUI area drawn into and the region of the texture shown there.
    std::vector<std::pair<Rect, Rect>> drawn;
};

class SpriteSheetTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
    void SetUp() override {
        LibraryTest::SetUp();
        texture = &world().CreateAsset<engine::Texture>("strip", 160, 20);
        sheet = &SceneObject::Create("Sheet").AddComponent<SpriteSheet>();
        sheet->sourceTexture = texture;
        // Sixteen sprites of 10 pixels fill the 160 pixel width. They start at y = 4, so a test
        // can tell an offset from the bottom of the texture from one at the top.
        for (int i = 0; i < 16; ++i)
            sheet->sprites.emplace_back(&engine::Sprite::Create(*texture, Rect(10.0f * i, 4, 10, 16)));
    }

    engine::Texture* texture = nullptr;
    SpriteSheet* sheet = nullptr;
};

TEST_F(SpriteSheetTest, StripPickerShowsAWindowAroundTheCurrentSprite) {
    struct Case {
        // first and last are both inclusive indexes into the sheet's sprites.
        int current, show, first, last;
    };
    // The window spans show + 1 sprites: 5 around sprite 10 gives 6 to 11, six buttons. Sprite 2
    // lies near the start and 14 near the end, where the window must stay within 0 to 15.
    for (const Case& c : {Case{10, 5, 6, 11}, Case{2, 3, 0, 3}, Case{14, 5, 10, 15}}) {
        SCOPED_TRACE(c.current);
        RecordingGui gui;
        EXPECT_EQ(sheet->PickSprite(c.current, c.show, gui), c.current);
        EXPECT_EQ(gui.scopes, 0);
        ASSERT_EQ(static_cast<int>(gui.buttons.size()), c.last - c.first + 1);
        for (int i = c.first; i <= c.last; ++i)
            EXPECT_EQ(gui.buttons[static_cast<size_t>(i - c.first)].depressed, i == c.current) << i;
    }
}

TEST_F(SpriteSheetTest, StripPickerSizesAndClicks) {
    RecordingGui gui;
    gui.clickAt = 1;  // the second button of the window 6..11
    // Button 1 of a window starting at sprite 6 is sprite 7. Button 4 is sprite 10, the index
    // passed in, and is no longer shown depressed once the click has moved the choice.
    EXPECT_EQ(sheet->PickSprite(10, 5, gui), 7);
    // Buttons after the click compare against the new current index.
    EXPECT_FALSE(gui.buttons[4].depressed);
    // 10 × 16 pixels at magnification 2 with 6 pixels of padding on every side.
    EXPECT_EQ(gui.buttons[0].area, Rect(0, 10, 32, 44));
    // Drawn inside, shrunk by 3 (half the padding) on every side; the region is in
    // fractions of the texture.
    EXPECT_EQ(gui.drawn[0].first, Rect(3, 13, 26, 38));
    // Button 0 is sprite 6, whose rect starts at 6 × 10 = 60 pixels.
    EXPECT_EQ(gui.drawn[0].second, Rect(60.0f / 160, 4.0f / 20, 10.0f / 160, 16.0f / 20));
}

TEST_F(SpriteSheetTest, StripPickerWithNothingToPick) {
    for (bool noTexture : {true, false}) {
        RecordingGui gui;
        if (noTexture)
            sheet->sourceTexture = nullptr;
        else
            sheet->sprites.clear();
        // The result is 0, not the 5 passed in, so a caller's old index does not survive when
        // there is nothing to pick.
        EXPECT_EQ(sheet->PickSprite(5, 3, gui), 0);
        EXPECT_EQ(gui.labels, std::vector<std::string>{"No sprites to pick..."});
        EXPECT_TRUE(gui.buttons.empty());
        // The early way out must also leave the GUI scopes balanced.
        EXPECT_EQ(gui.scopes, 0);
    }
}

TEST_F(SpriteSheetTest, FullImagePickerPlacesAButtonOverEachSprite) {
    RecordingGui gui;
    gui.clickAt = 3;
    gui.scrollBy = {0, 5};
    EXPECT_EQ(sheet->PickSpriteFromFullImage(0, 2, gui), 3);
    EXPECT_EQ(gui.scopes, 0);
    ASSERT_EQ(gui.boxes.size(), 1u);
    // The whole 160 × 20 texture at magnification 2, in the first reserved rect.
    EXPECT_EQ(gui.boxes[0], Rect(0, 10, 320, 40));
    ASSERT_EQ(gui.buttons.size(), 16u);
    // Texture rows count upwards, GUI rows downwards: y = 10 + 40 − 2 × 4 − 2 × 16.
    EXPECT_EQ(gui.buttons[3].area, Rect(60, 10, 20, 32));
    // The picture is inset by 2 at the left and top and made 2 smaller, so its right and bottom
    // edges meet the button's: 62 + 18 = 60 + 20.
    EXPECT_EQ(gui.drawn[3].first, Rect(62, 12, 18, 30));

    // The scroll position is kept between passes.
    RecordingGui next;
    // The new GUI object holds no scroll of its own, so the 5 it receives was kept on the picker's
    // side. Nothing is clicked, so the current index 3 comes back.
    EXPECT_EQ(sheet->PickSpriteFromFullImage(3, 2, next), 3);
    EXPECT_EQ(next.scrollIn, engine::Vector2(0, 5));
}

TEST_F(SpriteSheetTest, UnitsPerPixelFollowsTheRenderersWorldSize) {
    SceneObject& object = SceneObject::Create("Beam");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    // A renderer without a sprite has no width to measure, which is reported by throwing.
    EXPECT_THROW(SpriteExtensions::UnitsPerPixel(renderer), engine::NullReference);
    renderer.sprite = sheet->sprites[0];  // 10 pixels wide at 100 pixels per unit
    EXPECT_FLOAT_EQ(SpriteExtensions::UnitsPerPixel(renderer), 0.01f);
    // 10 pixels at 100 per unit are 0.1 world units wide; scaled by 3 in x they are 0.3, so one
    // pixel covers 0.03. PixelsPerUnit is the reciprocal.
    object.GetTransform().LocalScale({3, 1, 1});
    EXPECT_FLOAT_EQ(SpriteExtensions::UnitsPerPixel(renderer), 0.03f);
    EXPECT_FLOAT_EQ(SpriteExtensions::PixelsPerUnit(renderer), 100.0f / 3);
}

TEST_F(SpriteSheetTest, AnimationsLoadFromSceneDataWrittenBeforeTheOptionalFields) {
    // "Pitch" leaves out animationStyle, messages and complexFrames, and "Run" leaves out repeat
    // and messageOnEnd; loading must accept both. Enum values are written by name, and the
    // AnimatedSprite finds its sheet through the id "sheet".
    world().SetBuildList({{"Figure", WriteFile("figure.json", R"({"objects": [
        {"name": "Bowler", "components": [
            {"type": "SpriteSheet", "id": "sheet", "fields": {"animations": [
                {"name": "Pitch", "nextAnimation": "", "frameFirst": 1, "frameLast": 3, "repeat": "PingPong",
                 "messageOnEnd": "Released"},
                {"name": "Run", "frameFirst": 0, "frameLast": 0, "animationStyle": "Advanced",
                 "complexFrames": [{"sprite": 2, "lengthInFrames": 3}],
                 "messages": [{"frame": 0, "message": "Step"}]}]}},
            {"type": "AnimatedSprite", "fields": {"sheet": {"ref": "sheet"}, "startSpeed": 2}}]}]})")}});
    world().RequestSceneLoad(0);
    // The requested scene is looked at after a frame has been stepped, not straight after the
    // request.
    StepFrames(1);
    SceneObject* bowler = SceneObject::Find("Bowler");
    ASSERT_NE(bowler, nullptr) << ::testing::PrintToString(log.Texts());
    const auto* loaded = bowler->GetComponent<SpriteSheet>();
    ASSERT_EQ(loaded->animations.size(), 2u);
    const SpriteAnimation& pitch = loaded->animations[0];
    EXPECT_EQ(pitch.repeat, RepeatStyle::PingPong);
    EXPECT_EQ(pitch.frameLast, 3);
    EXPECT_EQ(pitch.messageOnEnd, "Released");
    // Not in the data, so this is the default.
    EXPECT_EQ(pitch.animationStyle, AnimationStyle::Simple);
    EXPECT_TRUE(pitch.messages.empty());
    const SpriteAnimation& run = loaded->animations[1];
    EXPECT_EQ(run.animationStyle, AnimationStyle::Advanced);
    ASSERT_EQ(run.complexFrames.size(), 1u);
    EXPECT_EQ(run.complexFrames[0].sprite, 2);
    EXPECT_FLOAT_EQ(run.complexFrames[0].lengthInFrames, 3);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].message, "Step");
    const auto* animator = bowler->GetComponent<AnimatedSprite>();
    // The reference by id must resolve to the very component loaded on the same object, not to a
    // copy.
    EXPECT_EQ(animator->sheet.Get(), loaded);
    EXPECT_FLOAT_EQ(animator->startSpeed, 2);
    EXPECT_NE(animator->sprender.Get(), nullptr) << "a sprite renderer was added at creation";
}

}  // namespace
}  // namespace velmora
