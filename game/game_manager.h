#pragma once
// The match controller of the match scene: the field (ball, figures, delivery and shot
// tables, team materials), the match state (sides, batters, bowler, overs, balls, runs)
// and the scoreboard (UIInfo, one BatterPanel row per batter).
//
// Sections: set-up and scoreboard (game_manager.cpp); deliveries, swings, runs,
// dismissals and the match routine (game_manager_match.cpp); what a match adds to the
// player's career record (game_manager_career.cpp).
//
// A match is one routine, RunGame, started by StartGame or StartMatch; swings, shot
// resolution, runs, dismissals and the end of each ball run beside it and share the
// plain fields below. Broken scene data (a bad team index, missing rows or cells, no
// deliveries, a side without players) is reported on the log and never crashes.
//
// The tournament a match belongs to and the adverts it asks for are reached through
// MatchContext, which the front end installs.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/text.h"
#include "game/ball.h"
#include "game/ball_force.h"
#include "game/batter_panel.h"
#include "game/career_record.h"
#include "game/hit_data.h"
#include "game/pitch_data.h"
#include "game/team_data.h"
#include "presentation/animated_sprite.h"
#include "ui/shadow_text_mesh.h"

namespace cricket {

class GameManager : public engine::Script {
public:
    // The scoreboard's widgets and rows, set in the scene.
    struct UIInfo {
        engine::Ref<engine::Text> teamName;
        engine::Ref<engine::Text> opposingTeamName;
        engine::Ref<engine::Text> currentBatter;
        engine::Ref<engine::Text> otherBatter;
        engine::Ref<engine::Text> bowler;
        engine::Ref<engine::Text> overStatus;  // "completed overs.balls of this over"
        engine::Ref<engine::Text> currentRuns;
        engine::Ref<engine::Text> scoreThisHit;  // its object is shown briefly per shot
        engine::Ref<engine::Text> teamShorthandName;
        engine::Ref<engine::Text> opposingTeamShorthandName;
        engine::Ref<engine::Text> requiredRuns;
        engine::Ref<engine::Text> numberOut;
        engine::Ref<engine::Text> runRate;  // runs per ball bowled, one decimal
        std::vector<engine::Ref<engine::Text>> runsPerBowl;  // one cell per ball of the over (6)
        engine::Ref<engine::Text> numberGameWins;
        engine::Ref<engine::Text> numberGameLosses;
        engine::Ref<velmora::ShadowTextMesh> currentBatterScore;  // mirrors the striker's runs
        engine::Ref<velmora::ShadowTextMesh> otherBatterScore;    // mirrors the non-striker's runs
        int32_t requiredBatterPanels = 0;  // rows to make: at least the largest squad
        engine::Ref<engine::RectangleTransform> batterPanelContainer;
        engine::Ref<BatterPanel> batterPanelTemplate;  // cloned, then destroyed
        engine::Ref<engine::SceneObject> batOrderDisplayControl;
        engine::Ref<engine::SceneObject> gameplayDisplayControl;  // the swing controls
        engine::Ref<engine::SceneObject> betweenPoolMatchesEnable;
        engine::Ref<engine::SceneObject> betweenFinalsMatchesEnable;
        engine::Ref<engine::SceneObject> ingameScoreboardEnable;
        engine::Ref<engine::SceneObject> enableToShowOut;
        engine::Ref<engine::SceneObject> enableToShowWin;  // only ever hidden here
        engine::Ref<engine::SceneObject> enableToShowLoss;
        engine::Ref<engine::SceneObject> enableToShowCompleteVictory;
        engine::Color outColor{1.0f, 0.5f, 0.5f, 1.0f};  // red, halfway to white
        engine::Color inColor = engine::Color::White();
        std::vector<engine::Ref<engine::SwitchableComponent>> enableWhileMenuOpen;  // on while waiting for a tap
        engine::Ref<engine::SpriteRenderer> wicketImage;
        engine::Ref<engine::Sprite> wicketNormal;
        engine::Ref<engine::Sprite> wicketHit;
        std::vector<engine::Ref<BatterPanel>> batterPanels;  // made by Init; row i is player i

