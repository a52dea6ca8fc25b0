// The match controller in a small scene built in code: a roster, deliveries with known
// swing windows, the figures, the scoreboard's widgets and its batter rows. Time runs
// on the fixture's manual clock in frames of 10 ms; the tests release the ball and
// make contact themselves (GameManager::PitchNow / HitNow) where timing matters, and
// let the figures' animation messages do it in the end-to-end test.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/random.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/adverts/advert_services.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "frontend/frontend_types.h"
#include "frontend/tournament_manager.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "game/person_message_handler.h"
#include "presentation/sprite_sheet.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using engine::SceneObject;
using engine::Ref;
using engine::Text;
using H = HitData::HitType;
using S = Pitch::StrikeType;

constexpr float kStep = 0.01f;

// Reaches the routines the match runs.
class ProbeManager : public GameManager {
public:
    using GameManager::AddRuns;
    using GameManager::NextBatter;
    using GameManager::PutCurrentBatterOut;
    using GameManager::RandomPitch;
};

Pitch::StrikeTime Window(float from, float to, S side, H outcome) {
    Pitch::StrikeTime w;
    w.time = velmora::FloatRange(from, to);
    w.onInputType = side;
    w.hitType = outcome;
    return w;
}

// The default delivery's windows, seconds after release.
Pitch StandardDelivery() {
    Pitch p;
    p.name = "Standard";
    p.ballOrigin = {0, 1, 10};
    p.ballVelocity = {0, 0, -10};
    p.ballForce = {0, -1, 0};
    p.strikeTimes = {Window(0.6f, 0.8f, S::Either, H::sixLeftFront), Window(0.9f, 1.0f, S::Left, H::fourLeftWall),
                     Window(0.9f, 1.0f, S::Right, H::threeRight),    Window(1.1f, 1.2f, S::Either, H::twoLeftFielder),
                     Window(0.3f, 0.4f, S::Either, H::outLeft),      Window(1.5f, 2.5f, S::Either, H::fourRightWall)};
    return p;
}

struct SceneOptions {
    std::vector<int> squads{11, 5, 3};  // players per team
    std::vector<Pitch> deliveries{StandardDelivery()};
    int rows = 11;
    int overs = 4;
};

class MatchTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
        engine::ReflectComponent<ProbeManager>("ProbeManager").Base<GameManager>();
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        input = &world().AddSubsystem<engine::InputSystem>();
        world().SetBuildList({{"Match", WriteFile("match.json", R"({"objects": [{"name": "Fresh"}]})")}});
        ASSERT_TRUE(world().LoadSceneNow(0));
    }

    // How many of the advert services' records so far contain `what` ("video shown" ...).
    static long Adverts(const std::string& what) {
        auto history = engine::AdvertServices::History();
        return std::count_if(history.begin(), history.end(),
                             [&](const std::string& h) { return h.find(what) != std::string::npos; });
    }

    Text& NewText(const std::string& name, engine::Transform* parent) {
        SceneObject& object = SceneObject::Create(name, true);
        object.GetTransform().SetParent(parent ? parent : &canvas->GetTransform(), false);
        return object.AddComponent<Text>();
    }
    SceneObject& NewObject(const std::string& name) {
        SceneObject& object = SceneObject::Create(name, true);
        object.GetTransform().SetParent(&canvas->GetTransform(), false);
        return object;
    }
    velmora::AnimatedSprite& Figure(const std::string& name) {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<engine::SpriteRenderer>();
        object.AddComponent<PersonMessageHandler>();
        auto& a = object.AddComponent<velmora::AnimatedSprite>();
        a.sheet = sheet;
        return a;
    }
    static velmora::SpriteAnimation Animation(const std::string& name, const std::string& message = "") {
        velmora::SpriteAnimation a;
        a.name = name;
        a.frameFirst = 0;
        a.frameLast = 3;
        a.repeat = velmora::RepeatStyle::StayAtEnd;
        if (!message.empty()) {
            velmora::AnimatedSpriteMessage m;
            m.frame = 2;
            m.message = message;
            a.messages.push_back(m);
        }
        return a;
    }

    // Builds the scene and runs its first frame (rows made, play objects hidden).
    void Build(const SceneOptions& o = {}) {
        auto& teamsObject = SceneObject::Create("Teams");
        teamData = &teamsObject.AddComponent<TeamData>();
        for (size_t t = 0; t < o.squads.size(); ++t) {
            Team team;
            team.name = "Team " + std::to_string(t);
            team.shortName = "T" + std::to_string(t);
            team.skill = 100;
            team.jersey = {0.1f * static_cast<float>(t), 0.2f, 0.3f, 1};
            team.sleeve = {0.4f, 0.5f, 0.6f, 1};
            team.skin = {0.7f, 0.8f, 0.9f, 1};
            for (int p = 0; p < o.squads[t]; ++p)
                team.players.push_back({"P" + std::to_string(t) + "." + std::to_string(p), false});
            teamData->teams.push_back(team);
        }
        tm = &SceneObject::Create("Tournament").AddComponent<TournamentManager>();

        texture = &world().CreateAsset<engine::Texture>("strip", 32, 8);
        sheet = &SceneObject::Create("Sheet").AddComponent<velmora::SpriteSheet>();
        sheet->sourceTexture = texture;
        for (int i = 0; i < 4; ++i)
            sheet->sprites.emplace_back(&engine::Sprite::Create(*texture, engine::Rect(8.0f * i, 0, 8, 8)));
        sheet->animations = {Animation("Pitch"), Animation("SwingLeft"), Animation("SwingRight")};

        auto& pitches = SceneObject::Create("Pitches").AddComponent<PitchData>();
        pitches.pitches = o.deliveries;
        auto& hitObject = SceneObject::Create("Hits");
        hitObject.GetTransform().Position({0, 1, 0});
        auto& hits = hitObject.AddComponent<HitData>();
        for (int i = 0; i < 14; ++i) {
            Hit h;
            h.ballVelocity = {static_cast<float>(i), 5, 5};
            h.ballForce = {0, 0, 1};
            hits.hits.push_back(h);
        }
        auto& ballObject = SceneObject::Create("Ball");
        auto& ball = ballObject.AddComponent<Ball>();
        ballObject.SetActive(false);

        canvas = &SceneObject::Create("Canvas", true);
        SceneObject& board = NewObject("Board");
        SceneObject& container = NewObject("Rows");
        auto& rowObject = NewObject("Row");
        auto& row = rowObject.AddComponent<BatterPanel>();
        auto& rowRect = *rowObject.GetRectangleTransform();
        rowRect.AnchorMin({0, 0.5f});
        rowRect.AnchorMax({1, 0.5f});
        rowRect.OffsetMin({2, 1});
        rowRect.OffsetMax({-2, -1});
        auto* rt = &rowObject.GetTransform();
        row.tName = &NewText("Name", rt);
        row.tOutReason = &NewText("Out", rt);
        row.tRuns = &NewText("Runs", rt);
        row.tBalls = &NewText("Balls", rt);
        row.tSR = &NewText("SR", rt);
        row.tFours = &NewText("Fours", rt);
        row.tSixes = &NewText("Sixes", rt);
        row.tFOW = &NewText("FOW", rt);
        SceneObject& status = SceneObject::Create("Status", true);
        status.GetTransform().SetParent(rt, false);
        row.colorThisToShowOutStatus = &status.AddComponent<engine::Image>();
        SceneObject& highlight = SceneObject::Create("Highlight", true);
        highlight.GetTransform().SetParent(rt, false);
        row.enableToHighlight = &highlight;

        batterMaterial = &world().CreateAsset<engine::Material>("Batters");
        fielderMaterial = &world().CreateAsset<engine::Material>("Fielders");

        auto& gmObject = SceneObject::Create("Match");
        gm = &gmObject.AddComponent<ProbeManager>();
        gm->batterMaterial = batterMaterial;
        gm->fielderMaterial = fielderMaterial;
        gm->pitchData = &pitches;
        gm->hitdata = &hits;
        gm->ball = &ball;
        gm->batter = &Figure("Batter");
        gm->pitcher = &Figure("Pitcher");
        gm->swingLeftAnimation = "SwingLeft";
        gm->swingRightAnimation = "SwingRight";
        gm->oversPerGame = o.overs;
        auto& ui = gm->uiInfo;
        auto* bt = &board.GetTransform();
        for (auto [field, name] : std::vector<std::pair<Ref<Text> GameManager::UIInfo::*, const char*>>{
                 {&GameManager::UIInfo::teamName, "teamName"},
                 {&GameManager::UIInfo::opposingTeamName, "opposingTeamName"},
                 {&GameManager::UIInfo::currentBatter, "currentBatter"},
                 {&GameManager::UIInfo::otherBatter, "otherBatter"},
                 {&GameManager::UIInfo::bowler, "bowler"},
                 {&GameManager::UIInfo::overStatus, "overStatus"},
                 {&GameManager::UIInfo::currentRuns, "currentRuns"},
                 {&GameManager::UIInfo::scoreThisHit, "scoreThisHit"},
                 {&GameManager::UIInfo::teamShorthandName, "teamShorthandName"},
                 {&GameManager::UIInfo::opposingTeamShorthandName, "opposingTeamShorthandName"},
                 {&GameManager::UIInfo::requiredRuns, "requiredRuns"},
                 {&GameManager::UIInfo::numberOut, "numberOut"},
                 {&GameManager::UIInfo::runRate, "runRate"},
                 {&GameManager::UIInfo::numberGameWins, "numberGameWins"},
                 {&GameManager::UIInfo::numberGameLosses, "numberGameLosses"}})
            ui.*field = &NewText(name, bt);
        ui.scoreThisHit->Owner().SetActive(false);
        for (int i = 0; i < 6; ++i) ui.runsPerBowl.push_back(&NewText("Cell" + std::to_string(i), bt));
        auto mirror = [&](const char* name) {
            SceneObject& object = NewObject(name);
            object.AddComponent<Text>();
            return &object.AddComponent<velmora::ShadowTextMesh>();
        };
        ui.currentBatterScore = mirror("StrikerScore");
        ui.otherBatterScore = mirror("OtherScore");
        ui.requiredBatterPanels = o.rows;
        ui.batterPanelContainer = container.GetRectangleTransform();
        ui.batterPanelTemplate = &row;
        ui.batOrderDisplayControl = &NewObject("BatOrder");
        ui.gameplayDisplayControl = &NewObject("SwingControls");
        ui.betweenPoolMatchesEnable = &NewObject("BetweenPool");
        ui.betweenFinalsMatchesEnable = &NewObject("BetweenFinals");
        ui.ingameScoreboardEnable = &NewObject("Scoreboard");
        for (auto* shown : {&ui.betweenPoolMatchesEnable, &ui.betweenFinalsMatchesEnable}) (*shown)->SetActive(false);
        ui.enableToShowOut = &NewObject("OutBanner");
        ui.enableToShowWin = &NewObject("WinBanner");
        ui.enableToShowLoss = &NewObject("LossBanner");
        ui.enableToShowCompleteVictory = &NewObject("VictoryBanner");
        for (auto* banner : {&ui.enableToShowOut, &ui.enableToShowLoss, &ui.enableToShowCompleteVictory})
            (*banner)->SetActive(false);
        menuCue = &NewObject("MenuCue").AddComponent<engine::Image>();
        menuCue->Enabled(false);
        ui.enableWhileMenuOpen = {menuCue};
        SceneObject& stumps = SceneObject::Create("Stumps");
        ui.wicketImage = &stumps.AddComponent<engine::SpriteRenderer>();
        ui.wicketNormal = sheet->sprites[0];
        ui.wicketHit = sheet->sprites[1];

        StepFrames(1, kStep);
        log.Clear();
    }

    // --- reading the scoreboard ---
    static std::string T(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    BatterPanel& Row(int i) { return *gm->uiInfo.batterPanels.at(static_cast<size_t>(i)); }
    std::vector<std::string> Cells() {
        std::vector<std::string> out;
        for (auto& c : gm->uiInfo.runsPerBowl) out.push_back(T(c));
        return out;
    }
    bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }
    int FieldIndex() { return static_cast<int>(gm->fieldTeam() - teamData->teams.data()); }
    int Count(const std::string& line) {
        auto texts = log.Texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), line));
    }
    bool Errors() {
        return std::any_of(log.Lines().begin(), log.Lines().end(),
                           [](const engine::LogLine& l) { return l.level == engine::LogLevel::Error; });
    }

    // --- driving time ---
    double Now() { return world().GameTime(); }
    void Step(int frames = 1) { StepFrames(frames, kStep); }
    void Run(float seconds) { StepSeconds(seconds, kStep); }
    // Steps until `done` (at most `limit` seconds); false on time-out.
    bool RunUntil(const std::function<bool()>& done, float limit = 30.0f) {
        for (int i = 0; i < static_cast<int>(limit / kStep) && !done(); ++i) Step();
        return done();
    }
    void Tap() {
        input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Space));
        Step();
        input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::Space));
        Step();
    }
    // Answers the batting-order display, waits for the delivery to be drawn and
    // releases it; answers the release time.
    double Release() {
        int balls = gm->ballsThrown;
        EXPECT_TRUE(RunUntil([&] { return Shown(gm->uiInfo.batOrderDisplayControl); })) << "no batting-order display";
        Run(0.25f);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return gm->ballsThrown > balls; })) << "no delivery";
        GameManager::PitchNow();
        return Now();
    }
    // Runs to `seconds` after `release`.
    void RunTo(double release, double seconds) {
        while (Now() + 1e-6 < release + seconds) Step();
    }
    // A swing whose contact comes at once.
    void Contact(bool left = true) {
        if (left)
            gm->SwingLeft();
        else
            gm->SwingRight();
        GameManager::HitNow();
    }
    void FinishBall() { EXPECT_TRUE(RunUntil([&] { return gm->bowlIsOver; })); }

    // A quick match between teams 0 (batting) and 1 with a known target.
    void StartQuickMatch(int batting = 0, int fielding = 1) {
        gm->SetBattingTeam(batting);
        if (fielding >= 0) gm->SetFieldingTeam(fielding);
        gm->StartGame();
    }

    engine::InputSystem* input = nullptr;
    TeamData* teamData = nullptr;
    TournamentManager* tm = nullptr;
    engine::Texture* texture = nullptr;
    velmora::SpriteSheet* sheet = nullptr;
    SceneObject* canvas = nullptr;
    engine::Material* batterMaterial = nullptr;
    engine::Material* fielderMaterial = nullptr;
    engine::Image* menuCue = nullptr;
    ProbeManager* gm = nullptr;
};

