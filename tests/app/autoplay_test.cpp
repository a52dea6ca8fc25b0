// The autoplay bot: the swing it picks, its contact timing against the real animator,
// and whole headless matches and a tournament that it plays through the input alone.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/runner.h"
#include "engine/assets/resources.h"
#include "engine/core/script.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/reflect/reflect.h"
#include "frontend/team_panel.h"
#include "linked_assets.h"
#include "presentation/animated_sprite.h"
#include "presentation/presentation_library.h"
#include "support/engine_fixture.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using StrikeType = Pitch::StrikeType;
using HitType = HitData::HitType;

// The bounds go to FloatRange just as given, without sorting, so a case can hand them over high to
// low and leave the ordering to the code under test.
Pitch::StrikeTime Window(float lo, float hi, StrikeType side, HitType hit) {
    return {velmora::FloatRange(lo, hi), side, hit};
}

TEST(AutoplaySwingTest, AimsAtTheMiddleOfTheLongestStretchOfTheBestOutcome) {
    struct Case {
        const char* what;
        std::vector<Pitch::StrikeTime> windows;
        StrikeType side;
        float time;
        HitType outcome;
    };
    // In the first case the out window is listed first and covers Left from 0.5 to 0.9, so the six
    // inside it cannot be reached and Right's two wins, aimed at (0.75 + 0.85) / 2 = 0.80. In the
    // third, two different sixes meet at 0.84 and count as one stretch from 0.80 to 0.90, longer
    // than Right's 0.07; its middle, 0.85, lies in the second window, so the expected outcome is
    // sixLeftBack. In the last case, a window open to Either is expected to be played Left.
    const Case cases[] = {
        {"an earlier window hides a later one, as in the game",
         {Window(0.5f, 0.9f, StrikeType::Left, HitType::outLeft), Window(0.6f, 0.7f, StrikeType::Left, HitType::sixLeftFront),
          Window(0.75f, 0.85f, StrikeType::Right, HitType::twoRightFielder)},
         StrikeType::Right, 0.80f, HitType::twoRightFielder},
        {"of two sixes the wider one",
         {Window(0.60f, 0.64f, StrikeType::Left, HitType::sixLeftFront),
          Window(0.70f, 0.80f, StrikeType::Right, HitType::sixRightBack)},
         StrikeType::Right, 0.75f, HitType::sixRightBack},
        {"sixes side by side make one stretch",
         {Window(0.80f, 0.84f, StrikeType::Left, HitType::sixLeftFront),
          Window(0.84f, 0.90f, StrikeType::Left, HitType::sixLeftBack),
          Window(0.80f, 0.87f, StrikeType::Right, HitType::sixRightBack)},
         StrikeType::Left, 0.85f, HitType::sixLeftBack},
        {"a window for either side, bounds given high to low",
         {Window(0.9f, 0.7f, StrikeType::Either, HitType::fourLeftWall)}, StrikeType::Left, 0.80f, HitType::fourLeftWall},
    };
    for (const Case& c : cases) {
        Pitch pitch;
        pitch.strikeTimes = c.windows;
        const Autoplay::SwingPlan plan = Autoplay::BestSwing(pitch);
        EXPECT_EQ(plan.side, c.side) << c.what;
        // Two milliseconds of slack leave the search free in how finely it looks at the time,
        // while the side and the outcome must match exactly.
        EXPECT_NEAR(plan.contactTime, c.time, 0.002f) << c.what;
        EXPECT_EQ(plan.outcome, c.outcome) << c.what;
    }
}

// The out window is open to both sides, so changing side does not avoid it. NONE therefore has to
// rank above an out, and it is also the answer when there is no window to choose from.
TEST(AutoplaySwingTest, RatherMissesThanGetsOut) {
    Pitch pitch;
    pitch.strikeTimes = {Window(0.5f, 0.6f, StrikeType::Either, HitType::outLeft)};
    EXPECT_EQ(Autoplay::BestSwing(pitch).outcome, HitType::NONE);
    EXPECT_EQ(Autoplay::BestSwing(Pitch{}).outcome, HitType::NONE) << "a delivery without windows";
}

