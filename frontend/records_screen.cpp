/*
 * Shows the career records: a list of figures for all teams or one team, and a bar chart of recent
 * matches. Opening the screen activates its object, which leads through OnEnable to Refresh; that
 * loads the store into record_ and draws both parts. Stepping between teams changes choice_ and
 * redraws only the figures from the loaded copy, so new results appear only after another Refresh.
 */
#include "frontend/records_screen.h"

#include <algorithm>

#include "core/serialization_attributes.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/batter_panel.h"
#include "game/career_store.h"

namespace cricket {

namespace {

// Targets from here up are no score's (a tournament that could not start): no line for them.
constexpr int32_t kTargetLimit = 1000;

void Show(const engine::Ref<engine::Text>& widget, const std::string& text) {
    // A widget that is not set is skipped silently, so a scene may leave some out.
    if (engine::Text* t = widget.Get()) t->text = text;
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// Sets the height of the widget's rectangle, or where its middle sits above the foot.
void SetHeight(engine::DrawnWidget* widget, float height) {
    // Only the height changes; the width is read back and kept.
    if (engine::RectangleTransform* r = widget ? widget->Rect() : nullptr)
        r->SizeDelta({r->SizeDelta().x, height});
}
void SetRise(engine::DrawnWidget* widget, float rise) {
    if (engine::RectangleTransform* r = widget ? widget->Rect() : nullptr)
        r->AnchoredPosition({r->AnchoredPosition().x, rise});
}

}  // namespace

std::vector<std::string> RecordsScreen::FigureTexts(const CareerFigures& f) {
    // The order is a contract with the scene: ShowFigures puts text i into figureValues[i], so a
    // figure inserted here shifts all those after it.
    return {std::to_string(f.matchesPlayed),
            std::to_string(f.matchesWon),
            std::to_string(f.runs),
            std::to_string(f.ballsFaced),
            std::to_string(f.sixes),
            std::to_string(f.fours),
            std::to_string(f.highestScore),
            f.HasBestRate() ? BatterPanel::StrikeRateText(f.bestRateRuns, f.bestRateBalls) : "-",
            std::to_string(f.tournamentsEntered),
            std::to_string(f.tournamentsWon),
            RoundName(f.furthestRound)};
}

int32_t RecordsScreen::ChartTop(const std::vector<RecentMatch>& matches) {
    int32_t most = 0;
    for (const RecentMatch& m : matches) {
        // Runs are capped at the limit, so the chart's top cannot pass 1000.
        most = std::max(most, std::min(m.runs, kTargetLimit));
        if (m.target < kTargetLimit) most = std::max(most, m.target);
    }
    // Rounds up to the next ten: 143 gives 152 / 10 = 15, so 150, and 150 stays 150. With no
    // matches the result is 10, which keeps ShowColumn from dividing by zero.
    return std::max(10, (most + 9) / 10 * 10);
}

void RecordsScreen::Open() {
    // Reset before activation, because the Refresh that follows draws the figures from choice_.
    choice_ = 0;
    if (Owner().ActiveSelf())
        Refresh();  // already shown: read the store again
    else
        Owner().SetActive(true);
}

void RecordsScreen::Close() { Owner().SetActive(false); }

void RecordsScreen::NextTeam() { Step(1); }
void RecordsScreen::PreviousTeam() { Step(-1); }

void RecordsScreen::Step(int32_t by) {
    const auto choices = static_cast<int32_t>(record_.teams.size()) + 1;
    // Position 0 is all teams, so three teams make four choices. The second remainder handles
    // C++'s negative results: from 0 back by 1, -1 % 4 is -1, plus 4 is 3, the last team.
    choice_ = ((choice_ + by) % choices + choices) % choices;
    ShowFigures();
}

void RecordsScreen::OnEnable() { Refresh(); }

void RecordsScreen::Refresh() {
    record_ = CareerStore::Load();
    // The reloaded store may hold fewer teams than before; falling back to all teams keeps the
    // index in ShowFigures within the list. A choice equal to the team count is valid, as teams
    // count from 1.
    if (choice_ > static_cast<int32_t>(record_.teams.size())) choice_ = 0;
    ShowFigures();
    ShowChart();
}

void RecordsScreen::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Right)) NextTeam();
    if (engine::Input::GetKeyDown(engine::KeyCode::Left)) PreviousTeam();
}