// --- set-up and the scoreboard ----------------------------------------------------------

TEST_F(MatchTest, RowsAreStackedFromTheTopAndTheTemplateIsDestroyed) {
    Build();
    auto& rows = gm->uiInfo.batterPanels;
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_FALSE(gm->uiInfo.batterPanelTemplate) << "template destroyed";
    for (int i : {0, 5, 10}) {
        auto* rect = Row(i).Owner().GetRectangleTransform();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->Parent(), gm->uiInfo.batterPanelContainer.Get());
        EXPECT_NEAR(rect->AnchorMax().y, 1.0f - i / 11.0f, 1e-6f);
        EXPECT_NEAR(rect->AnchorMin().y, 1.0f - (i + 1) / 11.0f, 1e-6f);
        EXPECT_EQ(rect->AnchorMin().x, 0.0f);
        EXPECT_EQ(rect->AnchorMax().x, 1.0f);
        EXPECT_EQ(rect->OffsetMin(), engine::Vector2(2, 1));
        EXPECT_EQ(rect->OffsetMax(), engine::Vector2(-2, -1));
        EXPECT_FALSE(Row(i).enableToHighlight->ActiveSelf());
        EXPECT_NE(Row(i).tRuns.Get(), Row(i == 0 ? 1 : 0).tRuns.Get()) << "each row has texts of its own";
    }
    for (auto* hidden : {&gm->uiInfo.batOrderDisplayControl, &gm->uiInfo.gameplayDisplayControl,
                         &gm->uiInfo.ingameScoreboardEnable})
        EXPECT_FALSE(Shown(*hidden));
}

TEST_F(MatchTest, ChoosingTheSidesNamesRowsClearsOutsAndRecoloursTheKits) {
    Build();
    teamData->teams[2].players[1].isOut = true;
    gm->SetBattingTeam(2);
    gm->SetFieldingTeam(1);
    EXPECT_EQ(T(gm->uiInfo.teamName), "Team 2");
    EXPECT_EQ(T(gm->uiInfo.teamShorthandName), "T2");
    EXPECT_EQ(T(gm->uiInfo.opposingTeamName), "Team 1");
    EXPECT_EQ(T(gm->uiInfo.opposingTeamShorthandName), "T1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(T(Row(i).tName), "P2." + std::to_string(i));
    EXPECT_FALSE(teamData->teams[2].players[1].isOut);
    EXPECT_EQ(T(Row(0).tSR), "0");
    EXPECT_EQ(T(Row(0).tBalls), "(0)");
    EXPECT_EQ(batterMaterial->GetColor("_Primary"), teamData->teams[2].jersey);
    EXPECT_EQ(batterMaterial->GetColor("_Secondary"), teamData->teams[2].sleeve);
    EXPECT_EQ(batterMaterial->GetColor("_Skin"), teamData->teams[2].skin);
    EXPECT_EQ(fielderMaterial->GetColor("_Primary"), teamData->teams[1].jersey);
    EXPECT_FALSE(Errors());
}

TEST_F(MatchTest, ATeamIndexOutsideTheRosterIsReportedAndChangesNothing) {
    Build();
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    struct Case {
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {[&] { gm->SetBattingTeam(3); }, "GameManager on 'Match': SetBattingTeam(3): team 3 is out of range; the roster has 3 teams"},
        {[&] { gm->SetFieldingTeam(-1); }, "GameManager on 'Match': SetFieldingTeam(-1): team -1 is out of range; the roster has 3 teams"},
    };
    for (auto& c : cases) {
        log.Clear();
        c.call();
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.message)) << c.message;
        EXPECT_EQ(T(gm->uiInfo.teamName), "Team 0");
        EXPECT_EQ(gm->playerTeamIndex, 0);
        EXPECT_EQ(FieldIndex(), 1);
    }
}

