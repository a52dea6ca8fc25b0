/*
 * Builds a playable match in memory and drives it one ball at a time. SetUp loads a one-object
 * scene; a test then calls Build, which makes the teams, sheet, deliveries, widgets and controller
 * in the order they depend on each other and runs one frame. From there the usual path is
 * StartQuickMatch, Release, RunTo, Contact and FinishBall, with the outcome read back through the
 * row, cell and log helpers. The helpers share the raw pointers at the end of the fixture, so
 * those that touch the match or the canvas need Build first.
 */
#pragma once
// The match controller in a small scene built in code: a roster, deliveries with known
// swing windows, the figures, the scoreboard's widgets and its batter rows. Time runs
// on the fixture's manual clock in frames of 10 ms; the tests release the ball and
// make contact themselves (GameManager::PitchNow / HitNow) where timing matters, and
// let the figures' animation messages do it in the end-to-end test. Header-only; for the
// match's tests and the front end's.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "game/person_message_handler.h"
#include "presentation/sprite_sheet.h"
#include "support/engine_fixture.h"

namespace cricket::testing {

using engine::Ref;
using engine::SceneObject;
using engine::Text;
using H = HitData::HitType;
using S = Pitch::StrikeType;

// EngineTest steps by 1/60 s unless told otherwise, so the helpers below pass kStep explicitly.
inline constexpr float kStep = 0.01f;

// Reaches the routines the match runs.
class ProbeManager : public GameManager {
public:
    using GameManager::AddRuns;
    using GameManager::NextBatter;
    using GameManager::PutCurrentBatterOut;
    using GameManager::RandomPitch;
};

inline Pitch::StrikeTime Window(float from, float to, S side, H outcome) {
    Pitch::StrikeTime w;
    w.time = velmora::FloatRange(from, to);
    w.onInputType = side;
    w.hitType = outcome;
    return w;
}

// The default delivery's windows, seconds after release.
inline Pitch StandardDelivery() {
    // At constant speed the ball covers z from 10 to 0 in one second; the force acts on y alone
    // and leaves that timing unchanged.
    Pitch p;
    p.name = "Standard";
    p.ballOrigin = {0, 1, 10};
    p.ballVelocity = {0, 0, -10};
    p.ballForce = {0, -1, 0};
    // The windows are not in time order, and 0.9 to 1.0 appears twice, split by side: at 0.95 a
    // left swing falls in fourLeftWall and a right one in threeRight. Times such as 0.5 or 0.85
    // lie in no window.
    p.strikeTimes = {Window(0.6f, 0.8f, S::Either, H::sixLeftFront), Window(0.9f, 1.0f, S::Left, H::fourLeftWall),
                     Window(0.9f, 1.0f, S::Right, H::threeRight),    Window(1.1f, 1.2f, S::Either, H::twoLeftFielder),
                     Window(0.3f, 0.4f, S::Either, H::outLeft),      Window(1.5f, 2.5f, S::Either, H::fourRightWall)};
    return p;
}

// The index in `squads` is the team's index. StartQuickMatch picks teams 0 and 1 by default, so a
// shorter list needs other arguments there.
struct SceneOptions {
    std::vector<int> squads{11, 5, 3};  // players per team
    std::vector<Pitch> deliveries{StandardDelivery()};
    int rows = 11;
    int overs = 4;
};

// The scene is built by Build; the advert stand-ins are reset before each test, and a
// fixture that stands on the front end adds its tournament where the scene has it.
class MatchFixture : public engine::testing::EngineTest {
protected:
    // Runs inside EngineTest::SetUp, before the world exists. A derived fixture that overrides
    // this has to call it too, or Build adds a ProbeManager whose type was not registered.
    void RegisterTypes() override {
        RegisterGameTypes();
        engine::ReflectComponent<ProbeManager>("ProbeManager").Base<GameManager>();
    }

    void SetUp() override {
        // Must come first: it makes the world and the temporary folder that the lines below use.
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        input = &world().AddSubsystem<engine::InputSystem>();
        world().SetBuildList({{"Match", WriteFile("match.json", R"({"objects": [{"name": "Fresh"}]})")}});
        ASSERT_TRUE(world().LoadSceneNow(0));
    }

    // How many of the advert services' records so far contain `what` ("video shown" ...).
    static long Adverts(const std::string& what) {
        // Matching is by substring, and a record counts once however often it contains `what`.
        auto history = engine::AdvertServices::History();
        return std::count_if(history.begin(), history.end(),
                             [&](const std::string& h) { return h.find(what) != std::string::npos; });
    }

