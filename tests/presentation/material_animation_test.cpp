// Material animation: scrolling and stepping texture offsets, frame grids, animated
// float properties and colour cycles, each on its own material instance.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/advanced_animated_uv.h"
#include "presentation/animate_material.h"
#include "presentation/animated_uv.h"
#include "presentation/color_cycler.h"
#include "presentation/presentation_library.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using engine::Vector2;

// Steps the material-animating components through frames of known length and compares what they
// write with values worked out by hand. Make builds an object whose component is fully set before
// it becomes active, StepFrames advances it, and Own gives the renderer's material instance to
// read the result from. The shared material is the control: some tests check that it stays
// untouched while the instance changes. Tests that need a given material, no renderer or a
// hierarchy build their objects themselves.
class MaterialAnimationTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override { RegisterPresentationTypes(); }
    // Also called directly by the colour cycle test between its cases. The shared material is
    // created anew each time, so a pointer to it must not be kept across a TearDown.
    void SetUp() override {
        LibraryTest::SetUp();
        shared = &world().CreateAsset<engine::Material>("shared");
    }
    // An object with a renderer drawing the shared material, and a T set up by `setUp`
    // before the object becomes active.
    template <class T, class F>
    T& Make(F setUp) {
        SceneObject& object = SceneObject::Create("Panel");
        // Deactivated before anything is added, so the component can't start with half of its
        // fields set.
        object.SetActive(false);
        object.AddComponent<engine::SpriteRenderer>().SharedMaterial(shared);
        T& c = object.AddComponent<T>();
        setUp(c);
        // Comes last: from here on the component sees the renderer and all the fields that setUp
        // wrote.
        object.SetActive(true);
        return c;
    }
    // Needs a SpriteRenderer on the same object as the component, which Make provides; a renderer
    // on a child isn't found here.
    static engine::Material& Own(const engine::Component& c) {
        return c.Owner().GetComponent<engine::SpriteRenderer>()->OwnMaterial();
    }

    engine::Material* shared = nullptr;
};

// The tolerance absorbs the rounding that builds up when an offset is summed over many frames.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << where;
}

void ExpectNear(engine::Color actual, engine::Color expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << where;
}

// --- AnimatedUV ---------------------------------------------------------------------

TEST_F(MaterialAnimationTest, ContinuousScrollingWrapsTheOffsetIntoMinusOneToOne) {
    AnimatedUV& uv = Make<AnimatedUV>([](AnimatedUV& u) { u.speed = {0.5f, 0.0f}; });
    StepFrames(12, 0.25f);  // 3 s: 0 → 1.5
    // 12 frames of 0.25 s at 0.5 per second add up to 1.5, which is past 1 and comes back 2 lower,
    // at -0.5.
    ExpectNear(Own(uv).GetTextureOffset("_MainTex"), {-0.5f, 0.0f}, "after 3 s");
    ExpectNear(Own(uv).GetTextureScale("_MainTex"), {1.0f, 1.0f}, "scale untouched");
    // With no material given, the component fills in its own field, and it must be the instance,
    // not the shared asset.
    EXPECT_EQ(uv.material.Get(), &Own(uv)) << "the renderer's own instance";
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.0f)) << "the shared material is untouched";
}

TEST_F(MaterialAnimationTest, SteppingAdvancesAtMostOnceAFrameAndNeverWrapsTheScale) {
    AnimatedUV& uv = Make<AnimatedUV>([](AnimatedUV& u) {
        u.speed = {0.1f, 0.0f};
        u.tileSpeed = {1.0f, 0.0f};
        u.timePerFrame = 0.1f;
    });
    // When stepping, the speed counts per step and not per second: four steps of 0.1 give an
    // offset of 0.4, and four steps of 1 take the scale from 1 to 5. Scaling by time would give
    // 0.1 and 2.
    StepFrames(4, 0.25f);  // each frame crosses two and a half steps, but takes one
    ExpectNear(Own(uv).GetTextureOffset("_MainTex"), {0.4f, 0.0f}, "offset");
    ExpectNear(Own(uv).GetTextureScale("_MainTex"), {5.0f, 1.0f}, "scale");
}

