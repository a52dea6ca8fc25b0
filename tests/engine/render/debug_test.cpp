// Debug lines: how long they are drawn, their camera-facing quads, and the animator stand-in.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/animator.h"
#include "engine/render/debug.h"
#include "support/engine_fixture.h"
#include "tests/engine/render/fake_draw_context.h"

namespace engine::testing {
namespace {

// Stands in for the render subsystem: draws the debug lines once per frame.
class LineDrawing : public Subsystem {
public:
    explicit LineDrawing(FakeDrawContext& context) : context_(context) {}
    // Clearing first leaves only the latest frame's items for the tests to inspect. A count is
    // pushed even when there are no lines, so entry n always belongs to the n-th frame.
    void Render() override {
        context_.items.clear();
        if (DebugLines* lines = Debug::Lines()) lines->Draw(context_);
        drawnPerFrame.push_back(context_.items.size());
    }
    std::vector<size_t> drawnPerFrame;

private:
    // Borrowed from the fixture, which must keep it alive for as long as the subsystem may render.
    FakeDrawContext& context_;
};

// Draws a one-frame line from its per-frame hook.
class Aimer : public Script {
protected:
    void OnUpdate() override { Debug::DrawLine({0, 0, 5}, {1, 0, 5}, Color::Red()); }
};

class DebugTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The context makes a camera object in its constructor and needs a current world, so it
        // can only be built after the base SetUp().
        context_ = std::make_unique<FakeDrawContext>();
        drawing_ = &world().AddSubsystem<LineDrawing>(*context_);
    }
    void TearDown() override {
        // The base is torn down first because LineDrawing holds a reference to the context, which
        // would dangle if the context went before it.
        EngineTest::TearDown();
        context_.reset();
    }
    const std::vector<size_t>& Drawn() const { return drawing_->drawnPerFrame; }
    FakeDrawContext& Context() { return *context_; }

private:
    std::unique_ptr<FakeDrawContext> context_;
    LineDrawing* drawing_ = nullptr;
};

TEST_F(DebugTest, OneFrameLineIsDrawnByTheNextFrameOnly) {
    Debug::DrawLine({0, 0, 5}, {1, 0, 5});
    StepFrames(3);
    EXPECT_EQ(Drawn(), (std::vector<size_t>{1, 0, 0}));
}

TEST_F(DebugTest, LinesDrawnEveryFrameDoNotPileUp) {
    SceneObject::Create("Aimer").AddComponent<Aimer>();
    // If old lines were kept, the counts would read 1, 2, 3, 4.
    StepFrames(4);
    EXPECT_EQ(Drawn(), (std::vector<size_t>{1, 1, 1, 1}));
}

TEST_F(DebugTest, TimedLineLastsUntilGameTimePassesItsDuration) {
    // Frames of 1/60 s: game times 1/60 .. 6/60 are within 0.105 s, the seventh is not.
    Debug::DrawRay({0, 0, 5}, {0, 1, 0}, Color::Green(), 0.105f);
    StepFrames(8);
    EXPECT_EQ(Drawn(), (std::vector<size_t>{1, 1, 1, 1, 1, 1, 0, 0}));
}

TEST_F(DebugTest, FrozenTimeKeepsTimedLines) {
    Debug::DrawLine({0, 0, 5}, {1, 0, 5}, Color::White(), 0.05f);
    // With game time standing still the line's 0.05 s never run out, though ten frames would
    // otherwise take about 0.17 s.
    world().TimeScale(0.0f);
    StepFrames(10);
    EXPECT_EQ(Drawn().back(), 1u);
    world().TimeScale(1.0f);
    // Three frames would reach 3/60 s, exactly the line's duration, where rounding could decide;
    // the fourth is clearly past it.
    StepFrames(4);
    EXPECT_EQ(Drawn().back(), 0u);
}

// Uses the plain engine fixture, so no LineDrawing is added and the lines must be dropped without
// being drawn.
class UndrawnDebugTest : public EngineTest {};

TEST_F(UndrawnDebugTest, LinesNobodyDrawsAreDroppedAfterAFrame) {
    DebugLines& lines = *Debug::Lines();
    for (int frame = 0; frame < 50; ++frame) {
        for (int i = 0; i < 10; ++i) Debug::DrawLine({0, 0, 0}, {1, 1, 1});
        StepFrames(1);
    }
    // Without dropping there would be 500 lines. The last frame's ten are still held once that
    // frame is over, and go in the frames stepped next.
    EXPECT_EQ(lines.Items().size(), 10u) << "only the last frame's lines are kept";
    StepFrames(2);
    EXPECT_TRUE(lines.Items().empty());
}

