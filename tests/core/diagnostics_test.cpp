// The library's diagnostics: lines that stay drawn until unregistered, the speed label
// and the hierarchy's bones.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/persistent_debug_line.h"
#include "core/show_bones.h"
#include "core/show_speed.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/math/math_util.h"
#include "engine/render/camera.h"
#include "engine/render/debug.h"
#include "engine/render/graphics.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::Color;
using engine::Debug;
using engine::DebugLines;
using engine::SceneObject;
using engine::LogLevel;
using engine::Vector3;
using Handle = PersistentDebugLine::SegmentHandle;

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The cosine is clamped because rounding can push it just past 1 for parallel vectors, and acos
// would then give NaN. A zero vector makes the quotient 0/0; fmin drops the NaN and the answer
// comes out as 0 degrees, so a caller has to rule that case out itself, as ArrowCap does by its
// cap length.
float AngleBetween(const Vector3& a, const Vector3& b) {
    const float cosine = Vector3::Dot(a, b) / (a.Magnitude() * b.Magnitude());
    return std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosine))) * engine::math::kRad2Deg;
}

// Fixture for the tests that need a world. The registered segments are static and would leak from
// one test into the next, so they are cleared on both sides of a test.
class Diagnostics : public testing::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        PersistentDebugLine::Clear();
    }
    void TearDown() override {
        PersistentDebugLine::Clear();
        // The global skin may point at a member of the fixture, as in SpeedLabel, so it is reset
        // while that object is still alive.
        engine::gui::skin = nullptr;
        LibraryTest::TearDown();
    }

    // The debug lines added in the frame just run.
    std::vector<DebugLines::Line> LinesOfThisFrame() {
        // The debug list can still hold lines from earlier frames, hence the filter on the frame
        // number. Order is kept, and the tests rely on it when they index the result. Without a
        // line list the answer is empty.
        std::vector<DebugLines::Line> out;
        if (DebugLines* lines = Debug::Lines())
            for (const DebugLines::Line& l : lines->Items())
                if (l.addedFrame == world().FrameCount()) out.push_back(l);
        return out;
    }

    // Looks at error entries alone; a warning in the log does not make this true.
    bool LoggedErrors() const {
        for (const engine::LogLine& l : log.Lines())
            if (l.level == LogLevel::Error) return true;
        return false;
    }

    // The build list's scene 0: an empty scene.
    void UseEmptyScene() {
        world().SetBuildList({{"Empty", WriteFile("empty.json", R"({"objects": []})")}});
        // A failed ASSERT in a helper leaves the helper but not the test that called it.
        ASSERT_TRUE(world().LoadSceneNow(0));
    }
};

// --- PersistentDebugLine -----------------------------------------------------------

TEST_F(Diagnostics, RegisteringMakesOneDrawerInTheCurrentScene) {
    // Clear has already run in SetUp, so this also shows that clearing does not create a drawer;
    // the first registration does.
    EXPECT_EQ(PersistentDebugLine::Drawer(), nullptr);
    const Handle line = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 2, 3});
    PersistentDebugLine* drawer = PersistentDebugLine::Drawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->Owner().Name(), "Line Drawer");
    EXPECT_EQ(drawer->Owner().Scene(), world().CurrentScene());
    EXPECT_EQ(line->color, Color::White()) << "white when no colour is given";
    PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0}, Color(1, 0, 0, 1));
    EXPECT_EQ(PersistentDebugLine::Drawer(), drawer);
    EXPECT_EQ(SceneObject::FindAll<PersistentDebugLine>(true).size(), 1u);
}