// Records when the animator's "HitNow" message arrives.
class HitEar : public engine::Script {
public:
    // Static, so that the test can read it without holding the component. It is shared by the
    // instances of the class and outlives them, so it must go back to -1, meaning not heard yet,
    // before a new measurement.
    static inline int heardAt = -1;
    // The number of the frame being stepped, driven by the test's own loop; Heard copies it as the
    // arrival time.
    static inline int step = 0;
    void Heard() {
        // The first arrival is kept. A message repeated later must not move the measured frame.
        if (heardAt < 0) heardAt = step;
    }
};

class AutoplayContactTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        velmora::RegisterPresentationTypes();
        // The animator's message is a piece of text, so the handler is bound under the name HitNow
        // although the C++ method is called Heard. The two names must stay in step with the
        // message text set up in the sheet.
        engine::ReflectComponent<HitEar>("HitEar").Base<engine::Script>().Method("HitNow", &HitEar::Heard);
    }
    void SetUp() override {
        // The base fixture comes first, because the texture below is created as an asset of its
        // world.
        EngineTest::SetUp();
        // 140 pixels hold fourteen sprites of 10 by 10, numbered 0 to 13; the last starts at x =
        // 130. SwingRight uses the sheet up to frame 13, so a longer animation needs a wider
        // texture and more turns of the loop.
        auto& texture = world().CreateAsset<engine::Texture>("batter", 140, 10);
        sheet = &engine::SceneObject::Create("Sheet").AddComponent<velmora::SpriteSheet>();
        sheet->sourceTexture = &texture;
        for (int i = 0; i < 14; ++i)
            sheet->sprites.emplace_back(&engine::Sprite::Create(texture, engine::Rect(10.0f * i, 0, 10, 10)));
        // Builds a swing that plays once through its frames and hands over to Stance. The hit
        // frame is counted in the sheet's numbering and not from the start of the swing: 10 in
        // frames 8 to 13 is the third frame, just as 4 is in frames 2 to 7. A negative hit leaves
        // the message out.
        auto swing = [](const char* name, int first, int last, int hit) {
            velmora::SpriteAnimation a;
            a.name = name;
            a.frameFirst = first;
            a.frameLast = last;
            a.repeat = velmora::RepeatStyle::PlayAnimation;
            a.nextAnimation = "Stance";
            if (hit >= 0) {
                velmora::AnimatedSpriteMessage m;
                m.frame = hit;
                m.message = "HitNow";
                a.messages.push_back(m);
            }
            return a;
        };
        velmora::SpriteAnimation stance;
        stance.name = "Stance";
        stance.frameFirst = 0;
        stance.frameLast = 1;
        // The last two entries cover swings that never make contact: one has no message, the other
        // puts it on frame 9 although the animation ends at frame 7.
        sheet->animations = {stance, swing("SwingLeft", 2, 7, 4), swing("SwingRight", 8, 13, 10),
                             swing("NoContact", 2, 7, -1), swing("LateContact", 2, 7, 9)};
    }
    // Not owned here: the component belongs to the Sheet object that SetUp creates in the world.
    velmora::SpriteSheet* sheet = nullptr;
};

// ContactFrames computes its answer from the sheet alone, so it is held against the frame in which
// a real AnimatedSprite delivers the message. Three frame lengths are tried, since rounding a
// contact time to whole frames may come out differently at each of them.
TEST_F(AutoplayContactTest, PredictsTheFrameOfTheAnimatorsHitNowMessage) {
    for (const char* animation : {"SwingLeft", "SwingRight"})
        for (float delta : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f}) {
            // A new object for each combination, so that no animation time is carried over from
            // the swing before.
            engine::SceneObject& object = engine::SceneObject::Create("Batter");
            object.AddComponent<engine::SpriteRenderer>();
            object.AddComponent<HitEar>();
            auto& batter = object.AddComponent<velmora::AnimatedSprite>();
            batter.sheet = sheet;
            batter.PlayAnimation("Stance");
            // A few frames of Stance first, so that the swing interrupts an animator that is
            // already running, as a press in a match does.
            StepFrames(3, delta);
            // A press handled after the animator's step: it moves from the next frame on.
            batter.PlayAnimation(animation);
            HitEar::heardAt = -1;
            // Counting starts at 1, so a message in the first frame after the press is heard at 1.
            // The loop stops once it is heard; after 200 silent frames heardAt is still -1 and the
            // comparison below fails instead of the test hanging.
            for (HitEar::step = 1; HitEar::step <= 200 && HitEar::heardAt < 0; ++HitEar::step) StepFrames(1, delta);
            EXPECT_EQ(Autoplay::ContactFrames(*sheet, animation, delta), HitEar::heardAt)
                << animation << " at " << 1.0f / delta << " frames per second";
            // HitEar's counters are shared, so an earlier batter must not still be running while
            // the next one is measured.
            engine::Destroy(object);
        }
    // No contact is reported as an empty result and not as a number of frames, whether the message
    // is absent, lies beyond the last frame or the animation is unknown.
    EXPECT_EQ(Autoplay::ContactFrames(*sheet, "NoContact", 1.0f / 60.0f), std::nullopt);
    EXPECT_EQ(Autoplay::ContactFrames(*sheet, "LateContact", 1.0f / 60.0f), std::nullopt) << "past the last frame";
    EXPECT_EQ(Autoplay::ContactFrames(*sheet, "Missing", 1.0f / 60.0f), std::nullopt);
}

