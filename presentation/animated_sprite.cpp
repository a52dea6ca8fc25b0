/*
 * Plays named sprite-sheet animations on a sprite renderer, an image or both. PlayAnimation
 * chooses an animation and sets the position `frame`; OnUpdate moves that position, lets Repeat
 * deal with running past an end, shows the sprite for the rounded position and then runs callbacks
 * and messages. In a simple animation the position counts sheet sprites, in an advanced one it
 * counts complex frames, each with its own sprite and length. Callbacks may start another
 * animation during an update, so the playing one is held by shared pointer and looked at again
 * afterwards.
 */
#include "presentation/animated_sprite.h"

#include <cmath>

#include "core/utility_extensions.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace velmora {

float AnimatedSprite::globalFramerate = 18.0f;
// Computed once at start-up: a later change of globalFramerate does not reach it, while
// PlayAnimation and PauseForFrames read globalFramerate afresh.
float AnimatedSprite::timePerFrame = 1.0f / AnimatedSprite::globalFramerate;
engine::Quaternion AnimatedSprite::right = engine::Quaternion::Identity();
// A half turn about the up axis, so the same sprites serve for both facings.
engine::Quaternion AnimatedSprite::left = engine::Quaternion::AngleAxis(180.0f, engine::Vector3::Up());