TEST_F(MatchTest, RunRateIsRunsPerBallAndZeroBeforeABall) {
    Build();
    gm->currentRuns(7);
    EXPECT_EQ(T(gm->uiInfo.runRate), "0");
    EXPECT_EQ(T(gm->uiInfo.currentRuns), "7");
    gm->ballsThrown = 10;
    gm->currentRuns(13);
    EXPECT_EQ(T(gm->uiInfo.runRate), "1.3");
    gm->ballsThrown = 3;
    gm->currentRuns(0);
    EXPECT_EQ(T(gm->uiInfo.runRate), "0.0");
}

TEST(NumberText, OneOrTwoDecimalsWithThousandsSeparators) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    } cases[] = {{1.3f, 1, "1.3"},       {150.0f, 2, "150.00"},     {1234.5f, 1, "1,234.5"}, {999.96f, 1, "1,000.0"},
                 {1234567.0f, 2, "1,234,567.00"}, {0.0f, 1, "0.0"}, {-1234.5f, 1, "-1,234.5"}, {-0.01f, 1, "0.0"}};
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(BatterPanel::StrikeRateText(3, 2), "150.00");
    EXPECT_EQ(BatterPanel::StrikeRateText(1, 3), "33.33");
}

TEST_F(MatchTest, StrikeRateWaitsForTheFirstBallFaced) {
    Build();
    BatterPanel& row = Row(0);
    row.Reset();
    row.Runs(4);
    EXPECT_EQ(T(row.tRuns), "4");
    EXPECT_EQ(T(row.tSR), "0") << "no ball faced yet";
    row.Balls(2);
    EXPECT_EQ(T(row.tBalls), "(2)");
    EXPECT_EQ(T(row.tSR), "200.00");
    row.Runs(3);
    EXPECT_EQ(T(row.tSR), "150.00");
    row.Fours(1);
    row.Sixes(2);
    row.FallOfWicket(27);
    EXPECT_EQ(T(row.tFours), "1");
    EXPECT_EQ(T(row.tSixes), "2");
    EXPECT_EQ(T(row.tFOW), "27");
    row.Reset();
    for (auto [text, expected] : std::vector<std::pair<Ref<Text>, std::string>>{
             {row.tRuns, "0"}, {row.tBalls, "(0)"}, {row.tSR, "0"}, {row.tFours, "0"}, {row.tSixes, "0"}, {row.tFOW, "0"},
             {row.tOutReason, ""}})
        EXPECT_EQ(T(text), expected);
    EXPECT_EQ(row.Runs() + row.Balls() + row.Fours() + row.Sixes(), 0);
}

// --- the end of a ball --------------------------------------------------------------------

TEST_F(MatchTest, TheSixthBallEndsTheOverRotatesTheBowlerAndClearsTheCells) {
    Build();
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(2);
    gm->currentOver = 2;
    gm->currentBowlerIndex = 2;
    gm->currentPitchInOver(5);
    EXPECT_EQ(T(gm->uiInfo.overStatus), "1.5");
    for (auto& c : gm->uiInfo.runsPerBowl) c->text = "4";
    GameManager::EndBowl();
    EXPECT_EQ(T(gm->uiInfo.overStatus), "2.0");
    EXPECT_EQ(gm->currentOver, 3);
    EXPECT_EQ(gm->currentPitchInOver(), 0);
    EXPECT_EQ(gm->currentBowlerIndex, 0) << "rotates through the fielding side in roster order";
    EXPECT_EQ(T(gm->uiInfo.bowler), "P2.0");
    EXPECT_EQ(Cells(), std::vector<std::string>(6, "-"));
    EXPECT_TRUE(gm->bowlIsOver);
    EXPECT_FALSE(gm->gameIsOver);

    GameManager::EndBowl();  // an ordinary ball
    EXPECT_EQ(T(gm->uiInfo.overStatus), "2.1");
    EXPECT_EQ(gm->currentBowlerIndex, 0);
}

TEST_F(MatchTest, TheLastBallOfTheLastOverEndsTheGameBeforeTheCounterResets) {
    Build({.squads = {11, 1, 3}});
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    Run(0.05f);  // the advertising controller starts its services in its first frame
    gm->currentOver = 4;
    gm->currentPitchInOver(5);
    gm->bowlIsOver = false;
    const long videos = Adverts("video shown");
    GameManager::EndBowl();
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_TRUE(gm->bowlIsOver);
    EXPECT_EQ(Adverts("video shown"), videos + 1) << "the end of the game asks for a video advert";
    EXPECT_EQ(T(gm->uiInfo.overStatus), "4.0");
    EXPECT_EQ(gm->currentBowlerIndex, 0) << "one fielder bowls every over";
    EXPECT_EQ(T(gm->uiInfo.bowler), "P1.0");
}

TEST_F(MatchTest, TheStaticOperationsDoNothingWithoutALiveController) {
    Build();
    gm->Owner().SetActive(true);
    engine::Destroy(gm->Owner());
    Step();
    EXPECT_FALSE(GameManager::single);
    GameManager::EndBowl();
    GameManager::PitchNow();
    GameManager::HitNow();
    EXPECT_FALSE(Errors());
}

// --- batters --------------------------------------------------------------------------------

TEST_F(MatchTest, NextBatterBringsInTheFirstPairThenTheNextNotOutAndStopsAtTheLast) {
    Build({.squads = {4, 3, 3}});
    gm->SetBattingTeam(0);
    gm->currentBatterIndex = -1;
    gm->otherBatterIndex = -1;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 0);
    EXPECT_EQ(gm->otherBatterIndex, 1);
    EXPECT_EQ(T(gm->uiInfo.currentBatter), "P0.0");
    EXPECT_EQ(T(gm->uiInfo.otherBatter), "P0.1");
    EXPECT_EQ(gm->uiInfo.currentBatterScore->shadowTarget.Get(), Row(0).tRuns.Get());
    EXPECT_EQ(gm->uiInfo.otherBatterScore->shadowTarget.Get(), Row(1).tRuns.Get());

    auto& players = teamData->teams[0].players;
    // The striker (0) is out: the non-striker (1) takes strike, 2 comes in.
    players[0].isOut = true;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 1);
    EXPECT_EQ(gm->otherBatterIndex, 2);
    EXPECT_EQ(Row(0).colorThisToShowOutStatus->color, gm->uiInfo.outColor);
    EXPECT_EQ(Row(1).colorThisToShowOutStatus->color, engine::Color::White());
    // 1 out: 2 takes strike, the search skips 0 and wraps past the end to 3.
    players[1].isOut = true;
    players[3].isOut = false;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 2);
    EXPECT_EQ(gm->otherBatterIndex, 3);
    // 2 out with 3 the last one not out: 3 takes strike, nobody comes in, names stay.
    players[2].isOut = true;
    gm->StartRoutine(gm->NextBatter());
    EXPECT_EQ(gm->currentBatterIndex, 3);
    EXPECT_EQ(T(gm->uiInfo.currentBatter), "P0.2") << "not refreshed: nobody was left to come in";
}