    // A null parent means the canvas, which therefore has to exist by then.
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
    // Takes the current `sheet`, so Build makes the sheet before it asks for the figures.
    velmora::AnimatedSprite& Figure(const std::string& name) {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<engine::SpriteRenderer>();
        object.AddComponent<PersonMessageHandler>();
        auto& a = object.AddComponent<velmora::AnimatedSprite>();
        a.sheet = sheet;
        return a;
    }
    // Frames 0 to 3 match the four sprites Build cuts. A message, when given, is attached to frame
    // 2; Build gives none, so a test that wants the figures to trigger the release or contact adds
    // its own.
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

    // Makes the scene's tournament, after the roster; none here.
    virtual void AddTournament() {}

    // Builds the scene and runs its first frame (rows made, play objects hidden).
    void Build(const SceneOptions& o = {}) {
        auto& teamsObject = SceneObject::Create("Teams");
        teamData = &teamsObject.AddComponent<TeamData>();
        // Names and colours follow the index, so a mix-up shows in a test. Team 1 of the default
        // squads is "Team 1", "T1", with a jersey red of 0.1 and players "P1.0" to "P1.4". Sleeve
        // and skin are the same for each team.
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
        // An override can use teamData here, but the canvas and the controller are not made yet.
        AddTournament();

        texture = &world().CreateAsset<engine::Texture>("strip", 32, 8);
        sheet = &SceneObject::Create("Sheet").AddComponent<velmora::SpriteSheet>();
        sheet->sourceTexture = texture;
        // Four sprites of width 8 fill the 32-wide strip exactly; the last starts at x = 24.
        for (int i = 0; i < 4; ++i)
            sheet->sprites.emplace_back(&engine::Sprite::Create(*texture, engine::Rect(8.0f * i, 0, 8, 8)));
        sheet->animations = {Animation("Pitch"), Animation("SwingLeft"), Animation("SwingRight")};

        auto& pitches = SceneObject::Create("Pitches").AddComponent<PitchData>();
        pitches.pitches = o.deliveries;
        auto& hitObject = SceneObject::Create("Hits");
        hitObject.GetTransform().Position({0, 1, 0});
        auto& hits = hitObject.AddComponent<HitData>();
        // Each hit carries its own index as x velocity, so entry 9 is {9, 5, 5} and can be told
        // from the others.
        for (int i = 0; i < 14; ++i) {
            Hit h;
            h.ballVelocity = {static_cast<float>(i), 5, 5};
            h.ballForce = {0, 0, 1};
            hits.hits.push_back(h);
        }
        auto& ballObject = SceneObject::Create("Ball");
        auto& ball = ballObject.AddComponent<Ball>();
        ballObject.SetActive(false);

        // Made before the first NewObject or NewText call, since both attach to it.
        canvas = &SceneObject::Create("Canvas", true);
        SceneObject& board = NewObject("Board");
        SceneObject& container = NewObject("Rows");
        // The row serves as batterPanelTemplate. Its texts, status image and highlight all hang
        // below this one object, so the template is a self-contained subtree.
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
        // The fields are filled in after the component is added but before the first frame is
        // stepped, so that frame finds the references in place.
        gm = &gmObject.AddComponent<ProbeManager>();
        gm->batterMaterial = batterMaterial;
        gm->fielderMaterial = fielderMaterial;
        gm->pitchData = &pitches;
        gm->hitdata = &hits;
        gm->ball = &ball;
        gm->batter = &Figure("Batter");
        gm->pitcher = &Figure("Pitcher");
        // These have to equal the names given to sheet->animations above.
        gm->swingLeftAnimation = "SwingLeft";
        gm->swingRightAnimation = "SwingRight";
        gm->oversPerGame = o.overs;
        auto& ui = gm->uiInfo;
        auto* bt = &board.GetTransform();
        // Each pair joins a member pointer to an object name: the "bowler" entry makes a text of
        // that name under the board and stores it in ui.bowler. A new label of the scoreboard
        // needs only a new pair.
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
        // Cells reads these back in the same order, Cell0 first.
        for (int i = 0; i < 6; ++i) ui.runsPerBowl.push_back(&NewText("Cell" + std::to_string(i), bt));
        // Puts the text and its shadow component on one object and answers the shadow, which is
        // the type the two score fields take.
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
        // The list holds pointers to the fields, so the loop works through the originals and
        // copies no reference.
        for (auto* shown : {&ui.betweenPoolMatchesEnable, &ui.betweenFinalsMatchesEnable}) (*shown)->SetActive(false);
        ui.enableToShowOut = &NewObject("OutBanner");
        ui.enableToShowWin = &NewObject("WinBanner");
        ui.enableToShowLoss = &NewObject("LossBanner");
        ui.enableToShowCompleteVictory = &NewObject("VictoryBanner");
        for (auto* banner : {&ui.enableToShowOut, &ui.enableToShowLoss, &ui.enableToShowCompleteVictory})
            (*banner)->SetActive(false);
        menuCue = &NewObject("MenuCue").AddComponent<engine::Image>();
        // The component is disabled while its object stays active, so a test checks Enabled on the
        // cue, not Shown.
        menuCue->Enabled(false);
        ui.enableWhileMenuOpen = {menuCue};
        SceneObject& stumps = SceneObject::Create("Stumps");
        ui.wicketImage = &stumps.AddComponent<engine::SpriteRenderer>();
        // Two different sprites, so that a test can tell the normal wicket from the hit one.
        ui.wicketNormal = sheet->sprites[0];
        ui.wicketHit = sheet->sprites[1];

        // Clearing after the first frame leaves Count and Errors with the lines of the match
        // itself; whatever Build logged is dropped.
        StepFrames(1, kStep);
        log.Clear();
    }