TEST_F(MaterialAnimationTest, DisablingRestoresTheStartAndReenablingKeepsTheRandomisedSpeed) {
    engine::Material& given = world().CreateAsset<engine::Material>("given");
    given.SetTextureOffset("_MainTex", {0.2f, 0.1f});
    given.SetTextureScale("_MainTex", {2.0f, 2.0f});
    AnimatedUV& uv = Make<AnimatedUV>([&](AnimatedUV& u) {
        // Make still adds a renderer, so this also tests which of the two materials is chosen.
        u.material = &given;
        u.speed = {0.1f, 0.0f};
        u.tileSpeed = {0.0f, 1.0f};
        u.randomSpread = {0.0f, 0.3f};
    });
    StepFrames(3, 0.25f);  // the speed is randomised before the first frame
    // Kept to compare with the speed after re-enabling, since the random part can't be predicted.
    const Vector2 speed = uv.speed;
    EXPECT_FLOAT_EQ(speed.x, 0.1f);
    EXPECT_GE(speed.y, 0.0f);
    EXPECT_LE(speed.y, 0.3f);
    // Holds even if the random part is 0, because x alone has moved by 0.1 * 0.75 = 0.075.
    EXPECT_NE(given.GetTextureOffset("_MainTex"), Vector2(0.2f, 0.1f));

    uv.Enabled(false);
    EXPECT_EQ(given.GetTextureOffset("_MainTex"), Vector2(0.2f, 0.1f));
    EXPECT_EQ(given.GetTextureScale("_MainTex"), Vector2(2.0f, 2.0f));
    uv.Enabled(true);
    EXPECT_EQ(uv.speed, speed) << "randomised once only";
    StepFrames(1, 0.25f);
    // One frame from the restored start puts x at 0.2 + 0.025 = 0.225; carrying on from where it
    // was disabled would give 0.3.
    ExpectNear(given.GetTextureOffset("_MainTex"), Vector2(0.2f, 0.1f) + speed * 0.25f, "continues from the start");
    // Likewise 2 + 0.25 = 2.25 for the scale, where carrying on would give 3.
    ExpectNear(given.GetTextureScale("_MainTex"), {2.0f, 2.25f}, "scale continues from the start");
    // Nothing was written to the renderer's instance, so it has no entry for the texture.
    EXPECT_FALSE(Own(uv).HasTexture("_MainTex")) << "a given material wins over the renderer's";
}

TEST_F(MaterialAnimationTest, WithoutMaterialOrRendererEachComponentReportsAndStaysIdle) {
    // Not built with Make, which would add a renderer for the components to take a material from.
    SceneObject& object = SceneObject::Create("Bare");
    object.AddComponent<AnimatedUV>().speed = {1.0f, 0.0f};
    object.AddComponent<AdvancedAnimatedUV>();
    object.AddComponent<ColorCycler>().colors = {engine::Color::White()};
    object.AddComponent<AnimateMaterial>();
    StepFrames(2);
    for (const char* who : {"AnimatedUV", "AdvancedAnimatedUV", "ColorCycler", "AnimateMaterial"})
        EXPECT_TRUE(log.Contains(std::string(who) + " on 'Bare'")) << who << ::testing::PrintToString(log.Texts());
}

// --- AdvancedAnimatedUV --------------------------------------------------------------