TEST_F(Diagnostics, DrawerFromASceneIsAdoptedAndDrawsOnce) {
    world().SetBuildList({{"Drawn", WriteFile("drawn.json", R"({"objects": [
        {"name": "Lines", "components": [{"type": "PersistentDebugLine"}]}]})")}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    PersistentDebugLine* drawer = PersistentDebugLine::Drawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->Owner().Name(), "Lines");
    PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(PersistentDebugLine::Drawer(), drawer);
    // A second component now exists beside the adopted one. If both drew, the single segment
    // registered below would appear twice in the frame.
    engine::SceneObject::Create("Another").AddComponent<PersistentDebugLine>();  // empties the segments
    EXPECT_TRUE(PersistentDebugLine::Segments().empty());
    PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    StepFrames(1);
    EXPECT_EQ(LinesOfThisFrame().size(), 1u) << "only the drawer draws";
}

// A plain TEST, since the fixture would bring a world with it. The log capture is therefore set up
// by hand.
TEST(DiagnosticsWithoutWorld, RegisteringIsRefusedOnTheLog) {
    ASSERT_EQ(engine::World::TryCurrent(), nullptr);
    engine::LogCapture log;
    PersistentDebugLine::Clear();
    const Handle line = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    // The refused call still returns a usable record, so a caller can read it or hand it back to
    // UnregisterLine without checking for null first.
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(PersistentDebugLine::Segments().empty());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "PersistentDebugLine::RegisterLine: no world exists to draw in; the line is not registered"));
    PersistentDebugLine::UnregisterLine({line});  // harmless
}

// The three segments have the same ends and colour, so nothing but the address of the record can
// tell them apart. Comparing vectors of handles compares those addresses in order, which checks
// the registration order as well.
TEST_F(Diagnostics, UnregisteringGoesByIdentity) {
    const Handle kept = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    const Handle line = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    const Handle twin = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    ASSERT_NE(line, twin);

    PersistentDebugLine::UnregisterLine({line});
    EXPECT_EQ(PersistentDebugLine::Segments(), (std::vector<Handle>{kept, twin})) << "the equal twin stays";
    PersistentDebugLine::UnregisterLine({line});  // twice: harmless
    // The copy matches a registered segment in its fields but lives at another address, so it must
    // remove nothing. The null in the same list must be passed over too.
    PersistentDebugLine::UnregisterLine({std::make_shared<PersistentDebugLine::Segment>(*kept), nullptr});
    EXPECT_EQ(PersistentDebugLine::Segments(), (std::vector<Handle>{kept, twin})) << "copies and nulls are not registered";

    const Handle again = PersistentDebugLine::RegisterLine({5, 5, 5}, {6, 6, 6});
    // One call takes several handles, in an order unlike that of registration and with a
    // duplicate: {kept, twin, again} loses again and kept, and the second mention of again finds
    // nothing to remove.
    PersistentDebugLine::UnregisterLine(std::vector<Handle>{again, kept, again});
    EXPECT_EQ(PersistentDebugLine::Segments(), (std::vector<Handle>{twin}));
    PersistentDebugLine::Clear();
    EXPECT_TRUE(PersistentDebugLine::Segments().empty());
}

TEST_F(Diagnostics, SceneLoadTakesTheDrawerAndItsSegments) {
    UseEmptyScene();
    const Handle old = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 0, 0});
    // The id is remembered, not the pointer: the load destroys this drawer, and a new one could be
    // placed at the same address.
    const engine::ObjectId oldDrawer = PersistentDebugLine::Drawer()->InstanceId();
    // The request is carried out by the next frame step, unlike LoadSceneNow, which loads at once.
    // Index 0 refers to the build list set by UseEmptyScene.
    world().RequestSceneLoad(0);
    StepFrames(1);
    EXPECT_EQ(PersistentDebugLine::Drawer(), nullptr) << "the drawer is not kept across loads";

    const Handle fresh = PersistentDebugLine::RegisterLine({0, 1, 0}, {1, 1, 0});
    ASSERT_NE(PersistentDebugLine::Drawer(), nullptr);
    EXPECT_NE(PersistentDebugLine::Drawer()->InstanceId(), oldDrawer);
    EXPECT_EQ(PersistentDebugLine::Segments(), (std::vector<Handle>{fresh})) << "the old segments are gone";
    StepFrames(1);
    // A surviving old segment would make this two.
    EXPECT_EQ(LinesOfThisFrame().size(), 1u);
}