    // --- reading the scoreboard ---
    static std::string T(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    // Uses at, so an index beyond the panels made throws instead of reading past the end.
    BatterPanel& Row(int i) { return *gm->uiInfo.batterPanels.at(static_cast<size_t>(i)); }
    std::vector<std::string> Cells() {
        std::vector<std::string> out;
        for (auto& c : gm->uiInfo.runsPerBowl) out.push_back(T(c));
        return out;
    }
    // Looks at the object's own flag, not its parents', and a null reference counts as hidden.
    bool Shown(const Ref<SceneObject>& object) { return object && object->ActiveSelf(); }
    // Pointer distance into the roster, 2 for the third team. It holds only while fieldTeam()
    // points into teamData->teams, so the roster must not grow once a match is set up.
    int FieldIndex() { return static_cast<int>(gm->fieldTeam() - teamData->teams.data()); }
    // Compares whole lines, unlike Adverts.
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
    // Measures real time, whereas Now and RunTo go by game time.
    void Run(float seconds) { StepSeconds(seconds, kStep); }
    // Steps until `done` (at most `limit` seconds); false on time-out.
    bool RunUntil(const std::function<bool()>& done, float limit = 30.0f) {
        // The default limit comes to about 3000 frames. `done` is asked before each step, so a
        // condition already met costs no frame, and once more after the loop, so one met on the
        // last frame still counts. It should have no side effects.
        for (int i = 0; i < static_cast<int>(limit / kStep) && !done(); ++i) Step();
        return done();
    }
    // Press and release go into separate frames, so the key is held for one frame and a tap takes
    // 0.02 s.
    void Tap() {
        input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::Space));
        Step();
        input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::Space));
        Step();
    }
    // Answers the batting-order display, waits for the delivery to be drawn and
    // releases it; answers the release time.
    double Release() {
        // Read before the tap, so that the wait below sees this delivery and not an earlier one.
        // The checks are EXPECT because ASSERT cannot be used in a function that returns a value;
        // after a failure the remaining steps still run.
        int balls = gm->ballsThrown;
        EXPECT_TRUE(RunUntil([&] { return Shown(gm->uiInfo.batOrderDisplayControl); })) << "no batting-order display";
        Run(0.25f);
        Tap();
        EXPECT_TRUE(RunUntil([&] { return gm->ballsThrown > balls; })) << "no delivery";
        GameManager::PitchNow();
        // The base for RunTo: with the standard delivery, RunTo(release, 0.7) stops inside the 0.6
        // to 0.8 window.
        return Now();
    }
    // Runs to `seconds` after `release`.
    void RunTo(double release, double seconds) {
        while (Now() + 1e-6 < release + seconds) Step();
    }
    // A swing whose contact comes at once.
    void Contact(bool left = true) {
        // No frame passes between swing and contact, so the contact falls at the current game
        // time, the moment RunTo stopped at.
        if (left)
            gm->SwingLeft();
        else
            gm->SwingRight();
        GameManager::HitNow();
    }
    // Fails the test if the ball is not over within RunUntil's default 30 seconds.
    void FinishBall() { EXPECT_TRUE(RunUntil([&] { return gm->bowlIsOver; })); }

    // A quick match between teams 0 (batting) and 1 with a known target.
    void StartQuickMatch(int batting = 0, int fielding = 1) {
        gm->SetBattingTeam(batting);
        // A negative index skips this call, for tests that leave the opponent to the controller.
        if (fielding >= 0) gm->SetFieldingTeam(fielding);
        gm->StartGame();
    }

    // None of these is owned here. SetUp fills `input` and Build the rest; they must not be used
    // after TearDown has destroyed the world.
    engine::InputSystem* input = nullptr;
    TeamData* teamData = nullptr;
    engine::Texture* texture = nullptr;
    velmora::SpriteSheet* sheet = nullptr;
    SceneObject* canvas = nullptr;
    engine::Material* batterMaterial = nullptr;
    engine::Material* fielderMaterial = nullptr;
    engine::Image* menuCue = nullptr;
    ProbeManager* gm = nullptr;
};

}  // namespace cricket::testing