TEST_F(DebugTest, LineIsAThinQuadFacingTheCamera) {
    // The camera sits at the origin looking along +Z; the line runs along X ten units away.
    Debug::DrawLine({-1, 0, 10}, {1, 0, 10}, Color::Blue(), 0.0f, false);
    // Differs from the line above only in the last argument, which picks the depth-tested queue
    // instead of the overlay queue.
    Debug::DrawLine({-1, 0, 10}, {1, 0, 10}, Color::Blue(), 0.0f, true);
    StepFrames(1);
    ASSERT_EQ(Context().items.size(), 2u);
    const DrawItem& overlay = Context().items[0];
    EXPECT_EQ(overlay.renderQueue, DebugLines::kOverlayQueue);
    EXPECT_EQ(Context().items[1].renderQueue, DebugLines::kDepthTestedQueue);
    EXPECT_EQ(overlay.texture, nullptr);
    ASSERT_EQ(overlay.vertices.size(), 4u);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(overlay.indices, (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    // Sideways is up and down on the screen; the width is 1/360 of the view height there.
    const float viewHeight = 2.0f * 10.0f * std::tan(30.0f * math::kDeg2Rad);
    for (const DrawVertex& v : overlay.vertices) {
        // Each corner is half the width away from the line: the view is about 11.55 units high at
        // depth 10, and 11.55 / 720 is about 0.016. The 30 degrees are half of a 60 degree view,
        // which the fake camera takes from the default as it sets none.
        EXPECT_NEAR(std::fabs(v.position.y), viewHeight / 720.0f, 1e-5f);
        EXPECT_FLOAT_EQ(v.position.z, 10.0f);
        EXPECT_FLOAT_EQ(std::fabs(v.position.x), 1.0f);
        EXPECT_EQ(v.color, Color::Blue());
    }
    // Corners 0 and 3 lie on opposite sides of the line, equally far from it.
    EXPECT_NEAR(overlay.vertices[0].position.y, -overlay.vertices[3].position.y, 1e-6f);
}

TEST_F(DebugTest, LineSeenEndOnStillHasWidth) {
    // The line runs straight away from the camera at the origin, so the line and the line of sight
    // are parallel and give no sideways direction between them. Normalising the resulting zero
    // vector could yield no width or NaN corners.
    Debug::DrawLine({0, 0, 5}, {0, 0, 9});
    StepFrames(1);
    ASSERT_EQ(Context().items.size(), 1u);
    const auto& v = Context().items[0].vertices;
    EXPECT_GT((v[0].position - v[3].position).Magnitude(), 0.0f);
    for (const DrawVertex& d : v) EXPECT_FALSE(std::isnan(d.position.x));
}

class AnimatorTest : public EngineTest {};

TEST_F(AnimatorTest, RecordsClipsAndTriggersAskedForDirectlyOrByName) {
    SceneObject& batsman = SceneObject::Create("Batsman");
    Animator& animator = batsman.AddComponent<Animator>();
    EXPECT_EQ(animator.CurrentClip(), "");
    EXPECT_FALSE(animator.IsPlaying());

    animator.Play("Idle");
    // Send() finds the method by name and must reach the same Play() as the direct call. The
    // argument is made a std::string explicitly, since a bare literal would be a const char
    // pointer.
    batsman.Send("Play", std::string("Swing"));
    batsman.Send("SetTrigger", std::string("Hit"));
    EXPECT_EQ(animator.CurrentClip(), "Swing");
    // The list keeps every clip asked for in order, while CurrentClip() gives only the last.
    EXPECT_EQ(animator.PlayedClips(), (std::vector<std::string>{"Idle", "Swing"}));
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_TRUE(animator.IsTriggerSet("Hit"));
    animator.ResetTrigger("Hit");
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));

    animator.Enabled(false);
    EXPECT_FALSE(animator.IsPlaying());
    animator.Enabled(true);
    animator.Stop();
    EXPECT_FALSE(animator.IsPlaying());
    // Stopping ends the playing but does not forget which clip was current.
    EXPECT_EQ(animator.CurrentClip(), "Swing");

    // An empty name is refused with a warning and leaves the current clip as it was.
    animator.Play("");
    EXPECT_EQ(animator.CurrentClip(), "Swing");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on Batsman: Play needs a clip name"));
}

}  // namespace
}  // namespace engine::testing
