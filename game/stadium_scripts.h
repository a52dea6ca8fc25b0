#pragma once
// The small components of the stadium, anthem, match and menu scenes: scene changes from
// buttons and timers, blinking signs, a circling camera, the pause, and show and hide from
// animation events. Buttons, animation events and timed calls reach their operations by
// name, so every operation below is registered. The build list's scenes they go to:
// 0 the menu, 2 the anthems, 3 the match.

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class Animator;
}

namespace cricket {

// Scene numbers the components load.
inline constexpr int kMenuScene = 0;
inline constexpr int kAnthemScene = 2;
inline constexpr int kMatchScene = 3;

// The anthem scene: shows the banner, then goes on to the match when the anthem has played
// or when the player skips it.
class anthem : public engine::Script {
public:
    // Seconds of scaled game time from the scene's first frame to the match.
    static constexpr float kAnthemSeconds = 69.0f;

    // Loads the match scene (at the end of this frame).
    void Skip();
    // The timed end of the anthem: loads the match scene.
    void CompleteAnthem();

protected:
    // Shows the banner and schedules CompleteAnthem kAnthemSeconds later.
    void OnFirstFrame() override;
};

// A sign that blinks: its own sprite renderer is switched on and off every 0.27 seconds of
// scaled game time while its object is active in the hierarchy.
class blink : public engine::Script {
public:
    static constexpr float kPeriod = 0.27f;  // seconds between toggles

    // Toggles the sprite renderer's enabled state when the object is active in the hierarchy.
    void blinking();

protected:
    // Finds the own sprite renderer and starts the repeated blinking call.
    void OnFirstFrame() override;

private:
    friend void RegisterStadiumScriptTypes();
    engine::Ref<engine::SpriteRenderer> sp_;
};

// The faster sign: as blink, every 0.15 seconds.
class blink1 : public engine::Script {
public:
    static constexpr float kPeriod = 0.15f;  // seconds between toggles

    // Toggles the sprite renderer's enabled state when the object is active in the hierarchy.
    void blinking();

protected:
    // Finds the own sprite renderer and starts the repeated blinking call.
    void OnFirstFrame() override;

private:
    friend void RegisterStadiumScriptTypes();
    engine::Ref<engine::SpriteRenderer> sp_;
};

// Circles the own object about the vertical axis through `target` by a fixed angle each
// frame, so the turn per frame is the same whatever the frame rate.
class cameramovement : public engine::Script {
public:
    engine::Ref<engine::Transform> target;  // the point circled is its world position
    float rotationangle = 0.0f;              // degrees per frame (not per second)

protected:
    void OnUpdate() override;

private:
    bool reported_ = false;  // the missing target has been reported
};

// A camera marker of the stadium scenes; it does nothing.
class cameraview : public engine::Script {};

// Shows and hides its own object, for animation events and buttons.
class EventStuff : public engine::Script {
public:
    // Makes the own object active.
    void EnableObject();
    // Makes the own object inactive.
    void DisableObject();
};

// Freezes scaled game time while enabled (time scale 0: physics, timed calls and routines
// waiting on game time all stop); disabling it sets the time scale back to 1, not to the
// scale it found.
class Pauser : public engine::Script {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The button that starts the current scene again.
class Reload : public engine::Script {
public:
    // Reloads the current scene at the end of this frame; an error when none is loaded.
    void ReloadScene();
};

// The buttons and events of the presentation scene: back to the menu, and a batsman's
// animation played for five seconds.
class scripptttt : public engine::Script {
public:
    // Seconds the batsman's animator stays enabled after Animation6.
    static constexpr float kAnimationSeconds = 5.0f;

    engine::Ref<engine::SceneObject> Batsmen;  // carries the animator switched on and off

    // Logs "done", asks the advert controller for its pause-panel advert, loads the menu.
    void Menu();
    // Enables Batsmen's animator and schedules Animation6Off kAnimationSeconds later.
    void Animation6();
    // Disables Batsmen's animator.
    void Animation6Off();

private:
    // Batsmen's animator, or nullptr with an error naming `operation`.
    engine::Animator* BatsmenAnimator(const char* operation) const;
};

// The stadium scene's button that goes on to the anthems.
class stiumscript : public engine::Script {
public:
    // Loads the anthem scene (2) at the end of this frame.
    void LoadScene();
};

// Registers the stadium and presentation components: these, TouchLook, s3dSmoothMouseLook
// and SoundMte.
void RegisterStadiumScriptTypes();

}  // namespace cricket