// The lines handed to the debug list last one frame, so the drawer has to add them again in each
// step. Three frames show that the count stays at two and neither fades nor piles up.
TEST_F(Diagnostics, DrawerDrawsEverySegmentEveryFrame) {
    const Handle a = PersistentDebugLine::RegisterLine({0, 0, 0}, {1, 2, 3}, Color(1, 0, 0, 1));
    const Handle b = PersistentDebugLine::RegisterLine({4, 5, 6}, {7, 8, 9}, Color(0, 0, 1, 1));
    for (int frame = 0; frame < 3; ++frame) {
        StepFrames(1);
        const auto lines = LinesOfThisFrame();
        ASSERT_EQ(lines.size(), 2u) << "frame " << frame;
        EXPECT_EQ(lines[0].start, a->from);
        EXPECT_EQ(lines[0].end, a->to);
        EXPECT_EQ(lines[0].color, a->color);
        EXPECT_EQ(lines[1].end, b->to);
        EXPECT_EQ(lines[1].color, b->color);
        EXPECT_TRUE(lines[0].oneFrame && lines[1].oneFrame);
    }
    // The handle shares its record with the registered list, so writing through it needs no new
    // registration. After a is removed, b moves up to index 0.
    b->to = Vector3(0, 0, 0);  // the record is what is drawn, changes included
    PersistentDebugLine::UnregisterLine({a});
    StepFrames(1);
    const auto lines = LinesOfThisFrame();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].end, Vector3(0, 0, 0));
    PersistentDebugLine::Clear();
    StepFrames(1);
    EXPECT_TRUE(LinesOfThisFrame().empty());
}

// A box has twelve edges; the six drawn are those that meet at the lowest or the highest corner.
// With centre 0 and size 1 the corners are at -0.5 and 0.5, so edge 0 runs from lo along x to
// (0.5, -0.5, -0.5), and edge 3 from hi back along x to (-0.5, 0.5, 0.5).
TEST_F(Diagnostics, BoundsRegisterSixEdgesFromTwoOppositeCorners) {
    const Color green(0, 1, 0, 1);
    const auto edges = PersistentDebugLine::RegisterBounds(engine::Bounds({0, 0, 0}, {1, 1, 1}), green);
    ASSERT_EQ(edges.size(), 6u);
    EXPECT_EQ(PersistentDebugLine::Segments(), edges) << "the answer is the registered records";
    const Vector3 lo(-0.5f, -0.5f, -0.5f), hi(0.5f, 0.5f, 0.5f);
    const Vector3 ends[6] = {{0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
                             {-0.5f, 0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, -0.5f}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(edges[i]->from, i < 3 ? lo : hi) << i;
        EXPECT_EQ(edges[i]->to, ends[i]) << i;
        EXPECT_EQ(edges[i]->color, green) << i;
    }
    PersistentDebugLine::UnregisterLine(edges);
    EXPECT_TRUE(PersistentDebugLine::Segments().empty());
    EXPECT_EQ(PersistentDebugLine::RegisterBounds(engine::Bounds())[0]->color, Color::White());
}

TEST_F(Diagnostics, UnitArrowHasAShaftAndAConeOfTwelveCapLines) {
    const Color red(1, 0, 0, 1);
    PersistentDebugLine::RegisterArrow({0, 0, 0}, {1, 0, 0}, red);
    const auto& s = PersistentDebugLine::Segments();
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(s[0]->from, Vector3(0, 0, 0));
    EXPECT_EQ(s[0]->to, Vector3(1, 0, 0));
    // 0.2 long, 165 degrees from the shaft: back along x, 0.2 * sin 15 from the axis.
    const float back = 0.2f * std::cos(165.0f * engine::math::kDeg2Rad);
    // With these numbers back is about -0.193 and radius about 0.052: the cosine of 165 degrees is
    // negative, which takes the cap lines from the tip back towards the start.
    const float radius = 0.2f * std::sin(165.0f * engine::math::kDeg2Rad);
    for (size_t i = 1; i < 13; ++i) {
        const Vector3 cap = s[i]->to - s[i]->from;
        EXPECT_EQ(s[i]->from, Vector3(1, 0, 0)) << i;
        EXPECT_EQ(s[i]->color, red) << i;
        EXPECT_NEAR(cap.Magnitude(), 0.2f, 1e-5f) << i;
        EXPECT_NEAR(cap.x, back, 1e-5f) << i;
        EXPECT_NEAR(std::hypot(cap.y, cap.z), radius, 1e-5f) << i;
        // Each line turned 30 degrees about the shaft from the one before.
        const Vector3 previous = s[i == 1 ? 12 : i - 1]->to - s[i == 1 ? 12 : i - 1]->from;
        EXPECT_NEAR(AngleBetween({0, cap.y, cap.z}, {0, previous.y, previous.z}), 30.0f, 1e-2f) << i;
    }
    // The first cap line leans towards world up: turned about c x up.
    EXPECT_NEAR(s[1]->to.y, radius, 1e-5f);
}

// One arrow and the cap expected for it. For Slanted the shaft is (3, -4, 0), 5 long, so the cap
// is 0.2 * 25 = 5 long. The angle is not looked at when the cap length is 0.
struct ArrowCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    Vector3 from, to;
    float capLength;      // 0.2 * length^2
    float angleToShaft;   // between the cap and the shaft's direction, degrees
};

