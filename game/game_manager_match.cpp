// The match controller in play: deliveries (RandomPitch, PitchNow, EndBowl), swings
// and their resolution (SwingLeft/Right, HitNow, AttemptHit, HitWicket), runs and
// dismissals (AddRuns, PutCurrentBatterOut, Out), and the match routine (StartGame,
// StartMatch, RunGame).

#include <optional>
#include <string>
#include <vector>

#include "core/extensions/collections.h"
#include "core/velmora.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/game_manager.h"
#include "game/match_context.h"
#include "game/swing_timing.h"

namespace cricket {

namespace UE = velmora::UtilityExtensions;

namespace {

// Writes to a label if it still exists. An empty reference is skipped silently, so callers need no
// check of their own.
void Show(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (engine::Text* t = widget.Get()) t->text = text;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* g = object.Get()) g->SetActive(shown);
}

// Sorts outcomes by a piece of their name: sixRightBack and sixLeftFront both count as "six". The
// scoring in AttemptHit therefore depends on the exact, case-sensitive spelling that
// HitData::NameOf returns.
bool NameHas(HitData::HitType type, const char* part) {
    return std::string(HitData::NameOf(type)).find(part) != std::string::npos;
}

// The quick match's opponents are drawn from the first fourteen teams.
constexpr int32_t kQuickMatchTeams = 14;

}  // namespace

// --- deliveries ------------------------------------------------------------------------------

void GameManager::Play(const engine::Ref<velmora::AnimatedSprite>& figure, const std::string& animation) {
    velmora::AnimatedSprite* animator = figure.Get();
    if (!animator) {
        ReportOnce("figure " + animation, "there is no figure to play '" + animation + "'");
        return;
    }
    // An animation that cannot be played is reported and swallowed here, so the error does not
    // travel up into the delivery or the swing that asked for it.
    try {
        animator->PlayAnimation(animation);
    } catch (const engine::Error& e) {
        ReportOnce("figure " + animation, e.what());
    }
}

// Draws the delivery and starts the bowler's animation, nothing more; the ball itself is released
// by PitchNow.
void GameManager::RandomPitch() {
    PitchData* data = pitchData.Get();
    if (!data || data->pitches.empty()) {
        ReportOnce("pitches", "there are no deliveries (pitchData) to bowl; the ball ends at once");
        // Sets bowlIsOver, which RunGame waits for after calling this method; without it that wait
        // would never end. The ball counts towards the over but not in ballsThrown.
        EndBowl();
        return;
    }
    const int32_t drawn = engine::Random::Range(0, static_cast<int32_t>(data->pitches.size()));
    if (BatterPanel* row = currentBatterInfo())
        row->Balls(row->Balls() + 1);
    else
        ReportOnce("rows", "there is no scoreboard row for the striker (batter " + std::to_string(currentBatterIndex) +
                               ")");
    // Counted when the delivery is drawn, not when it is released; ScoreboardSummary takes the
    // career record's balls from here.
    ballsThrown += 1;
    currentPitchIndex_ = drawn;
    Play(pitcher, "Pitch");
}

// Releases the drawn delivery. It works on the current `single` rather than on `this`, and does
// nothing when there is none.
void GameManager::PitchNow() {
    GameManager* gm = single.Get();
    if (!gm) return;
    Pitch* pitch = gm->currentPitch();
    if (!pitch) {
        engine::Log::Error(gm->Who() + ": PitchNow without a delivery being bowled");
        return;
    }
    // Cleared before the wicket is scheduled below: HitWicket does nothing while pitchWasHit is
    // true, so a value left from the previous ball would save the batter.
    gm->pitchWasHit = false;
    gm->struckBallInPlay_ = false;
    gm->SetBallInPlay(true);
    if (Ball* b = gm->ball.Get()) {
        b->Owner().SetActive(true);
        pitch->Execute(b->Owner());
    } else {
        // Without a ball the delivery still runs its course, so the match goes on.
        gm->ReportOnce("ball", "there is no ball to bowl");
        velmora::Velmora::StartFloatingCoroutine(BallForce::EndBowlSoon());
        // AttemptHit measures the moment of contact from this start time, so it is set by hand on
        // the path where Execute is not called.
        pitch->pitchStartTime = static_cast<float>(engine::World::Current().GameTime());
    }
    // The wicket is scheduled at release and decided later: a shot played before hitsWicketAtTime
    // sets pitchWasHit, and HitWicket then returns without effect.
    if (pitch->hitsWicket) gm->CallLater("HitWicket", pitch->hitsWicketAtTime);
}

