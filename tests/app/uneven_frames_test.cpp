// A window's clock never ticks exactly 1/60 s. A bot-played quick match on frames of
// uneven length must score as the same match on even frames, ball for ball; and at the
// end of every bot match the scoreboard adds up: the total is the batters' runs and
// nothing else, the wickets are the rows with an out reason, the balls are those faced,
// and the overs read "completed overs.balls of this over".

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/core/random.h"
#include "game/batter_panel.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

using H = HitData::HitType;

// Pumps whichever bot it holds, so that each match gets a fresh one.
class BotSeat : public engine::InputSource {
public:
    void Pump(const engine::InputFrame& frame, engine::InputSystem& input) override {
        if (bot) bot->Pump(frame, input);
    }
    std::unique_ptr<Autoplay> bot;
};

// What a ball scored: the runs of its shot (0 without contact), or -1 for an out.
int32_t Scored(H outcome) {
    const int32_t h = static_cast<int32_t>(outcome);
    if (outcome == H::NONE) return 0;
    if (h <= static_cast<int32_t>(H::sixLeftFront)) return 6;
    if (h <= static_cast<int32_t>(H::fourLeftWall)) return 4;
    if (h <= static_cast<int32_t>(H::threeLeft)) return 3;
    if (h <= static_cast<int32_t>(H::twoLeftFielder)) return 2;
    return -1;
}

// What a ball left on the scoreboard once it was over.
struct Ball {
    int32_t number = 0;
    int32_t scored = 0;  // Scored(outcome)
    int32_t total = 0;
    std::string wickets;
    bool operator==(const Ball&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Ball& b) {
    return out << "ball " << b.number << ": scored " << b.scored << ", total " << b.total << "/"
               << b.wickets;
}

class UnevenFramesTest : public testing::ShippedMatch {
protected:
    void SetUp() override {
        ShippedMatch::SetUp();
        seat = &input->AddSource<BotSeat>();
    }

    std::string Shown(const engine::Ref<engine::Text>& text) {
        const engine::Text* t = text.Get();
        return t ? t->text : "(none)";
    }

    // The scoreboard as the player reads it.
    struct Scoreboard {
        std::string total, wickets, overs;
        int32_t rowRuns = 0, rowBalls = 0, rowsOut = 0, runs = 0, bowled = 0;
    };
    Scoreboard Read() {
        Scoreboard b{Shown(game->uiInfo.currentRuns), Shown(game->uiInfo.numberOut), Shown(game->uiInfo.overStatus), 0, 0, 0, 0, 0};
        for (const engine::Ref<BatterPanel>& r : game->uiInfo.batterPanels)
            if (const BatterPanel* row = r.Get()) {
                b.rowRuns += row->Runs();
                b.rowBalls += row->Balls();
                b.rowsOut += Shown(row->tOutReason).empty() ? 0 : 1;
            }
        b.runs = game->currentRuns();
        b.bowled = game->ballsThrown;
        return b;
    }

    // Plays a whole quick match with a bot of `skill`, each frame `frame()` seconds long;
    // each ball as the scoreboard showed it when the next one was bowled (the runs of a
    // shot come two seconds after it), the last once the match had settled. At the end,
    // checks that the scoreboard adds up.
    std::vector<Ball> PlayMatch(float skill, const std::function<float()>& frame) {
        seat->bot.reset();
        engine::Random::Seed(kSeed);
        LoadMatch();
        seat->bot = std::make_unique<Autoplay>(skill, MatchMode::Quick, 2, 5);
        const GameManager* const match = game;
        std::vector<Ball> balls;
        Ball current;
        Scoreboard last;
        float settle = 3.0f;  // seconds played on after the match is over, while its scene stays
        for (int i = 0; i < 60 * 60 * 10 && settle > 0.0f; ++i) {
            if (game->ballsThrown != current.number) {
                if (current.number > 0) balls.push_back(current);
                current = Ball{};
                current.number = game->ballsThrown;
                seen = false;
            }
            const float dt = frame();
            StepFrames(1, dt);
            if (GameManager::single.Get() != match) break;  // the scene went on to the next match
            if (seen) current.scored = Scored(outcome);
            current.total = game->currentRuns();
            current.wickets = Shown(game->uiInfo.numberOut);
            if (game->gameIsOver) settle -= dt;
            last = Read();
        }
        EXPECT_LT(settle, 3.0f) << "the match did not end";
        balls.push_back(current);
        ExpectTheScoreboardAddsUp(last);
        return balls;
    }