// --- swings, shots and runs ---------------------------------------------------------------

TEST_F(MatchTest, AFourIsCountedAtContactShownASecondLaterAndCreditedTwoSecondsAfterContact) {
    Build();
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.95);
    Contact(true);  // [0.9, 1.0] Left: fourLeftWall
    EXPECT_TRUE(gm->pitchWasHit);
    EXPECT_EQ(T(Row(0).tFours), "1") << "fours go up at contact";
    RunTo(r, 1.94);
    EXPECT_FALSE(Shown(gm->uiInfo.scoreThisHit->Owner()));
    RunTo(r, 1.96);
    EXPECT_TRUE(gm->uiInfo.scoreThisHit->Owner().ActiveSelf());
    EXPECT_EQ(T(gm->uiInfo.scoreThisHit), "4");
    EXPECT_EQ(T(gm->uiInfo.currentRuns), "0") << "not credited while shown";
    RunTo(r, 2.94);
    EXPECT_EQ(gm->currentRuns(), 0);
    RunTo(r, 2.96);
    EXPECT_FALSE(gm->uiInfo.scoreThisHit->Owner().ActiveSelf());
    EXPECT_EQ(T(gm->uiInfo.currentRuns), "4");
    EXPECT_EQ(Cells()[0], "4");
    EXPECT_EQ(T(Row(0).tRuns), "4");
    EXPECT_EQ(T(Row(0).tBalls), "(1)");
    EXPECT_EQ(T(Row(0).tSR), "400.00");
    EXPECT_EQ(T(gm->uiInfo.overStatus), "0.0");
    RunTo(r, 3.01);
    EXPECT_EQ(T(gm->uiInfo.overStatus), "0.1");
    EXPECT_EQ(T(gm->uiInfo.runRate), "4.0");
}

TEST_F(MatchTest, ASixRelaunchesTheBallFromTheShotTable) {
    Build();
    StartQuickMatch();
    double r = Release();
    auto& ball = gm->ball->Owner();
    EXPECT_TRUE(ball.ActiveSelf()) << "shown at release";
    EXPECT_EQ(ball.GetComponent<engine::RigidBody>()->Velocity(), engine::Vector3(0, 0, -10));
    EXPECT_EQ(ball.GetComponent<engine::ConstantForce>()->force, engine::Vector3(0, -1, 0));
    RunTo(r, 0.7);
    Contact(false);  // [0.6, 0.8] Either: sixLeftFront (3)
    EXPECT_EQ(ball.GetTransform().Position(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(ball.GetComponent<engine::RigidBody>()->Velocity(), engine::Vector3(3, 5, 5));
    EXPECT_EQ(ball.GetComponent<engine::ConstantForce>()->force, engine::Vector3(0, 0, 1));
    EXPECT_EQ(T(Row(0).tSixes), "1");
    RunTo(r, 2.75);
    EXPECT_EQ(gm->currentRuns(), 6);
    EXPECT_EQ(T(Row(0).tRuns), "6");
}

TEST_F(MatchTest, AMissScoresNothingAndLeavesTheBallAlone) {
    Build();
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.5);
    auto* body = gm->ball->Owner().GetComponent<engine::RigidBody>();
    const engine::Vector3 before = body->Velocity();
    Contact(true);
    EXPECT_FALSE(gm->pitchWasHit);
    EXPECT_EQ(body->Velocity(), before) << "not relaunched";
    FinishBall();
    Run(2.5f);
    EXPECT_EQ(gm->currentRuns(), 0);
    EXPECT_EQ(T(Row(0).tBalls), "(1)") << "the ball counts as faced";
    EXPECT_EQ(Cells()[0], "-");
    EXPECT_FALSE(Errors());
}

TEST_F(MatchTest, AThreeKeepsTheStrikerAndCreditsTheHitter) {
    Build();
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.95);
    Contact(false);  // [0.9, 1.0] Right: threeRight
    EXPECT_EQ(gm->currentBatterIndex, 1) << "the batters cross at once";
    RunTo(r, 2.96);
    EXPECT_EQ(gm->currentBatterIndex, 0);
    EXPECT_EQ(gm->otherBatterIndex, 1);
    EXPECT_EQ(T(Row(0).tRuns), "3");
    EXPECT_EQ(T(Row(1).tRuns), "0");
    EXPECT_EQ(T(gm->uiInfo.currentBatter), "P0.0");
    double r2 = Release();
    EXPECT_EQ(gm->currentBatterIndex, 0) << "still on strike for the next ball";
    EXPECT_EQ(T(Row(0).tBalls), "(2)");
    (void)r2;
}

TEST_F(MatchTest, ALateShotLandsInTheNextBallsCell) {
    struct Case {
        int ballsBefore;  // balls already bowled in the over
        int cell;         // where the late four lands
    } cases[] = {{0, 1}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ballsBefore);
        TearDown();
        SetUp();
        Build();
        StartQuickMatch();
        gm->currentPitchInOver(c.ballsBefore);
        double r = Release();
        RunTo(r, 2.0);
        Contact(true);  // [1.5, 2.5]: fourRightWall, credited at 4.0, after the ball ended at 3.0
        RunTo(r, 3.5);
        EXPECT_EQ(gm->currentRuns(), 0);
        RunTo(r, 4.01);
        EXPECT_EQ(gm->currentRuns(), 4);
        std::vector<std::string> expected(6, "-");
        expected[static_cast<size_t>(c.cell)] = "4";
        EXPECT_EQ(Cells(), expected);
    }
}