TEST_F(MaterialAnimationTest, TheFrameGridRunsRowByRowAndActsAtTheEnd) {
    using Action = AdvancedAnimatedUV::Action;
    // Two offsets are enough to tell the end actions apart: frame 13 is the first one past the
    // grid, and frame 16 the first of the row after that.
    struct Case {
        const char* label;
        bool fromTop;
        Action atEnd;
        Vector2 at13, at16;      // offsets of the property after 13 and 16 frames
        std::vector<int> ends;   // frames that raised the end event
    };
    // Column 0 is skipped, so a row takes 3 frames and the 4 rows take 12. At frame 13 Loop starts
    // again at the first row, Stop holds the last cell at (0.75, 0), and Die runs on below the
    // grid to y = -0.25. At frame 16 Die enters another row outside the grid and raises the event
    // again, while Stop doesn't repeat it.
    const Case cases[] = {
        {"top, loop", true, Action::Loop, {0.25f, 0.75f}, {0.25f, 0.5f}, {13}},
        {"top, stop", true, Action::Stop, {0.75f, 0.0f}, {0.75f, 0.0f}, {13}},
        {"top, die", true, Action::Die, {0.25f, -0.25f}, {0.25f, -0.5f}, {13, 16}},
        {"bottom, loop", false, Action::Loop, {0.25f, 0.0f}, {0.25f, 0.25f}, {13}},
    };
    // The cases share one world, so the objects of earlier cases still exist while later ones are
    // stepped.
    for (const Case& c : cases) {
        AdvancedAnimatedUV& uv = Make<AdvancedAnimatedUV>([&](AdvancedAnimatedUV& u) {
            u.targetTextureProperty = "_Frames";
            u.frameZero = engine::Rect(0, 0, 0.25f, 0.25f);
            // The same as the frame length used below, so each frame takes one step and frame
            // numbers equal step numbers.
            u.timePerFrame = 0.1f;
            u.atEnd = c.atEnd;
            u.startAtTopRow = c.fromTop;
        });
        // Declared before the loop because the callback reads it by reference: it records the
        // number of the frame being stepped when the event is raised.
        int frame = 0;
        std::vector<int> ends;
        // Subscribed before the first step, so no end event can be missed.
        uv.onReachedEnd().Subscribe([&] { ends.push_back(frame); });
        std::vector<Vector2> written;
        for (frame = 1; frame <= 16; ++frame) {
            StepFrames(1, 0.1f);
            // Read after the step, so index i holds the result of frame i + 1; written[12] is
            // frame 13.
            written.push_back(Own(uv).GetTextureOffset("_Frames"));
        }
        if (c.fromTop) {
            // The first frame already steps: the first column of a row is never shown.
            const Vector2 first[] = {{0.25f, 0.75f}, {0.5f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.5f}, {0.5f, 0.5f}};
            for (size_t i = 0; i < std::size(first); ++i) ExpectNear(written[i], first[i], c.label);
        }
        // Checked over all 16 frames, so the skipped first column also holds for the bottom start
        // and after the end of the grid.
        for (const Vector2& w : written) EXPECT_NE(w.x, 0.0f) << c.label;
        ExpectNear(written[12], c.at13, std::string(c.label) + " at 13");
        ExpectNear(written[15], c.at16, std::string(c.label) + " at 16");
        EXPECT_EQ(ends, c.ends) << c.label;
        uv.Owner().SetActive(false);  // its callback refers to this case's locals
    }
}

// --- AnimateMaterial -----------------------------------------------------------------

AnimateMaterial::Animation Anim(AnimateMaterial::Style style, float center, float variation, float speed,
                                const char* property = "_Glow") {
    // The type keeps its default, which is Float, as the scene file test below confirms.
    AnimateMaterial::Animation a;
    a.propertyName = property;
    a.style = style;
    a.center = center;
    a.variation = variation;
    a.speed = speed;
    return a;
}

