// The practice nets as shipped, reached through the build list: slow motion halves the
// ball's speed in real time and leaves every outcome, timed in game time, as it is;
// one-button batting plays each delivery's best side whichever swing key comes; the
// delivery picker, the card and the strip; and nothing stored, on the way back either.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "engine/base/files.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/os/data_folder.h"
#include "engine/os/preferences.h"
#include "engine/widgets/button.h"
#include "frontend/frontend_types.h"
#include "game/game_types.h"
#include "game/nets_controller.h"
#include "game/one_button_batting.h"
#include "game/player_keys.h"
#include "game/swing_strip.h"
#include "game/swing_timing.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::KeyCode;
using H = HitData::HitType;
using S = Pitch::StrikeType;

const std::filesystem::path kAssets = CRICKET_ASSETS_FOR_TESTS;
// Game seconds per frame: every run below steps the same game time per frame, whatever
// the time scale, so runs at either speed meet the same moments.
constexpr float kGameStep = 0.02f;
// A swing's contact comes this long after the press (the batter's swing frames); the
// presses below aim at the best moment through it, and the outcome is judged by the
// contact each swing really had.
constexpr float kSwingToContact = 0.138f;

class NetsSceneTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        engine::SceneFile::AssetRoot(kAssets);
        input = &world().AddSubsystem<engine::InputSystem>();
        world().AddSubsystem<PlayerKeys>();
        ASSERT_TRUE(world().LoadBuildList(kAssets / "scenes" / "build.json"));
    }
    // A fresh world, as a new start of the program gives, so that two runs meet the same
    // moments.
    void Restart() {
        TearDown();
        SetUp();
    }

    int NetsIndex() {
        const auto& list = world().BuildList();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].name == "Nets") return static_cast<int>(i);
        ADD_FAILURE() << "the build list has no Nets";
        return -1;
    }
    // Loads the nets and picks delivery `delivery` of the match's (-1: random) with the
    // picker's forward arrow.
    void LoadNets(int delivery) {
        ASSERT_TRUE(world().LoadSceneNow(NetsIndex()));
        Frame();
        nets = NetsController::single.Get();
        ASSERT_NE(nets, nullptr);
        for (int i = 0; i <= delivery; ++i) Click("Next Delivery");
    }
    void Click(const std::string& name) {
        engine::SceneObject* object = engine::SceneObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << name;
        button->Click();
    }
    void Frame() { StepFrames(1, kGameStep / engine::Time::TimeScale()); }
    bool FrameUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit && !done(); ++i) Frame();
        return done();
    }
    void Key(KeyCode key) {
        input->Queue(engine::InputEvent::KeyDown(key));
        Frame();
        input->Queue(engine::InputEvent::KeyUp(key));
    }
    double Release() const { return nets->currentPitch()->PitchStartTime(); }
    // The best moment of the delivery being bowled, seconds after release.
    float BestMoment() const {
        const auto& windows = nets->currentPitch()->strikeTimes;
        return 0.8f - FromBestMoment(windows, 0.8f);
    }
    // Waits for the next release, presses `key` `pressAt` game seconds after it (or, when
    // `fromBest`, that long from the best moment less the swing's own time), and answers
    // the swing as judged once the ball has ended.
    NetsController::SwingRecord SwingAt(KeyCode key, float pressAt, bool fromBest = false) {
        const int32_t balls = nets->BallsBowled();
        const int32_t judged = nets->SwingsJudged();
        EXPECT_TRUE(FrameUntil([&] { return nets->BallInFlight(); })) << "no release";
        const float at = fromBest ? BestMoment() - kSwingToContact + pressAt : pressAt;
        while (world().GameTime() - Release() + 1e-6 < at) Frame();
        Key(key);
        EXPECT_TRUE(FrameUntil([&] { return nets->BallsBowled() > balls; })) << "the ball never ended";
        EXPECT_EQ(nets->SwingsJudged(), judged + 1) << "one swing judged per ball";
        return nets->LastSwing().value_or(NetsController::SwingRecord{});
    }

    engine::InputSystem* input = nullptr;
    NetsController* nets = nullptr;
};

// --- slow motion -----------------------------------------------------------------------------

