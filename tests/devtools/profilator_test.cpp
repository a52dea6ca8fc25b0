// The profiler's statistics on a manual clock, its table, and the "Remove" button of the
// drawn table in a headless GUI.

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "devtools/profilator.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/render/graphics.h"
#include "support/engine_fixture.h"

namespace velmora {
namespace {

using ::testing::ElementsAre;
using Row = std::vector<std::string>;

double manualNow = 0.0;

// Draws the table in an area as wide as the screen.
struct TableProbe : engine::Script {
    void OnGui() override {
        engine::gui::BeginArea(engine::Rect(0, 0, 1000, 300));
        Profilator::ShowAll();
        engine::gui::EndArea();
    }
};

class ProfilatorTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { engine::ReflectComponent<TableProbe>("TableProbe").Base<engine::Script>(); }
    void SetUp() override {
        EngineTest::SetUp();
        Profilator::profiles.clear();
        manualNow = 0.0;
        Profilator::clock = [] { return manualNow; };
    }
    void TearDown() override {
        Profilator::clock = &Profilator::SecondsSinceStartup;
        Profilator::profiles.clear();
        EngineTest::TearDown();
    }
    // One measurement of `name` lasting `seconds` on the clock and `frames` frames.
    void Measure(const std::string& name, double seconds, int frames) {
        Profilator scope(name);
        manualNow += seconds;
        StepFrames(frames);
    }
    // The table row of `name`, without the name.
    static std::optional<Row> RowOf(const std::string& name) {
        for (const Row& row : Profilator::Table())
            if (row.front() == name) return Row(row.begin() + 1, row.end());
        return std::nullopt;
    }
};

TEST_F(ProfilatorTest, TheTableShowsTheStatisticsOfEachNameInItsColumns) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, int>> runs;  // seconds, frames
        Row expected;  // Last S, Average S, Most S, Least S, Last F, Average F, (SW skipped), Count
    } cases[] = {
        // Once: last, average, longest and shortest are one value.
        {"once", {{0.5, 3}}, {"0.5", "0.5", "0.5", "0.5", "3", "3", "1"}},
        {"two", {{0.25, 2}, {0.75, 4}}, {"0.75", "0.5", "0.75", "0.25", "4", "3", "2"}},
        // The shortest run need not be the last; the frame average is a whole number.
        {"three", {{1.0, 1}, {0.25, 0}, {0.5, 1}}, {"0.5", "0.5833333", "1", "0.25", "1", "0", "3"}},
        // A run inside one frame spans no frames; short runs keep fixed notation to fit their cells.
        {"instant", {{0.0, 0}}, {"0", "0", "0", "0", "0", "0", "1"}},
        {"tiny", {{0.0000018, 0}}, {"0.0000018", "0.0000018", "0.0000018", "0.0000018", "0", "0", "1"}},
    };
    for (const Case& c : cases) {
        manualNow = 0.0;  // the clock's readings are floats: precise near start-up
        for (auto [seconds, frames] : c.runs) Measure(c.name, seconds, frames);
        std::optional<Row> row = RowOf(c.name);
        ASSERT_TRUE(row) << c.name;
        Row shown = *row;
        shown.erase(shown.begin() + 6);  // the stopwatch's reading is real time
        EXPECT_EQ(shown, c.expected) << c.name;
    }
    EXPECT_THAT(Profilator::Table().front(), ElementsAre("Name", "Last S", "Average S", "Most S", "Least S", "Last F",
                                                         "Average F", "SW Last S", "Count"));
}

TEST_F(ProfilatorTest, OverlappingMeasurementsKeepTheirOwnStartsAndDisposeOnce) {
    {
        Profilator outer("outer");
        manualNow = 1.0;
        StepFrames(1);
        Profilator inner("inner");
        auto sameName = std::make_optional<Profilator>("outer");
        manualNow = 1.5;
        StepFrames(2);
        inner.Dispose();
        inner.Dispose();  // a second disposal changes nothing, nor does the end of the scope
        sameName.reset();
        manualNow = 3.0;
    }
    const Profilator::p& inner = Profilator::profiles.at("inner");
    EXPECT_EQ(inner.count, 1);
    EXPECT_FLOAT_EQ(inner.last, 0.5f);
    EXPECT_EQ(inner.framesLast, 2);
    const Profilator::p& outer = Profilator::profiles.at("outer");
    EXPECT_EQ(outer.count, 2);
    EXPECT_FLOAT_EQ(outer.least, 0.5f) << "the nested run of the same name";
    EXPECT_FLOAT_EQ(outer.last, 3.0f) << "the outer run, from its own start";
    EXPECT_EQ(outer.frames, 2 + 3);
    EXPECT_GE(outer.lastSW, inner.lastSW) << "the stopwatch runs for the whole scope";
}

class ProfilatorTableTest : public ProfilatorTest {
protected:
    void SetUp() override {
        ProfilatorTest::SetUp();
        input = &world().AddSubsystem<engine::InputSystem>();
        world().AddSubsystem<engine::Graphics>(engine::BackendKind::Headless, engine::GraphicsOptions{kWidth, kHeight, "profilator"});
        world().AddSubsystem<engine::GuiSystem>();
        engine::SceneObject::Create("Table").AddComponent<TableProbe>();
    }
    // Presses and releases the primary button at a GUI point (top-left origin).
    void Click(float x, float y) {
        input->Queue(engine::InputEvent::MouseMove({x, kHeight - y}));
        input->Queue(engine::InputEvent::KeyDown(engine::KeyCode::MouseLeft));
        StepFrames(1);
        input->Queue(engine::InputEvent::KeyUp(engine::KeyCode::MouseLeft));
        StepFrames(1);
    }
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 300;
    engine::InputSystem* input = nullptr;
};

TEST_F(ProfilatorTableTest, RemoveTakesItsRowAwayAndALaterRunStartsAfresh) {
    Measure("alpha", 0.25, 1);
    Measure("beta", 2.0, 1);
    Measure("beta", 4.0, 1);
    Measure("gamma", 0.5, 1);
    StepFrames(2);  // the right-aligned buttons settle
    // Rows in name order under the header: beta is the second row. The buttons sit at
    // the right edge of the area.
    const float rowHeight = 21.0f;
    Click(kWidth - 20.0f, 8.0f + 2.5f * rowHeight);
    std::vector<std::string> names;
    for (const auto& [name, stats] : Profilator::profiles) names.push_back(name);
    EXPECT_THAT(names, ElementsAre("alpha", "gamma"));
    Measure("beta", 1.0, 1);
    const Profilator::p& beta = Profilator::profiles.at("beta");
    EXPECT_EQ(beta.count, 1);
    EXPECT_FLOAT_EQ(beta.most, 1.0f);
    EXPECT_FLOAT_EQ(beta.least, 1.0f);
}

}  // namespace
}  // namespace velmora