        // Clones the template into requiredBatterPanels rows stacked from the top of
        // the container, each 1/n of its height, then destroys the template.
        void Init();
    };

    // The live instance; empty once it is gone.
    static inline engine::Ref<GameManager> single;
    // Raised at each swing's contact, before it is scored: the delivery, the side swung,
    // the contact in seconds after release and the outcome. For listeners only; raising
    // it changes nothing of the match.
    static inline engine::Event<const Pitch&, Pitch::StrikeType, float, HitData::HitType> onSwingContact;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::Material> batterMaterial;   // shared by the batting side's figures
    engine::Ref<engine::Material> fielderMaterial;  // shared by the fielding side's figures
    engine::Ref<PitchData> pitchData;
    engine::Ref<HitData> hitdata;
    engine::Ref<Ball> ball;
    engine::Ref<velmora::AnimatedSprite> batter;
    engine::Ref<velmora::AnimatedSprite> pitcher;
    engine::Ref<velmora::AnimatedSprite> fieldFarLeft;
    engine::Ref<velmora::AnimatedSprite> fieldLeft;
    engine::Ref<velmora::AnimatedSprite> fieldRight;
    engine::Ref<velmora::AnimatedSprite> fieldFarRight;
    std::string swingLeftAnimation;
    std::string swingRightAnimation;
    int32_t oversPerGame = 4;
    // The time during the animation at which the bat hits the ball. If the bat 'hits'
    // at one second into the animation, set this to 1. (Not read: the swing
    // animation's "HitNow" frame message decides the moment.)
    float ballHitTime = 0.0f;
    UIInfo uiInfo;

    // --- match state -----------------------------------------------------------------
    Pitch::StrikeType currentStrike = Pitch::StrikeType::Either;  // side of the last swing
    int32_t playerTeamIndex = -1;   // the batting side's team index; -1 before one is chosen
    int32_t currentBatterIndex = 0;  // striker, in the batting side's players; -1 before the first
    int32_t otherBatterIndex = 1;    // non-striker; -1 before the first
    int32_t currentBowlerIndex = 0;  // in the fielding side's players
    int32_t currentOver = 0;         // the over being bowled, from 1
    int32_t ballsThrown = 0;         // balls bowled in the innings
    bool gameIsOver = false;
    bool bowlIsOver = false;  // the current ball is finished
    bool swung = true;        // this ball's swing is used up (true blocks swinging)
    bool isTourney = false;
    bool won = false;
    int32_t nonTourneyRR = 0;  // the target of a quick match
    bool pitchWasHit = false;  // the current ball was struck
    // The bat has sent this ball away and the ball is not yet dead (the camera and the
    // ball's streak follow it).
    bool StruckBallInPlay() const { return struckBallInPlay_; }

    // --- properties ------------------------------------------------------------------
    int32_t currentRuns() const { return currentRuns_; }
    // Stores the total and shows it with the run rate (runs per ball; "0" before a ball).
    void currentRuns(int32_t value);
    int32_t currentPitchInOver() const { return currentPitchInOver_; }
    // Stores the balls of this over and shows the over text "(currentOver - 1).value".
    void currentPitchInOver(int32_t value);
    // The sides, the batters, the bowler and the striker's row; nullptr while there is
    // none (no side chosen, an index outside the squad or the rows).
    Team* playerTeam() const;
    Team* fieldTeam() const;
    Player* currentBatter() const;
    Player* otherBatter() const;
    Player* currentBowler() const;
    BatterPanel* currentBatterInfo() const;
    // The delivery being bowled; nullptr until the first ball.
    Pitch* currentPitch() const;
    // The target: above it wins (the tournament's in a tournament, else nonTourneyRR).
    int32_t Target() const;