// --- whole runs ---------------------------------------------------------------------------

Options BotRun(float skill, MatchMode mode, const std::string& name) {
    Options o;
    o.headless = true;
    o.verbose = true;  // the figures' animations, debug lines, show what the bot's keys did
    o.fast = true;
    o.autoplay = true;
    o.skill = skill;
    o.mode = mode;
    // These options do not pass through ParseCommandLine, which is what gives a mode its scene and
    // frame cap, so both are set by hand here.
    o.scene = kMatchScene;
    // A cap and not a length: a match is expected to end well before it, and tests compare the
    // frames run with this value to show that the run ended by itself.
    o.frames = 100'000;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    // The path is made once per Options value, so a test that plays the same options twice uses
    // the same data folder in both runs.
    o.dataDir = (engine::testing::UniqueTempPath("cricket-autoplay-" + name)).string();
    return o;
}

std::string PlayRun(const Options& o, int expectedExit = 0) {
    std::ostringstream out;
    // An expectation and not an assertion, so that a wrong exit code still returns the log and the
    // caller's checks can show what happened.
    EXPECT_EQ(RunHeadless(o, out), expectedExit);
    return out.str();
}

// The log without the lines that only the first run of a process writes (the video
// advert service starts once per process), so that two runs compare.
std::string Comparable(std::string log) {
    const std::string once = "[Info] Ads: video service initialised\n";
    // The newline is part of the searched text, so the whole line goes and leaves no blank one
    // behind. Each erase shortens the log, so the loop ends.
    for (size_t at = log.find(once); at != std::string::npos; at = log.find(once)) log.erase(at, once.size());
    return log;
}

int64_t FramesRun(const std::string& log) {
    const std::string mark = "[Info] Ran ";
    size_t at = log.find(mark);
    // The conversion stops at the first character after the digits. A log without the line gives
    // -1, which also lies below a frame cap, so it takes a check for more than 0 to prove that the
    // line was there.
    return at == std::string::npos ? -1 : std::stoll(log.substr(at + mark.size()));
}

// The outcome each "Autoplay: ball N (...): swing SIDE to meet it T s after release
// (OUTCOME at ...)" line aims at, in order.
std::vector<std::string> AimedOutcomes(const std::string& log) {
    std::vector<std::string> out;
    const std::string line = "[Info] Autoplay: ball ", after = " s after release (";
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) {
        size_t end = log.find('\n', at);
        size_t open = log.find(after, at);
        // The search for the aim may run on into a later line. A hit beyond this line's end is
        // refused, so a ball line without an aim is skipped instead of borrowing its neighbour's.
        // On a last line without a newline, end is npos and the hit still counts.
        if (open == std::string::npos || open > end) continue;
        open += after.size();
        // The outcome ends at the next space: "(sixLeftBack at ..." gives sixLeftBack.
        out.push_back(log.substr(open, log.find(' ', open) - open));
    }
    return out;
}

