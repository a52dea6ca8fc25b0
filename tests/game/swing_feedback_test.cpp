// The swing readout: the timing verdict against a small delivery laid as the match lays
// them, and the words and shapes of the outcome classes. The card in the match scene as
// shipped is tested with the front end (tests/frontend/swing_feedback_scene_test.cpp).

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/render/glyph_atlas.h"
#include "game/swing_feedback.h"
#include "game/swing_timing.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

using H = HitData::HitType;
using S = Pitch::StrikeType;
using T = SwingTiming;

Pitch::StrikeTime W(float from, float to, S side, H hit) {
    Pitch::StrikeTime w;
    w.time = velmora::FloatRange(from, to);
    w.onInputType = side;
    w.hitType = hit;
    return w;
}

// A delivery best played to the right, its ball arriving 0.8 s after release: two six
// windows meeting at 0.8, fours either side, a two early and a three late, edges beyond;
// the left side only gets a two when perfect and edges round it, listed first.
const std::vector<Pitch::StrikeTime> kRightHanded = {
    W(0.77f, 0.83f, S::Left, H::twoLeftFielder), W(0.68f, 0.90f, S::Left, H::outLeft),
    W(0.76f, 0.80f, S::Right, H::sixRightFront), W(0.80f, 0.84f, S::Right, H::sixRightBack),
    W(0.71f, 0.76f, S::Right, H::fourRightWall), W(0.84f, 0.89f, S::Right, H::fourRightWall),
    W(0.66f, 0.71f, S::Right, H::twoRightFielder), W(0.89f, 0.94f, S::Right, H::threeRight),
    W(0.94f, 1.00f, S::Right, H::outRight2), W(0.60f, 0.66f, S::Right, H::outRight),
};