TEST_F(MatchTest, OneSwingPerBallAndNoneBeforeTheFirstBall) {
    Build();
    gm->SwingLeft();
    EXPECT_EQ(Count("Batter plays SwingLeft"), 0) << "no swing before the first ball";
    StartQuickMatch();
    double r = Release();
    EXPECT_TRUE(Shown(gm->uiInfo.gameplayDisplayControl));
    gm->SwingRight();
    EXPECT_FALSE(Shown(gm->uiInfo.gameplayDisplayControl));
    EXPECT_EQ(gm->currentStrike, S::Right);
    gm->SwingLeft();
    input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Left));
    Step();
    EXPECT_EQ(Count("Batter plays SwingRight"), 1);
    EXPECT_EQ(Count("Batter plays SwingLeft"), 0);
    EXPECT_EQ(gm->currentStrike, S::Right);
    (void)r;
    FinishBall();
    Release();
    input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::Left));
    Step();
    input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Left));
    Step();
    EXPECT_EQ(Count("Batter plays SwingLeft"), 1) << "the left arrow swings on the next ball";
    EXPECT_EQ(gm->currentStrike, S::Left);
}

// --- dismissals -------------------------------------------------------------------------------

TEST_F(MatchTest, AnOutShotIsBowledByTheBowlerWithTheFallOfWicket) {
    Build();
    StartQuickMatch();
    double r = Release();
    gm->currentRuns(5);
    RunTo(r, 0.35);
    Contact(true);  // [0.3, 0.4]: outLeft
    const std::string bowler = gm->currentBowler()->name;
    RunTo(r, 1.34);
    EXPECT_FALSE(gm->uiInfo.enableToShowOut->ActiveSelf());
    RunTo(r, 1.36);
    EXPECT_TRUE(gm->uiInfo.enableToShowOut->ActiveSelf()) << "announced a second after the event";
    EXPECT_FALSE(teamData->teams[0].players[0].isOut);
    RunTo(r, 2.06);
    EXPECT_FALSE(gm->uiInfo.enableToShowOut->ActiveSelf());
    EXPECT_EQ(T(Row(0).tOutReason), "Bowled by " + bowler);
    EXPECT_EQ(T(Row(0).tFOW), "5");
    EXPECT_TRUE(teamData->teams[0].players[0].isOut);
    // The next ball brings in the next batter; the dismissed row is tinted.
    Release();
    EXPECT_EQ(gm->currentBatterIndex, 1);
    EXPECT_EQ(gm->otherBatterIndex, 2);
    EXPECT_EQ(Row(0).colorThisToShowOutStatus->color, gm->uiInfo.outColor);
    EXPECT_EQ(T(gm->uiInfo.numberOut), "1");
}

TEST_F(MatchTest, AMissedDeliveryThatHitsTheStumpsIsAWicketHit) {
    Pitch straight = StandardDelivery();
    straight.hitsWicket = true;
    straight.hitsWicketAtTime = 1.0f;
    Build({.deliveries = {straight}});
    StartQuickMatch();
    double r = Release();
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketNormal.Get());
    RunTo(r, 0.5);
    Contact(true);  // a miss
    RunTo(r, 0.99);
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketNormal.Get());
    const long videos = Adverts("video shown"), interstitials = Adverts("interstitial loaded");
    RunTo(r, 1.01);
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketHit.Get());
    EXPECT_EQ(Adverts("video shown"), videos + 1) << "a wicket hit shows the ready video";
    EXPECT_EQ(Adverts("interstitial loaded"), interstitials) << "and asks for no new interstitial";
    RunTo(r, 2.75);
    EXPECT_EQ(T(Row(0).tOutReason), "Wicket hit by " + gm->currentBowler()->name);
    EXPECT_TRUE(teamData->teams[0].players[0].isOut);
}

TEST_F(MatchTest, AStruckBallStopsTheStumpsCheckEvenWhenTheShotIsOut) {
    Pitch straight = StandardDelivery();
    straight.hitsWicket = true;
    straight.hitsWicketAtTime = 1.5f;
    Build({.deliveries = {straight}});
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.35);
    Contact(true);  // outLeft, before the stumps at 1.5
    RunTo(r, 3.5);
    EXPECT_EQ(gm->uiInfo.wicketImage->sprite.Get(), gm->uiInfo.wicketNormal.Get());
    EXPECT_EQ(T(Row(0).tOutReason), "Bowled by " + gm->currentBowler()->name);
}

TEST_F(MatchTest, SwingWindowsAreSearchedInOrderBySideWithInclusiveEnds) {
    Pitch p;
    p.strikeTimes = {Window(0.2f, 0.4f, S::Left, H::fourLeftWall), Window(0.3f, 0.5f, S::Either, H::sixRightBack),
                     Window(0.9f, 0.7f, S::Right, H::threeRight)};
    Build({.deliveries = {p}});
    Pitch& pitch = gm->pitchData->pitches[0];
    pitch.Execute(gm->ball->Owner());
    const double release = Now();
    struct Case {
        double t;
        S side;
        H expected;
    } cases[] = {
        {0.30, S::Left, H::fourLeftWall},   // overlapping windows: the earlier wins
        {0.30, S::Right, H::sixRightBack},  // the Left window ignores a right swing; the search goes on
        {0.45, S::Left, H::sixRightBack},   // Either answers both sides
        {0.50, S::Right, H::sixRightBack},  // the upper end counts
        {0.60, S::Left, H::NONE},
        {0.70, S::Right, H::threeRight},    // ends given in reverse order; the lower end counts
        {0.80, S::Left, H::NONE},
        {0.91, S::Right, H::NONE},
    };
    for (const auto& c : cases) {
        RunTo(release, c.t);
        EXPECT_EQ(pitch.AttemptHit(c.side), c.expected) << "t = " << c.t << ", side " << static_cast<int>(c.side);
    }
    pitch.Execute(gm->ball->Owner());
    EXPECT_EQ(pitch.AttemptHit(S::Left), H::NONE) << "a second release restarts the clock";
    EXPECT_FLOAT_EQ(pitch.PitchStartTime(), static_cast<float>(Now()));
}

// --- the match routine ------------------------------------------------------------------------