TEST(AutoplayRunTest, APerfectBotWinsAQuickMatchAgainstTheChosenSide) {
    Options o = BotRun(1.0f, MatchMode::Quick, "quick");
    o.team = 2;
    o.opponent = 5;
    o.ads = "all";  // always-ready adverts: this is the bot's play, not the network's pacing
    const std::string log = PlayRun(o);
    // The bot's own lines, and the controller's: the bowler bowls, the batter swings.
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: the bot plays a quick match, skill 1.00"));
    EXPECT_THAT(log, HasSubstr("[Debug] Bowler plays Pitch"));
    EXPECT_THAT(log, HasSubstr("[Debug] Batter plays Swing"));
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: quick match over: won "));
    EXPECT_THAT(log, HasSubstr(" against Northgate Wardens, target ")) << "team 5 of the roster";
    // Every ball aimed at a six, and the predicted contact frame was the real one.
    const std::vector<std::string> aims = AimedOutcomes(log);
    for (const std::string& aim : aims) EXPECT_THAT(aim, ::testing::StartsWith("six"));
    // The loop above passes on an empty list, so this is what proves that aims were found in the
    // log.
    EXPECT_GT(aims.size(), 0u);
    EXPECT_THAT(log, Not(HasSubstr("Autoplay: the contact came")));
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
    EXPECT_THAT(log, Not(HasSubstr("[Warning]")));
    // The run ends with the match, long before the frame cap.
    EXPECT_GT(FramesRun(log), 0);
    EXPECT_LT(FramesRun(log), o.frames);
}

TEST(AutoplayRunTest, ARandomBotFinishesItsMatchAndRepeatsWithTheSeed) {
    Options o = BotRun(0.0f, MatchMode::Quick, "random");
    o.team = 2;
    o.opponent = 5;
    const std::string log = PlayRun(o);
    // At skill 0 either result is fine; what matters is that the match reached one.
    const bool over = log.find("[Info] Autoplay: quick match over: won ") != std::string::npos ||
                      log.find("[Info] Autoplay: quick match over: lost ") != std::string::npos;
    EXPECT_TRUE(over) << log;
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
    EXPECT_LT(FramesRun(log), o.frames);
    // The options, seed included, are unchanged, and verbose puts the animation lines in the log,
    // so a difference in a single swing or pitch would show.
    EXPECT_EQ(Comparable(PlayRun(o)), Comparable(log)) << "the same seed plays the same match";
}

TEST(AutoplayRunTest, APerfectBotWinsTheTournament) {
    Options o = BotRun(1.0f, MatchMode::Tournament, "tournament");
    o.team = 2;
    const std::string log = PlayRun(o);
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: match 1 (pool stage): won "));
    // The knockout matches are looked up by stage alone, without tying the test to their match
    // numbers.
    EXPECT_THAT(log, HasSubstr("(quarter-final): won "));
    EXPECT_THAT(log, HasSubstr("(semi-final): won "));
    EXPECT_THAT(log, HasSubstr("(final): won "));
    EXPECT_THAT(log, HasSubstr("[Info] nnnnnnnnn")) << "the controller goes on to the next match";
    EXPECT_THAT(log, HasSubstr("[Info] Autoplay: tournament over: champions, 10 matches won"));
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
    EXPECT_LT(FramesRun(log), o.frames);
}

TEST(AutoplayRunTest, ATeamOutsideTheRosterFailsTheRunByName) {
    Options o = BotRun(1.0f, MatchMode::Quick, "bad-team");
    // The first index past a roster of 16. The command line takes team indexes up to 9999, so this
    // one can be refused only once the roster is known, during the run.
    o.team = 16;
    const std::string log = PlayRun(o, 1);
    EXPECT_THAT(log, HasSubstr("[Error] Autoplay: --team 16 is not a team of the roster, which has 16 (0 to 15)"));
    EXPECT_LT(FramesRun(log), 30);
}