// Closes the ball: moves the over on, changes the bowler after six balls and lets RunGame
// continue.
void GameManager::EndBowl() {
    GameManager* gm = single.Get();
    if (!gm) return;
    // The ball is dead: an advert held back while it was in play may start now.
    gm->SetBallInPlay(false);
    gm->struckBallInPlay_ = false;
    gm->currentPitchInOver(gm->currentPitchInOver_ + 1);
    gm->currentRuns(gm->currentRuns_);
    // The count runs from 0 to 5 within an over. The sixth ball raises it from 5 to 6, which
    // starts the next over and puts the count back to 0.
    if (gm->currentPitchInOver_ > 5) {
        gm->currentOver += 1;
        // currentOver starts at 1, so with oversPerGame at 5 the game ends when the fifth over
        // closes and currentOver becomes 6. RunGame checks the same limit before each ball.
        if (gm->currentOver > gm->oversPerGame) gm->EndGame();
        gm->currentPitchInOver(0);
        Team* field = gm->fieldTeam();
        const auto bowlers = field ? static_cast<int32_t>(field->players.size()) : 0;
        // Wraps round the squad: with 11 players, index 10 is followed by 0. The check for an
        // empty side also keeps the remainder from dividing by zero.
        if (bowlers > 0) gm->currentBowlerIndex = (gm->currentBowlerIndex + 1) % bowlers;
        if (Player* bowler = gm->currentBowler()) Show(gm->uiInfo.bowler, bowler->name);
        gm->ResetBallCells();
    }
    // Set last, so the over, the bowler and the ball cells are already up to date when RunGame's
    // wait loop sees it.
    gm->bowlIsOver = true;
}

// --- batting ----------------------------------------------------------------------------------

void GameManager::Swing(Pitch::StrikeType side, const std::string& animation) {
    // One swing per ball: the flag stays set until RunGame clears it for the next delivery, and
    // further presses are ignored.
    if (swung) return;
    // One-button batting plays the delivery's best side (before the first delivery is
    // drawn there is nothing to choose by, and the key's own side plays).
    const Pitch* pitch = oneButton_ ? currentPitch() : nullptr;
    if (pitch) side = BestSide(pitch->strikeTimes);
    SetShown(uiInfo.gameplayDisplayControl, false);
    // Kept for AttemptHit, which decides the shot later, when HitNow is called.
    currentStrike = side;
    // With one-button batting the animation must follow the side chosen above, because the one
    // passed in belongs to the key that was pressed.
    Play(batter, pitch ? (side == Pitch::StrikeType::Left ? swingLeftAnimation : swingRightAnimation) : animation);
    swung = true;
}

void GameManager::SwingLeft() { Swing(Pitch::StrikeType::Left, swingLeftAnimation); }

void GameManager::SwingRight() { Swing(Pitch::StrikeType::Right, swingRightAnimation); }

// Goes through CountedShot instead of starting AttemptHit directly. shotsCounting_ thus stays
// raised until the runs are added, and the career record waits for them.
void GameManager::HitNow() {
    if (GameManager* gm = single.Get()) gm->StartRoutine(gm->CountedShot());
}