TEST(SwingVerdictTest, TimingAgainstTheBestStretchOfTheSideSwung) {
    struct Case {
        const char* what;
        std::vector<Pitch::StrikeTime> windows;
        S side;
        float contact;
        H outcome;
        T timing;
        int hundredths;
        const char* words;
    } cases[] = {
        {"inside the first six", kRightHanded, S::Right, 0.78f, H::sixRightFront, T::Perfect, 0, "PERFECT"},
        {"where the sixes meet", kRightHanded, S::Right, 0.80f, H::sixRightFront, T::Perfect, 0, "PERFECT"},
        {"the stretch's last moment", kRightHanded, S::Right, 0.84f, H::sixRightBack, T::Perfect, 0, "PERFECT"},
        {"early, a four", kRightHanded, S::Right, 0.73f, H::fourRightWall, T::Early, 3, "0.03 s EARLY"},
        {"early, a two", kRightHanded, S::Right, 0.70f, H::twoRightFielder, T::Early, 6, "0.06 s EARLY"},
        {"a whisker early is never 0.00", kRightHanded, S::Right, 0.758f, H::fourRightWall, T::Early, 1,
         "0.01 s EARLY"},
        {"late, a four", kRightHanded, S::Right, 0.87f, H::fourRightWall, T::Late, 3, "0.03 s LATE"},
        {"late, an edge", kRightHanded, S::Right, 0.97f, H::outRight2, T::Late, 13, "0.13 s LATE"},
        {"far too late, a miss", kRightHanded, S::Right, 2.1f, H::NONE, T::Late, 126, "1.26 s LATE"},
        {"far too early, before every window", kRightHanded, S::Right, 0.2f, H::NONE, T::Early, 56,
         "0.56 s EARLY"},
        {"the other side, perfect", kRightHanded, S::Left, 0.80f, H::twoLeftFielder, T::WrongSide, 0, "WRONG SIDE"},
        {"the other side, a miss", kRightHanded, S::Left, 0.5f, H::NONE, T::WrongSide, 0, "WRONG SIDE"},
        {"Either windows are open to both sides", {W(0.7f, 0.8f, S::Either, H::sixLeftFront)}, S::Left, 0.75f,
         H::sixLeftFront, T::Perfect, 0, "PERFECT"},
        {"an end given high to low", {W(0.84f, 0.76f, S::Right, H::sixRightBack)}, S::Right, 0.74f, H::NONE,
         T::Early, 2, "0.02 s EARLY"},
        // The first window holding a moment decides it: the six under the earlier four
        // begins only where the four ends.
        {"a six partly under a four", {W(0.70f, 0.78f, S::Right, H::fourRightWall),
                                       W(0.75f, 0.85f, S::Right, H::sixRightBack)},
         S::Right, 0.76f, H::fourRightWall, T::Early, 2, "0.02 s EARLY"},
        {"the nearer of two best stretches", {W(0.50f, 0.55f, S::Right, H::sixRightBack),
                                              W(0.90f, 0.95f, S::Right, H::sixRightFront)},
         S::Right, 0.80f, H::NONE, T::Early, 10, "0.10 s EARLY"},
        {"no windows at all", {}, S::Right, 0.8f, H::NONE, T::NoWindow, 0, ""},
        {"only windows that give nothing", {W(0.7f, 0.9f, S::Either, H::NONE)}, S::Left, 0.8f, H::NONE, T::NoWindow,
         0, ""},
        {"a contact that is not a number", kRightHanded, S::Right, NAN, H::NONE, T::NoWindow, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SwingVerdict v = JudgeSwing(c.windows, c.side, c.contact);
        EXPECT_EQ(v.outcome, c.outcome);
        EXPECT_EQ(v.timing, c.timing);
        EXPECT_EQ(v.hundredths, c.hundredths);
        EXPECT_EQ(TimingWords(v), c.words);
    }
}

// The font's atlas belongs to a world.
using OutcomeCueTest = engine::testing::EngineTest;

TEST_F(OutcomeCueTest, EveryOutcomeHasItsWordAndAShapeTheFontCanDraw) {
    struct Case {
        H type;
        OutcomeClass cls;
        const char* word;
    } cases[] = {
        {H::sixRightBack, OutcomeClass::Six, "SIX"},     {H::sixLeftFront, OutcomeClass::Six, "SIX"},
        {H::fourLeftWall, OutcomeClass::Four, "FOUR"},   {H::threeRight, OutcomeClass::Three, "THREE"},
        {H::twoLeftFielder, OutcomeClass::Two, "TWO"},   {H::outRight2, OutcomeClass::Out, "OUT"},
        {H::outLeft, OutcomeClass::Out, "OUT"},          {H::NONE, OutcomeClass::Miss, "MISS"},
        {static_cast<H>(99), OutcomeClass::Miss, "MISS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ClassOf(c.type), c.cls);
        EXPECT_STREQ(OutcomeWord(c.cls), c.word);
    }
    // Shapes tell the classes apart without colour (three and two share the circle and
    // differ by their words), and the interface's bold font has each of them.
    const std::set<std::string> shapes = {OutcomeShape(OutcomeClass::Six), OutcomeShape(OutcomeClass::Four),
                                          OutcomeShape(OutcomeClass::Two), OutcomeShape(OutcomeClass::Out),
                                          OutcomeShape(OutcomeClass::Miss)};
    EXPECT_EQ(shapes.size(), 5u);
    EXPECT_STREQ(OutcomeShape(OutcomeClass::Three), OutcomeShape(OutcomeClass::Two));
    engine::GlyphAtlas* atlas = engine::GlyphAtlas::Find(engine::GlyphAtlas::DefaultFontFile(true), 36);
    ASSERT_NE(atlas, nullptr);
    for (const std::string& shape : shapes) {
        const std::u32string points = engine::DecodeUtf8(shape);
        ASSERT_EQ(points.size(), 1u) << shape;
        EXPECT_TRUE(atlas->HasGlyph(points[0])) << shape;
    }
}

}  // namespace
}  // namespace cricket
