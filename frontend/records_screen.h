#pragma once
// The menu's Records screen: the player's career record (CareerStore) as a card of figures,
// overall or for one team batted for (the arrows, or the Left and Right keys, step through
// "ALL TEAMS" and the teams in the order first batted for), and the last ten matches as a
// bar chart: one bar of runs a match, oldest on the left, green when won and red when lost,
// with a gold line at the target's height. The screen reads the store each time it opens.
//
// The component sits on the screen's own object (hidden until opened); the widgets it
// fills are the scene's (tools/scenes/make_front_scenes.py writes them).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/math/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/career_record.h"

namespace cricket {

class RecordsScreen : public engine::Script {
public:
    // One match's column of the chart.
    struct ChartColumn {
        engine::Ref<engine::SceneObject> column;    // hidden while no match is there
        engine::Ref<engine::Image> bar;             // from the chart's foot, as tall as the runs
        engine::Ref<engine::Image> targetMark;      // the line at the target's height
        engine::Ref<engine::Text> runs;             // the runs, just above the bar
        engine::Ref<engine::Text> result;           // "W" or "L" below the foot
    };

    // The figures shown, one a row: matches, won, runs, balls faced, sixes, fours, highest
    // score, best strike rate, tournaments, tournaments won, furthest round.
    static constexpr size_t kFigureRows = 11;
    // The choice that shows every team together.
    static constexpr const char* kAllTeams = "ALL TEAMS";

    std::vector<engine::Ref<engine::Text>> figureValues;  // kFigureRows, in the order above
    engine::Ref<engine::Text> teamChoice;                 // kAllTeams or the team's name
    std::vector<ChartColumn> chart;                       // CareerRecord::kRecentMatches, left to right
    engine::Ref<engine::Text> chartTop;                   // the runs at the chart's top
    engine::Ref<engine::SceneObject> noMatches;           // shown while no match is recorded
    float chartHeight = 280.0f;                           // canvas units from the foot to the top
    engine::Color wonColor{0.25f, 0.78f, 0.38f, 1.0f};
    engine::Color lostColor{0.9f, 0.3f, 0.32f, 1.0f};

    // The figures' texts, in the rows' order.
    static std::vector<std::string> FigureTexts(const CareerFigures& figures);
    // The runs at the top of the chart for `matches`: the most runs or target among them
    // (targets no score reaches left out), rounded up to a multiple of 10, at least 10.
    static int32_t ChartTop(const std::vector<RecentMatch>& matches);

    // Button handlers: shows the screen with the stored record (overall); hides it; steps
    // the team choice forward or back (round the ends).
    void Open();
    void Close();
    void NextTeam();
    void PreviousTeam();
    // The choice shown: 0 for every team, else 1 + the team's place in the record.
    int32_t Choice() const { return choice_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    friend void RegisterRecordsScreenTypes();
    // Reads the store and shows the record.
    void Refresh();
    void Step(int32_t by);
    void ShowFigures();
    void ShowChart();
    void ShowColumn(const ChartColumn& column, const RecentMatch* match, int32_t top);

    CareerRecord record_;
    int32_t choice_ = 0;
};

void RegisterRecordsScreenTypes();

}  // namespace cricket