TEST_F(MaterialAnimationTest, LoopWrapsAndPongBouncesWithinTheBandAroundCenter) {
    using Style = AnimateMaterial::Style;
    struct Case {
        const char* label;
        AnimateMaterial::Animation animation;
        std::vector<float> values;  // the property after each frame of 0.5 s
    };
    // At 0.8 per second a frame moves 0.4. From 10.8 that gives 11.2, which is 0.2 too far: Loop
    // enters again at the bottom, at 9.2, while Pong reflects to 10.8 and turns round. The fast
    // case moves 5.5 a frame within [-1, 1]: from 0 it reaches 5.5, reflects to -3.5, then 1.5,
    // then 0.5, and leaves moving down, so the next frame runs from 0.5 to -5 and ends at -1.
    const Case cases[] = {
        // The default value 0 lies outside [9, 11]: the animation starts from center.
        {"loop up", Anim(Style::Loop, 10, 1, 0.8f), {10.4f, 10.8f, 9.2f, 9.6f, 10.0f, 10.4f}},
        {"loop down", Anim(Style::Loop, 10, 1, -0.8f), {9.6f, 9.2f, 10.8f, 10.4f, 10.0f, 9.6f}},
        {"pong", Anim(Style::Pong, 10, 1, 0.8f), {10.4f, 10.8f, 10.8f, 10.4f, 10.0f, 9.6f, 9.2f, 9.2f, 9.6f}},
        // An overshoot of more than a round trip in one frame still lands in the band.
        {"pong, fast", Anim(Style::Pong, 0, 1, 11.0f), {0.5f, -1.0f, 0.5f, 0.0f}},
        {"no band", Anim(Style::Pong, 3, 0, 1.0f), {3.0f, 3.0f}},
    };
    for (const Case& c : cases) {
        // Earlier panels go on animating the same property, but on their own instances, so they
        // don't disturb this one.
        AnimateMaterial& am = Make<AnimateMaterial>([&](AnimateMaterial& m) { m.animations = {c.animation}; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            StepFrames(1, 0.5f);
            EXPECT_NEAR(Own(am).GetFloat("_Glow"), c.values[i], 1e-4f) << c.label << ", frame " << i + 1;
            // The record must agree with the material, as it holds the value that the next frame
            // continues from.
            EXPECT_NEAR(am.animations[0].Value(), c.values[i], 1e-4f) << c.label;
        }
    }
}

TEST_F(MaterialAnimationTest, SineFollowsRealTimeAndOtherTypesDoNothing) {
    AnimateMaterial::Animation other = Anim(AnimateMaterial::Style::Sine, 1, 1, 1, "_Other");
    // A type the component doesn't animate. Its own property name lets the last check show that
    // nothing was written for it.
    other.type = static_cast<AnimateMaterial::Type>(5);
    AnimateMaterial& am = Make<AnimateMaterial>([&](AnimateMaterial& m) {
        m.animations = {Anim(AnimateMaterial::Style::Sine, 2.0f, 0.5f, 3.0f), other};
    });
    // Separates the two clocks: after 5 frames of 0.1 s real time is 0.5 s, but scaled time would
    // be 0.125 s.
    engine::Time::TimeScale(0.25f);
    StepFrames(5, 0.1f);
    const float t = engine::Time::RealTime();
    EXPECT_NEAR(t, 0.5f, 1e-5f);
    // With t = 0.5 this is 2 + 0.5 * sin(1.5), about 2.499; scaled time would give about 2.183.
    EXPECT_NEAR(Own(am).GetFloat("_Glow"), 2.0f + 0.5f * std::sin(3.0f * t), 1e-5f);
    EXPECT_FALSE(Own(am).HasFloat("_Other"));
}

TEST_F(MaterialAnimationTest, TheMaterialComesFromTheFirstRendererBelowUnlessGiven) {
    SceneObject& root = SceneObject::Create("Lamp");
    // Kept inactive until both components are complete, as Make does; Make itself doesn't fit
    // because the renderer belongs on a child.
    root.SetActive(false);
    SceneObject& child = SceneObject::Create("Bulb");
    child.GetTransform().SetParent(&root.GetTransform());
    child.AddComponent<engine::SpriteRenderer>().SharedMaterial(shared);
    // Relies on the default of getMaterialFromSelf; its target is left unset and has to be found
    // on the child.
    AnimateMaterial& fromSelf = root.AddComponent<AnimateMaterial>();
    fromSelf.animations = {Anim(AnimateMaterial::Style::Loop, 0, 1, 1)};
    engine::Material& given = world().CreateAsset<engine::Material>("given");
    AnimateMaterial& notFromSelf = root.AddComponent<AnimateMaterial>();
    // With the flag off, the renderer below must be ignored in favour of the given material. The
    // separate property name shows which component wrote where.
    notFromSelf.getMaterialFromSelf = false;
    notFromSelf.targetMaterial = &given;
    notFromSelf.animations = {Anim(AnimateMaterial::Style::Loop, 0, 1, 1, "_Given")};
    root.SetActive(true);
    StepFrames(1, 0.5f);
    EXPECT_EQ(fromSelf.targetMaterial.Get(), &child.GetComponent<engine::SpriteRenderer>()->OwnMaterial());
    // From centre 0 at 1 per second, half a second gives 0.5, still inside the band of [-1, 1].
    EXPECT_NEAR(fromSelf.targetMaterial->GetFloat("_Glow"), 0.5f, 1e-6f);
    EXPECT_FALSE(shared->HasFloat("_Glow"));
    EXPECT_EQ(notFromSelf.targetMaterial.Get(), &given);
    EXPECT_NEAR(given.GetFloat("_Given"), 0.5f, 1e-6f);
}

TEST_F(MaterialAnimationTest, SceneFilesSetTheRecordsAndEnumsByName) {
    // Enums are given by name and the float fields as whole numbers. No frame is stepped
    // afterwards, so the checks see the fields as loaded.
    const auto doc = engine::SceneFile::Parse(R"({"objects": [{"name": "Sign", "components": [
        {"type": "SpriteRenderer"},
        {"type": "AnimateMaterial", "fields": {"animations": [
            {"propertyName": "_Glow", "style": "Pong", "variation": 2, "center": 5, "speed": 4}]}},
        {"type": "AdvancedAnimatedUV", "fields": {"atEnd": "Stop", "startAtTopRow": false,
            "targetTextureProperty": "_MainTex", "timePerFrame": 0.5}}]}]})",
                                              "sign.json");
    // An assertion that stops the test, since the document is dereferenced next.
    ASSERT_TRUE(doc);
    std::vector<SceneObject*> roots;
    ASSERT_TRUE(engine::SceneFile::Instantiate(*doc, "sign.json", world().CurrentScene(), &roots))
        << ::testing::PrintToString(log.Texts());
    const AnimateMaterial* am = roots.at(0)->GetComponent<AnimateMaterial>();
    ASSERT_NE(am, nullptr);
    ASSERT_EQ(am->animations.size(), 1u);
    const AnimateMaterial::Animation& a = am->animations[0];
    EXPECT_EQ(a.propertyName, "_Glow");
    EXPECT_EQ(a.style, AnimateMaterial::Style::Pong);
    // Not given in the file, so this is the default of the record.
    EXPECT_EQ(a.type, AnimateMaterial::Type::Float);
    EXPECT_FLOAT_EQ(a.variation, 2.0f);
    EXPECT_FLOAT_EQ(a.center, 5.0f);
    EXPECT_FLOAT_EQ(a.speed, 4.0f);
    const AdvancedAnimatedUV* uv = roots[0]->GetComponent<AdvancedAnimatedUV>();
    ASSERT_NE(uv, nullptr);
    EXPECT_EQ(uv->atEnd, AdvancedAnimatedUV::Action::Stop);
    EXPECT_FALSE(uv->startAtTopRow);
    EXPECT_EQ(uv->targetTextureProperty, "_MainTex");
}