// Resolves a swing: asks the delivery for the outcome, relaunches the ball, then waits for the
// runs or the dismissal to be entered.
engine::Routine GameManager::AttemptHit() {
    Pitch* pitch = currentPitch();
    if (!pitch) co_return;
    const HitData::HitType outcome = pitch->AttemptHit(currentStrike);
    // Raised before the outcome is examined, so listeners hear of misses (NONE) as well as hits.
    onSwingContact.Raise(*pitch, currentStrike,
                         static_cast<float>(engine::World::Current().GameTime()) - pitch->PitchStartTime(), outcome);
    if (outcome != HitData::HitType::NONE) {
        HitData* table = hitdata.Get();
        // The enum's value is the position in hits, so the table must be kept in the order of
        // HitType; HitForType relies on the same rule.
        const auto index = static_cast<int32_t>(outcome);
        if (table && UE::IsValidIndexFor(index, table->hits) && ball)
            table->hits[static_cast<size_t>(index)].ExecuteForceOnly(ball->Owner());
        else
            ReportOnce(std::string("shot ") + HitData::NameOf(outcome),
                       std::string("there is no shot launch for ") + HitData::NameOf(outcome) +
                           " (hitdata holds " + std::to_string(table ? table->hits.size() : 0) +
                           " entries) or no ball; the ball is not relaunched");
        // Set even when the ball could not be relaunched, and for the "out" outcomes too. A batter
        // dismissed here is therefore not dismissed again by the HitWicket call scheduled in
        // PitchNow.
        pitchWasHit = true;
        struckBallInPlay_ = true;
    }
    if (NameHas(outcome, "six")) {
        // Sixes and fours go on the row at once while their runs follow about two seconds later. A
        // career summary taken in between already has the boundary, and CareerMatchSettled then
        // only needs to refresh the runs and the result.
        if (BatterPanel* row = currentBatterInfo()) row->Sixes(row->Sixes() + 1);
        co_await AddRuns(6);
    } else if (NameHas(outcome, "four")) {
        if (BatterPanel* row = currentBatterInfo()) row->Fours(row->Fours() + 1);
        co_await AddRuns(4);
    } else if (NameHas(outcome, "three")) {
        SwapBatters();
        co_await AddRuns(3);
    } else if (NameHas(outcome, "two")) {
        co_await AddRuns(2);
    } else if (NameHas(outcome, "out")) {
        co_await PutCurrentBatterOut("Bowled");
    } else {
        currentRuns(currentRuns_);
        co_return;
    }
    currentRuns(currentRuns_);
}

void GameManager::HitWicket() {
    // The call was scheduled when the ball was released, so this is where a shot played in the
    // meantime cancels the wicket.
    if (pitchWasHit) return;
    if (engine::SpriteRenderer* stumps = uiInfo.wicketImage.Get()) stumps->sprite = uiInfo.wicketHit;
    StartRoutine(PutCurrentBatterOut("Wicket hit"));
    MatchContext::Current().RequestAdvert(MatchAdvert::Levelfaild);
}

// --- runs and dismissals -------------------------------------------------------------------------

engine::Routine GameManager::AddRuns(int32_t runs) {
    // The score changes only after two waits of one second, during which RunGame carries on. A
    // match can therefore end with runs still to come, which is why CareerMatchSettled holds the
    // record back.
    co_await engine::Seconds(1.0f);
    Show(uiInfo.scoreThisHit, std::to_string(runs));
    if (engine::Text* t = uiInfo.scoreThisHit.Get()) t->Owner().SetActive(true);
    co_await engine::Seconds(1.0f);
    // Looked up again after the wait, since the label may have been destroyed while the routine
    // was suspended.
    if (engine::Text* t = uiInfo.scoreThisHit.Get()) t->Owner().SetActive(false);
    ShowBallCell(currentPitchInOver_, std::to_string(runs));
    if (runs % 2 != 0) {
        SwapBatters();
        RefreshBatterGraphics();
    }
    currentRuns(currentRuns_ + runs);
    if (BatterPanel* row = currentBatterInfo()) row->Runs(row->Runs() + runs);
    if (isTourney) {
        // The target has to be passed, not just reached: with a target of 50, 50 runs do not win
        // and 51 do. Quick matches below follow the same rule.
        if (MatchContext::Current().TournamentTarget() < currentRuns_) {
            won = true;
            // Does not cut the current ball short: RunGame looks at gameIsOver only after
            // bowlIsOver is set.
            gameIsOver = true;
            MatchContext::Current().RequestAdvert(MatchAdvert::VideoAds);
        }
    } else if (nonTourneyRR < currentRuns_) {
        gameIsOver = true;
        won = true;
    }
}