TEST_F(NetsSceneTest, SlowMotionHalvesTheBallsSpeedInRealTimeAndKeepsItsFlightInGameTime) {
    struct Sample {
        double game, real;
        engine::Vector3 position;
    };
    auto fly = [&](bool slow) {
        Restart();
        LoadNets(0);
        if (slow) Click("Slow Motion");
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), slow ? 0.5f : 1.0f);
        EXPECT_TRUE(FrameUntil([&] { return nets->BallInFlight(); }));
        std::vector<Sample> samples;
        for (int i = 0; i < 30; ++i) {
            Frame();
            samples.push_back({world().GameTime() - Release(), world().RealTime(),
                               nets->ball->GetTransform().Position()});
        }
        return samples;
    };
    const std::vector<Sample> normal = fly(false);
    const std::vector<Sample> slow = fly(true);
    ASSERT_EQ(normal.size(), slow.size());
    for (size_t i = 0; i < normal.size(); ++i) {
        EXPECT_NEAR(slow[i].game, normal[i].game, 1e-6) << i;
        EXPECT_NEAR((slow[i].position - normal[i].position).Magnitude(), 0.0f, 1e-4f)
            << "the same flight in game time, frame " << i;
    }
    auto realSpeed = [](const std::vector<Sample>& s) {
        return (s.back().position - s.front().position).Magnitude() / (s.back().real - s.front().real);
    };
    EXPECT_GT(realSpeed(normal), 5.0) << "the ball flies";
    EXPECT_NEAR(realSpeed(slow) / realSpeed(normal), 0.5, 1e-4) << "half the speed in real time";
}

TEST_F(NetsSceneTest, TheSameSwingsInGameTimeGetTheSameOutcomesInSlowMotion) {
    // Presses from far early to far late of the best moment of "Full and wide", best
    // played to the right, with a wrong-side swing among them.
    struct Press {
        KeyCode key;
        float fromBest;
    };
    const std::vector<Press> presses = {{KeyCode::Right, -0.19f}, {KeyCode::Right, -0.11f}, {KeyCode::Right, -0.06f},
                                        {KeyCode::Right, 0.0f},   {KeyCode::Right, 0.06f},  {KeyCode::Right, 0.11f},
                                        {KeyCode::Right, 0.17f},  {KeyCode::Left, 0.0f}};
    auto play = [&](bool slow) {
        Restart();
        LoadNets(1);
        if (slow) Click("Slow Motion");
        std::vector<NetsController::SwingRecord> swings;
        for (const Press& p : presses) swings.push_back(SwingAt(p.key, p.fromBest, true));
        return swings;
    };
    const auto normal = play(false);
    const auto slow = play(true);
    ASSERT_EQ(nets->currentPitch()->name, "Full and wide");
    const auto& windows = nets->currentPitch()->strikeTimes;
    std::set<OutcomeClass> classes;
    for (size_t i = 0; i < presses.size(); ++i) {
        SCOPED_TRACE("press " + std::to_string(i));
        EXPECT_FLOAT_EQ(slow[i].contact, normal[i].contact);
        EXPECT_EQ(slow[i].outcome, normal[i].outcome);
        EXPECT_EQ(normal[i].outcome, OutcomeAt(windows, normal[i].side, normal[i].contact))
            << "the match's windows decide";
        classes.insert(ClassOf(normal[i].outcome));
    }
    EXPECT_GE(classes.size(), 4u) << "the presses cross the windows";
    EXPECT_TRUE(classes.count(OutcomeClass::Six));
}

// --- one-button batting ----------------------------------------------------------------------