// --- ColorCycler ---------------------------------------------------------------------

TEST_F(MaterialAnimationTest, TheCycleBlendsFromThePreviousColourToTheCurrentOne) {
    const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    struct Case {
        float timeOffset;
        int frames;  // of 0.5 s
        engine::Color expected;
    };
    // At one colour a second the position is the offset plus the elapsed time, taken modulo the 3
    // colours. Its whole part picks the colour blended to, and its fraction says how far the blend
    // from the previous one has come. After 3 frames it is 1.5: halfway from red to green. An
    // offset of -2 gives -1.5, which is the same place, and 5.5 gives 2.5: halfway from green to
    // blue.
    const Case cases[] = {
        {0.0f, 1, {0.5f, 0.0f, 0.5f, 1.0f}},   // from the last colour to the first
        {0.0f, 3, {0.5f, 0.5f, 0.0f, 1.0f}},
        {1.0f, 1, {0.5f, 0.5f, 0.0f, 1.0f}},
        {-2.0f, 1, {0.5f, 0.5f, 0.0f, 1.0f}},  // below 0 the cycle runs on backwards
        {0.0f, 11, {0.0f, 0.5f, 0.5f, 1.0f}},  // 5.5 s: the second lap
    };
    for (const Case& c : cases) {
        // Starts over so that nothing from an earlier case carries into the position; SetUp also
        // renews the shared material that Make uses.
        TearDown();
        SetUp();
        ColorCycler& cycler = Make<ColorCycler>([&](ColorCycler& cc) {
            cc.colors = {red, green, blue};
            cc.timeOffset = c.timeOffset;
        });
        StepFrames(c.frames, 0.5f);
        ExpectNear(Own(cycler).MainColor(), c.expected,
                   "offset " + std::to_string(c.timeOffset) + ", frames " + std::to_string(c.frames));
    }
}

TEST_F(MaterialAnimationTest, NamedFieldsAreSetInsteadOfTheMainColour) {
    ColorCycler& cycler = Make<ColorCycler>([](ColorCycler& cc) {
        cc.colors = {engine::Color(0, 0, 0, 1), engine::Color(1, 1, 1, 1)};
        cc.colorsPerSecond = 2.0f;
        // Both names must receive the same colour, so the list isn't cut off after its first
        // entry.
        cc.setFields = {"_Rim", "_Primary"};
    });
    StepFrames(1, 0.25f);  // p = 0.5: from white to black, halfway
    for (const char* field : {"_Rim", "_Primary"})
        ExpectNear(Own(cycler).GetColor(field), {0.5f, 0.5f, 0.5f, 1.0f}, field);
    // The instance has no entry for the main colour, which shows that the named fields replace it
    // and aren't written in addition.
    EXPECT_FALSE(Own(cycler).HasColor("_Color"));
}

}  // namespace
}  // namespace velmora