// Diagnostics already derives from a gtest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ArrowCap : public Diagnostics, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowCap, CapIsFiniteAndGrowsWithTheSquareOfTheLength) {
    const ArrowCase& c = GetParam();
    PersistentDebugLine::RegisterArrow(c.from, c.to);
    const auto& s = PersistentDebugLine::Segments();
    ASSERT_EQ(s.size(), 13u);
    const Vector3 shaft = c.to - c.from;
    for (const Handle& line : s) {
        // A turning axis or shaft of length zero would turn into NaN if it were normalised
        // unguarded, and the vertical and zero-length cases are there to reach that.
        EXPECT_TRUE(IsFinite(line->from) && IsFinite(line->to)) << line->from << " " << line->to;
        EXPECT_EQ(line->color, Color::White());
    }
    for (size_t i = 1; i < 13; ++i) {
        const Vector3 cap = s[i]->to - s[i]->from;
        // The tolerance grows with the cap, 0.002 for one of length 20, because float error grows
        // with the size of the coordinates.
        EXPECT_NEAR(cap.Magnitude(), c.capLength, 1e-4f * std::fmax(1.0f, c.capLength)) << i;
        if (c.capLength > 0.0f) {
            // The tolerance is wide because acos is steep near a cosine of 1: for the arrows
            // expected at 0 degrees, a rounding error in the last bit already shows as about 0.02
            // degrees.
            EXPECT_NEAR(AngleBetween(cap, shaft), c.angleToShaft, 0.05f) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Diagnostics, ArrowCap,
    ::testing::Values(ArrowCase{"Slanted", {1, 2, 3}, {4, -2, 3}, 5.0f, 165.0f},
                      ArrowCase{"LengthTen", {0, 0, 0}, {0, 0, 10}, 20.0f, 165.0f},
                      ArrowCase{"StraightDownOneUnit", {0, 1, 0}, {0, 0, 0}, 0.2f, 165.0f},  // turned about c x right
                      // Along world up the turning axis c x up is zero: the cap is not turned
                      // and points on along the shaft.
                      ArrowCase{"StraightUp", {0, 0, 0}, {0, 10, 0}, 20.0f, 0.0f},
                      ArrowCase{"StraightDownTwoUnits", {0, 2, 0}, {0, 0, 0}, 0.8f, 0.0f},
                      ArrowCase{"NoLength", {1, 1, 1}, {1, 1, 1}, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// --- ShowSpeed ---------------------------------------------------------------------

TEST_F(Diagnostics, SpeedTextIsTheGeneralFloatFormThenUnits) {
    // The cases pin where the format changes: 0.1f is printed short, not with its full binary
    // expansion, seven digits are still written out, and 1.0e7 goes over to an exponent with a
    // capital E and two digits.
    const std::pair<float, const char*> cases[] = {
        {12.5f, "12.5m/s"}, {0.0f, "0m/s"}, {0.1f, "0.1m/s"}, {1234567.0f, "1234567m/s"}, {1.0e7f, "1E+07m/s"}};
    for (const auto& [speed, text] : cases) EXPECT_EQ(ShowSpeed::SpeedText(speed), text) << speed;
}

TEST_F(Diagnostics, SpeedIsDistanceOverTheScaledStep) {
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().Position({3, 4, 0});
    auto& show = ball.AddComponent<ShowSpeed>();
    EXPECT_EQ(show.Speed(), 0.0f);
    StepFrames(1, 0.5f);
    // The ball is 5 from the origin and the step is 0.5, hence 10.
    EXPECT_FLOAT_EQ(show.Speed(), 10.0f) << "the first frame measures from the origin";

    struct Step {
        float timeScale, delta;
        Vector3 move;
        float speed;
    };
    // Speed is the length of the move over timeScale * delta. The second row moves 5 in 0.5 * 0.5
    // = 0.25, giving 20; the last moves 1 in 2 * 0.125 = 0.25, giving 4. Each move adds to the
    // position left by the row before.
    const Step steps[] = {
        {1.0f, 0.5f, {6.25f, 0, 0}, 12.5f},
        {0.5f, 0.5f, {0, 3, 4}, 20.0f},
        {1.0f, 0.25f, {0, 0, 0}, 0.0f},
        {2.0f, 0.125f, {0, -1, 0}, 4.0f},
    };
    for (const Step& step : steps) {
        world().TimeScale(step.timeScale);
        ball.GetTransform().Position(ball.GetTransform().Position() + step.move);
        StepFrames(1, step.delta);
        EXPECT_FLOAT_EQ(show.Speed(), step.speed) << "scale " << step.timeScale << ", step " << step.delta;
    }
    EXPECT_FALSE(LoggedErrors()) << "no GUI: the label is skipped quietly";
}

TEST_F(Diagnostics, PausedFramesKeepTheLastSpeed) {
    SceneObject& ball = SceneObject::Create("Ball");
    auto& show = ball.AddComponent<ShowSpeed>();
    ball.GetTransform().Position({0, 0, 6.25f});
    StepFrames(1, 0.5f);
    ASSERT_FLOAT_EQ(show.Speed(), 12.5f);
    world().TimeScale(0.0f);
    // A paused frame has a scaled step of 0, so no speed can be computed and the old one stays,
    // yet the position is still noted. Otherwise the first frame after the pause would report (100
    // - 6.25) / 0.5 = 187.5.
    ball.GetTransform().Position({0, 0, 100});
    StepFrames(2, 0.5f);
    EXPECT_FLOAT_EQ(show.Speed(), 12.5f);
    world().TimeScale(1.0f);
    StepFrames(1, 0.5f);
    EXPECT_FLOAT_EQ(show.Speed(), 0.0f) << "the paused move is not counted afterwards";
    // A step of zero at normal time scale takes the same path. The ball has not moved, so an
    // unguarded division would be 0/0, and NaN fails this comparison.
    StepFrames(1, 0.0f);
    EXPECT_FLOAT_EQ(show.Speed(), 0.0f);
}

// A headless picture of 320 x 240 with the GUI, and an orthographic camera at z = -10
// looking along +z.
class SpeedLabel : public Diagnostics {
protected:
    void SetUp() override {
        Diagnostics::SetUp();
        world().AddSubsystem<engine::InputSystem>();
        graphics = &world().AddSubsystem<engine::Graphics>(engine::BackendKind::Headless, engine::GraphicsOptions{320, 240, "speed"});
        world().AddSubsystem<engine::GuiSystem>();
        // Green marks the label in the picture: the camera clears to black, so the pixel checks
        // can tell the box from what surrounds it. Diagnostics::TearDown takes the global pointer
        // back before this member is destroyed.
        skin.label.backgroundColor = Color(0, 1, 0, 1);
        engine::gui::skin = &skin;
    }
    engine::Camera& AddCamera() {
        SceneObject& eye = SceneObject::Create("Eye");
        eye.Tag("MainCamera");
        eye.GetTransform().Position({0, 0, -10});
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 5.0f;
        camera.backgroundColor = Color(0, 0, 0, 1);
        return camera;
    }
    // A pixel of the picture, in GUI space (top-left origin).
    engine::Color32 PixelAt(float guiX, float guiY) const {
        // ReadPixel counts rows from the bottom, GUI space from the top: guiY 0 is row 239 of a
        // picture 240 high.
        return graphics->ReadPixel(static_cast<int>(guiX), graphics->PictureHeight() - 1 - static_cast<int>(guiY));
    }

    engine::gui::Skin skin;
    // Owned by the world as a subsystem; the fixture just borrows it.
    engine::Graphics* graphics = nullptr;
};

TEST_F(SpeedLabel, LabelSitsAtTheScreenPointTakenAsAGuiPoint) {
    engine::Camera& camera = AddCamera();
    SceneObject& ball = SceneObject::Create("Ball");
    ball.GetTransform().Position({-4, 3, 0});  // upper left of the view
    ball.AddComponent<ShowSpeed>();
    StepFrames(2);
    const Vector3 screen = camera.WorldToScreenPoint({-4, 3, 0});
    // At mid-height the flipped and the unflipped place would coincide and the last pixel check
    // could not tell them apart. With screen.y at 192, for example, the label starts 192 below the
    // top, while the flipped place would be at 48.
    ASSERT_GT(screen.y, 120.0f) << "the object is in the upper half of the screen";
    const engine::Color32 green(0, 255, 0, 255);
    // The label's box, 120 x 25 from the screen point read as GUI space (y down).
    EXPECT_EQ(PixelAt(screen.x + 2, screen.y + 2), green);
    EXPECT_EQ(PixelAt(screen.x + 117, screen.y + 22), green);
    EXPECT_NE(PixelAt(screen.x + 60, screen.y + 28), green) << "25 high";
    EXPECT_NE(PixelAt(screen.x + 123, screen.y + 12), green) << "120 wide";
    EXPECT_NE(PixelAt(screen.x + 60, 240 - screen.y + 12), green) << "not flipped to the object's place";
    EXPECT_FALSE(LoggedErrors());
}

TEST_F(SpeedLabel, WithoutMainCameraThereIsNoLabelAndNoError) {
    SceneObject& ball = SceneObject::Create("Ball");
    ball.AddComponent<ShowSpeed>();
    StepFrames(3);
    EXPECT_FALSE(LoggedErrors());
    // A grid of 5 pixels is finer than the label's 120 x 25, so a box lying within the picture
    // could not slip between the samples.
    for (int y = 0; y < 240; y += 5)
        for (int x = 0; x < 320; x += 5) ASSERT_NE(PixelAt(x, y), engine::Color32(0, 255, 0, 255)) << x << ", " << y;
}

// --- ShowBones ---------------------------------------------------------------------

// Root (0, 0, 0) with ShowBones; children A (1, 0, 0, inactive) with A1 (1, 1, 0) below
// it, and B (0, 0, 2).
class Bones : public Diagnostics, public ::testing::WithParamInterface<bool> {};

TEST_P(Bones, EveryLinkBreadthFirstInactiveIncluded) {
    const bool always = GetParam();
    // The parameter is spliced into the JSON as a bare true or false, so the flag reaches the
    // component through the scene loader, which the check on bones->always confirms.
    const std::string scene = std::string(R"({"objects": [{"name": "Root",
        "components": [{"type": "ShowBones", "fields": {"always": )") +
                              (always ? "true" : "false") + R"(}}],
        "children": [
          {"name": "A", "active": false, "transform": {"position": [1, 0, 0]},
           "children": [{"name": "A1", "transform": {"position": [0, 1, 0]}}]},
          {"name": "B", "transform": {"position": [0, 0, 2]}}]}]})";
    world().SetBuildList({{"Bones", WriteFile("bones.json", scene)}});
    ASSERT_TRUE(world().LoadSceneNow(0));
    auto* bones = SceneObject::FindFirst<ShowBones>();
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(bones->always, always);

    // Two frames show that the links are added anew in each one and do not pile up.
    for (int frame = 0; frame < 2; ++frame) {
        StepFrames(1);
        const auto lines = LinesOfThisFrame();
        if (!always) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 3u);
        // A link runs from the child to its parent, so four objects give three. A and B come
        // before A1; a depth-first walk would put A1 second. A1's position is (0, 1, 0) within A,
        // which makes it (1, 1, 0) in the world.
        const std::pair<Vector3, Vector3> links[] = {{{1, 0, 0}, {0, 0, 0}}, {{0, 0, 2}, {0, 0, 0}}, {{1, 1, 0}, {1, 0, 0}}};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].start, links[i].first) << i;
            EXPECT_EQ(lines[i].end, links[i].second) << i;
            EXPECT_TRUE(lines[i].oneFrame);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, Bones, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Always" : "NotAlways"; });

}  // namespace
}  // namespace velmora
