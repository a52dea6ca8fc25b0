/*
 * Plays a tournament as a coroutine that logs one match per wait. TournamentManager supplies each
 * opponent and target, and a random score weighted by the two teams' skill decides the result. A
 * win sends "Cheer" down the crowd's hierarchy to the Supporter scripts and spawns fireworks. The
 * result then goes back to the manager, whose next opponent, or a negative index, continues or
 * ends the loop.
 */
#include "demos/season_demo.h"

#include "core/pool_master.h"
#include "core/velmora.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "frontend/tournament_manager.h"
#include "game/team_data.h"
#include "presentation/animated_sprite_message.h"

namespace cricket::demo {

using engine::Log;

// Falls back to a numbered name when there is no roster or the index is outside it, so log lines
// can always be built.
std::string SeasonCommentary::TeamName(int team) const {
    TeamData* data = TeamData::single.Get();
    if (!data || team < 0 || static_cast<size_t>(team) >= data->teams.size()) return "team " + std::to_string(team);
    return data->teams[static_cast<size_t>(team)].name;
}

void SeasonCommentary::OnFirstFrame() {
    TeamData* data = TeamData::single.Get();
    if (!data || !TournamentManager::single) {
        Log::Error("SeasonCommentary needs TeamData and a TournamentManager in the scene");
        return;
    }
    Log::Info("The roster has " + std::to_string(data->teams.size()) + " teams; " + TeamName(playerTeam) +
              " enter the tournament");
    StartRoutine(PlaySeason());
}

namespace {
// Takes the name by value so that the coroutine keeps its own copy. A reference to the caller's
// temporary would dangle after the wait.
engine::Routine AfterTheFireworks(std::string team) {
    co_await engine::Seconds(1.5f);
    Log::Info("The smoke clears over " + team);
}
}  // namespace

engine::Routine SeasonCommentary::PlaySeason() {
    TournamentManager& tm = *TournamentManager::single;
    // The restart has to come before the first opponent is asked for, so that the run starts
    // afresh.
    tm.Restart(playerTeam);
    int opponent = tm.FindFirstOpponent();
    int match = 1;
    while (opponent >= 0) {
        co_await engine::Seconds(secondsPerMatch);
        // Fetched again after every wait, because the roster may have gone while the routine was
        // suspended.
        TeamData* data = TeamData::single.Get();
        if (!data) co_return;
        int target = TournamentManager::RequiredRuns();
        // The player's side wins by strength here; in the game the player bats.
        int ours = data->teams[static_cast<size_t>(playerTeam)].skill;
        int theirs = data->teams[static_cast<size_t>(opponent)].skill;
        // Multiplying before dividing keeps the integer ratio useful: target 100 with skills 60
        // against 80 adds 75, where 60 / 80 first would add 0. The upper argument is then 176,
        // against 201 for equal sides. The max guards against a skill of zero.
        int runs = engine::Random::Range(0, target + 1 + target * ours / std::max(1, theirs));
        // Matching the target exactly counts as a loss.
        bool won = runs > target;
        Log::Info("Match " + std::to_string(match) + (TournamentManager::InFinals() ? " (knock-out)" : " (pool)") +
                  ": " + TeamName(playerTeam) + " v " + TeamName(opponent) + ", target " + std::to_string(target) +
                  ", scored " + std::to_string(runs) + (won ? ": won" : ": lost"));
        if (won) {
            velmora::AnimatedSpriteMessage cheer;
            cheer.message = "Cheer";
            cheer.type = velmora::AnimatedSpriteMessage::MType::Int;
            // The message type is Int, so the runs travel in this field and arrive as the argument
            // of Supporter::Cheer.
            cheer.iOb = runs;
            cheer.sendType = velmora::AnimatedSpriteMessage::SendType::Descendants;
            if (crowd) cheer.SendTo(*crowd);
            if (fireworks) velmora::Pooler::Instantiate(fireworks.Get(), engine::Vector3(0, 10, 0), engine::Quaternion::Identity());
            velmora::Velmora::StartFloatingCoroutine(AfterTheFireworks(TeamName(playerTeam)));
        }
        // Called only after the log line has read the target and the stage, so that those still
        // describe the match just played.
        opponent = tm.FindNextOpponent(won);
        ++match;
    }
    Log::Info(std::string("The run is over: ") + std::to_string(TournamentManager::wins) + " won, " +
              std::to_string(TournamentManager::losses) + " lost" +
              (TournamentManager::WonTourney() ? "; " + TeamName(playerTeam) + " win the tournament!" : ""));
}

void Supporter::Cheer(int runs) { Log::Info(Owner().Name() + ": \"" + chant + "\" (" + std::to_string(runs) + " runs)"); }

void RegisterSeasonDemoTypes() {
    engine::ReflectComponent<SeasonCommentary>("SeasonCommentary")
        .Base<engine::Script>()
        .Field("playerTeam", &SeasonCommentary::playerTeam)
        .Field("secondsPerMatch", &SeasonCommentary::secondsPerMatch)
        .Field("crowd", &SeasonCommentary::crowd)
        .Field("fireworks", &SeasonCommentary::fireworks);
    // "Cheer" has to stay the same as the message text set in PlaySeason.
    engine::ReflectComponent<Supporter>("Supporter")
        .Base<engine::Script>()
        .Field("chant", &Supporter::chant)
        .Method("Cheer", &Supporter::Cheer);
}

}  // namespace cricket::demo