namespace {

// Zero counts as forwards, so the result is never 0.
float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

// Turns the continuous position into a frame number by rounding to the nearest: frame 4 covers
// roughly 3.5 to 4.5.
int32_t AnimatedSprite::Index(float position) {
    // std::nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(position));
}

// Gives callers a sheet or throws, naming the operation and the object. PlayAnimation calls it
// first, so a missing sheet changes nothing.
SpriteSheet& AnimatedSprite::RequireSheet(const char* operation, const std::string& animation) const {
    SpriteSheet* s = sheet.Get();
    if (!s)
        throw engine::NullReference(std::string("AnimatedSprite.") + operation + " on '" + Owner().Name() +
                                    "' has no sheet (animation '" + animation + "')");
    return *s;
}

engine::Sprite* AnimatedSprite::SheetSprite(int32_t index, const SpriteAnimation& animation) const {
    const SpriteSheet* s = sheet.Get();
    // A missing sheet counts as having no sprites, so it ends in the same exception as an index
    // that is too large.
    const size_t count = s ? s->sprites.size() : 0;
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw engine::IndexOutOfRange("AnimatedSprite on '" + Owner().Name() + "': animation '" + animation.name +
                                      "' shows sprite " + std::to_string(index) + ", but the sheet has " +
                                      std::to_string(count) + " sprites");
    return s->sprites[static_cast<size_t>(index)].Get();
}

// Returns a copy of the complex frame at the current position. It may change `frame`: a position
// past the last entry goes back to 0. An animation without complex frames still throws, since
// index 0 is then out of range too.
SpriteAnimation::ComplexFrame AnimatedSprite::CurrentComplexFrame(const SpriteAnimation& animation) {
    const auto n = static_cast<int32_t>(animation.complexFrames.size());
    if (Index(frame) >= n) frame = 0.0f;
    const int32_t i = Index(frame);
    if (i < 0 || i >= n)
        throw engine::IndexOutOfRange("AnimatedSprite on '" + Owner().Name() + "': animation '" + animation.name +
                                      "' is at complex frame " + std::to_string(i) + " of " + std::to_string(n));
    const SpriteAnimation::ComplexFrame& c = animation.complexFrames[static_cast<size_t>(i)];
    // The length is a divisor in OnUpdate, so zero must not get through; the negated test also
    // refuses NaN.
    if (!(c.lengthInFrames > 0.0f))
        throw engine::InvalidOperation("AnimatedSprite on '" + Owner().Name() + "': animation '" + animation.name +
                                       "' has complex frame " + std::to_string(i) + " of length " +
                                       std::to_string(c.lengthInFrames) + " (it must be above 0)");
    return c;
}

void AnimatedSprite::SetSprite(engine::Sprite* sprite) {
    if (engine::SpriteRenderer* r = sprender.Get()) r->sprite = sprite;
    if (engine::Image* image = targetImage.Get()) image->sprite = sprite;
}

void AnimatedSprite::OnCreate() {
    myObject = &Owner();
    sprender = GetComponent<engine::SpriteRenderer>();
    targetImage = GetComponent<engine::Image>();
    // A renderer is added only when the object has neither kind of target, so an image alone is
    // enough.
    if (!sprender && !targetImage) sprender = &UtilityExtensions::GetOrAddComponent<engine::SpriteRenderer>(this);
    if (sheet && !startAnimation.empty()) PlayAnimation(startAnimation, static_cast<float>(startDirection), startSpeed);
    // Must follow PlayAnimation, which assigns `frame` and would wipe out the offset.
    frame += timeOffset + engine::Random::Range(0.0f, randomOffset);
}

// The sign of `direction` sets the facing, and 0 keeps it. The sign of `anidir` chooses forwards
// or backwards and its size scales the speed: 0.5 at a framerate of 18 gives 9 frames per second.
// A name the sheet does not have leaves the current animation in place, though the callback and
// facing are already changed by then.
void AnimatedSprite::PlayAnimation(const std::string& animation, float direction, float anidir, Empty ofc) {
    SpriteSheet& s = RequireSheet("PlayAnimation", animation);
    // The figures play an animation every ball: nothing new to a player.
    engine::Log::Debug(Owner().Name() + " plays " + animation);
    onFrameChange = std::move(ofc);
    if (direction < 0.0f) GetTransform().Rotation(left);
    if (direction > 0.0f) GetTransform().Rotation(right);
    if (direction != 0.0f) facingDirection_ = static_cast<int32_t>(direction);
    for (const SpriteAnimation& a : s.animations) {
        if (a.name != animation) continue;  // every match is applied: the last one wins
        // A copy of its own, so the animation being played does not depend on the sheet's list
        // staying as it is.
        auto played = std::make_shared<const SpriteAnimation>(a);
        // Starts at the outer edge of the first frame to show, so that it stays for nearly a whole
        // frame. With frameFirst 4 the position is 3.51, which rounds to 4 and moves on only
        // beyond 4.5.
        frame = anidir < 0.0f ? static_cast<float>(a.frameLast) + 0.49f : static_cast<float>(a.frameFirst) - 0.49f;
        frameDirection = globalFramerate * anidir;
        currentAnimation = played;
        SetSprite(SheetSprite(Index(frame), *played));
        paused = false;
        nextFrameIn = timePerFrame * 0.5f;
    }
}

// Unlike PlayAnimation, this leaves an animation running at its position if it has the same name,
// the same sense of play and the same callback; only the facing is then updated. A different speed
// of the same sign does not count as a change. A product of 0, as after a speed of 0, does start
// it again.
void AnimatedSprite::ContinueAnimation(const std::string& animation, float direction, float anidir, Empty ofc) {
    RequireSheet("ContinueAnimation", animation);
    if (direction < 0.0f) GetTransform().Rotation(left);
    if (direction > 0.0f) GetTransform().Rotation(right);
    if (currentAnimation && currentAnimation->name == animation && frameDirection * anidir > 0.0f &&
        ofc == onFrameChange)
        return;
    paused = false;
    PlayAnimation(animation, direction, anidir, std::move(ofc));
}

bool AnimatedSprite::HasAnimation(const std::string& animation) const {
    for (const SpriteAnimation& a : RequireSheet("HasAnimation", animation).animations)
        if (a.name == animation) return true;
    return false;
}

void AnimatedSprite::Pause() {
    paused = true;
    // A value of 0 or less tells OnUpdate to hold the animation until something releases it.
    pauseTime = -1.0f;
}

void AnimatedSprite::PauseForFrames(int32_t frames) {
    paused = true;
    // OnUpdate takes off time multiplied by the same absolute frameDirection, so the factor
    // cancels out while the speed stays the same: 9 frames at a framerate of 18 last half a
    // second. Zero frames give 0, which holds the animation until it is released.
    pauseTime = static_cast<float>(frames) * (1.0f / globalFramerate) * std::abs(frameDirection);
}

void AnimatedSprite::Copy(const AnimatedSprite& aspr) {
    // Checked before anything is changed, so a failed copy leaves this animator as it was.
    if (!aspr.currentAnimation)
        throw engine::InvalidOperation("AnimatedSprite.Copy on '" + Owner().Name() + "': the animator on '" +
                                       aspr.Owner().Name() + "' is not playing an animation");
    // The sheet must be set first, because the animation's name is looked up in it.
    sheet = aspr.sheet;
    ContinueAnimation(aspr.currentAnimation->name, 0.0f, 1.0f, {});
    // Copied after the call above, since starting an animation sets these anew.
    frame = aspr.frame;
    frameDirection = aspr.frameDirection;
    nextFrameIn = aspr.nextFrameIn;
    lastFrame = aspr.lastFrame;
    // Show what `aspr` shows: the play above showed the animation's first frame.
    if (const engine::SpriteRenderer* r = aspr.sprender.Get())
        SetSprite(r->sprite.Get());
    else if (const engine::Image* image = aspr.targetImage.Get())
        SetSprite(image->sprite.Get());
}

// Decides what happens once the position has left the animation at `end`: it moves `frame` back
// into range, turns the direction or starts another animation. Returns true only when the object
// is to be destroyed, which is left to the caller.
bool AnimatedSprite::Repeat(const SpriteAnimation& animation, End end, float delta) {
    const bool simple = animation.animationStyle == AnimationStyle::Simple;
    const float n = static_cast<float>(animation.complexFrames.size());
    const float first = static_cast<float>(animation.frameFirst), last = static_cast<float>(animation.frameLast);
    switch (animation.repeat) {
        case RepeatStyle::Loop:
            if (simple)
                frame = end == End::Low ? last + 0.49f : first - 0.49f;
            else
                frame = end == End::Low ? (n - 1.0f) + 0.49f : -0.49f;
            break;
        case RepeatStyle::PingPong:
            if (simple)
                frame = end == End::Low ? first - 0.49f : last + 0.49f;
            else
                frame = end == End::Low ? -0.49f : n - 1.0f;
            // The position was put back at the end it has just passed, so the turned direction
            // leads inwards again.
            frameDirection = -frameDirection;
            break;
        case RepeatStyle::StayAtEnd:
            frame = static_cast<float>(lastFrame);
            // Playing forwards, this runs nextFrameIn down; once it is below zero, OnUpdate treats
            // the held frame as changed and sends its messages again.
            nextFrameIn -= Sign(frameDirection) * delta;
            break;
        case RepeatStyle::DieAtEnd:
            frame = 0.0f;
            return true;
        case RepeatStyle::PlayAnimation:
            // Keeps the facing and the sense of play, but goes on at normal speed and without the
            // old frame callback.
            PlayAnimation(animation.nextAnimation, 0.0f, Sign(frameDirection), {});
            break;
    }
    return false;
}

void AnimatedSprite::OnUpdate() {
    // A speed of 0 stops everything, including the countdown of a timed pause.
    if (!currentAnimation || frameDirection == 0.0f) return;
    const float delta = engine::Time::DeltaTime();
    if (paused) {
        if (pauseTime <= 0.0f) return;  // paused until released
        pauseTime -= std::abs(frameDirection) * delta;
        if (pauseTime < 0.0f) paused = false;  // moves again from the next frame
        return;
    }

    // Held for the whole step: callbacks and messages may replace the current animation.
    const std::shared_ptr<const SpriteAnimation> began = currentAnimation;
    const bool advanced = began->animationStyle == AnimationStyle::Advanced;
    SpriteAnimation::ComplexFrame complex;
    if (advanced) complex = CurrentComplexFrame(*began);

    float advance = frameDirection * delta;
    // A longer frame slows the position down: at length 2 it moves half as far per update, so the
    // frame stays twice as long.
    if (advanced) advance /= complex.lengthInFrames;
    frame += advance;
    int32_t i = Index(frame);

    End end = End::None;
    // The end is judged by the rounded index, not the raw position. With frameLast 7, a position
    // of 7.4 still shows 7, while 7.6 rounds to 8 and counts as the high end.
    if (!advanced) {
        if (i < began->frameFirst)
            end = End::Low;
        else if (i >= began->frameLast + 1)
            end = End::High;
    } else {
        if (i < 0)
            end = End::Low;
        else if (i >= static_cast<int32_t>(began->complexFrames.size()))
            end = End::High;
    }
    // The destruction is asked for once this step is over, so that the step's frame and
    // end messages still reach the object's components; it happens at the end of the frame.
    struct DieAfterStep {
        engine::SceneObject* object = nullptr;
        // Being a destructor, it runs on the early return below as well as at the end of the
        // function.
        ~DieAfterStep() {
            if (object) engine::Destroy(*object);
        }
    } dies;
    if (end != End::None && Repeat(*began, end, delta)) dies.object = &Owner();

    // Taken again because Repeat may have moved the position or started another animation.
    i = Index(frame);
    justChangedFrames_ = i != lastFrame || nextFrameIn < 0.0f;
    if (justChangedFrames_) {
        const std::shared_ptr<const SpriteAnimation> shown = currentAnimation;
        // A copy of the name, to be compared after the callbacks, when a different animation may
        // be current.
        const std::string name = shown->name;
        int32_t spriteIndex = i;
        if (advanced) {
            // The position may have reached another entry since `complex` was read, so it is read
            // again to show the right sprite.
            if (shown->animationStyle == AnimationStyle::Advanced) complex = CurrentComplexFrame(*shown);
            spriteIndex = complex.sprite;
        }
        SetSprite(SheetSprite(spriteIndex, *shown));
        if (nextFrameIn < 0.0f) nextFrameIn += timePerFrame * 0.5f;
        // Called through a copy: the callback may replace itself by starting another play.
        if (Empty callback = onFrameChange) callback();
        // The messages of the animation current now (a callback may have started another),
        // the list taken before the first is sent.
        engine::SceneObject* target = myObject ? myObject.Get() : &Owner();
        // The extra shared pointer keeps the message list alive if a receiver starts another
        // animation. A message's frame is compared with the position's index, which in an advanced
        // animation is not the sprite's number.
        if (const std::shared_ptr<const SpriteAnimation> current = currentAnimation; current && target)
            for (const AnimatedSpriteMessage& message : current->messages)
                if (message.frame == i) message.SendTo(*target);
        // The rest of this step belongs to the old animation, so its end callback and end message
        // are skipped. lastFrame is set from the new position, so that the next update compares
        // against the new animation.
        if (!currentAnimation || currentAnimation->name != name) {  // another animation was started
            lastFrame = Index(frame);
            return;
        }
    }

    // The end is reported after the frame's own callback and messages.
    if (end != End::None) {
        if (Empty callback = onAnimationEnd) callback();
        if (!currentAnimation->messageOnEnd.empty()) Owner().Send(currentAnimation->messageOnEnd);
    }
    // The next update compares with this to notice a change, and StayAtEnd returns to it.
    lastFrame = i;
}

void RegisterAnimatedSpriteTypes() {
    using S = AnimatedSprite;
    // The framerate, frame time and two facings are registered as static fields because all
    // animators share them: changing one affects every instance.
    engine::ReflectComponent<S>("AnimatedSprite")
        .Base<engine::Script>()
        .StaticField("globalFramerate", &S::globalFramerate)
        .StaticField("timePerFrame", &S::timePerFrame)
        .StaticField("right", &S::right)
        .StaticField("left", &S::left)
        .Field("sheet", &S::sheet)
        .Field("startAnimation", &S::startAnimation)
        .Field("startSpeed", &S::startSpeed)
        .Field("startDirection", &S::startDirection)
        .Field("randomOffset", &S::randomOffset)
        .Field("timeOffset", &S::timeOffset)
        .Field("sprender", &S::sprender).Annotate(HiddenInInspector{})
        .Field("targetImage", &S::targetImage).Annotate(HiddenInInspector{})
        .Property("FacingDirection", &S::FacingDirection)
        .Property("JustChangedFrames", &S::JustChangedFrames)
        .Property("Frame", &S::Frame)
        .Property("CurrentAnimationName", &S::CurrentAnimationName)
        // One-argument forms, so that frame messages can start and steer animations.
        .Method("PlayAnimation", [](S& s, const std::string& animation) { s.PlayAnimation(animation); })
        .Method("ContinueAnimation", [](S& s, const std::string& animation) { s.ContinueAnimation(animation); })
        .Method("StopAnimation", &S::StopAnimation)
        .Method("HasAnimation", &S::HasAnimation)
        .Method("Pause", &S::Pause)
        .Method("PauseForFrames", &S::PauseForFrames)
        .Method("UnPause", &S::UnPause)
        .Method("AdvanceFrame", &S::AdvanceFrame);
}

}  // namespace velmora