void RecordsScreen::ShowFigures() {
    const bool all = choice_ == 0;
    // Choice 1 is teams[0]. The pointer is null for all teams and is then never followed.
    const TeamCareer* team = all ? nullptr : &record_.teams[static_cast<size_t>(choice_ - 1)];
    Show(teamChoice, all ? kAllTeams : team->team);
    const std::vector<std::string> texts = FigureTexts(all ? record_.overall : team->figures);
    // Stops at the shorter list, so spare widgets keep their text and surplus figures are not
    // shown.
    for (size_t i = 0; i < figureValues.size() && i < texts.size(); ++i) Show(figureValues[i], texts[i]);
}

void RecordsScreen::ShowChart() {
    const int32_t top = ChartTop(record_.recent);
    Show(chartTop, std::to_string(top));
    SetShown(noMatches, record_.recent.empty());
    // Columns beyond the recorded matches get null and are hidden; matches beyond the last column
    // are not drawn.
    for (size_t i = 0; i < chart.size(); ++i)
        ShowColumn(chart[i], i < record_.recent.size() ? &record_.recent[i] : nullptr, top);
}

void RecordsScreen::ShowColumn(const ChartColumn& column, const RecentMatch* match, int32_t top) {
    SetShown(column.column, match != nullptr);
    if (!match) return;
    const float perRun = chartHeight / static_cast<float>(top);
    // At least 2 units high, so a score of 0 still leaves a visible bar.
    const float height = std::max(2.0f, static_cast<float>(std::min(match->runs, top)) * perRun);
    if (engine::Image* bar = column.bar.Get()) {
        bar->color = match->won ? wonColor : lostColor;
        SetHeight(bar, height);
    }
    // A negative target counts as none, as does one at the limit or above, matching what ChartTop
    // leaves out.
    const bool hasTarget = match->target >= 0 && match->target < kTargetLimit;
    const float targetRise = hasTarget ? static_cast<float>(match->target) * perRun : 0.0f;
    if (engine::Image* mark = column.targetMark.Get()) {
        mark->Owner().SetActive(hasTarget);
        SetRise(mark, targetRise);
    }
    // The runs stand above the bar, and above the target's line when that is just over it.
    Show(column.runs, std::to_string(match->runs));
    // With a bar 240 high and a target line at 250, the gap of 10 is under 24, so the label is
    // placed from the line, at 264. A line at 270 leaves room below it, and the label stays at
    // 254.
    const float clear = targetRise > height && targetRise - height < 24.0f ? targetRise : height;
    SetRise(column.runs.Get(), clear + 14.0f);
    Show(column.result, match->won ? "W" : "L");
    if (engine::Text* result = column.result.Get()) result->color = match->won ? wonColor : lostColor;
}

void RegisterRecordsScreenTypes() {
    using R = RecordsScreen;
    using C = RecordsScreen::ChartColumn;
    // ChartColumn gets its own entry because the screen's chart field is a list of them.
    engine::Reflect<C>("RecordsScreen.ChartColumn")
        .TypeAnnotate(velmora::SerializableAttribute{})
        .Field("column", &C::column)
        .Field("bar", &C::bar)
        .Field("targetMark", &C::targetMark)
        .Field("runs", &C::runs)
        .Field("result", &C::result);
    engine::ReflectComponent<R>("RecordsScreen")
        .Base<engine::Script>()
        .Field("figureValues", &R::figureValues)
        .Field("teamChoice", &R::teamChoice)
        .Field("chart", &R::chart)
        .Field("chartTop", &R::chartTop)
        .Field("noMatches", &R::noMatches)
        .Field("chartHeight", &R::chartHeight)
        .Field("wonColor", &R::wonColor)
        .Field("lostColor", &R::lostColor)
        .Field("choice", &R::choice_, engine::Access::NonPublic)
        .Method("Open", &R::Open)
        .Method("Close", &R::Close)
        .Method("NextTeam", &R::NextTeam)
        .Method("PreviousTeam", &R::PreviousTeam);
}

}  // namespace cricket