    // --- operations --------------------------------------------------------------------
    // Makes team `teamIndex` of the roster the batting side: name, kit, rows reset and
    // named, players not out. An index outside the roster is an error; nothing changes.
    void SetBattingTeam(int32_t teamIndex);
    // Makes team `teamIndex` the fielding side: names and kit. Bad index as above.
    void SetFieldingTeam(int32_t teamIndex);
    void SetTournamentMode(bool on) { isTourney = on; }
    // Starts a match: a tournament run (first opponent) or a quick match (an opponent
    // drawn unless one was chosen). Ignored with a warning while a match runs.
    void StartGame();
    // Starts a match with the sides as they are.
    void StartMatch();
    // The swing controls (and the arrow keys): one swing per ball. With one-button batting
    // either plays the side the delivery being bowled is best played on.
    void SwingLeft();
    void SwingRight();
    // The bowler's release frame: shows and launches the ball (on the live controller).
    static void PitchNow();
    // The batter's contact frame: resolves the swing (on the live controller).
    static void HitNow();
    // Three seconds after release: counts the ball, ends the over (bowler rotation, cells
    // reset) and the innings after the last over, and lets the match go on.
    static void EndBowl();
    // Exchanges the striker and the non-striker, nothing else.
    void SwapBatters();
    // Shows the batters' names and points the score mirrors at their runs.
    void RefreshBatterGraphics();
    // True while a match routine runs.
    bool IsMatchRunning() const { return runGame_.IsRunning(); }
    // One-button batting (game/one_button_batting.h), as read when the match loaded: every
    // swing plays the side the delivery being bowled is best played on.
    bool OneButtonBatting() const { return oneButton_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The routines the match runs and waits for.
    engine::Routine WaitInput();
    engine::Routine ShowScorePanel();
    engine::Routine NextBatter();
    engine::Routine RunGame();
    engine::Routine AttemptHit();
    engine::Routine AddRuns(int32_t runs);
    engine::Routine PutCurrentBatterOut(std::string reason);
    engine::Routine Out();
    // Draws a delivery, counts the ball and starts the bowler's animation.
    void RandomPitch();
    // The stumps check of a delivery that hits them (called by name "HitWicket").
    void HitWicket();
    void EndGame();
    // The match as its scoreboard shows it now, for the career record.
    CareerMatch ScoreboardSummary() const;
    // What the stored career record hears of the batting side's play (nothing without a
    // batting side): a tournament run begun, its current match's round reached, the
    // tournament won; and the match ended, recorded as its scoreboard shows it once the
    // shots still being counted (their runs come two seconds after contact) are in, or
    // when the match scene goes or the next match begins before that.
    void CareerTournamentEntered() const;
    void CareerRoundReached() const;
    void CareerTournamentWon() const;
    void CareerMatchEnded();
    void CareerMatchSettled(bool now = false);
    // A swing's resolution (AttemptHit), counted while it runs.
    engine::Routine CountedShot();
    void SetTeamMaterial(engine::Material* mat, const Team& team);

private:
    friend void RegisterGameManagerTypes();

    // Tells the match context that a ball is bowled or dead, once per change.
    void SetBallInPlay(bool inPlay);
    bool ballInPlay_ = false;

    std::string Who() const;
    // Logs `text` as an error once per match for each `key`.
    void ReportOnce(const std::string& key, const std::string& text);
    Team* TeamAt(const char* operation, int32_t teamIndex);
    void Swing(Pitch::StrikeType side, const std::string& animation);
    void Play(const engine::Ref<velmora::AnimatedSprite>& figure, const std::string& animation);
    void ResetBallCells();
    // numberOut shows the batting side's players out.
    void ShowWickets();
    void ShowBallCell(int32_t index, const std::string& text);
    bool CanStartMatch(const char* operation);
    void BeginRunGame();
    // Shows the match's target: the tournament's, or one drawn for a quick match.
    void SetUpTarget();
    void ReloadScene();

    int32_t currentRuns_ = 0;
    int32_t shotsCounting_ = 0;        // swings whose runs are not yet on the scoreboard
    // The match that has ended and waits for its shots to be counted, as its scoreboard
    // showed it then (only its runs and result can change after).
    std::optional<CareerMatch> careerMatch_;
    bool oneButton_ = false;
    bool struckBallInPlay_ = false;
    int32_t currentPitchInOver_ = 0;
    int32_t fieldTeamIndex_ = -1;    // -1: no fielding side yet
    int32_t currentPitchIndex_ = -1;  // in pitchData's pitches; -1 before the first ball
    engine::RoutineHandle runGame_;
    std::set<std::string> reported_;
};

void RegisterGameManagerTypes();

}  // namespace cricket