// Takes 1.7 seconds in all, so PutCurrentBatterOut marks the batter out that long after the
// dismissal began.
engine::Routine GameManager::Out() {
    co_await engine::Seconds(1.0f);
    SetShown(uiInfo.enableToShowOut, true);
    co_await engine::Seconds(0.7f);
    SetShown(uiInfo.enableToShowOut, false);
}

// `reason` is taken by value on purpose: the routine is suspended in Out() before using it, and a
// reference to the caller's temporary string would dangle by then.
engine::Routine GameManager::PutCurrentBatterOut(std::string reason) {
    co_await Out();
    Player* bowler = currentBowler();
    if (BatterPanel* row = currentBatterInfo()) {
        Show(row->tOutReason, reason + " by " + (bowler ? bowler->name : std::string()));
        row->FallOfWicket(currentRuns_);
    }
    // This flag drives the innings: RunGame leaves its ball loop when the striker is out and calls
    // NextBatter, and the wicket count is worked out from it.
    if (Player* striker = currentBatter()) striker->isOut = true;
    // A wicket that falls once the innings is over (a ball bowled as the winning runs came)
    // is still counted on the final scoreboard.
    if (gameIsOver) ShowWickets();
}

// Wickets are not stored but derived from the isOut flags: a squad of 11 with 8 not out shows 3.
void GameManager::ShowWickets() {
    Team* team = playerTeam();
    if (!team) return;
    int notOut = 0;
    for (const Player& p : team->players) notOut += p.isOut ? 0 : 1;
    Show(uiInfo.numberOut, std::to_string(static_cast<int>(team->players.size()) - notOut));
}

// --- the match routine -----------------------------------------------------------------------------

void GameManager::ReloadScene() {
    engine::World& world = engine::World::Current();
    world.RequestSceneLoad(world.CurrentSceneIndex());
}

// The checks StartGame and StartMatch share. Refusing while a match runs matters because a second
// RunGame would reset the score and flags the first is using. `operation` only names the caller in
// the log.
bool GameManager::CanStartMatch(const char* operation) {
    if (IsMatchRunning()) {
        engine::Log::Warning(Who() + ": " + operation + " ignored: a match is already running");
        return false;
    }
    if (!playerTeam()) {
        engine::Log::Error(Who() + ": " + operation + ": no batting side was chosen (SetBattingTeam); no match");
        return false;
    }
    return true;
}

// The fielding side is checked here and not in CanStartMatch, because StartGame may choose it only
// after that check. RunGame draws its first bowler from this side, so it must have players.
void GameManager::BeginRunGame() {
    Team* field = fieldTeam();
    if (!field || field->players.empty()) {
        engine::Log::Error(Who() + ": the fielding side " + (field ? "'" + field->name + "' has no players" : "is not chosen") +
                           "; no match");
        return;
    }
    runGame_ = StartRoutine(RunGame());
}

