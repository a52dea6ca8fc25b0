// The menu's Records screen as shipped: the RECORDS button opens it over the menu with the
// stored career, the arrows and the Left and Right keys step through the teams batted for,
// the chart draws the last matches' runs against their targets, and the close cross and
// Escape close it; it stays on the screen and readable at 1280x720 and larger.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/os/preferences.h"
#include "engine/os/screen.h"
#include "frontend/main_menu_script.h"
#include "frontend/records_screen.h"
#include "game/career_store.h"
#include "game/player_keys.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

using engine::SceneObject;

// Each test saves a career, loads the menu and works the screen by pointer and keys, then reads
// the screen's own text and chart fields through the pointer LoadMenu() sets.
class RecordsScreenTest : public testing::ShippedMatch {
protected:
    void TearDown() override {
        // The screen size is static and one test changes it, so the size is put back for whichever
        // test runs next.
        engine::Screen::SetSize(1280, 720);
        ShippedMatch::TearDown();
    }

    // The menu with `stored` as the career, its loading overlay gone.
    void LoadMenu(const CareerRecord& stored) {
        CareerStore::Save(stored);
        world().AddSubsystem<PlayerKeys>();
        ASSERT_TRUE(world().LoadSceneNow(0));
        StepFrames(2);
        auto* menu = SceneObject::FindFirst<MainMenuScript>();
        ASSERT_NE(menu, nullptr);
        // Hides the overlay directly instead of stepping through the seconds it would stay up.
        menu->Loading->SetActive(false);
        // The screen is inactive until its button is pressed, so the search must take in inactive
        // objects.
        screen = SceneObject::FindFirst<RecordsScreen>(true);
        ASSERT_NE(screen, nullptr);
        StepFrames(1);
    }
    // A press and release of the primary button on the middle of `name`, as a player taps it.
    void Tap(const std::string& name) {
        SceneObject* object = SceneObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        const Box b = BoxOf(*object);
        // The move is queued ahead of the press so that the press lands on the object and not
        // where the pointer was before.
        input->Queue(engine::InputEvent::MouseMove({(b.left + b.right) / 2, (b.bottom + b.top) / 2}));
        input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::MouseLeft));
        StepFrames(1);
        input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::MouseLeft));
        StepFrames(1);
    }
    bool Shown() const { return screen->Owner().ActiveInHierarchy(); }
    std::vector<std::string> Figures() const {
        std::vector<std::string> shown;
        // A text that is not wired up gives "(none)", so the comparison fails with a readable list
        // instead of a null access.
        for (const auto& t : screen->figureValues) shown.push_back(t ? t->text : "(none)");
        return shown;
    }

    static CareerRecord TwoTeams() {
        // Three matches for one team and one for the other, with a tournament for the first alone,
        // so the two teams' figures differ from each other and from the totals.
        CareerRecord r;
        r.EnterTournament("Blue Harbour");
        r.ReachRound("Blue Harbour", TournamentRound::SemiFinal);
        r.AddMatch({"Blue Harbour", 30, 8, 4, 1, 20, true});
        r.AddMatch({"Redcliff Rovers", 12, 10, 1, 1, 18, false});
        r.AddMatch({"Blue Harbour", 0, 6, 0, 0, 8, false});
        // A tournament that could not start has a target no score reaches.
        r.AddMatch({"Blue Harbour", 45, 9, 7, 0, INT32_MAX, true});
        return r;
    }

    RecordsScreen* screen = nullptr;
};

