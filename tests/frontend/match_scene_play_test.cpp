// The match scene as shipped, played as a player plays it and looked at as a player sees
// it (support/shipped_match.h): the runs of a scoring shot on the screen a second after
// contact, the opponent's full name in the batting order's title, the batsmen's
// celebration after a six (scripptttt.Animation6), a tournament the pools cannot hold
// starting no match, and a late swing never dismissing twice at a fine frame step.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/tournament_manager.h"
#include "game/animator_motion.h"
#include "presentation/animated_sprite.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

using H = HitData::HitType;
using S = Pitch::StrikeType;

class MatchScenePlay : public testing::ShippedMatch {
protected:
    // The pixels that the figure's sprite covers in the current frame.
    std::vector<bool> FigurePixels(engine::SceneObject& figure) {
        auto* renderer = figure.GetComponent<engine::SpriteRenderer>();
        if (!renderer) return {};
        const std::vector<engine::Color32> shown = Picture();
        renderer->Enabled(false);
        const std::vector<engine::Color32> hidden = Picture();
        renderer->Enabled(true);
        std::vector<bool> covered(shown.size());
        for (size_t i = 0; i < shown.size(); ++i)
            covered[i] = shown[i].r != hidden[i].r || shown[i].g != hidden[i].g || shown[i].b != hidden[i].b;
        return covered;
    }
};

TEST_F(MatchScenePlay, TheRunsOfAScoringShotAreOnTheScreenASecondAfterContactForASecond) {
    engine::Text* runs = game->uiInfo.scoreThisHit.Get();
    ASSERT_NE(runs, nullptr);
    engine::SceneObject& number = runs->Owner();
    StartQuickMatch();
    ASSERT_TRUE(HitASix()) << "the swing was aimed at the six windows";
    const double contact = contactAt;
    const int32_t total = game->currentRuns();
    // Not before one second.
    while (world().GameTime() < contact + 0.9) {
        ASSERT_FALSE(number.ActiveInHierarchy()) << world().GameTime() - contact << " s after contact";
        StepFrames(1);
    }
    // Half-way through its second: shown, on the screen, opaque, and drawn.
    while (world().GameTime() < contact + 1.5) StepFrames(1);
    EXPECT_TRUE(number.ActiveInHierarchy()) << "its holder and every ancestor are active";
    EXPECT_TRUE(runs->Enabled());
    EXPECT_EQ(runs->text, "6");
    EXPECT_GT(runs->color.a, 0.9f);
    EXPECT_TRUE(OnScreen(number));
    const auto drawn = Drawn(number);
    EXPECT_GT(drawn.inside, 500) << "the number's pixels in its rectangle";
    EXPECT_EQ(drawn.outside, 0) << "the same frame with and without the number";
    EXPECT_EQ(game->currentRuns(), total) << "the runs are credited once the number goes";
    // Gone after its second, and the runs credited.
    while (world().GameTime() < contact + 2.1) StepFrames(1);
    EXPECT_FALSE(number.ActiveInHierarchy());
    EXPECT_EQ(game->currentRuns(), total + 6);
}

TEST_F(MatchScenePlay, TheOpponentsFullNameIsInTheBattingOrdersTitle) {
    engine::Text* name = game->uiInfo.opposingTeamName.Get();
    ASSERT_NE(name, nullptr);
    Bat(0);
    Face(5);
    Press("QuickMatch");
    ASSERT_TRUE(game->IsMatchRunning());
    const std::string opponent = game->fieldTeam()->name;
    ASSERT_FALSE(opponent.empty());
    engine::SceneObject* order = game->uiInfo.batOrderDisplayControl.Get();
    for (int ball = 0; ball < 2; ++ball) {
        SCOPED_TRACE(ball);
        ASSERT_TRUE(PlayUntil([&] { return order->ActiveInHierarchy(); })) << "the batting order before each ball";
        EXPECT_EQ(name->text, opponent);
        EXPECT_TRUE(name->Owner().ActiveInHierarchy());
        EXPECT_TRUE(OnScreen(name->Owner()));
        EXPECT_GT(name->color.a, 0.9f);
        EXPECT_GT(Drawn(name->Owner()).inside, 300) << "the name's letters are drawn";
        // The title reads "<batting side> v <opponent>": the name sits in the panel's top strip.
        const auto panel = BoxOf(*order), box = BoxOf(name->Owner());
        EXPECT_GT(box.bottom, panel.top - 80);
        EXPECT_LE(box.top, panel.top);
        ASSERT_TRUE(PlayUntil([&] { return !order->ActiveInHierarchy(); }));
        NextRelease();
    }
}