std::string ReadBytes(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string and raises no error, so callers that
    // compare files must also rule out empty ones.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A roster without teams: an error names it, the team selection says so, and the bot
// fails at once rather than waiting for cards that never come.
TEST(AutoplayRunTest, ARosterWithoutTeamsFailsTheRunInsteadOfWaiting) {
    // The garbage text is built with an explicit length of 11, because it holds a zero byte at
    // which a plain C string would end.
    const std::pair<const char*, std::string> rosters[] = {
        {"empty file", ""},
        {"garbage bytes", std::string("\x89PNG\r\n\x1a\n\0\xff\xfe", 11)},
        {"JSON without teams", R"({"teams": [{"name": "Blue Harbour", "players": ["A. Batter"]}]})"},
    };
    for (const auto& [name, text] : rosters) {
        SCOPED_TRACE(name);
        // An asset folder with this roster.txt in it. The state file is also written under its
        // root, so it stays in scope until that file has been read.
        const testing::LinkedAssets assets("roster.txt", text);
        engine::Resources::UnloadAll();  // text resources outlive a run: forget the shipped roster
        Options o = BotRun(1.0f, MatchMode::Quick, "no-teams");
        o.assets = assets.Root().string();
        o.frames = 600;  // a bot that waits runs them all
        o.stateFile = (assets.Root() / "state.json").string();
        const std::string log = PlayRun(o, 1);
        EXPECT_THAT(log, HasSubstr("[Error] roster: "));
        EXPECT_THAT(log, HasSubstr("so there are no teams to play"));
        EXPECT_THAT(log, HasSubstr("[Error] Autoplay: the roster has no teams: there is no card to tap"));
        EXPECT_LT(FramesRun(log), 30);
        EXPECT_NE(ReadBytes(assets.Root() / "state.json").find(TeamListPanel::kNoTeams), std::string::npos)
            << "the team selection does not say that there are no teams";
        engine::Resources::UnloadAll();  // and this one, for the runs after
    }
}

TEST(AutoplayRunTest, FastRunsPlayTheSameAndStillDrawTheirScreenshots) {
    const auto dir = engine::testing::UniqueTempPath("cricket-autoplay-fast");
    std::filesystem::create_directories(dir);
    Options o = BotRun(0.75f, MatchMode::Quick, "fast");
    o.frames = 240;  // past the first delivery
    o.screenshots = {{(dir / "shot.png").string(), 240}};
    const std::string fast = PlayRun(o);
    // Read into memory now, because the second run writes its picture to the same path.
    const std::string fastShot = ReadBytes(dir / "shot.png");
    o.fast = false;
    const std::string drawn = PlayRun(o);
    EXPECT_EQ(Comparable(fast), Comparable(drawn)) << "drawing changes nothing in the match";
    // Two missing pictures would compare equal as empty strings, so the first must be shown to
    // exist.
    EXPECT_FALSE(fastShot.empty());
    EXPECT_EQ(fastShot, ReadBytes(dir / "shot.png")) << "the screenshotted frame is drawn in full";
    std::filesystem::remove_all(dir);
}

TEST(AutoplayRunTest, FromTheMenuTheBotWalksOutPlaysAndComesBackWithTheMenuButton) {
    Options o = BotRun(1.0f, MatchMode::Quick, "front-end");
    // Replaces the match scene that BotRun chose, so that the bot has to find its own way from the
    // menu.
    o.scene = 0;
    o.ads = "all";  // always-ready adverts, so that the advert before the stadium is shown
    const std::string log = PlayRun(o);
    // Through the menu (once its loading overlay is gone), the advert before the stadium,
    // the stadium and the anthems; after the match, the in-match menu button.
    const std::vector<std::string> steps = {
        "[Info] Autoplay: taps 'Play Button'", "[Info] Autoplay: taps 'Start Button'",
        "[Info] Ads: interstitial shown",      "[Info] Autoplay: closes the advert",
        "[Info] Autoplay: taps 'Walk Out'",    "[Info] Autoplay: taps 'Skip'",
        "[Debug] Bowler plays Pitch",          "[Info] Autoplay: taps 'Back To Menu'",
        "[Info] done",                         "[Info] Autoplay: quick match over: won ",
        "; back at the menu"};
    size_t at = 0;
    for (const std::string& step : steps) {
        const size_t found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
        // The next search starts behind this hit, which turns a list of texts into a check of
        // their order. The last step has to come after the result's "won", for instance later on
        // the same line.
        at = found + step.size();
    }
    EXPECT_THAT(log, HasSubstr("in scene 0 ('Menu')"));
    EXPECT_THAT(log, Not(HasSubstr("[Error]")));
    EXPECT_THAT(log, Not(HasSubstr("[Warning]")));
}

}  // namespace
}  // namespace cricket