TEST_F(RecordsScreenTest, TheRecordsButtonOpensTheStoredCareerAndTheArrowsStepThroughTheTeams) {
    const CareerRecord stored = TwoTeams();
    LoadMenu(stored);
    ASSERT_FALSE(Shown());
    Tap("Records Button");
    ASSERT_TRUE(Shown());
    EXPECT_EQ(screen->teamChoice->text, "ALL TEAMS");
    // Worked from TwoTeams(): 4 matches, 2 won, 30 + 12 + 0 + 45 = 87 runs off 8 + 10 + 6 + 9 = 33
    // balls, 12 fours, 2 sixes and a best of 45. The rate is the best single match's, 45 off 9
    // balls, not 87 off 33.
    EXPECT_EQ(Figures(), (std::vector<std::string>{"4", "2", "87", "33", "12", "2", "45", "500.00", "1", "0",
                                                  "SEMI-FINAL"}));
    // Forward through the teams in the order first batted for, round to every team again.
    const std::vector<std::pair<std::string, const CareerFigures*>> steps = {
        {"Blue Harbour", stored.FiguresOf("Blue Harbour")},
        {"Redcliff Rovers", stored.FiguresOf("Redcliff Rovers")},
        {"ALL TEAMS", &stored.overall}};
    // The pointers in steps lead into stored, which must outlive the loop. Expected texts come
    // from the screen's own formatter, so the loop proves which team is shown, while the literal
    // values around it prove the formatting.
    for (const auto& [team, figures] : steps) {
        Tap("Records Team Forward");
        EXPECT_EQ(screen->teamChoice->text, team);
        EXPECT_EQ(Figures(), RecordsScreen::FigureTexts(*figures)) << team;
    }
    // Entry 7 is the rate: 12 runs off 10 balls.
    EXPECT_EQ(RecordsScreen::FigureTexts(*stored.FiguresOf("Redcliff Rovers"))[7], "120.00");
    // The keys step too; back from every team is the last team.
    Key(engine::KeyCode::Left);
    EXPECT_EQ(screen->teamChoice->text, "Redcliff Rovers");
    Key(engine::KeyCode::Right);
    EXPECT_EQ(screen->teamChoice->text, "ALL TEAMS");
    Tap("Records Team Back");
    EXPECT_EQ(screen->teamChoice->text, "Redcliff Rovers");
    // Entry 10 is the furthest round, and no tournament was entered for this team.
    EXPECT_EQ(Figures()[10], "-") << "no tournament for this team";
}

TEST_F(RecordsScreenTest, TheCloseCrossAndEscapeCloseItAndItReadsTheStoreEachTimeItOpens) {
    LoadMenu(TwoTeams());
    Tap("Records Button");
    ASSERT_TRUE(Shown());
    Tap("Records Close");
    EXPECT_FALSE(Shown());
    // A match played meanwhile shows the next time; the choice starts again at every team.
    CareerStore::Update([](CareerRecord& r) { r.AddMatch({"Blue Harbour", 6, 6, 1, 0, 5, true}); });
    Tap("Records Button");
    ASSERT_TRUE(Shown());
    // The four saved matches and the one added while the screen was closed.
    EXPECT_EQ(Figures()[0], "5");
    EXPECT_EQ(screen->teamChoice->text, "ALL TEAMS");
    Key(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown());
    // Escape closes just the screen in front; the menu behind it stays up.
    EXPECT_TRUE(SceneObject::FindFirst<MainMenuScript>()->MainPanel->ActiveInHierarchy());
}

