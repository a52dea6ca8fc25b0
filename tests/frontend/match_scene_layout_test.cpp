// The match scene's layout as shipped, at 1280x720 (support/shipped_match.h): the team
// cards' buttons are touch-sized, the batting order leaves the scoreboard's panels in
// sight, the swing readout keeps clear of the OUT! banner, and the knock-out stage's round
// labels sit level, each centred over its column.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/os/screen.h"
#include "game/swing_feedback.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

// Measures boxes in the shipped match scene, with bottom smaller than top, and adds the overlap
// test that the layout checks share.
class MatchSceneLayout : public testing::ShippedMatch {
protected:
    // The sizes and tolerances below are in pixels and hold for this resolution only. A fatal
    // failure in SetUp keeps the test body from running, so a wrong screen size is reported as
    // such and not as a layout error.
    void SetUp() override {
        ShippedMatch::SetUp();
        ASSERT_EQ(engine::Screen::Width(), 1280);
        ASSERT_EQ(engine::Screen::Height(), 720);
    }
    // The comparisons are strict, so boxes that only share an edge do not overlap: one ending at
    // 100 and another starting at 100 give false.
    static bool Overlap(const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    }
};

TEST_F(MatchSceneLayout, TheTeamCardsButtonsAreAtLeastFortyEightPixelsTall) {
    const auto cards = engine::SceneObject::FindAll<TeamPanel>();
    // Without this check an empty list would let the loop pass with nothing measured.
    ASSERT_FALSE(cards.empty());
    for (TeamPanel* card : cards)
        for (const char* name : {"Bat Button", "Face Button"}) {
            SCOPED_TRACE(::testing::Message() << "team " << card->TeamIndex() << ", " << name);
            engine::Transform* button = card->GetTransform().Find(name);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << "the team cards are shown";
            const auto box = BoxOf(button->Owner());
            EXPECT_GE(box.top - box.bottom, 48.0f);
            EXPECT_TRUE(OnScreen(button->Owner()));
        }
}

TEST_F(MatchSceneLayout, TheBattingOrderCoversNoneOfTheScoreboardsPanels) {
    StartQuickMatch();
    engine::SceneObject* order = game->uiInfo.batOrderDisplayControl.Get();
    ASSERT_NE(order, nullptr);
    // The batting order appears only for a time before the first ball, so the match is played up
    // to that moment and the boxes are measured while both it and the scoreboard are up.
    ASSERT_TRUE(PlayUntil([&] { return order->ActiveInHierarchy(); })) << "the batting order before the first ball";
    const auto shown = BoxOf(*order);
    for (const char* name : {"Score Panel", "Over Panel", "Batters Panel"}) {
        SCOPED_TRACE(name);
        engine::SceneObject* panel = engine::SceneObject::Find(name);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->ActiveInHierarchy()) << "the scoreboard is up with the batting order";
        EXPECT_FALSE(Overlap(shown, BoxOf(*panel)));
    }
}

TEST_F(MatchSceneLayout, TheSwingReadoutAndTheOutBannerNeverOverlap) {
    StartQuickMatch();
    engine::SceneObject* banner = game->uiInfo.enableToShowOut.Get();
    auto* feedback = engine::SceneObject::FindFirst<SwingFeedback>();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(feedback, nullptr);
    engine::SceneObject* readout = feedback->card.Get();
    ASSERT_NE(readout, nullptr);
    // A wicket shows both: the banner, and the readout of the swing that lost it.
    banner->SetActive(true);
    readout->SetActive(true);
    // Both must be on the screen, or a panel pushed out of view would pass the overlap check.
    EXPECT_TRUE(OnScreen(*banner));
    EXPECT_TRUE(OnScreen(*readout));
    EXPECT_FALSE(Overlap(BoxOf(*banner), BoxOf(*readout)));
}

TEST_F(MatchSceneLayout, EachRoundLabelIsCentredOverItsColumnAtOneHeight) {
    engine::SceneObject* finals = game->uiInfo.betweenFinalsMatchesEnable.Get();
    ASSERT_NE(finals, nullptr);
    // Opened by hand, since no knock-out match is being played here.
    finals->SetActive(true);
    // A label and the brackets of the column below it; each bracket is compared with the label on
    // its own.
    struct Round {
        const char* label;
        std::vector<const char*> brackets;
    };
    const Round rounds[] = {{"QF Label", {"QF0", "QF1", "QF2", "QF3"}}, {"SF Label", {"SF0", "SF1"}},
                            {"Final Label", {"Final"}}};
    float height = 0.0f;
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.label);
        engine::Transform* label = finals->GetTransform().Find(round.label);
        ASSERT_NE(label, nullptr);
        const Box over = BoxOf(label->Owner());
        const float middle = (over.bottom + over.top) / 2;
        // Compares pointers, not text. It is true for the first entry, whose middle becomes the
        // height that the other labels are held to, within half a pixel.
        if (round.label == rounds[0].label) height = middle;
        EXPECT_NEAR(middle, height, 0.5f) << "level with the quarter-finals' label";
        for (const char* name : round.brackets) {
            SCOPED_TRACE(name);
            engine::Transform* bracket = finals->GetTransform().Find(name);
            ASSERT_NE(bracket, nullptr);
            const Box column = BoxOf(bracket->Owner());
            EXPECT_NEAR((over.left + over.right) / 2, (column.left + column.right) / 2, 0.5f);
            // Heights grow upwards, so the label's lower edge must be at or above the top of each
            // bracket, the highest one included.
            EXPECT_GE(over.bottom, column.top) << "above the column";
        }
    }
}

}  // namespace
}  // namespace cricket
