// Images by path: screenshots that read back as textures, and PNG files loaded as
// textures with their kit masks and as sprites.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/render/kit_colors.h"
#include "tests/engine/render/graphics_fixture.h"

namespace engine::testing {
namespace {

using namespace colours;

TEST_F(GraphicsTest, ScreenshotIsWrittenAndReadsBackAsTheFrame) {
    Texture& t = SolidTexture(kRed);
    // Rows 0 and 1 are green and the rest stays red, so a picture read back upside down would fail
    // the two pixel checks below.
    for (int x = 0; x < 4; ++x) t.SetPixel(x, 0, kGreen), t.SetPixel(x, 1, kGreen);
    MakeSprite(t, {4, 4, 0});
    StepFrames(1);
    const auto file = TempDir() / "resources" / "shots" / "frame.png";
    // SaveScreenshot does not make missing folders, as its last call in this test shows, so the
    // folder has to exist first.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(graphics->SaveScreenshot(file));
    auto* shot = Resources::Load<Texture>("shots/frame");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), 64);
    ASSERT_EQ(shot->Height(), 48);
    EXPECT_EQ(shot->Pixels(), graphics->ReadPixels());
    EXPECT_EQ(shot->GetPixel(33, 24), kGreen);
    EXPECT_EQ(shot->GetPixel(33, 30), kRed);

    EXPECT_FALSE(graphics->SaveScreenshot(TempDir() / "missing" / "folder" / "x.png"));
    EXPECT_TRUE(log.Contains("cannot write the screenshot"));
}

TEST_F(GraphicsTest, ImagesLoadAsTexturesWithTheirMaskAndAsSprites) {
    // Make two PNG files through screenshots of a red frame.
    MakeSprite(SolidTexture(kRed, 64, 48), {0, 0, 0});
    StepFrames(1);
    std::filesystem::create_directories(TempDir() / "resources");
    ASSERT_TRUE(graphics->SaveScreenshot(TempDir() / "resources" / "batter.png"));
    ASSERT_TRUE(graphics->SaveScreenshot(TempDir() / "resources" / "batter_mask.png"));
    auto* texture = Resources::Load<Texture>("batter");
    ASSERT_NE(texture, nullptr);
    // The same pointer with and without the extension: one texture, loaded once.
    EXPECT_EQ(texture, Resources::Load<Texture>("batter.png"));
    // The mask is found by name alone, "batter" with "_mask" added.
    EXPECT_EQ(KitColors::MaskOf(*texture), Resources::Load<Texture>("batter_mask"));
    Sprite* sprite = Resources::LoadSprite("batter", 32);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture.Get(), texture);
    // 64 pixels at 32 pixels per unit make 2 units.
    EXPECT_FLOAT_EQ(sprite->WorldSize().x, 2.0f);

    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(TempDir() / "resources" / "broken.png") << "not an image";
    // Load itself gives null for a damaged picture; the placeholder appears when a scene file
    // names one.
    EXPECT_EQ(Resources::Load("broken"), nullptr);
    EXPECT_TRUE(log.Contains("cannot read the image"));
    EXPECT_TRUE(log.Contains("broken.png"));
}

}  // namespace
}  // namespace engine::testing
