/*
 * Presses the handlers of TeamSelectionScript and checks the position they leave and the sprite
 * each puts on its image. One position serves four images and two picture arrays: ImageSingle and
 * ImagesDouble draw from images, the World Cup pair from WorldCupimages. Make builds a script with
 * arrays of chosen lengths. Tests that count from 0 step one frame first, because that frame sets
 * the position to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/stored_call.h"
#include "engine/render/sprite.h"
#include "engine/widgets/image.h"
#include "frontend/frontend_types.h"
#include "frontend/team_selection_script.h"
#include "game/game_types.h"
#include "support/frontend_kit.h"
#include "support/library_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::testing::ImageNamed;
using engine::testing::Press;
using Sprites = std::vector<engine::Ref<engine::Sprite>>;

class TeamSelectionTest : public velmora::testing::LibraryTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        LibraryTest::SetUp();
        texture = &world().CreateAsset<engine::Texture>("teams", 128, 8);
    }
    Sprites Pictures(int count) { return engine::testing::Pictures(*texture, count); }
    // A count of 0 leaves that array empty. The images start without a sprite, so a sprite found
    // later was put there by a handler.
    TeamSelectionScript& Make(int singles, int worldCup) {
        auto& s = SceneObject::Create("Teams").AddComponent<TeamSelectionScript>();
        s.images = Pictures(singles);
        s.WorldCupimages = Pictures(worldCup);
        s.ImageSingle = &ImageNamed("Single");
        s.ImagesDouble = &ImageNamed("Double");
        s.WorldCupImageSingle = &ImageNamed("World cup single");
        s.WOrldCupImageSecond = &ImageNamed("World cup second");
        return s;
    }

    engine::Texture* texture = nullptr;
};

// Two Next presses take the shared position from 0 to 2 and WorldCupNext1 takes it to 3, so the
// World Cup image shows picture 3, not picture 1. ImageSingle keeps picture 2 from its own last
// press.
TEST_F(TeamSelectionTest, TheFourSelectorsShareOnePosition) {
    TeamSelectionScript& s = Make(6, 6);
    StepFrames(1);
    EXPECT_EQ(s.ImageSingle->sprite, nullptr);  // the first frame changes no picture
    Press(s, "Next");
    Press(s, "Next");
    Press(s, "WorldCupNext1");
    EXPECT_EQ(s.Index(), 3);
    EXPECT_EQ(s.WOrldCupImageSecond->sprite, s.WorldCupimages[3]);
    EXPECT_EQ(s.ImageSingle->sprite, s.images[2]);
    EXPECT_EQ(s.ImagesDouble->sprite, nullptr);
}

TEST_F(TeamSelectionTest, EachHandlerStepsItsArrayOnItsImage) {
    struct Row {
        const char* handler;
        bool forward;
        bool worldCup;
        // A pointer to member lets one loop look at a different image for each handler.
        engine::Ref<engine::Image> TeamSelectionScript::*image;
    };
    const Row rows[] = {
        {"Next", true, false, &TeamSelectionScript::ImageSingle},
        {"Previous", false, false, &TeamSelectionScript::ImageSingle},
        {"Next1", true, false, &TeamSelectionScript::ImagesDouble},
        {"Previous1", false, false, &TeamSelectionScript::ImagesDouble},
        {"WordCupNext", true, true, &TeamSelectionScript::WorldCupImageSingle},
        {"WorldCupPrevious", false, true, &TeamSelectionScript::WorldCupImageSingle},
        {"WorldCupNext1", true, true, &TeamSelectionScript::WOrldCupImageSecond},
        {"WorldCupPrevious1", false, true, &TeamSelectionScript::WOrldCupImageSecond},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.handler);
        // Unequal lengths tell the two arrays apart.
        TeamSelectionScript& s = Make(3, 5);
        StepFrames(1);
        const Sprites& pictures = row.worldCup ? s.WorldCupimages : s.images;
        // With lengths 3 and 5, a step back from 0 must land on 2 or on 4, so a handler using the
        // wrong array is noticed.
        const int last = static_cast<int>(pictures.size()) - 1;
        Press(s, row.handler);
        EXPECT_EQ(s.Index(), row.forward ? 1 : last);  // Previous at 0 shows the last picture
        EXPECT_EQ((s.*row.image)->sprite, pictures[static_cast<size_t>(row.forward ? 1 : last)]);
        engine::Destroy(s.Owner());
    }
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_FALSE(log.Contains("rror"));
}

// The longer array can carry the position past the end of the shorter one. From 6, Previous
// reaches 5 and is clamped to 2; Next1 from 6 reaches 7 and wraps to 0.
TEST_F(TeamSelectionTest, APositionBeyondTheShorterArrayClampsBackwardAndWrapsForward) {
    TeamSelectionScript& s = Make(3, 8);
    StepFrames(1);
    for (int i = 0; i < 6; ++i) s.WordCupNext();
    ASSERT_EQ(s.Index(), 6);
    s.Previous();  // 5 lies beyond the three single-match pictures
    EXPECT_EQ(s.Index(), 2);
    EXPECT_EQ(s.ImageSingle->sprite, s.images[2]);
    for (int i = 0; i < 4; ++i) s.WordCupNext();
    ASSERT_EQ(s.Index(), 6);
    s.Next1();
    EXPECT_EQ(s.Index(), 0);
    EXPECT_EQ(s.ImagesDouble->sprite, s.images[0]);
}

// Presses made before the first frame do not count: the next one shows picture 1, not picture 3.
TEST_F(TeamSelectionTest, TheFirstFrameStartsThePositionAtZero) {
    TeamSelectionScript& s = Make(4, 4);
    s.Next();
    s.Next();
    StepFrames(1);
    EXPECT_EQ(s.Index(), 0);
    s.Next();
    EXPECT_EQ(s.ImageSingle->sprite, s.images[1]);
}

// A handler that moved before checking its image would leave the position at 3, the last of the
// four World Cup pictures.
TEST_F(TeamSelectionTest, AMissingArrayOrImageIsReportedAndNothingMoves) {
    TeamSelectionScript& s = Make(0, 4);
    StepFrames(1);
    s.Next();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "TeamSelectionScript.Next: images holds no pictures"));
    s.WOrldCupImageSecond = nullptr;
    s.WorldCupPrevious1();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "TeamSelectionScript.WorldCupPrevious1: WOrldCupImageSecond is not set"));
    EXPECT_EQ(s.Index(), 0);
}

}  // namespace
}  // namespace cricket
