/*
 * Plays animations on an animator with chosen time steps and compares the sprites shown, the
 * messages and the callbacks step by step. SetUp builds a sheet of ten sprites, so a test can name
 * a sprite by its index; a test then fills the sheet's animations, makes an animator, plays and
 * steps. The expected numbers rest on 18 frames per second at speed 1 and on a position that
 * starts 0.49 before the first frame and is rounded to an index. Ear keeps its list and step
 * number in static fields, which SetUp clears for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "presentation/animated_sprite.h"
#include "presentation/presentation_library.h"
#include "presentation/sprite_sheet.h"
#include "support/library_fixture.h"

namespace velmora {
namespace {

using engine::SceneObject;
using Frames = std::vector<SpriteAnimation::ComplexFrame>;

// Hears the animator's messages, stamped with the test's step number.
struct Ear : engine::Script {
    static inline std::vector<std::string> heard;
    static inline int step = 0;
    void Note(const char* what) { heard.push_back(std::string(what) + "@" + std::to_string(step)); }
};

// An animator whose play state the tests can read.
struct ProbeSprite : AnimatedSprite {
    using AnimatedSprite::frame;
    using AnimatedSprite::frameDirection;
    using AnimatedSprite::nextFrameIn;
    using AnimatedSprite::paused;
};

SpriteAnimation Simple(const char* name, int first, int last, RepeatStyle repeat, const char* onEnd = "",
                       const char* next = "") {
    SpriteAnimation a;
    a.name = name;
    a.frameFirst = first;
    a.frameLast = last;
    a.repeat = repeat;
    a.messageOnEnd = onEnd;
    a.nextAnimation = next;
    return a;
}

// The 0, 0 range passed to Simple does not limit an advanced animation: its position runs over
// complexFrames, whose entries pair a sheet index with a length in base frames.
SpriteAnimation Advanced(const char* name, Frames frames, RepeatStyle repeat, const char* onEnd = "") {
    SpriteAnimation a = Simple(name, 0, 0, repeat, onEnd);
    a.animationStyle = AnimationStyle::Advanced;
    a.complexFrames = std::move(frames);
    return a;
}

SpriteAnimation WithMessage(SpriteAnimation a, int frame, const char* message, const char* text = nullptr) {
    AnimatedSpriteMessage m;
    m.frame = frame;
    m.message = message;
    if (text) {
        m.type = AnimatedSpriteMessage::MType::String;
        m.sOb = text;
    }
    a.messages.push_back(m);
    return a;
}

// Run lengths of a sequence: {0, 0, 1} reads "0x2 1x1".
std::string Runs(const std::vector<int>& shown) {
    std::string out;
    for (size_t i = 0; i < shown.size();) {
        size_t j = i;
        while (j < shown.size() && shown[j] == shown[i]) ++j;
        out += (out.empty() ? "" : " ") + std::to_string(shown[i]) + "x" + std::to_string(j - i);
        i = j;
    }
    return out;
}

class SpriteAnimationTest : public testing::LibraryTest {
protected:
    void RegisterMoreTypes() override {
        RegisterPresentationTypes();
        engine::ReflectComponent<ProbeSprite>("ProbeSprite").Base<AnimatedSprite>();
        // Messages are looked up by these names, so a message a test wants to hear must be
        // registered here; the lambdas supply the text that Note records.
        engine::ReflectComponent<Ear>("Ear")
            .Base<engine::Script>()
            .Method("Hit", [](Ear& e) { e.Note("Hit"); })
            .Method("Three", [](Ear& e) { e.Note("Three"); })
            .Method("End", [](Ear& e) { e.Note("End"); })
            .Method("Held", [](Ear& e) { e.Note("Held"); })
            .Method("AEnd", [](Ear& e) { e.Note("AEnd"); })
            .Method("BEnd", [](Ear& e) { e.Note("BEnd"); });
    }
    void SetUp() override {
        LibraryTest::SetUp();
        Ear::heard.clear();
        Ear::step = 0;
        // 80 by 8 pixels hold ten sprites of 8 by 8 side by side, so sprite i starts at x = 8 * i
        // and valid indices are 0 to 9.
        texture = &world().CreateAsset<engine::Texture>("strip", 80, 8);
        sheet = &SceneObject::Create("Sheet").AddComponent<SpriteSheet>();
        sheet->sourceTexture = texture;
        for (int i = 0; i < 10; ++i)
            sheet->sprites.emplace_back(&engine::Sprite::Create(*texture, engine::Rect(8.0f * i, 0, 8, 8)));
    }

    // An animator on a new object with a sprite renderer and an Ear.
    ProbeSprite& MakeAnimator(const char* name = "Bowler") {
        SceneObject& sceneObject = SceneObject::Create(name);
        sceneObject.AddComponent<engine::SpriteRenderer>();
        sceneObject.AddComponent<Ear>();
        ProbeSprite& a = sceneObject.AddComponent<ProbeSprite>();
        a.sheet = sheet;
        return a;
    }
    // The sheet index of a sprite; -1 for none.
    int IndexOf(const engine::Sprite* sprite) const {
        for (size_t i = 0; i < sheet->sprites.size(); ++i)
            if (sheet->sprites[i].Get() == sprite) return static_cast<int>(i);
        return -1;
    }
    int Shown(const AnimatedSprite& a) const { return IndexOf(a.sprender->sprite.Get()); }
    // The shown index before the first step and after each of `steps` steps of `delta`
    // (stops early when the animator's object is destroyed).
    std::vector<int> Run(AnimatedSprite& a, int steps, float delta) {
        // The Ref becomes empty when the animator is destroyed, so the loop can stop before it
        // reads a dead one; the die-at-end case relies on this.
        engine::Ref<AnimatedSprite> alive = &a;
        std::vector<int> shown{Shown(a)};
        // Ear::step is the loop counter itself, so whatever is heard or called back during a step
        // is stamped with that step. The list starts with the index shown by the play, which makes
        // n steps give n + 1 entries.
        for (Ear::step = 1; Ear::step <= steps; ++Ear::step) {
            StepFrames(1, delta);
            if (!alive) break;
            shown.push_back(Shown(a));
        }
        return shown;
    }

    engine::Texture* texture = nullptr;
    SpriteSheet* sheet = nullptr;
};

struct TimingCase {
    const char* label;
    std::vector<SpriteAnimation> animations;  // the first one is played
    float speed;
    float delta;
    int steps;
    const char* runs;               // shown sheet indices, step 0 (the play) first
    std::vector<int> ends;          // steps at which the end callback ran
    std::vector<std::string> heard; // messages, with their steps
    std::vector<int> frameChanges = {};  // steps of frame-change callbacks (checked when not empty)
    float rateAfter = 0.0f;         // frames per second at the end (checked when not 0)
    int diesAt = -1;                // step after which the object is gone (not recorded)
};

TEST_F(SpriteAnimationTest, TimingOfEachRepeatStyle) {
    // At speed 1 the loop moves from -0.49 by 0.1 a step: step 10 reaches 0.51 and shows 1, and
    // step 40 reaches 3.51, past the last frame, so the end comes and frame 0 shows again.
    // Backwards it starts at 3.49 and passes the front at step 40 with -0.51. Ping-pong shows 5
    // for 20 steps because the end frame is held 10 steps in each direction.
    const float d180 = 1.0f / 180.0f;  // 0.1 base frames per step at speed 1
    // In the play-next cases the next animation starts before the end message is sent, so BEnd is
    // heard at step 10 and AEnd is not. The direction carries over but not the speed: speed 2
    // moves 0.2 a step and ends Pitch at step 10, then Follow runs at 18 frames per second.
    // Advanced lengths 1, 3 and 1 make 5 base frames, or 50 steps; played backwards, the animation
    // starts on its first entry and ends after that one.
    const std::vector<TimingCase> cases = {
        {"loop", {WithMessage(Simple("Run", 0, 3, RepeatStyle::Loop, "End"), 2, "Hit")}, 1, d180, 90,
         "0x10 1x10 2x10 3x10 0x10 1x10 2x10 3x10 0x10 1x1", {40, 80}, {"Hit@20", "End@40", "Hit@60", "End@80"}},
        {"loop backwards", {WithMessage(Simple("Run", 0, 3, RepeatStyle::Loop, "End"), 2, "Hit")}, -1, d180, 90,
         "3x10 2x10 1x10 0x10 3x10 2x10 1x10 0x10 3x10 2x1", {40, 80},
         {"Hit@10", "End@40", "Hit@50", "End@80", "Hit@90"}},
        {"ping-pong", {Simple("Swing", 2, 5, RepeatStyle::PingPong, "End")}, 1, d180, 90,
         "2x10 3x10 4x10 5x20 4x10 3x10 2x20 3x1", {40, 80}, {"End@40", "End@80"}},
        // 0.15 frames per step: the end is crossed every 4 steps, and the held frame is
        // shown again whenever the refresh timer has run below 0.
        {"stay at end", {WithMessage(Simple("Hold", 0, 3, RepeatStyle::StayAtEnd, "Held"), 3, "Three")}, 1,
         1.0f / 120.0f, 60, "0x7 1x7 2x6 3x41", {27, 31, 35, 39, 43, 47, 51, 55, 59},
         {"Three@20", "Held@27", "Held@31", "Held@35", "Three@39", "Held@39", "Held@43", "Held@47", "Three@51",
          "Held@51", "Held@55", "Held@59"},
         {7, 14, 20, 39, 51}},
        {"die at end", {Simple("Fade", 0, 1, RepeatStyle::DieAtEnd, "End")}, 1, d180, 25, "0x10 1x10", {20},
         {"End@20"}, {}, 0, 20},
        {"play next forwards",
         {Simple("Pitch", 0, 1, RepeatStyle::PlayAnimation, "AEnd", "Follow"),
          Simple("Follow", 4, 5, RepeatStyle::Loop, "BEnd")},
         2, d180, 35, "0x5 1x5 4x10 5x10 4x6", {10, 30}, {"BEnd@10", "BEnd@30"}, {}, 18},
        {"play next backwards",
         {Simple("Pitch", 0, 1, RepeatStyle::PlayAnimation, "AEnd", "Follow"),
          Simple("Follow", 4, 5, RepeatStyle::Loop, "BEnd")},
         -3, d180, 30, "1x4 0x3 5x10 4x10 5x4", {7, 27}, {"BEnd@7", "BEnd@27"}, {}, -18},
        {"advanced 1, 3, 1", {Advanced("Bowl", {{0, 1}, {5, 3}, {3, 1}}, RepeatStyle::Loop, "End")}, 1, d180, 60,
         "0x10 5x30 3x10 0x10 5x1", {50}, {"End@50"}},
        {"advanced backwards wraps to the last frame",
         {Advanced("Bowl", {{0, 1}, {5, 3}, {3, 1}}, RepeatStyle::Loop, "End")}, -1, d180, 60,
         "0x10 3x10 5x30 0x10 3x1", {10, 60}, {"End@10", "End@60"}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.label);
        Ear::heard.clear();
        sheet->animations = c.animations;
        ProbeSprite& a = MakeAnimator();
        engine::Ref<SceneObject> object = &a.Owner();
        std::vector<int> ends, changes;
        // The end callback is set before the play and outlasts it, even across a change to the
        // next animation; the frame-change callback belongs to one play.
        a.OnAnimationEnd([&] { ends.push_back(Ear::step); });
        Ear::step = 0;
        a.PlayAnimation(c.animations[0].name, 0, c.speed, [&] { changes.push_back(Ear::step); });

        const float rateBefore = a.frameDirection;
        const std::vector<int> shown = Run(a, c.steps, c.delta);
        EXPECT_EQ(Runs(shown), c.runs);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(Ear::heard, c.heard);
        if (!c.frameChanges.empty()) {
            EXPECT_EQ(changes, c.frameChanges);
        }
        if (c.rateAfter != 0.0f) {
            EXPECT_FLOAT_EQ(a.frameDirection, c.rateAfter) << "was " << rateBefore;
            for (int step : changes)
                EXPECT_LT(step, c.ends[0]) << "the next animation plays without the frame-change callback";
        }
        if (c.diesAt >= 0) {
            EXPECT_FALSE(object);
            EXPECT_EQ(static_cast<int>(shown.size()), c.diesAt);
        } else {
            ASSERT_TRUE(object);
            // The Ears share one list, so a looping animator left alive could add its messages to
            // the next case.
            engine::Destroy(*object);
            StepFrames(1);
        }
    }
}

TEST_F(SpriteAnimationTest, PauseForFramesHoldsHalfASecondAtAnySpeed) {
    sheet->animations = {Simple("Long", 0, 9, RepeatStyle::Loop)};
    const float delta = 0.007f;  // 0.5 s is 71.4 steps: the pause ends within the 72nd
    for (float speed : {1.0f, -1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        ProbeSprite& a = MakeAnimator();
        a.PlayAnimation("Long", 0, speed);
        StepFrames(3, delta);
        // Nine frames at the base rate of 18 a second make 0.5 s, whatever the speed; at speed 2
        // the same nine frames would play in 0.25 s.
        a.PauseForFrames(9);
        int held = 0;
        // held counts the steps that left the position unchanged. The pause runs out during step
        // 72, which still doesn't move, and step 73 is the first that does; the limit of 200 ends
        // the loop if the pause doesn't lift.
        for (float at = a.frame; held < 200; ++held) {
            StepFrames(1, delta);
            if (a.frame != at) break;
        }
        EXPECT_EQ(held, 72);
        EXPECT_FALSE(a.paused);
        engine::Destroy(a.Owner());
    }
}

TEST_F(SpriteAnimationTest, PauseHoldsUntilReleasedOrPlayed) {
    sheet->animations = {Simple("Long", 0, 9, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.PlayAnimation("Long");
    StepFrames(20, 1.0f / 180.0f);
    a.Pause();
    const float at = a.frame;
    const int shown = Shown(a);
    StepFrames(300);
    EXPECT_EQ(a.frame, at);
    EXPECT_EQ(Shown(a), shown);
    a.UnPause();
    StepFrames(1);
    EXPECT_GT(a.frame, at);

    a.Pause();
    // Playing again lifts a pause; the position restarts at -0.49, so one step must take it above
    // that.
    a.PlayAnimation("Long");
    StepFrames(1);
    EXPECT_FALSE(a.paused);
    EXPECT_GT(a.frame, -0.49f);
}

TEST_F(SpriteAnimationTest, MessageThatStartsAnotherAnimationEndsTheStep) {
    // Frame 2 of "Walk" starts "Turn" in mid-animation.
    sheet->animations = {WithMessage(Simple("Walk", 0, 3, RepeatStyle::Loop, "AEnd"), 2, "PlayAnimation", "Turn"),
                         Simple("Turn", 6, 7, RepeatStyle::Loop, "BEnd")};
    ProbeSprite& a = MakeAnimator();
    std::vector<int> changes;
    a.PlayAnimation("Walk", 0, 1, [&] { changes.push_back(Ear::step); });
    // Step 20 reaches frame 2: the frame-change callback runs, then the message starts Turn, whose
    // first sprite, 6, is shown in that same step. Turn is played without a callback, so step 20
    // is the last in changes.
    const std::vector<int> shown = Run(a, 21, 1.0f / 180.0f);
    EXPECT_EQ(Runs(shown), "0x10 1x10 6x2");
    EXPECT_EQ(a.CurrentAnimationName(), "Turn");
    EXPECT_EQ(a.Frame(), 6);
    EXPECT_FALSE(a.JustChangedFrames()) << "the index shown by the new play counts as last shown";
    EXPECT_EQ(changes, (std::vector<int>{10, 20}));
    EXPECT_TRUE(log.Has("Bowler plays Turn"));
}

TEST_F(SpriteAnimationTest, MessageOnTheWrappedFrameSkipsTheOldAnimationsEnd) {
    sheet->animations = {WithMessage(Simple("Walk", 0, 2, RepeatStyle::Loop, "AEnd"), 0, "PlayAnimation", "Turn"),
                         Simple("Turn", 6, 7, RepeatStyle::Loop, "BEnd")};
    ProbeSprite& a = MakeAnimator();
    int ends = 0;
    a.OnAnimationEnd([&] { ++ends; });
    a.PlayAnimation("Walk");
    // Walk passes its end at step 30 and wraps to frame 0, whose message starts Turn before the
    // end is handled, so neither the end callback nor AEnd runs. The first play shows frame 0 too
    // without sending its message, or Turn would start at step 0.
    const std::vector<int> shown = Run(a, 31, 1.0f / 180.0f);
    EXPECT_EQ(Runs(shown), "0x10 1x10 2x10 6x2");
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(Ear::heard.empty());
    EXPECT_EQ(a.CurrentAnimationName(), "Turn");
}

struct ContinueCase {
    const char* label;
    const char* animation;
    float anidir;
    bool otherCallback;
    bool stopFirst;
    float frameAfter;  // where the position is right after the call
};

TEST_F(SpriteAnimationTest, ContinueAnimationRestartsOnlyWhatIsNotAlreadyPlaying) {
    sheet->animations = {Simple("Run", 0, 5, RepeatStyle::Loop), Simple("Walk", 6, 8, RepeatStyle::Loop)};
    const float kept = -0.49f + 1.2f;  // after 12 steps of 0.1 frames
    // Rows that continue keep 0.71, the position after 12 steps. Rows that restart land on a start
    // position: -0.49 forwards, 5 + 0.49 backwards, and 6 - 0.49 for Walk. The sign of the speed
    // counts, not its size: 3 keeps the position and -1 restarts.
    const std::vector<ContinueCase> cases = {
        {"same sense, same callback", "Run", 1, false, false, kept},
        {"faster, same sense", "Run", 3, false, false, kept},
        {"reverse", "Run", -1, false, false, 5.49f},
        {"other callback", "Run", 1, true, false, -0.49f},
        {"after a stop", "Run", 1, false, true, -0.49f},
        {"another animation", "Walk", 1, false, false, 5.51f},
    };
    for (const ContinueCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeSprite& a = MakeAnimator();
        a.PlayAnimation("Run");
        StepFrames(12, 1.0f / 180.0f);
        if (c.stopFirst) a.StopAnimation();
        // PlayAnimation above was given no callback, so an empty one counts as the same and a
        // lambda as another.
        AnimatedSprite::Empty callback;
        if (c.otherCallback) callback = [] {};
        a.ContinueAnimation(c.animation, -1, c.anidir, callback);
        EXPECT_NEAR(a.frame, c.frameAfter, 1e-4f);
        EXPECT_LT(engine::Quaternion::Angle(a.GetTransform().Rotation(), AnimatedSprite::left), 0.01f);
        engine::Destroy(a.Owner());
    }
}

TEST_F(SpriteAnimationTest, ContinueAnimationTurnsWithoutChangingTheFacingNumber) {
    sheet->animations = {Simple("Run", 0, 5, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.PlayAnimation("Run", 1);
    // The object turns left, but the stored facing stays 1 from the play, so FacingDirection can
    // disagree with the rotation after ContinueAnimation.
    a.ContinueAnimation("Run", -1);
    EXPECT_LT(engine::Quaternion::Angle(a.GetTransform().Rotation(), AnimatedSprite::left), 0.01f);
    EXPECT_EQ(a.FacingDirection(), 1);
}

TEST_F(SpriteAnimationTest, CopyPlaysInStepWithTheOriginal) {
    sheet->animations = {Simple("Run", 0, 5, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator("Original");
    a.PlayAnimation("Run");
    StepFrames(25, 1.0f / 180.0f);  // index 2 shown
    // 2.3 still rounds to the shown index 2, but differs from the 2.01 that the steps gave, so
    // Copy has to take over the exact position.
    a.frame = 2.3f;
    ProbeSprite& b = MakeAnimator("Copy");
    b.sheet = nullptr;
    b.Copy(a);
    EXPECT_EQ(b.sheet.Get(), sheet);
    EXPECT_EQ(b.CurrentAnimationName(), "Run");
    EXPECT_EQ(b.frame, 2.3f);
    EXPECT_EQ(b.frameDirection, a.frameDirection);
    EXPECT_EQ(b.nextFrameIn, a.nextFrameIn);
    for (int i = 0; i < 60; ++i) {
        StepFrames(1, 1.0f / 180.0f);
        ASSERT_EQ(Shown(b), Shown(a)) << "step " << i;
        ASSERT_EQ(b.JustChangedFrames(), a.JustChangedFrames()) << "step " << i;  // the last index came along
    }

    // An animator that has played nothing has no animation to copy, and Copy throws.
    ProbeSprite& idle = MakeAnimator("Idle");
    EXPECT_THROW(b.Copy(idle), engine::InvalidOperation);
}

TEST_F(SpriteAnimationTest, FacingTurnsTheObjectAndIsKeptByLaterPlays) {
    sheet->animations = {Simple("Pitch", 0, 3, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.PlayAnimation("Pitch", -1);
    EXPECT_LT(engine::Quaternion::Angle(a.GetTransform().Rotation(), AnimatedSprite::left), 0.01f);
    EXPECT_NEAR(engine::Quaternion::Angle(a.GetTransform().Rotation(), engine::Quaternion::Identity()), 180.0f, 0.01f);
    EXPECT_EQ(a.FacingDirection(), -1);
    // With no facing given, the play keeps the last one, -1. The 2.7 below is stored as 2, so the
    // fraction is cut and not rounded, and the object turns right.
    a.PlayAnimation("Pitch");
    EXPECT_LT(engine::Quaternion::Angle(a.GetTransform().Rotation(), AnimatedSprite::left), 0.01f);
    EXPECT_EQ(a.FacingDirection(), -1);
    a.PlayAnimation("Pitch", 2.7f);
    EXPECT_LT(engine::Quaternion::Angle(a.GetTransform().Rotation(), AnimatedSprite::right), 0.01f);
    EXPECT_EQ(a.FacingDirection(), 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Debug, "Bowler plays Pitch"));
}

TEST_F(SpriteAnimationTest, UnknownAnimationOnlyLogsAndTurns) {
    sheet->animations = {Simple("Pitch", 0, 3, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.PlayAnimation("Pitch");
    StepFrames(12, 1.0f / 180.0f);
    const float at = a.frame;
    log.Clear();
    // The log line and the turn come even though the name isn't found; the current animation and
    // its position are left alone. Names are compared with case, so pitch doesn't match Pitch.
    a.PlayAnimation("Nope", -1);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Bowler plays Nope"}));
    EXPECT_EQ(a.CurrentAnimationName(), "Pitch");
    EXPECT_EQ(a.frame, at);
    EXPECT_EQ(a.FacingDirection(), -1);
    EXPECT_TRUE(a.HasAnimation("Pitch"));
    EXPECT_FALSE(a.HasAnimation("pitch"));
}

TEST_F(SpriteAnimationTest, LastMatchingAnimationWins) {
    sheet->animations = {Simple("Pitch", 0, 1, RepeatStyle::Loop), Simple("Pitch", 4, 6, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.PlayAnimation("Pitch");
    EXPECT_EQ(Shown(a), 4);
}

TEST_F(SpriteAnimationTest, CreationFindsOrAddsWhatItPlaysOn) {
    sheet->animations = {Simple("Run", 2, 5, RepeatStyle::Loop)};
    {
        SceneObject& bare = SceneObject::Create("Bare");
        AnimatedSprite& a = bare.AddComponent<AnimatedSprite>();
        ASSERT_NE(bare.GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_EQ(a.sprender.Get(), bare.GetComponent<engine::SpriteRenderer>());
        StepFrames(2);  // nothing to play: the step does nothing
        EXPECT_EQ(a.CurrentAnimationName(), "");
    }
    {
        // Made inactive so that the fields are set before the creation hook runs.
        SceneObject& icon = SceneObject::Create("Icon");
        icon.SetActive(false);
        engine::Image& image = icon.AddComponent<engine::Image>();
        ProbeSprite& a = icon.AddComponent<ProbeSprite>();
        a.sheet = sheet;
        a.startAnimation = "Run";
        a.startSpeed = -1;
        a.startDirection = -1;
        a.timeOffset = 1.0f;
        icon.SetActive(true);
        EXPECT_EQ(icon.GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_EQ(IndexOf(image.sprite.Get()), 5);
        // The reverse play starts at 5.49 and the offset of 1 is added after the sprite was shown,
        // hence 5 on display and 6.49 as position. The offset is not turned round for a negative
        // speed.
        EXPECT_NEAR(a.frame, 6.49f, 1e-5f);
        EXPECT_FLOAT_EQ(a.frameDirection, -18.0f);
        EXPECT_EQ(a.FacingDirection(), -1);
        EXPECT_TRUE(log.Has("Icon plays Run"));
    }
    {
        SceneObject& both = SceneObject::Create("Both");
        both.SetActive(false);
        engine::Image& image = both.AddComponent<engine::Image>();
        engine::SpriteRenderer& renderer = both.AddComponent<engine::SpriteRenderer>();
        ProbeSprite& a = both.AddComponent<ProbeSprite>();
        a.randomOffset = 0.5f;
        both.SetActive(true);  // no sheet: the start animation waits, the offset still applies
        EXPECT_GE(a.frame, 0.0f);
        EXPECT_LE(a.frame, 0.5f);
        a.sheet = sheet;
        a.PlayAnimation("Run");
        EXPECT_EQ(IndexOf(image.sprite.Get()), 2);
        EXPECT_EQ(IndexOf(renderer.sprite.Get()), 2);
    }
}

TEST_F(SpriteAnimationTest, BadSheetsGiveClearErrors) {
    // Long runs off the ten sprites: from 7.51 at 0.1 a step it reaches 9.51 at step 20, within
    // the 30 taken, and rounds to index 10. Empty and Still fail by their first step. These
    // mistakes are logged, while a missing sheet throws.
    sheet->animations = {Simple("Long", 8, 12, RepeatStyle::Loop), Advanced("Empty", {}, RepeatStyle::Loop),
                         Advanced("Still", {{1, 0}}, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.sheet = nullptr;
    EXPECT_THROW(a.PlayAnimation("Long"), engine::NullReference);
    EXPECT_THROW((void)a.HasAnimation("Long"), engine::NullReference);

    a.sheet = sheet;
    a.PlayAnimation("Long");
    StepFrames(30, 1.0f / 180.0f);
    EXPECT_TRUE(log.Contains("animation 'Long' shows sprite 10, but the sheet has 10 sprites"));

    log.Clear();
    a.PlayAnimation("Empty");
    StepFrames(1);
    EXPECT_TRUE(log.Contains("animation 'Empty' is at complex frame 0 of 0"));

    log.Clear();
    a.PlayAnimation("Still");
    StepFrames(1);
    EXPECT_TRUE(log.Contains("animation 'Still' has complex frame 0 of length 0.000000 (it must be above 0)"));
}

TEST_F(SpriteAnimationTest, TimeScaleZeroFreezesTheAnimation) {
    sheet->animations = {Simple("Run", 0, 5, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    a.PlayAnimation("Run");
    StepFrames(5);
    const float at = a.frame;
    engine::Time::TimeScale(0);
    StepFrames(30);
    EXPECT_EQ(a.frame, at);
    engine::Time::TimeScale(1);
}

TEST(AnimatedSpriteIndex, RoundsHalvesToEven) {
    EXPECT_EQ(AnimatedSprite::Index(2.5f), 2);
    EXPECT_EQ(AnimatedSprite::Index(3.5f), 4);
    EXPECT_EQ(AnimatedSprite::Index(-0.49f), 0);
    EXPECT_EQ(AnimatedSprite::Index(-0.51f), -1);
    EXPECT_EQ(AnimatedSprite::Index(-1.5f), -2);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// A frame callback that starts another animation replaces itself while it runs; the
// frame's messages are then those of the animation it started.
TEST_F(SpriteAnimationTest, FrameCallbackThatStartsAnotherAnimation) {
    sheet->animations = {WithMessage(Simple("A", 0, 3, RepeatStyle::Loop), 1, "Hit"),
                         WithMessage(Simple("B", 1, 2, RepeatStyle::Loop), 1, "Three")};
    ProbeSprite& a = MakeAnimator();
    std::string payload(100, 'x');  // captured state the callback reads after the switch
    std::string seen;
    // payload is a copy held inside the callback, and the inner PlayAnimation replaces that
    // callback while it runs. Reading payload afterwards works only if the animator keeps the
    // running callback alive until it returns.
    a.PlayAnimation("A", 0, 1, [&a, &seen, payload] {
        if (a.Frame() == 1 && a.CurrentAnimationName() == "A") {
            a.PlayAnimation("B");
            seen = payload.substr(0, 3);
        }
    });
    Run(a, 15, 1.0f / 180.0f);
    EXPECT_EQ(seen, "xxx");
    EXPECT_EQ(a.CurrentAnimationName(), "B");
    // A reaches frame 1 at step 10 and both animations have a message there; Hit belongs to A and
    // must not be heard after the switch.
    for (const std::string& h : Ear::heard) EXPECT_EQ(h.rfind("Hit", 0), std::string::npos) << h;
}

// An end callback that hands over to another callback keeps running to its end.
TEST_F(SpriteAnimationTest, EndCallbackThatReplacesItself) {
    sheet->animations = {Simple("A", 0, 1, RepeatStyle::Loop)};
    ProbeSprite& a = MakeAnimator();
    std::string payload(64, 'y');
    int ends = 0, later = 0;
    a.PlayAnimation("A");
    a.OnAnimationEnd([&a, &ends, &later, payload] {
        a.OnAnimationEnd([&later] { ++later; });
        // Adds 1 when the captured text still has its length and 100 when it doesn't, so a total
        // of 1 shows both that the capture survived and that this callback ran once.
        ends += payload.size() == 64 ? 1 : 100;
    });
    // 60 steps of 0.3 frames cover 18 frames, so the two-frame loop ends several times: the first
    // end runs the outer callback, later ones its replacement.
    Run(a, 60, 1.0f / 60.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_GE(later, 1);
}

}  // namespace
}  // namespace velmora
