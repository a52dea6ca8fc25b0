// The scoreboard of the shipped match scene as the player sees it after a scoring shot: the
// runs, the target, the overs, the wickets and the run rate shown and drawn, and the runs of
// the shot coming up a second after contact and going a second later.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/shipped_match.h"

namespace cricket {
namespace {

class MatchScoreboardSight : public testing::ShippedMatch {
protected:
    // The scoreboard's texts with what each one shows.
    std::vector<std::pair<const char*, engine::Text*>> Board() {
        const GameManager::UIInfo& ui = game->uiInfo;
        return {{"runs", ui.currentRuns.Get()},
                {"target", ui.requiredRuns.Get()},
                {"overs", ui.overStatus.Get()},
                {"wickets", ui.numberOut.Get()},
                {"run rate", ui.runRate.Get()}};
    }
};

TEST_F(MatchScoreboardSight, AfterAScoringShotTheScoreIsSeenAndTheShotsRunsComeAndGo) {
    engine::Text* shot = game->uiInfo.scoreThisHit.Get();
    ASSERT_NE(shot, nullptr);
    StartQuickMatch();
    ASSERT_TRUE(HitASix()) << "the swing was aimed at the six windows";
    const double contact = contactAt;
    const int32_t total = game->currentRuns();

    while (world().GameTime() < contact + 0.9) StepFrames(1);
    EXPECT_FALSE(Seen(*shot)) << "not before a second: " << Seen(*shot);
    while (world().GameTime() < contact + 1.5) StepFrames(1);
    const engine::testing::Sight up = Seen(*shot);
    EXPECT_TRUE(up) << up;
    EXPECT_EQ(up.strayPixels, 0) << "the shot's runs draw only inside their rectangle";
    EXPECT_EQ(shot->text, "6");
    while (world().GameTime() < contact + 2.1) StepFrames(1);
    EXPECT_FALSE(Seen(*shot)) << "gone after its second: " << Seen(*shot);

    ASSERT_EQ(game->currentRuns(), total + 6);
    EXPECT_EQ(game->uiInfo.currentRuns->text, std::to_string(total + 6)) << "the runs shown are the runs made";
    for (const auto& [what, text] : Board()) {
        ASSERT_NE(text, nullptr) << what;
        EXPECT_TRUE(Seen(*text)) << what << ": " << Seen(*text);
        EXPECT_FALSE(text->text.empty()) << what;
    }
}

}  // namespace
}  // namespace cricket
