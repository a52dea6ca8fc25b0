/*
 * Small scripts for the stadium scenes: scene changes on a timer or on request, blinking sprites,
 * a circling camera, showing and hiding objects, stopping game time, and an animation that runs
 * for a set time. Scene changes are requests carried out at the end of the frame, so the code
 * after a request still runs. Timed steps are named by strings in CallLater and CallRepeating; the
 * same names are registered at the end, so a renamed method must change in both places.
 */
#include "game/stadium_scripts.h"

#include <string>

#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "game/match_context.h"
#include "game/s3d_smooth_mouse_look.h"
#include "game/sound_mte.h"
#include "game/touch_look.h"

namespace cricket {

namespace {

// Asks for `scene` to be loaded at the end of the frame.
void LoadAtFrameEnd(int scene) { engine::World::Current().RequestSceneLoad(scene); }

// The sprite renderer on `self`'s object, or an empty handle with an error naming it.
engine::Ref<engine::SpriteRenderer> OwnSprite(const engine::Script& self, const char* type) {
    // A missing renderer is reported here, at the first frame; Toggle then passes over the empty
    // handle at each blink without a message.
    auto* sprite = self.GetComponent<engine::SpriteRenderer>();
    if (!sprite)
        engine::Log::Error(std::string(type) + " on '" + self.Owner().Name() +
                           "': there is no sprite renderer to blink");
    return sprite;
}

// One blink: flips the renderer while `self`'s object is active in the hierarchy.
void Toggle(const engine::Script& self, const engine::Ref<engine::SpriteRenderer>& sprite) {
    // While the object is hidden the renderer keeps its last state, and blinking goes on from
    // there. Two flips make one full cycle, which lasts twice kPeriod.
    if (!self.Owner().ActiveInHierarchy()) return;
    if (engine::SpriteRenderer* s = sprite.Get()) s->Enabled(!s->Enabled());
}

}  // namespace

// --- anthem -------------------------------------------------------------------------------

void anthem::OnFirstFrame() {
    MatchContext::Current().RequestAdvert(MatchAdvert::ShowBanner);
    // The scene moves on by itself after kAnthemSeconds, unless Skip asks for the same match scene
    // sooner.
    CallLater("CompleteAnthem", kAnthemSeconds);
}

void anthem::Skip() { LoadAtFrameEnd(kMatchScene); }

void anthem::CompleteAnthem() { LoadAtFrameEnd(kMatchScene); }

// --- blink, blink1 --------------------------------------------------------------------------

void blink::OnFirstFrame() {
    sp_ = OwnSprite(*this, "blink");
    // The first flip comes one kPeriod after the start, so the sprite keeps its scene state until
    // then.
    CallRepeating("blinking", kPeriod, kPeriod);
}

void blink::blinking() { Toggle(*this, sp_); }

void blink1::OnFirstFrame() {
    sp_ = OwnSprite(*this, "blink1");
    CallRepeating("blinking", kPeriod, kPeriod);
}

void blink1::blinking() { Toggle(*this, sp_); }

// --- cameramovement -----------------------------------------------------------------------

void cameramovement::OnUpdate() {
    engine::Transform* centre = target.Get();
    if (!centre) {
        // The flag keeps a missing target from being logged every frame. It is cleared once a
        // target is there, so losing the target again is reported again.
        if (!reported_)
            engine::Log::Error("cameramovement on '" + Owner().Name() + "': there is no target to circle");
        reported_ = true;
        return;
    }
    reported_ = false;
    // Turns about the vertical axis through the target's present position, which leaves the height
    // and the distance to that point unchanged.
    GetTransform().RotateAround(centre->Position(), engine::Vector3::Up(), rotationangle);
}

// --- EventStuff, Pauser, Reload, stiumscript -------------------------------------------------

void EventStuff::EnableObject() { Owner().SetActive(true); }

void EventStuff::DisableObject() { Owner().SetActive(false); }

// Showing the object that carries this script stops game time, and hiding it sets the scale to 1,
// whatever it was before. PlayerKeys pauses a match just by activating that object.
void Pauser::OnEnable() { engine::Time::TimeScale(0.0f); }

void Pauser::OnDisable() { engine::Time::TimeScale(1.0f); }

void Reload::ReloadScene() {
    engine::World& world = engine::World::Current();
    // A negative index names no scene that could be requested, so the call ends with the error
    // alone.
    if (world.CurrentSceneIndex() < 0) {
        engine::Log::Error("Reload on '" + Owner().Name() + "': no scene of the build list is loaded to reload");
        return;
    }
    world.RequestSceneLoad(world.CurrentSceneIndex());
}

void stiumscript::LoadScene() { LoadAtFrameEnd(kAnthemScene); }

// --- scripptttt ---------------------------------------------------------------------------

void scripptttt::Menu() {
    engine::Log::Info("done");
    MatchContext::Current().RequestAdvert(MatchAdvert::LevelPauseCompletePanel);
    LoadAtFrameEnd(kMenuScene);
}

// Answers null after logging which part is missing, the object or its animator; `operation` serves
// only to name the failed call in that message.
engine::Animator* scripptttt::BatsmenAnimator(const char* operation) const {
    engine::SceneObject* batsmen = Batsmen.Get();
    engine::Animator* animator = batsmen ? batsmen->GetComponent<engine::Animator>() : nullptr;
    if (!batsmen)
        engine::Log::Error(std::string("scripptttt.") + operation + " on '" + Owner().Name() +
                           "': Batsmen is not set");
    else if (!animator)
        engine::Log::Error(std::string("scripptttt.") + operation + " on '" + Owner().Name() + "': Batsmen '" +
                           batsmen->Name() + "' has no animator");
    return animator;
}

void scripptttt::Animation6() {
    engine::Animator* animator = BatsmenAnimator("Animation6");
    // Returning here also skips the timer, so Animation6Off does not report the same missing
    // animator a second time.
    if (!animator) return;
    animator->Enabled(true);
    CallLater("Animation6Off", kAnimationSeconds);
}

void scripptttt::Animation6Off() {
    // The animator is looked up afresh, since Batsmen may have changed or gone during the
    // kAnimationSeconds wait.
    if (engine::Animator* animator = BatsmenAnimator("Animation6Off")) animator->Enabled(false);
}

// --- registration -------------------------------------------------------------------------

void RegisterStadiumScriptTypes() {
    using engine::Access;
    engine::ReflectComponent<anthem>("anthem")
        .Base<engine::Script>()
        .Method("Skip", &anthem::Skip)
        .Method("CompleteAnthem", &anthem::CompleteAnthem);
    engine::ReflectComponent<blink>("blink")
        .Base<engine::Script>()
        .Field("sp", &blink::sp_, Access::NonPublic)
        .Method("blinking", &blink::blinking);
    engine::ReflectComponent<blink1>("blink1")
        .Base<engine::Script>()
        .Field("sp", &blink1::sp_, Access::NonPublic)
        .Method("blinking", &blink1::blinking);
    engine::ReflectComponent<cameramovement>("cameramovement")
        .Base<engine::Script>()
        .Field("target", &cameramovement::target)
        .Field("rotationangle", &cameramovement::rotationangle);
    engine::ReflectComponent<cameraview>("cameraview").Base<engine::Script>();
    engine::ReflectComponent<EventStuff>("EventStuff")
        .Base<engine::Script>()
        .Method("EnableObject", &EventStuff::EnableObject)
        .Method("DisableObject", &EventStuff::DisableObject);
    engine::ReflectComponent<Pauser>("Pauser").Base<engine::Script>();
    engine::ReflectComponent<Reload>("Reload").Base<engine::Script>().Method("ReloadScene", &Reload::ReloadScene);
    engine::ReflectComponent<scripptttt>("scripptttt")
        .Base<engine::Script>()
        .Field("Batsmen", &scripptttt::Batsmen)
        .Method("Menu", &scripptttt::Menu)
        .Method("Animation6", &scripptttt::Animation6)
        .Method("Animation6Off", &scripptttt::Animation6Off);
    engine::ReflectComponent<stiumscript>("stiumscript")
        .Base<engine::Script>()
        .Method("LoadScene", &stiumscript::LoadScene);
    // The look and sound scripts have their own registration functions; calling them here lets one
    // call cover them all.
    RegisterTouchLookType();
    RegisterSmoothMouseLookType();
    RegisterSoundMteType();
}

}  // namespace cricket