TEST_F(NetsSceneTest, OneButtonBattingGivesAnySwingKeyTheOutcomeOfTheBestSidesKey) {
    // The side each delivery of the match is best played on; Either where its windows
    // are the same for both.
    const std::map<std::string, S> best = {
        {"Good length, straight", S::Either}, {"Full and wide", S::Right}, {"Short, leg side", S::Left},
        {"Yorker", S::Either},                {"Slower ball", S::Either},  {"Outswinger", S::Right},
        {"Inswinger", S::Left},               {"Bouncer", S::Either},      {"Quick, off stump", S::Right},
        {"Floater", S::Left}};
    const std::vector<float> moments = {-0.06f, 0.0f};
    const std::vector<KeyCode> anyKeys = {KeyCode::Left, KeyCode::D};  // an arrow and a bound control
    for (int delivery = 0; delivery < static_cast<int>(best.size()); ++delivery) {
        // One run with the option on, every press made with each key; one with it off,
        // the same presses made with the best side's own key, ball for ball.
        auto play = [&](bool oneButton, const std::function<KeyCode(KeyCode)>& keyFor) {
            Restart();
            if (oneButton) engine::Preferences::SetInt(OneButtonBatting::kKey, 1);
            LoadNets(delivery);
            EXPECT_EQ(nets->OneButtonBatting(), oneButton);
            std::vector<NetsController::SwingRecord> swings;
            for (float moment : moments)
                for (KeyCode key : anyKeys) swings.push_back(SwingAt(keyFor(key), moment, true));
            return swings;
        };
        const auto on = play(true, [](KeyCode key) { return key; });
        const std::string name = nets->currentPitch()->name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(best.count(name));
        const S side = best.at(name) == S::Either ? S::Right : best.at(name);
        const auto off = play(false, [&](KeyCode) { return side == S::Left ? KeyCode::Left : KeyCode::Right; });
        ASSERT_EQ(on.size(), off.size());
        for (size_t i = 0; i < on.size(); ++i) {
            SCOPED_TRACE("swing " + std::to_string(i));
            if (best.at(name) != S::Either) {
                EXPECT_EQ(on[i].side, side);
            }
            EXPECT_FLOAT_EQ(on[i].contact, off[i].contact) << "the same moment";
            EXPECT_EQ(on[i].outcome, off[i].outcome);
        }
        EXPECT_EQ(ClassOf(on[2].outcome), OutcomeClass::Six) << "the best moment is a six with either key";
    }
}

// --- the picker, the card and the strip ---------------------------------------------------------

TEST_F(NetsSceneTest, ThePickerStepsThroughRandomAndTheDeliveriesAndTheNextBallIsThePick) {
    LoadNets(-1);
    auto shown = [&] { return nets->deliveryName->text; };
    EXPECT_EQ(shown(), "Random");
    Click("Previous Delivery");
    EXPECT_EQ(shown(), "Floater") << "back from Random is the last delivery";
    Click("Next Delivery");
    EXPECT_EQ(shown(), "Random") << "forward from the last is Random";
    Click("Next Delivery");
    Click("Next Delivery");
    Click("Next Delivery");
    EXPECT_EQ(shown(), "Short, leg side");
    ASSERT_TRUE(FrameUntil([&] { return nets->BallInFlight(); }));
    EXPECT_EQ(nets->currentPitch()->name, "Short, leg side");
}