    // The scoreboard at the end of a match.
    static void ExpectTheScoreboardAddsUp(const Scoreboard& b) {
        EXPECT_EQ(b.total, std::to_string(b.rowRuns)) << "the total is the batters' runs";
        EXPECT_EQ(b.runs, b.rowRuns);
        EXPECT_EQ(b.wickets, std::to_string(b.rowsOut)) << "wickets are the rows with an out reason";
        EXPECT_EQ(b.rowBalls, b.bowled) << "every ball bowled was faced by one batter";
        // The overs are the balls bowled, as "completed overs.balls of this over"; a ball
        // bowled while the winning runs were still being counted may be faced and not yet
        // ended when the match is over.
        auto overs = [](int32_t balls) { return std::to_string(balls / 6) + "." + std::to_string(balls % 6); };
        EXPECT_THAT(b.overs, ::testing::AnyOf(overs(b.bowled), overs(b.bowled - 1))) << b.bowled << " balls bowled";
    }

    // A window's clock: frames around 1/60 s, a quarter longer or shorter, and now and then
    // one twice as long (a missed vertical blank). The same draws each time.
    std::function<float()> UnevenFrames() {
        return [draws = std::mt19937(5)]() mutable {
            if (std::uniform_int_distribution<int>(0, 29)(draws) == 0) return 2.0f * kFrame;
            return kFrame * std::uniform_real_distribution<float>(0.75f, 1.25f)(draws);
        };
    }

    static constexpr uint64_t kSeed = 6;
    BotSeat* seat = nullptr;
};

// The bot aims at the middle of each delivery's best stretch, so that a frame's worth of
// difference in its press changes nothing: what differs is the game's frames alone.
TEST_F(UnevenFramesTest, ABotMatchOnUnevenFramesScoresAsOnEvenOnesBallForBall) {
    const std::vector<Ball> even = PlayMatch(1.0f, [] { return kFrame; });
    const std::vector<Ball> uneven = PlayMatch(1.0f, UnevenFrames());
    ASSERT_GE(even.size(), 6u);
    EXPECT_EQ(uneven, even);
}

// Bots that miss and get out, on even and uneven frames.
TEST_F(UnevenFramesTest, AtTheEndOfEveryBotMatchTheScoreboardAddsUp) {
    for (const float skill : {0.6f, 0.25f, 0.0f}) {
        SCOPED_TRACE("skill " + std::to_string(skill));
        const std::vector<Ball> even = PlayMatch(skill, [] { return kFrame; });
        const std::vector<Ball> uneven = PlayMatch(skill, UnevenFrames());
        EXPECT_FALSE(even.empty());
        EXPECT_FALSE(uneven.empty());
    }
}

// The end of a ball is timed from its release and outlives the scene: a ball still in
// flight when the match scene is loaded again must not end a ball of the next match.
TEST_F(UnevenFramesTest, ABallInFlightWhenTheSceneReloadsEndsNoBallOfTheNextMatch) {
    StartQuickMatch(2);
    NextRelease();
    StepFrames(30);
    LoadMatch();
    StartQuickMatch(2);
    NextRelease();
    const double release = game->currentPitch()->PitchStartTime();
    ASSERT_TRUE(PlayUntil([&] { return game->bowlIsOver; }, 5.0f));
    EXPECT_GE(world().GameTime() - release, 3.0 - kFrame) << "the first ball ended early";
    EXPECT_EQ(Shown(game->uiInfo.overStatus), "0.1");
}

}  // namespace
}  // namespace cricket