TEST_F(RecordsScreenTest, TheChartDrawsEachMatchsRunsAgainstItsTarget) {
    LoadMenu(TwoTeams());
    Tap("Records Button");
    // The chart has a fixed set of columns, one for each recent match the record can keep. A fatal
    // check, because the loop below indexes into it.
    ASSERT_EQ(screen->chart.size(), CareerRecord::kRecentMatches);
    const int32_t top = 50;  // the most runs or target, 45, rounded up
    EXPECT_EQ(RecordsScreen::ChartTop(TwoTeams().recent), top);
    EXPECT_EQ(screen->chartTop->text, "50");
    EXPECT_FALSE(screen->noMatches->ActiveSelf());
    struct Column {
        int32_t runs, target;
        bool won, marked;
    };
    // The matches of TwoTeams() in the order added. The last has no mark, since drawing INT32_MAX
    // to scale would flatten the bars; its 0 is a filler that is not read.
    const Column columns[] = {{30, 20, true, true}, {12, 18, false, true}, {0, 8, false, true}, {45, 0, true, false}};
    // Bars and marks share this scale. On a chart 200 high a run is 4, so 30 runs make a bar of
    // 120 and a target of 20 is marked at 80.
    const float perRun = screen->chartHeight / static_cast<float>(top);
    for (size_t i = 0; i < screen->chart.size(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        const RecordsScreen::ChartColumn& c = screen->chart[i];
        // Columns beyond the four matches must be hidden, not drawn as empty bars.
        if (i >= std::size(columns)) {
            EXPECT_FALSE(c.column->ActiveSelf()) << "no match there";
            continue;
        }
        const Column& want = columns[i];
        ASSERT_TRUE(c.column->ActiveInHierarchy());
        const Box bar = BoxOf(c.bar->Owner()), foot = BoxOf(*c.column);
        EXPECT_NEAR(bar.bottom, foot.bottom, 0.5f) << "bars stand on the chart's foot";
        // A score of 0, as in the third column, still gets a bar 2 high, so that the match can be
        // seen.
        EXPECT_NEAR(bar.top - bar.bottom, std::max(2.0f, static_cast<float>(want.runs) * perRun), 0.5f);
        EXPECT_EQ(c.bar->color, want.won ? screen->wonColor : screen->lostColor);
        EXPECT_EQ(c.runs->text, std::to_string(want.runs));
        EXPECT_EQ(c.result->text, want.won ? "W" : "L");
        EXPECT_GT(BoxOf(c.runs->Owner()).bottom, bar.top) << "the runs stand above the bar";
        // Fatal, so that a mark's position is not measured when its shown state is already wrong.
        ASSERT_EQ(c.targetMark->Owner().ActiveSelf(), want.marked);
        if (want.marked) {
            const Box mark = BoxOf(c.targetMark->Owner());
            // The middle of the mark, not its edge, lies at the target's height.
            EXPECT_NEAR((mark.bottom + mark.top) / 2 - foot.bottom, static_cast<float>(want.target) * perRun, 0.5f);
        }
    }
    // The checks above concern layout; these ask whether the bar and the mark can be seen on the
    // screen.
    EXPECT_TRUE(Seen(*screen->chart[0].bar).Visible());
    EXPECT_TRUE(Seen(*screen->chart[0].targetMark).Visible());
}

TEST_F(RecordsScreenTest, AFreshCareerShowsNoMatchesYetAndADamagedOneIsSetAside) {
    LoadMenu(CareerRecord{});
    // Overwritten after the menu has loaded, so the damage is met when the screen opens and reads
    // the store.
    engine::Preferences::SetString(CareerStore::kKey, "damaged*");
    log.Clear();
    Tap("Records Button");
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(log.Contains("career: the record under \"career.record\" is damaged"));
    // The damaged text is kept unchanged under a second key, not thrown away.
    EXPECT_EQ(engine::Preferences::GetString(CareerStore::kDamagedKey), "damaged*");
    // Counts read 0, but the rate and the furthest round read "-": with no balls faced there is no
    // rate to work out.
    EXPECT_EQ(Figures(), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "-", "0", "0", "-"}));
    EXPECT_TRUE(screen->noMatches->ActiveInHierarchy());
    for (const auto& c : screen->chart) EXPECT_FALSE(c.column->ActiveSelf());
    // With no matches the chart still has a top of 10, so its scale is never divided by zero.
    EXPECT_EQ(screen->chartTop->text, "10");
}

TEST_F(RecordsScreenTest, EveryTextStaysInsideTheCardOnTheScreenAtEachSize) {
    LoadMenu(TwoTeams());
    Tap("Records Button");
    SceneObject* card = SceneObject::Find("Records Card");
    ASSERT_NE(card, nullptr);
    struct Shape {
        int width, height;
    };
    // Three sizes of one 16:9 shape and two wider ones, about 2.2 and 2.4 to 1, where a layout
    // tied to the width could run off the top or bottom.
    for (Shape s : {Shape{1280, 720}, Shape{1920, 1080}, Shape{2560, 1440}, Shape{1600, 720}, Shape{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        engine::Screen::SetSize(s.width, s.height);
        // The layout needs a frame to follow the new size; boxes read earlier could still be those
        // of the old one.
        StepFrames(1);
        const Box within = BoxOf(*card);
        EXPECT_TRUE(within.Inside(static_cast<float>(s.width), static_cast<float>(s.height)));
        // Passing false leaves out inactive texts, such as those of the unused chart columns.
        for (engine::Text* text : card->GetComponentsInChildren<engine::Text>(false)) {
            const Box b = BoxOf(text->Owner());
            EXPECT_TRUE(b.left >= within.left && b.right <= within.right && b.bottom >= within.bottom &&
                        b.top <= within.top)
                << text->Owner().Name();
            EXPECT_GE(text->fontSize, 15) << text->Owner().Name();
        }
    }
}

}  // namespace
}  // namespace cricket