void GameManager::StartGame() {
    if (!CanStartMatch("StartGame")) return;
    gameIsOver = false;
    if (isTourney) {
        // Two kinds of failure come back: no value when there is no tournament manager, a negative
        // index when the run has no first opponent. Neither may reach SetFieldingTeam.
        const std::optional<int32_t> first = MatchContext::Current().StartTournament(playerTeamIndex);
        if (!first) {
            engine::Log::Error(Who() + ": StartGame: a tournament needs a TournamentManager in the scene; no match");
            return;
        }
        // A run the scene's pools cannot hold (reported by the tournament) has no first
        // opponent: no match, whichever side was picked to face.
        if (*first < 0) {
            engine::Log::Error(Who() + ": StartGame: the tournament cannot start a run for '" + playerTeam()->name +
                               "' (no first opponent); no match");
            return;
        }
        SetFieldingTeam(*first);
    } else if (!fieldTeam()) {
        TeamData* data = TeamData::single.Get();
        // With 8 teams loaded and the player on index 3, the candidates are 0 to 7 without 3, so
        // seven remain. A player's team at index 14 or above removes nothing from the list.
        const auto teams = std::min<int32_t>(kQuickMatchTeams, data ? static_cast<int32_t>(data->teams.size()) : 0);
        std::vector<int32_t> candidates;
        for (int32_t i = 0; i < teams; ++i) candidates.push_back(i);
        candidates = UE::Without(candidates, {playerTeamIndex});
        // No side is set in this case, so BeginRunGame finds none and refuses the match.
        if (candidates.empty())
            engine::Log::Error(Who() + ": StartGame: there is no other team to play against");
        else
            SetFieldingTeam(UE::RandomElement(candidates));
    }
    BeginRunGame();
    // BeginRunGame returns nothing, so the running routine is the sign that it succeeded; a
    // refused start is not recorded as a tournament entry.
    if (isTourney && IsMatchRunning()) CareerTournamentEntered();
}

void GameManager::StartMatch() {
    if (!CanStartMatch("StartMatch")) return;
    BeginRunGame();
}

void GameManager::SetUpTarget() {
    if (isTourney) {
        Show(uiInfo.requiredRuns, std::to_string(MatchContext::Current().TournamentTarget()));
        return;
    }
    const std::vector<int32_t>* targets = MatchContext::Current().QuickMatchTargets();
    if (!targets || targets->empty())
        ReportOnce("targets", "there are no targets (TournamentManager.runsRequiredProgression); the target is 0");
    // Drawn once per match; outside tournaments AddRuns compares the score with this value.
    nonTourneyRR = targets ? UE::RandomElement(*targets) : 0;
    Show(uiInfo.requiredRuns, std::to_string(nonTourneyRR));
}

