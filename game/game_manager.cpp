// The match controller's set-up and scoreboard: creation, the batter rows, the sides,
// the properties behind the score and over texts, the waits for a tap and the
// arrival of the next batter. Deliveries, batting, scoring and the match routine are
// in game_manager_match.cpp.

#include "game/game_manager.h"

#include <algorithm>

#include "core/annotations.h"
#include "core/extensions/collections.h"
#include "core/extensions/colours.h"
#include "core/extensions/components.h"
#include "core/extensions/maths.h"
#include "core/serialization_attributes.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/match_context.h"
#include "game/one_button_batting.h"
#include "game/swing_feedback.h"

namespace cricket {

namespace UE = velmora::UtilityExtensions;

namespace {

// A widget left unset in the scene is skipped without a word, so the setters below write to the
// scoreboard with no checks of their own.
void Show(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (engine::Text* t = widget.Get()) t->text = text;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* g = object.Get()) g->SetActive(shown);
}

// Bounds-checked element access: a pointer into the sequence itself, or nullptr outside it. For a
// vector of Refs the pointer is to the slot, and the Ref in it may still be empty, so such callers
// check twice. The pointer must not be kept across a change of the sequence's size.
template <class Seq>
auto* At(Seq& seq, int32_t index) {
    return UE::IsValidIndexFor(index, seq) ? &seq[static_cast<size_t>(index)] : nullptr;
}

// Any key, mouse button or touch went down this frame.
bool AnyPressThisFrame() {
    if (engine::Input::AnyKeyDown()) return true;
    // A touch counts only in the frame it begins, so a finger already resting on the screen does
    // not answer a wait.
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

// --- UIInfo --------------------------------------------------------------------------

void GameManager::UIInfo::Init() {
    // A negative count is raised to zero first, because the cast to size_t below would turn it
    // into an enormous size.
    const int32_t n = std::max(requiredBatterPanels, 0);
    BatterPanel* templ = batterPanelTemplate.Get();
    // The slots exist before the template is checked, so without a template the vector still has n
    // entries, all empty. Readers therefore have to test the Ref as well as the index.
    batterPanels.assign(static_cast<size_t>(n), {});
    if (!templ) {
        if (n > 0) engine::Log::Error("GameManager.UIInfo.Init: there is no batter panel template to make the rows from");
        return;
    }
    auto* templRect = templ->Owner().GetRectangleTransform();
    for (int32_t i = 0; i < n; ++i) {
        BatterPanel* row = UE::Instantiate(templ);
        // A failed clone leaves its slot empty and the loop goes on, which keeps row i belonging
        // to player i for the rows after it.
        if (!row) continue;
        engine::RectangleTransform* rect = row->Owner().GetRectangleTransform();
        if (rect) {
            rect->SetParent(batterPanelContainer.Get(), false);
            rect->LocalScale({1.0f, 1.0f, 1.0f});
            // The container's height is split into n equal strips counted down from the top. With
            // n = 4, row 1 runs from anchor 0.75 down to 0.5, row 0 starts at 1 and row 3 ends at
            // 0.
            const float top = 1.0f - static_cast<float>(i) / static_cast<float>(n);
            const float bottom = 1.0f - static_cast<float>(i + 1) / static_cast<float>(n);
            rect->AnchorMax(UE::WithY(rect->AnchorMax(), top));
            rect->AnchorMin(UE::WithY(rect->AnchorMin(), bottom));
            if (templRect) {
                // Anchors give the strip and the template's offsets give the margins within it, so
                // the offsets are copied once the anchors are final.
                rect->OffsetMin(templRect->OffsetMin());
                rect->OffsetMax(templRect->OffsetMax());
            }
        } else {
            // An object without a rectangle has no anchors to stack by, so it is only put under
            // the container at normal scale.
            row->GetTransform().SetParent(batterPanelContainer.Get(), false);
            row->GetTransform().LocalScale({1.0f, 1.0f, 1.0f});
        }
        SetShown(row->enableToHighlight, false);
        batterPanels[static_cast<size_t>(i)] = row;
    }
    // The template goes after the last clone has been made from it. Init is therefore a one-time
    // step: it empties the row slots at its start and needs a live template to fill them again.
    engine::Destroy(templ->Owner());
}

// --- creation and frames ----------------------------------------------------------------

void GameManager::OnCreate() {
    // The static operations called from animation frames find the controller through this
    // reference, so it is set at creation, before the first frame.
    single = this;
    oneButton_ = OneButtonBatting::Read();
}

// A match left with a ball in play leaves no advert waiting for that ball.
void GameManager::OnDestroy() {
    SetBallInPlay(false);
    // Passing true has an ended match recorded at once instead of waiting for shots still being
    // counted.
    CareerMatchSettled(true);
}

// Passes on changes only, so callers may repeat the same value freely, as OnDestroy does when no
// ball is in play. The flag is stored before the context is told, so a nested call with the same
// value returns at once.
void GameManager::SetBallInPlay(bool inPlay) {
    if (inPlay == ballInPlay_) return;
    ballInPlay_ = inPlay;
    MatchContext::Current().BallInFlight(inPlay);
}

// The rows are made here, so a side chosen before the first frame would find no rows to name.
void GameManager::OnFirstFrame() {
    uiInfo.Init();
    SetShown(uiInfo.batOrderDisplayControl, false);
    SetShown(uiInfo.gameplayDisplayControl, false);
    SetShown(uiInfo.ingameScoreboardEnable, false);
    // The hide is requested first, which leaves showing the banner as the last request made.
    MatchContext::Current().RequestAdvert(MatchAdvert::HideBanner);
    MatchContext::Current().RequestAdvert(MatchAdvert::ShowBanner);
}

void GameManager::OnUpdate() {
    // Right is tried first, so it comes before left if both keys go down in the same frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::Right)) SwingRight();
    if (engine::Input::GetKeyDown(engine::KeyCode::Left)) SwingLeft();
}

std::string GameManager::Who() const { return "GameManager on '" + Owner().Name() + "'"; }

void GameManager::ReportOnce(const std::string& key, const std::string& text) {
    // The key alone decides, not the text: insert reports true only the first time a key is seen.
    // Several messages share the key "rows", so with 8 rows and 11 players only batter 8 is
    // logged, and ShowScorePanel then stays quiet about its missing row too.
    if (reported_.insert(key).second) engine::Log::Error(Who() + ": " + text);
}

// --- sides ---------------------------------------------------------------------------------

Team* GameManager::TeamAt(const char* operation, int32_t teamIndex) {
    // The lookup for operations given an index from outside: a bad index is logged with the
    // operation's name, while the accessors below return nullptr silently. A missing TeamData is
    // reported as a roster of 0 teams. The result points into the shared roster, so writes through
    // it change the roster.
    TeamData* data = TeamData::single.Get();
    const size_t count = data ? data->teams.size() : 0;
    if (!data || !UE::IsValidIndexFor(teamIndex, data->teams)) {
        engine::Log::Error(Who() + ": " + operation + "(" + std::to_string(teamIndex) + "): team " +
                           std::to_string(teamIndex) + " is out of range; the roster has " + std::to_string(count) +
                           " teams");
        return nullptr;
    }
    return &data->teams[static_cast<size_t>(teamIndex)];
}

// The side is looked up by index at each call instead of being kept as a pointer, so the result
// follows playerTeamIndex and the roster as they are now. The batter and bowler accessors build on
// this and give nullptr when their side is missing.
Team* GameManager::playerTeam() const {
    TeamData* data = TeamData::single.Get();
    return data ? At(data->teams, playerTeamIndex) : nullptr;
}

Team* GameManager::fieldTeam() const {
    TeamData* data = TeamData::single.Get();
    return data ? At(data->teams, fieldTeamIndex_) : nullptr;
}

Player* GameManager::currentBatter() const {
    Team* team = playerTeam();
    return team ? At(team->players, currentBatterIndex) : nullptr;
}

Player* GameManager::otherBatter() const {
    Team* team = playerTeam();
    return team ? At(team->players, otherBatterIndex) : nullptr;
}

Player* GameManager::currentBowler() const {
    Team* team = fieldTeam();
    return team ? At(team->players, currentBowlerIndex) : nullptr;
}

// Uses the striker's index in the squad directly as the row number, which holds because row i is
// player i. Both a missing row and an empty slot give nullptr.
BatterPanel* GameManager::currentBatterInfo() const {
    auto* row = At(uiInfo.batterPanels, currentBatterIndex);
    return row ? row->Get() : nullptr;
}

Pitch* GameManager::currentPitch() const {
    PitchData* data = pitchData.Get();
    return data ? At(data->pitches, currentPitchIndex_) : nullptr;
}

int32_t GameManager::Target() const { return isTourney ? MatchContext::Current().TournamentTarget() : nonTourneyRR; }

void GameManager::SetBattingTeam(int32_t teamIndex) {
    // The index is checked before anything is written, so a bad one leaves the previous side fully
    // in place.
    Team* team = TeamAt("SetBattingTeam", teamIndex);
    if (!team) return;
    playerTeamIndex = teamIndex;
    Show(uiInfo.teamName, team->name);
    SetTeamMaterial(batterMaterial.Get(), *team);
    for (size_t i = 0; i < team->players.size(); ++i) {
        Player& player = team->players[i];
        if (BatterPanel* row = i < uiInfo.batterPanels.size() ? uiInfo.batterPanels[i].Get() : nullptr) {
            // The row is reset before the name is written, so that the reset cannot touch the new
            // name.
            row->Reset();
            Show(row->tName, player.name);
        } else {
            ReportOnce("rows", "there is no scoreboard row for batter " + std::to_string(i) + " of '" + team->name +
                                   "' (" + std::to_string(uiInfo.batterPanels.size()) + " rows)");
        }
        // Done for players without a row too. The flag lives in the roster, so a dismissal left
        // from an earlier match would make NextBatter pass over the player.
        player.isOut = false;
    }
    Show(uiInfo.teamShorthandName, team->shortName);
}

void GameManager::SetFieldingTeam(int32_t teamIndex) {
    Team* team = TeamAt("SetFieldingTeam", teamIndex);
    if (!team) return;
    fieldTeamIndex_ = teamIndex;
    Show(uiInfo.opposingTeamName, team->name);
    Show(uiInfo.opposingTeamShorthandName, team->shortName);
    SetTeamMaterial(fielderMaterial.Get(), *team);
}

void GameManager::SetTeamMaterial(engine::Material* mat, const Team& team) {
    if (!mat) return;
    // The property names have to match those of the material's shader. The figures of a side share
    // one material, so these three writes dress them all.
    mat->SetColor("_Primary", team.jersey);
    mat->SetColor("_Secondary", team.sleeve);
    mat->SetColor("_Skin", team.skin);
}

// --- score and over ----------------------------------------------------------------------

void GameManager::currentRuns(int32_t value) {
    currentRuns_ = value;
    Show(uiInfo.currentRuns, std::to_string(value));
    // Guards the division before the first ball. Six runs from 4 balls show as 1.5. The rate is
    // worked out only when the total is set, so ballsThrown has to be up to date before this call.
    if (ballsThrown != 0)
        Show(uiInfo.runRate, FormatNumber(static_cast<float>(value) / static_cast<float>(ballsThrown), 1));
    else
        Show(uiInfo.runRate, "0");
}

void GameManager::currentPitchInOver(int32_t value) {
    currentPitchInOver_ = value;
    // The text reads currentOver, so a new over must be stored there before this setter is called.
    // In over 3 with 4 balls bowled it shows "2.4", since two overs are complete.
    Show(uiInfo.overStatus, std::to_string(currentOver - 1) + "." + std::to_string(value));
}

void GameManager::ShowBallCell(int32_t index, const std::string& text) {
    auto* cell = At(uiInfo.runsPerBowl, index);
    // A slot can exist and still hold no widget; both cases fall through to the report.
    if (cell && cell->Get()) {
        (*cell)->text = text;
        return;
    }
    ReportOnce("cells", "there is no ball cell " + std::to_string(index) + " in runsPerBowl (" +
                            std::to_string(uiInfo.runsPerBowl.size()) + " cells; six are needed)");
}

void GameManager::ResetBallCells() {
    // Runs at least six times even with fewer cells, so a shortage is reported at the reset and
    // not in the middle of an over. With 4 cells, 0 to 3 are cleared, 4 is reported and 5 is
    // silent under the same key; cells beyond six are cleared as well.
    for (size_t i = 0; i < std::max<size_t>(uiInfo.runsPerBowl.size(), 6); ++i)
        ShowBallCell(static_cast<int32_t>(i), "-");
}

void GameManager::EndGame() {
    // Only the flag marks the end here; the match routine is not stopped by this method.
    gameIsOver = true;
    MatchContext::Current().RequestAdvert(MatchAdvert::VideoAds);
}

// --- batters -------------------------------------------------------------------------------

void GameManager::SwapBatters() { std::swap(currentBatterIndex, otherBatterIndex); }

// Reads the two batter indices afresh. SwapBatters changes only those indices, so this has to
// follow it before the scoreboard shows the exchange.
void GameManager::RefreshBatterGraphics() {
    if (Player* p = currentBatter()) Show(uiInfo.currentBatter, p->name);
    if (Player* p = otherBatter()) Show(uiInfo.otherBatter, p->name);
    // With no row the result is an empty reference, which clears the mirror's target so that it
    // does not go on showing the previous batter's runs.
    auto runsOf = [&](int32_t index) -> engine::Ref<engine::Text> {
        auto* row = At(uiInfo.batterPanels, index);
        return row && row->Get() ? (*row)->tRuns : engine::Ref<engine::Text>();
    };
    if (auto* mirror = uiInfo.currentBatterScore.Get()) mirror->shadowTarget = runsOf(currentBatterIndex);
    if (auto* mirror = uiInfo.otherBatterScore.Get()) mirror->shadowTarget = runsOf(otherBatterIndex);
}

// Brings in a batter after a dismissal: the non-striker becomes the striker, and the next player
// not out becomes the non-striker. Before the first pair it puts in players 0 and 1 instead.
engine::Routine GameManager::NextBatter() {
    Team* team = playerTeam();
    // An empty squad has to leave here, because the index arithmetic below takes a remainder by
    // the squad's size.
    if (!team || team->players.empty()) co_return;
    auto& players = team->players;
    const auto squad = static_cast<int32_t>(players.size());
    if (!UE::IsValidIndexFor(otherBatterIndex, players)) {
        currentBatterIndex = 0;
        otherBatterIndex = 1;
    } else {
        // The dismissed striker's row is coloured before the indices move, since currentBatterInfo
        // follows currentBatterIndex.
        if (Player* striker = currentBatter(); striker && striker->isOut)
            if (BatterPanel* row = currentBatterInfo())
                if (engine::Image* status = row->colorThisToShowOutStatus.Get()) status->color = uiInfo.outColor;
        // p keeps the departing striker and s the new one, so the search can tell when it has come
        // round. If 3 is out with 2 at the other end, and 0 and 1 are already out, 2 takes strike
        // and the search starts at 3, finds him out and stops at 4.
        const int32_t p = currentBatterIndex;
        currentBatterIndex = otherBatterIndex;
        const int32_t s = currentBatterIndex;
        otherBatterIndex = (otherBatterIndex + 1) % squad;
        // Bounded by the squad, so that a squad with nobody left cannot loop forever.
        for (int32_t step = 0; players[static_cast<size_t>(otherBatterIndex)].isOut; ++step) {
            otherBatterIndex = (otherBatterIndex + 1) % squad;
            // Coming round to the new striker means nobody is left. In a squad of 3 with 0 just
            // out, 2 out earlier and 1 remaining, the search goes 2, 0, 1 and ends here. Both
            // indices then name the same player, and the names on the scoreboard are left as they
            // were.
            if ((otherBatterIndex != p && otherBatterIndex == s) || step > squad) co_return;
        }
    }
    RefreshBatterGraphics();
}

// --- waits ---------------------------------------------------------------------------------

engine::Routine GameManager::WaitInput() {
    for (auto& c : uiInfo.enableWhileMenuOpen)
        if (engine::SwitchableComponent* b = c.Get()) b->Enabled(true);
    // Presses in the first fifth of a second are not looked at, so the tap that led here does not
    // also dismiss the wait.
    co_await engine::Seconds(0.2f);
    while (!AnyPressThisFrame()) co_await engine::NextFrame();
    for (auto& c : uiInfo.enableWhileMenuOpen)
        if (engine::SwitchableComponent* b = c.Get()) b->Enabled(false);
}

// Shows the batting order with the two batters' rows highlighted until a tap. A missing row is
// reported or skipped, and the panel still appears.
engine::Routine GameManager::ShowScorePanel() {
    BatterPanel* striker = currentBatterInfo();
    if (!striker)
        ReportOnce("rows", "there is no scoreboard row for the striker (batter " + std::to_string(currentBatterIndex) +
                               ", " + std::to_string(uiInfo.batterPanels.size()) + " rows)");
    // The rows are held as Refs taken before the wait, not looked up again after it. The highlight
    // is thus removed from the same rows even if the batter indices change meanwhile, and a row
    // destroyed during the wait is passed over.
    engine::Ref<BatterPanel> first = striker;
    engine::Ref<BatterPanel> second;
    if (auto* row = At(uiInfo.batterPanels, otherBatterIndex)) second = *row;
    auto highlight = [&](bool shown) {
        if (first) SetShown(first->enableToHighlight, shown);
        if (second) SetShown(second->enableToHighlight, shown);
    };
    highlight(true);
    SetShown(uiInfo.batOrderDisplayControl, true);
    co_await WaitInput();
    SetShown(uiInfo.batOrderDisplayControl, false);
    highlight(false);
}

// --- registration ---------------------------------------------------------------------------

void RegisterGameManagerTypes() {
    using G = GameManager;
    using U = GameManager::UIInfo;
    // The strings are the names by which these fields are looked up at run time, so renaming a
    // member does not require changing its string, while changing a string breaks whatever uses
    // it. The closing annotation belongs to batterPanels, which Init fills and the scene does not.
    engine::Reflect<U>("GameManager.UIInfo")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("teamName", &U::teamName)
        .Field("opposingTeamName", &U::opposingTeamName)
        .Field("currentBatter", &U::currentBatter)
        .Field("otherBatter", &U::otherBatter)
        .Field("bowler", &U::bowler)
        .Field("overStatus", &U::overStatus)
        .Field("currentRuns", &U::currentRuns)
        .Field("scoreThisHit", &U::scoreThisHit)
        .Field("teamShorthandName", &U::teamShorthandName)
        .Field("opposingTeamShorthandName", &U::opposingTeamShorthandName)
        .Field("requiredRuns", &U::requiredRuns)
        .Field("numberOut", &U::numberOut)
        .Field("runRate", &U::runRate)
        .Field("runsPerBowl", &U::runsPerBowl)
        .Field("numberGameWins", &U::numberGameWins)
        .Field("numberGameLosses", &U::numberGameLosses)
        .Field("currentBatterScore", &U::currentBatterScore)
        .Field("otherBatterScore", &U::otherBatterScore)
        .Field("requiredBatterPanels", &U::requiredBatterPanels)
        .Field("batterPanelContainer", &U::batterPanelContainer)
        .Field("batterPanelTemplate", &U::batterPanelTemplate)
        .Field("batOrderDisplayControl", &U::batOrderDisplayControl)
        .Field("gameplayDisplayControl", &U::gameplayDisplayControl)
        .Field("betweenPoolMatchesEnable", &U::betweenPoolMatchesEnable)
        .Field("betweenFinalsMatchesEnable", &U::betweenFinalsMatchesEnable)
        .Field("ingameScoreboardEnable", &U::ingameScoreboardEnable)
        .Field("enableToShowOut", &U::enableToShowOut)
        .Field("enableToShowWin", &U::enableToShowWin)
        .Field("enableToShowLoss", &U::enableToShowLoss)
        .Field("enableToShowCompleteVictory", &U::enableToShowCompleteVictory)
        .Field("outColor", &U::outColor)
        .Field("inColor", &U::inColor)
        .Field("enableWhileMenuOpen", &U::enableWhileMenuOpen)
        .Field("wicketImage", &U::wicketImage)
        .Field("wicketNormal", &U::wicketNormal)
        .Field("wicketHit", &U::wicketHit)
        .Field("batterPanels", &U::batterPanels)
        .Annotate(velmora::HiddenInInspector{});
    // The casts pick the getter and the setter out of overloads that share one name. Writing
    // currentRuns or currentPitchInOver by name goes through the setter, so the scoreboard text
    // follows. HitWicket is registered as non-public because it is a protected method that is
    // still called by name.
    engine::ReflectComponent<G>("GameManager")
        .Base<engine::Script>()
        .StaticField("single", &G::single)
        .Field("batterMaterial", &G::batterMaterial)
        .Field("fielderMaterial", &G::fielderMaterial)
        .Field("pitchData", &G::pitchData)
        .Field("hitdata", &G::hitdata)
        .Field("ball", &G::ball)
        .Field("batter", &G::batter)
        .Field("pitcher", &G::pitcher)
        .Field("fieldFarLeft", &G::fieldFarLeft)
        .Field("fieldLeft", &G::fieldLeft)
        .Field("fieldRight", &G::fieldRight)
        .Field("fieldFarRight", &G::fieldFarRight)
        .Field("swingLeftAnimation", &G::swingLeftAnimation)
        .Field("swingRightAnimation", &G::swingRightAnimation)
        .Field("oversPerGame", &G::oversPerGame)
        .Field("ballHitTime", &G::ballHitTime)
        .Field("currentStrike", &G::currentStrike)
        .Field("playerTeamIndex", &G::playerTeamIndex)
        .Field("currentBatterIndex", &G::currentBatterIndex)
        .Field("otherBatterIndex", &G::otherBatterIndex)
        .Field("currentBowlerIndex", &G::currentBowlerIndex)
        .Field("currentOver", &G::currentOver)
        .Field("ballsThrown", &G::ballsThrown)
        .Field("gameIsOver", &G::gameIsOver)
        .Field("bowlIsOver", &G::bowlIsOver)
        .Field("swung", &G::swung)
        .Field("uiInfo", &G::uiInfo)
        .Field("isTourney", &G::isTourney)
        .Field("won", &G::won)
        .Field("nonTourneyRR", &G::nonTourneyRR)
        .Field("pitchWasHit", &G::pitchWasHit)
        .Property("currentRuns", static_cast<int32_t (G::*)() const>(&G::currentRuns),
                  static_cast<void (G::*)(int32_t)>(&G::currentRuns))
        .Property("currentPitchInOver", static_cast<int32_t (G::*)() const>(&G::currentPitchInOver),
                  static_cast<void (G::*)(int32_t)>(&G::currentPitchInOver))
        .Method("SetBattingTeam", &G::SetBattingTeam)
        .Method("SetFieldingTeam", &G::SetFieldingTeam)
        .Method("SetTournamentMode", &G::SetTournamentMode)
        .Method("StartGame", &G::StartGame)
        .Method("StartMatch", &G::StartMatch)
        .Method("SwingLeft", &G::SwingLeft)
        .Method("SwingRight", &G::SwingRight)
        // The static operations, reachable by name on the controller's object too.
        .Method("PitchNow", [](G&) { G::PitchNow(); })
        .Method("HitNow", [](G&) { G::HitNow(); })
        .Method("EndBowl", [](G&) { G::EndBowl(); })
        .Method("SwapBatters", &G::SwapBatters)
        .Method("RefreshBatterGraphics", &G::RefreshBatterGraphics)
        .Method("HitWicket", &G::HitWicket, engine::Access::NonPublic);
    // The swing feedback types are registered along with the controller, so one call covers both.
    RegisterSwingFeedbackTypes();
}

}  // namespace cricket