TEST_F(MatchScenePlay, ASixSetsTheBatsmenCelebratingForFiveSeconds) {
    engine::SceneObject* batsmen = engine::SceneObject::Find("Non-striker");
    ASSERT_NE(batsmen, nullptr);
    auto* animator = batsmen->GetComponent<engine::Animator>();
    auto* motion = batsmen->GetComponent<AnimatorMotion>();
    auto* sprite = batsmen->GetComponent<velmora::AnimatedSprite>();
    ASSERT_TRUE(animator && motion && sprite);
    const engine::Vector3 place = batsmen->GetTransform().LocalPosition();
    StartQuickMatch();
    // A ball left alone sets nothing off.
    NextRelease();
    while (!game->bowlIsOver) StepFrames(1);
    EXPECT_FALSE(animator->Enabled());
    ASSERT_TRUE(HitASix());
    const double contact = contactAt;
    StepFrames(1);
    EXPECT_TRUE(animator->Enabled()) << "Animation6 at the six's contact";
    EXPECT_TRUE(motion->Moving());
    EXPECT_EQ(sprite->CurrentAnimationName(), "Celebrate");
    // It hops and waves the bat over its head.
    float highest = 0.0f;
    while (world().GameTime() < contact + 0.5) {
        StepFrames(1);
        highest = std::max(highest, batsmen->GetTransform().LocalPosition().y - place.y);
    }
    EXPECT_GT(highest, 0.15f);
    const std::vector<bool> celebrating = FigurePixels(*batsmen);
    // Five seconds after the contact the animator is off and the figure back in its stance.
    while (world().GameTime() < contact + 4.9) StepFrames(1);
    EXPECT_TRUE(animator->Enabled());
    while (world().GameTime() < contact + 5.1) StepFrames(1);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(motion->Moving());
    EXPECT_EQ(sprite->CurrentAnimationName(), "Stance");
    EXPECT_EQ(batsmen->GetTransform().LocalPosition(), place);
    // What the player saw: the celebrating figure covers other pixels than the one at rest.
    const std::vector<bool> resting = FigurePixels(*batsmen);
    int figure = 0, moved = 0;
    for (size_t i = 0; i < resting.size(); ++i) {
        figure += resting[i] ? 1 : 0;
        moved += resting[i] != celebrating[i] ? 1 : 0;
    }
    EXPECT_GT(figure, 2000) << "the figure is on the screen";
    EXPECT_GT(moved, figure / 4) << "the celebration is drawn";
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(MatchScenePlay, ATournamentThePoolsCannotHoldStartsNoMatch) {
    auto* tm = TournamentManager::single.Get();
    ASSERT_NE(tm, nullptr);
    engine::SceneObject* selection = engine::SceneObject::Find("Team Selection");
    ASSERT_NE(selection, nullptr);
    tm->pools.resize(1);  // a tournament needs two
    Bat(0);
    Face(3);
    Press("Tournament");
    StepFrames(2);
    EXPECT_FALSE(game->IsMatchRunning());
    EXPECT_TRUE(log.Contains("needs two pools"));
    EXPECT_TRUE(log.Contains("the tournament cannot start a run"));
    EXPECT_FALSE(log.Contains("SetFieldingTeam(-1)")) << "no opponent is looked up for it";
    EXPECT_NE(game->uiInfo.requiredRuns->text, "2147483647");
    EXPECT_FALSE(game->uiInfo.ingameScoreboardEnable->ActiveSelf());
    // The choice stays open, saying why, and a quick match still starts from it.
    EXPECT_TRUE(selection->ActiveSelf());
    auto* status = engine::SceneObject::Find("Selection Status");
    ASSERT_NE(status, nullptr);
    EXPECT_NE(status->GetComponent<engine::Text>()->text.find("tournament cannot be played"), std::string::npos);
    log.Clear();
    Press("QuickMatch");
    EXPECT_TRUE(game->IsMatchRunning());
    EXPECT_EQ(game->fieldTeam(), &TeamData::single->teams[3]);
    EXPECT_FALSE(log.Contains("[Error]"));
}

TEST_F(MatchScenePlay, AWrongSideSwingAtTheStumpsDismissesOnceAtAFineFrameStep) {
    // 250 frames a second: the stumps check and a swing's contact fall in frames 4 ms apart.
    constexpr float kStep = 0.004f;
    for (const char* delivery : {"Inswinger", "Quick, off stump"}) {
        for (const bool afterStumps : {true, false}) {
            SCOPED_TRACE(std::string(delivery) + (afterStumps ? ", just after the stumps" : ", just before them"));
            LoadMatch();
            auto& pitches = game->pitchData->pitches;
            std::erase_if(pitches, [&](const Pitch& p) { return p.name != delivery; });
            ASSERT_EQ(pitches.size(), 1u);
            ASSERT_TRUE(pitches[0].hitsWicket);
            const float stumps = pitches[0].hitsWicketAtTime;
            StartQuickMatch();
            NextRelease();
            const auto best = Aim([](H h) { return h <= H::sixLeftFront; });
            ASSERT_TRUE(best);
            const S wrong = best->first == S::Left ? S::Right : S::Left;
            auto broken = [&] { return game->uiInfo.wicketImage->sprite.Get() == game->uiInfo.wicketHit.Get(); };
            // The first frame of the broken stumps (the frames here fall on the stumps time
            // itself for the inswinger), or the last frames before the windows close.
            if (afterStumps)
                while (!broken()) StepFrames(1, kStep);
            else
                while (SinceRelease() + kStep < stumps - 0.001) StepFrames(1, kStep);
            const double t = SinceRelease();
            // The swing's contact frame, on the wrong side.
            BatterPanel* row = game->currentBatterInfo();
            Player* striker = game->currentBatter();
            game->currentStrike = wrong;
            seen = false;
            GameManager::HitNow();
            ASSERT_TRUE(seen);
            if (afterStumps) {
                EXPECT_GE(t, stumps - 1e-5);
                EXPECT_LT(t, stumps + 0.01) << "inside the edge window as it was";
                EXPECT_EQ(outcome, H::NONE) << "the stumps are down: the swing meets nothing";
            } else {
                EXPECT_LT(t, stumps);
                EXPECT_TRUE(outcome == H::outLeft || outcome == H::outRight) << static_cast<int>(outcome);
            }
            while (!game->bowlIsOver) StepFrames(1, kStep);
            EXPECT_TRUE(striker->isOut);
            EXPECT_EQ(broken(), afterStumps);
            EXPECT_EQ(row->tOutReason->text.rfind(afterStumps ? "Wicket hit by " : "Bowled by ", 0), 0u)
                << row->tOutReason->text;
        }
    }
}

}  // namespace
}  // namespace cricket
