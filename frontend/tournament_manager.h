#pragma once
// A tournament for the player's team: a pool stage in which it meets every other team
// of its pool once, then quarter-finals, semi-finals and a final. It decides the next
// opponent, the target of each match, who qualifies from the pools (drawn by team
// strength) and how the other knock-out matches end; the match controller plays the
// matches and reports the results.
//
// The run's counters and the player's pool state are class-wide: they survive a
// reload of the match scene and are reset only by Restart. Targets, pools, displays
// and the brackets built during a run belong to the scene's instance.

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/reflect/containers.h"
#include "engine/widgets/text.h"
#include "game/match_context.h"

namespace cricket {

class TournamentManager : public engine::Script {
public:
    // The display of one knock-out match.
    struct BracketUI {
        engine::Ref<engine::Text> teamName1;
        engine::Ref<engine::Text> teamName2;
        engine::Ref<engine::SceneObject> enableOnLoss1;
        engine::Ref<engine::SceneObject> enableOnWin1;
        engine::Ref<engine::SceneObject> enableOnLoss2;
        engine::Ref<engine::SceneObject> enableOnWin2;
    };
    struct UIStuff {
        // The player's team's name is drawn bold in this colour wherever a bracket shows it.
        engine::Color playerTeamColor{1.0f, 0.84f, 0.3f, 1.0f};
        BracketUI finalBracket;
        std::vector<BracketUI> semiFinalBrackets;     // entries 0 and 1 are used
        std::vector<BracketUI> quarterFinalBrackets;  // entries 0 to 3 are used
    };
    struct Pool {
        std::vector<int32_t> teams;
        engine::List<int32_t> winners;  // qualifiers, first seed first
    };

    // A target no score can exceed.
    static constexpr int32_t kUnreachableTarget = INT32_MAX;

    std::vector<int32_t> runsRequiredProgression{8, 9, 11, 14, 18, 23, 29, 36, 44, 53};
    UIStuff uiStuff;
    std::vector<Pool> pools;

    static inline int32_t wins = 0;
    static inline int32_t losses = 0;
    static inline engine::Ref<TournamentManager> single;

    static bool WonTourney() { return wonTourney_; }
    static bool GotSecond() { return gotSecond_; }
    static bool InFinals() { return inFinals_; }

    // Starts a new run for the player's team: a random order of its pool opponents
    // and the qualifiers of both pools drawn by strength. Scene data that cannot hold
    // a run (the team in no pool, too few drawable teams) is reported on the log, and
    // the run then ends at its first result.
    void Restart(int32_t playerUsingTeam);
    // The first opponent of a run (both counters stay at 0).
    int32_t FindFirstOpponent();
    // Records the result of the match just played; the next opponent, or -1 when the
    // run is over.
    int32_t FindNextOpponent(bool playerWon);
    // The target of the current match: above it wins.
    static int32_t RequiredRuns();
    // The round of the current match: the pool stage until the knock-outs, then the round
    // of the last bracket drawn; None before a usable run.
    TournamentRound CurrentRound() const;
    // The next pool opponent (valid while there is one).
    static int32_t GetCurrentOpponent();

protected:
    void OnCreate() override;

private:
    friend void RegisterTournamentTypes();

    struct Bracket {
        Bracket(const BracketUI& ui, int32_t first, int32_t second, const engine::Color& playerColor);
        int32_t team1;
        int32_t team2;
        BracketUI myUI;
    };

    engine::List<int32_t> BracketWinners(std::vector<Bracket>& brackets, bool playerWon);
    // Four qualifiers of `pool` drawn by strength among `candidates`.
    engine::List<int32_t> DrawQualifiers(std::vector<int32_t> candidates);
    bool CheckScene(int32_t playerUsingTeam);
    const BracketUI& Display(const std::vector<BracketUI>& displays, size_t index, const char* stage);

    std::optional<Bracket> finals;
    std::vector<Bracket> semiFinals;
    std::vector<Bracket> quarterFinals;

    static inline bool wonTourney_ = false;
    static inline bool gotSecond_ = false;
    static inline bool inFinals_ = false;
    static inline int32_t playerTeam = 0;
    static inline int32_t playerPool = -1;  // index in `pools` of the pool holding playerTeam
    static inline int32_t currentGameInSeries = 0;
    static inline int32_t playerPlaceInBrackets = 0;
    static inline engine::List<int32_t> poolCombatOrder;
    static inline bool runUsable_ = false;
};

void RegisterTournamentTypes();

}  // namespace cricket