TEST_F(NetsSceneTest, ASwingFillsTheCardForTheBallAndTheStripKeepsTheLastTwelveNewestFirst) {
    LoadNets(1);
    const NetsController::SwingRecord swing = SwingAt(KeyCode::Right, 0.0f, true);
    EXPECT_FALSE(nets->card->HasReadout()) << "the card goes with the ball";
    ASSERT_EQ(nets->strip->Marks().size(), 1u);
    EXPECT_EQ(nets->strip->Marks()[0].outcome, ClassOf(swing.outcome));
    EXPECT_NEAR(nets->strip->Marks()[0].fromBest, FromBestMoment(nets->currentPitch()->strikeTimes, swing.contact),
                1e-6f);

    // During a ball, the card shows the swing's verdict.
    ASSERT_TRUE(FrameUntil([&] { return nets->BallInFlight(); }));
    while (world().GameTime() - Release() < BestMoment() - kSwingToContact) Frame();
    Key(KeyCode::Right);
    ASSERT_TRUE(FrameUntil([&] { return nets->card->HasReadout(); }, 60));
    EXPECT_TRUE(nets->card->card->ActiveSelf());
    EXPECT_EQ(nets->card->timing->text, "PERFECT");
    EXPECT_EQ(nets->card->outcome->text, "SIX");

    SwingStrip& strip = *nets->strip;
    for (int i = 0; i < 13; ++i) strip.Add(0.01f * static_cast<float>(i), OutcomeClass::Four);
    const auto marks = strip.Marks();
    ASSERT_EQ(marks.size(), 12u) << "twelve at most";
    EXPECT_NEAR(marks.front().fromBest, 0.12f, 1e-6f) << "the newest first";
    EXPECT_NEAR(marks.back().fromBest, 0.01f, 1e-6f) << "the oldest two have left";
    int shownMarks = 0;
    for (auto* image : engine::SceneObject::FindAll<engine::Image>())
        if (image->Owner().Name() == "Strip Mark" && image->Owner().ActiveInHierarchy()) ++shownMarks;
    EXPECT_EQ(shownMarks, 12);
    EXPECT_FLOAT_EQ(strip.XOf(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(strip.XOf(-strip.spanSeconds / 2), -strip.halfWidth / 2) << "early to the left";
    EXPECT_FLOAT_EQ(strip.XOf(5.0f), strip.halfWidth) << "far late sits at the end";
    EXPECT_FLOAT_EQ(strip.XOf(NAN), 0.0f);
}

TEST_F(NetsSceneTest, ASwingMetBeforeTheReleaseIsAnEarlyMissAndBowlingWithoutDeliveriesIsReportedOnce) {
    LoadNets(0);
    ASSERT_TRUE(FrameUntil([&] { return nets->swingControls->ActiveSelf(); })) << "no delivery drawn";
    ASSERT_FALSE(nets->BallInFlight());
    Key(KeyCode::Right);
    ASSERT_TRUE(FrameUntil([&] { return nets->BallInFlight(); }));
    ASSERT_TRUE(nets->LastSwing().has_value()) << "judged at the release";
    EXPECT_LT(nets->LastSwing()->contact, 0.0f);
    EXPECT_EQ(nets->LastSwing()->outcome, H::NONE);
    EXPECT_TRUE(nets->card->timing->text.ends_with(" s EARLY")) << nets->card->timing->text;
    EXPECT_FLOAT_EQ(nets->strip->XOf(nets->strip->Marks()[0].fromBest), -nets->strip->halfWidth) << "at the early end";

    Restart();
    LoadNets(-1);
    nets->pitchData->pitches.clear();
    for (int i = 0; i < 300; ++i) Frame();
    const auto texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.ends_with("there are no deliveries (pitchData) to bowl"); }),
              1);
    EXPECT_FALSE(nets->swingControls->ActiveSelf());
    EXPECT_EQ(nets->deliveryName->text, "Random");
    Click("Previous Delivery");
    EXPECT_EQ(nets->deliveryName->text, "Random") << "nothing to pick from";
}

// --- nothing stored, and the way back --------------------------------------------------------

std::map<std::string, std::string> DataFolderContents() {
    std::map<std::string, std::string> files;
    std::error_code ec;
    const auto root = engine::DataFolder::Path();
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file())
            files[it->path().lexically_relative(root).string()] = engine::files::ReadFile(it->path()).value_or("?");
    }
    return files;
}

TEST_F(NetsSceneTest, NetsStoreNothingAndBackOrEscapeReturnToTheMenuAtFullSpeed) {
    engine::Preferences::SetInt("kept", 7);
    const auto before = DataFolderContents();
    ASSERT_FALSE(before.empty());
    for (const char* leave : {"back", "escape"}) {
        SCOPED_TRACE(leave);
        LoadNets(3);
        SwingAt(KeyCode::Right, 0.0f, true);
        SwingAt(KeyCode::A, -0.05f, true);
        Click("Next Delivery");
        Click("Slow Motion");
        Click("Slow Motion");
        Click("Slow Motion");
        Key(KeyCode::T);
        Key(KeyCode::T);
        SwingAt(KeyCode::D, 0.05f, true);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
        EXPECT_EQ(DataFolderContents(), before) << "nothing written while batting";
        if (std::string(leave) == "back")
            Click("Nets Close");
        else
            Key(KeyCode::Escape);
        Frame();
        Frame();
        EXPECT_EQ(world().CurrentSceneName(), "Menu");
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "left in slow motion, the game is back at full speed";
        EXPECT_EQ(NetsController::single.Get(), nullptr);
    }
    EXPECT_EQ(engine::Preferences::GetInt("kept"), 7);
    EXPECT_FALSE(engine::Preferences::HasKey(OneButtonBatting::kKey));
}

}  // namespace
}  // namespace cricket