// Plays one match from set-up to result. The other methods steer it through flags: bowlIsOver ends
// the wait for a ball, gameIsOver ends the innings. In a tournament it finishes by starting itself
// again for the next opponent.
engine::Routine GameManager::RunGame() {
    // A. Set-up.
    reported_.clear();
    // `true` settles the record even while a shot is still being counted. It has to come first
    // because it reads currentRuns_ and won, both reset below.
    CareerMatchSettled(true);  // the last match, before its scoreboard is cleared
    ballsThrown = 0;
    SetUpTarget();
    currentRuns(0);
    currentOver = 1;
    currentPitchInOver(0);
    currentBatterIndex = -1;
    otherBatterIndex = -1;
    Team* field = fieldTeam();
    currentBowlerIndex = engine::Random::Range(0, field ? static_cast<int32_t>(field->players.size()) : 0);
    if (Player* bowler = currentBowler()) Show(uiInfo.bowler, bowler->name);
    ResetBallCells();
    if (Team* team = playerTeam())
        for (Player& p : team->players) p.isOut = false;
    Show(uiInfo.numberOut, "0");
    for (auto& r : uiInfo.batterPanels)
        if (BatterPanel* row = r.Get()) {
            row->Reset();
            if (engine::Image* status = row->colorThisToShowOutStatus.Get()) status->color = uiInfo.inColor;
        }
    gameIsOver = false;
    won = false;
    if (isTourney) {
        const bool finals = MatchContext::Current().InFinals();
        SetShown(finals ? uiInfo.betweenFinalsMatchesEnable : uiInfo.betweenPoolMatchesEnable, true);
        co_await WaitInput();
        SetShown(uiInfo.betweenFinalsMatchesEnable, false);
        SetShown(uiInfo.betweenPoolMatchesEnable, false);
        // Reached once the player goes on from the standings (after a loss the scene reloads first).
        CareerRoundReached();
    }
    SetShown(uiInfo.ingameScoreboardEnable, true);

    // B to D, once per ball. `idleTurns` counts passes through B without a ball bowled:
    // a striker who stays out after NextBatter (nobody left to come in) ends the innings.
    int idleTurns = 0;
    while (!gameIsOver) {
        co_await NextBatter();  // B
        Team* team = playerTeam();
        const auto squad = team ? static_cast<int>(team->players.size()) : 0;
        while (true) {  // C
            Player* striker = currentBatter();
            // Leaving this loop leads back to NextBatter, or out of the innings when gameIsOver is
            // set.
            if (!striker || striker->isOut || gameIsOver) break;
            int notOut = 0;
            for (const Player& p : team->players) notOut += p.isOut ? 0 : 1;
            ShowWickets();
            // Batting needs a partner: a squad of 11 is finished when the tenth wicket leaves one
            // player not out. The innings also ends once currentOver has passed oversPerGame.
            if (notOut > 1 && currentOver <= oversPerGame) {
                if (engine::SpriteRenderer* stumps = uiInfo.wicketImage.Get()) stumps->sprite = uiInfo.wicketNormal;
                co_await ShowScorePanel();
                // D. The ball.
                idleTurns = 0;
                // Must be cleared before RandomPitch, which can call EndBowl straight away when
                // there are no deliveries. Clearing it afterwards would lose that signal and leave
                // the loop below waiting forever.
                bowlIsOver = false;
                swung = false;
                SetShown(uiInfo.gameplayDisplayControl, true);
                // The controls are already live during this random delay, so a press made now uses
                // up the ball's single swing.
                co_await engine::Seconds(engine::Random::Range(1.0f, 2.0f));
                RandomPitch();
                while (!bowlIsOver) co_await engine::NextFrame();
                SetShown(uiInfo.gameplayDisplayControl, false);
            } else {
                gameIsOver = true;
                break;
            }
        }
        // Guards against looping without end. For a squad of 11 the limit is 12, so the thirteenth
        // pass in a row without a ball stops the innings.
        if (++idleTurns > squad + 1) {
            engine::Log::Error(Who() + ": no batter can come in; the innings ends");
            gameIsOver = true;
        }
    }

    // E. Match end. The wickets are counted before each ball; the last ball's wicket (the
    // innings ends with that ball) would otherwise stay off the final scoreboard.
    ShowWickets();
    SetShown(uiInfo.ingameScoreboardEnable, false);
    gameIsOver = true;
    // Has to be settled before CareerMatchEnded, which copies `won` into the summary.
    if (currentRuns_ > Target()) won = true;
    CareerMatchEnded();
    if (won) {
        MatchContext::Current().RequestAdvert(MatchAdvert::LevelPauseCompletePanel);
    } else {
        SetShown(uiInfo.enableToShowLoss, true);
    }
    co_await WaitInput();

    // F. After the match.
    SetShown(uiInfo.enableToShowWin, false);
    SetShown(uiInfo.enableToShowLoss, false);
    if (!won) ReloadScene();
    if (!isTourney) {
        ReloadScene();
        co_return;
    }
    const std::optional<TournamentStanding> standing = MatchContext::Current().ReportResult(won);
    if (!standing) {
        engine::Log::Error(Who() + ": the tournament manager is gone; the run ends");
        ReloadScene();
        co_return;
    }
    // Recorded before the branches below, so the title is stored whichever way the routine ends.
    if (standing->wonTournament) CareerTournamentWon();
    Show(uiInfo.numberGameWins, std::to_string(standing->wins));
    Show(uiInfo.numberGameLosses, std::to_string(standing->losses));
    if (standing->nextOpponent >= 0) {
        // The opponent is set before the new RunGame starts, because its set-up reads the fielding
        // side for the first bowler. The scene is not reloaded between these matches.
        SetFieldingTeam(standing->nextOpponent);
        runGame_ = StartRoutine(RunGame());
        engine::Log::Info("nnnnnnnnn");
        co_return;
    }
    // Reached when no opponent is left: a won tournament shows its victory screen until input
    // comes, and any other ending goes straight to the reload.
    if (standing->wonTournament) {
        SetShown(uiInfo.enableToShowCompleteVictory, true);
        co_await WaitInput();
    }
    ReloadScene();
}

}  // namespace cricket
