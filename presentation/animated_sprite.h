#pragma once
// Plays the animations of a SpriteSheet, one at a time, on the sprite renderer and/or
// the image widget of its scene object.
//
// The position `frame` moves at `globalFramerate` base frames per second times the
// speed of the play, in scaled game time, so pausing the game pauses every animation.
// Each frame shown for the first time sends that frame's messages; each end reached
// calls the end callback and sends the animation's end message. Playing with a facing
// turns the object to face left (180° about the up axis) or right (no rotation).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/core/ref_traits.h"
#include "engine/core/script.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/image.h"
#include "presentation/sprite_sheet.h"

namespace velmora {

class AnimatedSprite : public engine::Script {
public:
    // A callback without arguments or result; a field holds one (assignment replaces it).
    using Empty = engine::Delegate<void()>;

    static float globalFramerate;  // base frames per second at speed 1
    static float timePerFrame;     // 1 / globalFramerate, seconds
    static engine::Quaternion right;  // the facing of direction > 0
    static engine::Quaternion left;   // the facing of direction < 0

    engine::Ref<SpriteSheet> sheet;  // the sheet to play from
    std::string startAnimation;      // played at creation when not empty
    float startSpeed = 1.0f;         // speed of the start animation
    int32_t startDirection = 0;      // facing of the start animation
    float randomOffset = 0.0f;       // upper bound of a random extra start position, in frames
    float timeOffset = 0.0f;         // fixed extra start position, in frames
    engine::Ref<engine::SpriteRenderer> sprender;  // found (or added) at creation
    engine::Ref<engine::Image> targetImage;        // found at creation

    // The position's index: rounded to the nearest integer, halves to even.
    static int32_t Index(float position);

    // The last non-zero facing given to a play (truncated to an integer).
    int32_t FacingDirection() const { return facingDirection_; }
    // Whether the last step that got as far as showing showed a frame.
    bool JustChangedFrames() const { return justChangedFrames_; }
    // Index(frame): a sheet index (Simple) or complex-frame index (Advanced).
    int32_t Frame() const { return Index(frame); }
    // The name of the animation being played; empty before the first play.
    std::string CurrentAnimationName() const { return currentAnimation ? currentAnimation->name : std::string(); }

    // Plays `animation` of the sheet from its start. `direction` < 0 faces left, > 0
    // right, 0 keeps the facing. `anidir` is the speed: 1 forwards at globalFramerate, 2
    // twice as fast, −1 backwards from the last frame. `ofc` becomes the frame-change
    // callback. A name the sheet lacks only logs and turns. NullReference without a sheet.
    void PlayAnimation(const std::string& animation, float direction = 0.0f, float anidir = 1.0f, Empty ofc = {});
    // As PlayAnimation, but an animation already playing in the same sense with the same
    // callback goes on undisturbed (only the facing changes).
    void ContinueAnimation(const std::string& animation, float direction = 0.0f, float anidir = 1.0f, Empty ofc = {});
    // Stops moving; the shown frame stays until the next play.
    void StopAnimation() { frameDirection = 0.0f; }
    // Whether the sheet has an animation of that name. NullReference without a sheet.
    bool HasAnimation(const std::string& animation) const;
    // Holds the frame until UnPause or the next play.
    void Pause();
    // Holds the frame for `frames` base frames (frames / globalFramerate game seconds).
    void PauseForFrames(int32_t frames);
    void UnPause() { paused = false; }
    // Moves the position by `amount` frames, taking effect at the next step.
    void AdvanceFrame(float amount) { frame += amount; }
    // Plays exactly like `aspr`: its sheet, animation, position, rate, last index and
    // shown sprite.
    // InvalidOperation when `aspr` has played nothing.
    void Copy(const AnimatedSprite& aspr);
    // Shows `sprite` on the sprite renderer and on the image, whichever exist.
    void SetSprite(engine::Sprite* sprite);
    // Replaces the end callback.
    void OnAnimationEnd(Empty function) { onAnimationEnd = std::move(function); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

    Empty onFrameChange;   // called whenever a frame is shown
    Empty onAnimationEnd;  // called whenever an end is reached
    // A copy of the sheet's animation taken at the play, shared with steps in progress.
    std::shared_ptr<const SpriteAnimation> currentAnimation;
    float frame = 0.0f;           // position, fractional
    float frameDirection = 0.0f;  // signed rate in base frames per second; 0 = stopped
    float nextFrameIn = 0.0f;     // refresh timer while staying at an end, seconds
    float pauseTime = 0.0f;       // remaining pause in frames × speed; <= 0 while paused = until released
    engine::Ref<engine::SceneObject> myObject;
    bool paused = false;

private:
    enum class End { None, Low, High };

    // Applies the repeat style of `animation` at `end`; `delta` is this frame's game time.
    // True when the object is to die (DieAtEnd).
    bool Repeat(const SpriteAnimation& animation, End end, float delta);
    // The sheet's sprite at `index`; IndexOutOfRange naming the animation when absent.
    engine::Sprite* SheetSprite(int32_t index, const SpriteAnimation& animation) const;
    // The complex frame at Index(frame) of an Advanced animation, wrapping an index
    // past the last one to 0.
    SpriteAnimation::ComplexFrame CurrentComplexFrame(const SpriteAnimation& animation);
    SpriteSheet& RequireSheet(const char* operation, const std::string& animation) const;

    int32_t lastFrame = 0;  // index shown in the previous step
    int32_t facingDirection_ = 0;
    bool justChangedFrames_ = false;
};

void RegisterAnimatedSpriteTypes();

}  // namespace velmora