TEST_F(MatchTest, FourOversEndTheInningsAfterTheTwentyFourthBallAndALossReloads) {
    Build();
    StartQuickMatch();
    EXPECT_TRUE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf()) << "a quick match shows the scoreboard at once";
    const int target = gm->nonTourneyRR;
    EXPECT_EQ(T(gm->uiInfo.requiredRuns), std::to_string(target));
    for (int ball = 1; ball <= 24; ++ball) {
        Release();
        FinishBall();
        if (ball == 6) {
            EXPECT_EQ(T(gm->uiInfo.overStatus), "1.0");
        }
    }
    EXPECT_EQ(T(gm->uiInfo.overStatus), "4.0");
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_TRUE(RunUntil([&] { return gm->uiInfo.enableToShowLoss->ActiveSelf(); }, 2.0f));
    EXPECT_EQ(gm->ballsThrown, 24);
    EXPECT_FALSE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf());
    Run(1.0f);
    EXPECT_FALSE(Shown(gm->uiInfo.batOrderDisplayControl)) << "no 25th ball";
    EXPECT_TRUE(GameManager::single);
    Tap();
    EXPECT_FALSE(GameManager::single) << "the scene was reloaded";
    EXPECT_NE(SceneObject::Find("Fresh"), nullptr);
}

TEST_F(MatchTest, TheInningsEndsWhenOnlyOneBatterIsLeft) {
    Build({.squads = {2, 3, 3}});
    StartQuickMatch();
    double r = Release();
    RunTo(r, 0.35);
    Contact(true);  // out
    FinishBall();
    Run(1.0f);
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_TRUE(gm->uiInfo.enableToShowLoss->ActiveSelf());
    EXPECT_EQ(gm->ballsThrown, 1);
    EXPECT_EQ(T(gm->uiInfo.numberOut), "1");
    EXPECT_FALSE(Errors());
}

TEST_F(MatchTest, AQuickMatchDrawsAnotherOfTheFirstFourteenTeamsAndATargetFromTheProgression) {
    Build({.squads = std::vector<int>(16, 2)});
    const std::vector<int32_t> progression = tm->runsRequiredProgression;
    std::set<int> opponents;
    std::set<int> targets;
    for (int seed = 1; seed <= 60; ++seed) {
        engine::Random::Seed(static_cast<uint64_t>(seed));
        auto& object = SceneObject::Create("Quick");
        auto& quick = object.AddComponent<GameManager>();
        quick.SetBattingTeam(5);
        quick.StartGame();
        ASSERT_NE(quick.fieldTeam(), nullptr);
        opponents.insert(static_cast<int>(quick.fieldTeam() - teamData->teams.data()));
        targets.insert(quick.nonTourneyRR);
        engine::Destroy(object);
        Step();
    }
    EXPECT_FALSE(opponents.count(5)) << "never the player's own team";
    EXPECT_LE(*opponents.rbegin(), 13);
    EXPECT_GE(opponents.size(), 10u);
    for (int t : targets) EXPECT_TRUE(std::count(progression.begin(), progression.end(), t)) << t;
    // A side chosen beforehand stays.
    auto& object = SceneObject::Create("Chosen");
    auto& chosen = object.AddComponent<GameManager>();
    chosen.SetBattingTeam(0);
    chosen.SetFieldingTeam(15);
    chosen.StartGame();
    EXPECT_EQ(chosen.fieldTeam(), &teamData->teams[15]);
}

TEST_F(MatchTest, ReachingExactlyTheTargetDoesNotWinOneMoreRunDoes) {
    Build();
    StartQuickMatch();
    gm->nonTourneyRR = 8;
    gm->StartRoutine(gm->AddRuns(6));
    Run(2.05f);
    gm->StartRoutine(gm->AddRuns(2));
    Run(2.05f);
    EXPECT_EQ(gm->currentRuns(), 8);
    EXPECT_FALSE(gm->won);
    EXPECT_FALSE(gm->gameIsOver);
    const long videos = Adverts("video shown");
    gm->StartRoutine(gm->AddRuns(1));
    Run(2.05f);
    EXPECT_TRUE(gm->won);
    EXPECT_TRUE(gm->gameIsOver);
    EXPECT_EQ(Adverts("video shown"), videos) << "a quick match asks for no video when won";
}

TEST_F(MatchTest, BrokenPreconditionsAreReportedAndStartNoMatch) {
    Build({.squads = {3, 0, 3}});
    gm->StartGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "GameManager on 'Match': StartGame: no batting side was chosen (SetBattingTeam); no match"));
    EXPECT_FALSE(gm->IsMatchRunning());
    gm->SetBattingTeam(0);
    gm->SetFieldingTeam(1);
    gm->StartMatch();
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "GameManager on 'Match': the fielding side 'Team 1' has no players; no match"));
    EXPECT_FALSE(gm->IsMatchRunning());
    gm->SetFieldingTeam(2);
    gm->StartMatch();
    EXPECT_TRUE(gm->IsMatchRunning());
    log.Clear();
    gm->StartGame();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "GameManager on 'Match': StartGame ignored: a match is already running"));
}

TEST_F(MatchTest, WithoutDeliveriesEachBallEndsAtOnceWithOneError) {
    Build({.deliveries = {}});
    StartQuickMatch();
    for (int ball = 1; ball <= 3; ++ball) {
        EXPECT_TRUE(RunUntil([&] { return Shown(gm->uiInfo.batOrderDisplayControl); }));
        Run(0.25f);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return gm->currentPitchInOver() == ball; }, 3.0f));
    }
    auto texts = log.Texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("there are no deliveries") != std::string::npos; }),
              1);
}

TEST_F(MatchTest, TheFiguresAnimationMessagesReleaseTheBallAndMakeContact) {
    Build();
    sheet->animations = {Animation("Pitch", "PitchNow"), Animation("SwingLeft", "HitNow"), Animation("SwingRight", "HitNow")};
    StartQuickMatch();
    EXPECT_TRUE(RunUntil([&] { return Shown(gm->uiInfo.batOrderDisplayControl); }));
    Run(0.25f);
    Tap();
    EXPECT_TRUE(RunUntil([&] { return gm->ball->Owner().ActiveSelf(); }, 3.0f)) << "released by the bowler's frame";
    const double release = gm->currentPitch()->PitchStartTime();
    // Contact comes two frames (2/18 s) into the swing: swing 0.55 s after release.
    RunTo(release, 0.55);
    gm->SwingLeft();
    EXPECT_TRUE(RunUntil([&] { return T(Row(0).tSixes) == "1"; }, 0.5f));
    FinishBall();
    EXPECT_NEAR(Now() - release, 3.0, 0.02);
    Run(0.1f);
    EXPECT_EQ(gm->currentRuns(), 6);
}

