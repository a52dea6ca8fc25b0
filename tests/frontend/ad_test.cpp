/*
 * Runs the advert through stepped time and pointer events, and judges it by the texture on its
 * picture and by the log. MakeAd builds the canvas, picture and advert with two textures to
 * alternate; a test may alter that wiring before its first StepFrames, after which the two-second
 * intervals are counted. Opening the store page shows up as a log line, since the tests run
 * without a window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/widget_system.h"
#include "frontend/ad.h"
#include "frontend/frontend_types.h"
#include "game/game_types.h"
#include "support/library_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using Lines = std::vector<std::string>;

const std::string kStorePage =
    "Browser: https://store.velmora-games.example/apps/arcade-cricket (not opened: no window)";

class AdTest : public velmora::testing::LibraryTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        LibraryTest::SetUp();
        // The folder has to exist first, because copy_file creates no parent directories.
        std::filesystem::create_directories(TempDir() / "resources");
        std::filesystem::copy_file(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources" / "outside_pages.json",
                                   TempDir() / "resources" / "outside_pages.json");
        // The textures are told apart by pointer, so their contents do not matter. The third is
        // never put in ad_tex and stands for a picture the advert must leave alone.
        first = &world().CreateAsset<engine::Texture>("first", 4, 4);
        second = &world().CreateAsset<engine::Texture>("second", 4, 4);
        third = &world().CreateAsset<engine::Texture>("third", 4, 4);
    }

    // The advert on a 200 × 100 picture in the middle of a canvas, showing `shown`.
    Ad& MakeAd(engine::Texture* shown) {
        auto& canvas = SceneObject::Create("Canvas", true);
        canvas.AddComponent<engine::Canvas>();
        auto& object = SceneObject::Create("House advert", true);
        object.GetTransform().SetParent(&canvas.GetTransform(), false);
        auto* rt = object.GetRectangleTransform();
        rt->AnchorMin({0.5f, 0.5f});
        rt->AnchorMax({0.5f, 0.5f});
        rt->SizeDelta({200, 100});
        auto& picture = object.AddComponent<engine::TextureImage>();
        picture.texture = shown;
        Ad& ad = object.AddComponent<Ad>();
        ad.a1 = &picture;
        ad.ad_tex = {first, second};
        return ad;
    }

    engine::Texture* first = nullptr;
    engine::Texture* second = nullptr;
    engine::Texture* third = nullptr;
};

TEST_F(AdTest, ThePictureAlternatesEveryTwoSeconds) {
    Ad& ad = MakeAd(first);
    StepFrames(1);
    // The checks fall just before and after the swaps: 1.9 s first, 2.1 s second, 3.9 s still
    // second, 4.1 s first again, 6.1 s second.
    StepSeconds(1.9f);
    EXPECT_EQ(ad.a1->texture, first);
    StepSeconds(0.2f);
    EXPECT_EQ(ad.a1->texture, second);
    StepSeconds(1.8f);
    EXPECT_EQ(ad.a1->texture, second);
    StepSeconds(0.2f);
    EXPECT_EQ(ad.a1->texture, first);
    StepSeconds(2.0f);
    EXPECT_EQ(ad.a1->texture, second);
    // Leaving off the first letter matches both "Error" and "error".
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(AdTest, AnyOtherTextureStaysAsItIs) {
    Ad& ad = MakeAd(third);
    StepFrames(1);
    StepSeconds(4.1f);
    EXPECT_EQ(ad.a1->texture, third);
    // The advert must also leave an empty picture empty when the swap due at 6 s passes.
    ad.a1->texture = nullptr;
    StepSeconds(2.0f);
    EXPECT_EQ(ad.a1->texture, nullptr);
    EXPECT_FALSE(log.Contains("rror"));
}

TEST_F(AdTest, AnAdvertWiredWithoutTwoTexturesSaysSoOnce) {
    Ad& ad = MakeAd(first);
    // One texture is taken away before the first frame, so the advert starts with incomplete
    // wiring.
    ad.ad_tex.pop_back();
    StepFrames(1);
    // Three swaps would fall due in 6.1 s, so a single error shows that the message is not
    // repeated at each.
    StepSeconds(6.1f);
    EXPECT_EQ(ad.a1->texture, first);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Ad on 'House advert': ad_tex needs two textures"));
}

TEST_F(AdTest, AReleaseOverTheAdvertOpensTheStorePage) {
    MakeAd(first);
    StepFrames(1);
    auto& widgets = engine::World::Current().AddSubsystem<engine::WidgetSystem>();
    widgets.PointerDown(0, {640, 360});
    EXPECT_FALSE(log.Has(kStorePage));  // not on the press
    widgets.PointerUp(0, {650, 370});
    // Comparing the whole log also proves that the page was opened once and nothing else was
    // written.
    EXPECT_EQ(log.Texts(), Lines{kStorePage});

    log.Clear();
    widgets.PointerDown(0, {640, 360});
    widgets.PointerUp(0, {20, 20});  // released off it
    EXPECT_TRUE(log.Texts().empty());
}

}  // namespace
}  // namespace cricket
