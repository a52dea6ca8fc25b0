// The component gallery plays as a whole: after a few seconds its exhibits have done what
// their components say, together, with nothing on the log but information.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/scene_run.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kGalleryScene = 9;

struct GallerySceneTest : testing::SceneRun {};

TEST_F(GallerySceneTest, TheExhibitsRunTogether) {
    Run(kGalleryScene, "", 240);
    EXPECT_THAT(log, Not(HasSubstr("[Warning]")));

    // The agent walked to its first point, was sent back, and its watcher said so.
    EXPECT_THAT(Text("Agent Events"), HasSubstr("new destination"));
    EXPECT_THAT(Text("Agent Events"), HasSubstr("destination reached"));

    // The rolling ball has turned about the view axis as it moved along x.
    const std::vector<float> roll = Local("Rolling Ball", "rotation");
    ASSERT_EQ(roll.size(), 4u);
    EXPECT_GT(std::abs(roll[2]), 0.05f) << "no turn about z";
    EXPECT_NEAR(roll[0], 0.0f, 1e-4f);
    EXPECT_NEAR(roll[1], 0.0f, 1e-4f);

    // The copier sits above the leader, a frame behind it (the leader swings after all updates,
    // the copier copies during them); the conforming panel fills the box between its markers.
    const std::vector<float> leader = Position("Leader"), copier = Position("Copier");
    ASSERT_EQ(copier.size(), 3u);
    EXPECT_NEAR(copier[0], leader[0], 0.05f);
    EXPECT_NEAR(copier[1] - leader[1], 0.38f, 1e-4f);
    for (float s : Scale("Conforming Panel")) EXPECT_TRUE(std::isfinite(s) && s > 0.0f) << s;

    // The bunting grew tiles to span its markers; the frame grid has stepped on from its first frame.
    int extenders = 0;
    for (const auto& child : Object("Bunting").value("children", nlohmann::json::array()))
        extenders += child.value("name", "") == "extender";
    EXPECT_GE(extenders, 2);
    EXPECT_THAT(Text("Glow Value"), HasSubstr("_Glow 0."));
}

}  // namespace
}  // namespace cricket