TEST_F(MatchTest, AHalfBuiltSceneReportsWhatIsMissingOnceAndPlaysOn) {
    Build();
    auto& object = SceneObject::Create("Bare");
    auto& bare = object.AddComponent<GameManager>();
    bare.SetBattingTeam(0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error,
                        "GameManager on 'Bare': there is no scoreboard row for batter 0 of 'Team 0' (0 rows)"));
    bare.pitchData = gm->pitchData;
    bare.swingLeftAnimation = "SwingLeft";
    bare.SetFieldingTeam(1);
    Step();  // its first frame: no rows, no widgets
    log.Clear();
    bare.StartGame();
    ASSERT_TRUE(bare.IsMatchRunning());
    for (int ball = 1; ball <= 2; ++ball) {
        Run(0.3f);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return bare.ballsThrown == ball; }, 3.0f));
        GameManager::PitchNow();  // no ball to launch: the delivery still ends
        bare.SwingLeft();         // no batter figure
        EXPECT_TRUE(RunUntil([&] { return bare.currentPitchInOver() == ball; }, 3.5f));
    }
    auto texts = log.Texts();
    std::set<std::string> distinct(texts.begin(), texts.end());
    EXPECT_EQ(distinct.size(), texts.size()) << "each problem once per match";
    for (const char* problem : {"there is no ball to bowl", "there is no figure to play 'Pitch'",
                                "there is no figure to play 'SwingLeft'", "there is no ball cell 0"})
        EXPECT_TRUE(log.Contains(problem)) << problem;
}

// --- the tournament ------------------------------------------------------------------------------

class TournamentMatchTest : public MatchTest {
protected:
    void BuildTournament() {
        Build({.squads = std::vector<int>(16, 3)});
        tm->pools.resize(2);
        tm->pools[0].teams = {0, 1, 2, 3, 4, 5, 6};
        tm->pools[1].teams = {7, 8, 9, 10, 11, 12, 13, 14, 15};
        tm->runsRequiredProgression = std::vector<int32_t>(10, 1);
        gm->SetBattingTeam(0);
        gm->SetTournamentMode(true);
    }
    // Wins the current match with a six and answers the result screen.
    void WinWithASix() {
        double r = Release();
        RunTo(r, 0.7);
        Contact(true);
        FinishBall();
        EXPECT_TRUE(gm->won);
        Run(0.5f);
        Tap();
    }
};

TEST_F(TournamentMatchTest, APoolMatchWaitsForATapThenAWinLeadsToTheNextMatch) {
    BuildTournament();
    gm->StartGame();
    EXPECT_TRUE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    EXPECT_FALSE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf());
    EXPECT_TRUE(menuCue->Enabled()) << "enabled while waiting for a tap";
    const int first = FieldIndex();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 6);
    Run(0.3f);
    Tap();
    EXPECT_FALSE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    EXPECT_TRUE(gm->uiInfo.ingameScoreboardEnable->ActiveSelf());
    EXPECT_FALSE(menuCue->Enabled());
    EXPECT_EQ(T(gm->uiInfo.requiredRuns), "1");
    const long videos = Adverts("video shown"), interstitials = Adverts("interstitial shown");
    WinWithASix();
    EXPECT_TRUE(log.Has("nnnnnnnnn"));
    EXPECT_GE(Adverts("video shown"), videos + 1) << "passing a tournament target asks for a video";
    EXPECT_EQ(Adverts("interstitial shown"), interstitials + 1) << "a won match shows the loaded interstitial";
    EXPECT_TRUE(GameManager::single) << "the run goes on in the same scene";
    EXPECT_EQ(T(gm->uiInfo.numberGameWins), "1");
    EXPECT_EQ(T(gm->uiInfo.numberGameLosses), "0");
    EXPECT_TRUE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    EXPECT_NE(FieldIndex(), first);
    EXPECT_EQ(gm->currentRuns(), 0) << "the next match starts afresh";
    EXPECT_EQ(T(Row(0).tRuns), "0");
    EXPECT_TRUE(gm->IsMatchRunning());
}

TEST_F(TournamentMatchTest, ALostMatchShowsTheLossAndReloads) {
    BuildTournament();
    gm->oversPerGame = 1;
    gm->StartGame();
    Run(0.3f);
    Tap();
    for (int ball = 0; ball < 6; ++ball) {
        Release();
        FinishBall();
    }
    EXPECT_TRUE(RunUntil([&] { return gm->uiInfo.enableToShowLoss->ActiveSelf(); }, 2.0f));
    Run(0.3f);
    Tap();
    EXPECT_FALSE(GameManager::single) << "the run is over";
    EXPECT_EQ(TournamentManager::losses, 1);
}

TEST_F(TournamentMatchTest, AWonFinalShowsCompleteVictoryThenReloads) {
    BuildTournament();
    tm->Restart(0);
    tm->FindFirstOpponent();
    int opponent = -1;
    for (int match = 0; match < 8; ++match) opponent = tm->FindNextOpponent(true);
    ASSERT_GE(opponent, 0);
    gm->SetFieldingTeam(opponent);
    gm->StartMatch();
    EXPECT_TRUE(gm->uiInfo.betweenFinalsMatchesEnable->ActiveSelf());
    EXPECT_FALSE(gm->uiInfo.betweenPoolMatchesEnable->ActiveSelf());
    Run(0.3f);
    Tap();
    WinWithASix();
    EXPECT_TRUE(TournamentManager::WonTourney());
    EXPECT_TRUE(gm->uiInfo.enableToShowCompleteVictory->ActiveSelf());
    EXPECT_FALSE(log.Has("nnnnnnnnn"));
    Run(0.3f);
    Tap();
    EXPECT_FALSE(GameManager::single);
}

}  // namespace
}  // namespace cricket
