/*
 * Runs the practice loop as one routine, Bowling, that waits, draws a delivery, waits for its
 * release and ends the ball a fixed time later. The figures drive the moments in between: the
 * bowler's animation reaches Release through PitchNow, and the batter's reaches Contact through
 * HitNow, which leads to Judge. The flags ballLive_, released_ and swung_ tell these entry points
 * which calls count, and Bowl resets them before anything can release the ball. A contact may come
 * before the release; it is then kept and judged by Release.
 */
#include "game/nets_controller.h"

#include "core/extensions/collections.h"
#include "engine/base/errors.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/one_button_batting.h"
#include "game/swing_timing.h"

namespace cricket {

namespace {

using StrikeType = Pitch::StrikeType;
using HitType = HitData::HitType;

// Game time, which the time scale slows too, so intervals measured with it stay the same in slow
// motion.
float Now() { return static_cast<float>(engine::World::Current().GameTime()); }

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

// The bowler's release normally comes within a second of the draw; a figure that never
// sends it (broken scene data) gets the ball released this long after the draw.
constexpr float kLongestRunUp = 4.0f;

}  // namespace

// --- life ------------------------------------------------------------------------------

void NetsController::OnCreate() {
    single = this;
    oneButton_ = OneButtonBatting::Read();
    engine::Time::TimeScale(1.0f);
}

void NetsController::OnFirstFrame() {
    ShowChoice();
    if (engine::Text* t = slowMotionLabel.Get()) t->text = "SLOW MOTION OFF";
    SetShown(oneButtonNote, oneButton_);
    // Hidden until Bowl opens the first ball to a swing.
    SetShown(swingControls, false);
    StartRoutine(Bowling());
}

// Leaving the nets in slow motion leaves the game at its own speed.
void NetsController::OnDestroy() {
    if (slowMotion_) engine::Time::TimeScale(1.0f);
}

void NetsController::OnUpdate() {
    // The match's arrow keys: right first.
    if (engine::Input::GetKeyDown(engine::KeyCode::Right)) SwingRight();
    if (engine::Input::GetKeyDown(engine::KeyCode::Left)) SwingLeft();
}

void NetsController::Report(const std::string& text) {
    engine::Log::Error("NetsController on '" + Owner().Name() + "': " + text);
}

// --- buttons -----------------------------------------------------------------------------

void NetsController::ShowChoice() {
    PitchData* data = pitchData.Get();
    const bool known = data && velmora::UtilityExtensions::IsValidIndexFor(choice, data->pitches);
    // Also catches a choice set in the scene that matches no delivery, so Bowl is not handed a bad
    // index from there.
    if (!known) choice = kRandom;
    if (engine::Text* t = deliveryName.Get())
        t->text = known ? data->pitches[static_cast<size_t>(choice)].name : std::string("Random");
}

void NetsController::NextDelivery() {
    const PitchData* data = pitchData.Get();
    const auto count = data ? static_cast<int32_t>(data->pitches.size()) : 0;
    // With three deliveries the steps run -1, 0, 1, 2 and back to -1; with none, 0 >= 0 keeps it
    // on random.
    choice = choice + 1 >= count ? kRandom : choice + 1;
    ShowChoice();
}

void NetsController::PreviousDelivery() {
    const PitchData* data = pitchData.Get();
    const auto count = data ? static_cast<int32_t>(data->pitches.size()) : 0;
    // Stepping down from 0 gives -1, which is kRandom itself. From random it goes to the last
    // delivery, or stays at -1 when the list is empty.
    choice = choice == kRandom ? count - 1 : choice - 1;
    ShowChoice();
}

void NetsController::ToggleSlowMotion() {
    slowMotion_ = !slowMotion_;
    engine::Time::TimeScale(slowMotion_ ? kSlowMotionScale : 1.0f);
    if (engine::Text* t = slowMotionLabel.Get()) t->text = slowMotion_ ? "SLOW MOTION ON" : "SLOW MOTION OFF";
}

void NetsController::BackToMenu() { engine::World::Current().RequestSceneLoad("Menu"); }

// --- the balls -----------------------------------------------------------------------------

Pitch* NetsController::currentPitch() const {
    // The pointer leads into the pitches vector, so it is looked up afresh by each method and not
    // kept across frames.
    PitchData* data = pitchData.Get();
    return data && velmora::UtilityExtensions::IsValidIndexFor(pitchIndex_, data->pitches)
               ? &data->pitches[static_cast<size_t>(pitchIndex_)]
               : nullptr;
}

engine::Routine NetsController::Bowling() {
    while (true) {
        co_await engine::Seconds(kBetweenBalls);
        PitchData* data = pitchData.Get();
        // Checked before every ball because Bowl uses pitchData without a test of its own. Ending
        // the routine here stops the bowling for good, as only OnFirstFrame starts it.
        if (!data || data->pitches.empty()) {
            Report("there are no deliveries (pitchData) to bowl");
            co_return;
        }
        Bowl();
        const float drawnAt = Now();
        co_await engine::Until([this, drawnAt] { return released_ || Now() - drawnAt >= kLongestRunUp; });
        if (!released_) {
            Report("the bowler's figure never released the ball; it is released now");
            Release();
        }
        // Counted from the release and not from the draw, so a long run-up does not shorten the
        // time the ball is in play.
        co_await engine::Until([this] { return Now() - releasedAt_ >= kBallSeconds; });
        // With the ball no longer live, a contact or release frame that arrives late is ignored.
        ballLive_ = false;
        swung_ = true;
        SetShown(swingControls, false);
        if (SwingFeedback* c = card.Get()) c->Withdraw();
        ++ballsBowled_;
    }
}

void NetsController::Bowl() {
    const auto count = static_cast<int32_t>(pitchData->pitches.size());
    // The choice is read only here, so stepping through the deliveries during a ball changes the
    // next one.
    pitchIndex_ = choice == kRandom ? engine::Random::Range(0, count) : choice;
    // All flags are set before the figure is touched: without a bowler Release runs inside this
    // call, and a later reset would undo its released_.
    ballLive_ = true;
    swung_ = false;
    released_ = false;
    contactBeforeRelease_ = false;
    SetShown(swingControls, true);
    velmora::AnimatedSprite* bowler = pitcher.Get();
    if (!bowler) {
        Report("there is no bowler's figure; the ball is released at once");
        Release();
        return;
    }
    try {
        bowler->PlayAnimation("Pitch");
    } catch (const engine::Error& e) {
        // A failed animation is only logged; if no release frame comes, the time limit in Bowling
        // releases the ball.
        Report(e.what());
    }
}

void NetsController::PitchNow() {
    // Only the first release of a live ball counts, so a repeated frame, or one after the time
    // limit stepped in, does not launch it again.
    if (NetsController* nets = single.Get(); nets && nets->ballLive_ && !nets->released_) nets->Release();
}

void NetsController::Release() {
    Pitch* pitch = currentPitch();
    if (!pitch) return;
    released_ = true;
    if (Ball* b = ball.Get()) {
        b->Owner().SetActive(true);
        pitch->Execute(b->Owner());
    } else {
        // Without a ball the delivery still runs its course, timed from now.
        Report("there is no ball to bowl");
        // Contact measures from the pitch's start time, which would otherwise be left from an
        // earlier ball.
        pitch->pitchStartTime = Now();
    }
    releasedAt_ = Now();
    // A swing that met nothing before the release is judged now, by how early it came.
    if (contactBeforeRelease_) Judge(contactAt_ - releasedAt_, HitType::NONE);
}

// --- the swings -----------------------------------------------------------------------------

void NetsController::SwingLeft() { Swing(StrikeType::Left); }

void NetsController::SwingRight() { Swing(StrikeType::Right); }

void NetsController::Swing(StrikeType side) {
    const Pitch* pitch = currentPitch();
    if (swung_ || !ballLive_ || !pitch) return;
    // With one-button batting the side asked for is dropped, and the delivery's own strike times
    // decide.
    if (oneButton_) side = BestSide(pitch->strikeTimes);
    side_ = side;
    // Used up when the swing starts, not at contact, so a second key during the animation does
    // nothing.
    swung_ = true;
    SetShown(swingControls, false);
    const std::string& animation = side == StrikeType::Left ? swingLeftAnimation : swingRightAnimation;
    velmora::AnimatedSprite* figure = batter.Get();
    if (!figure) {
        Report("there is no batter's figure to play '" + animation + "'; the swing meets the ball at once");
        Contact();
        return;
    }
    try {
        figure->PlayAnimation(animation);
    } catch (const engine::Error& e) {
        Report(e.what());
    }
}

void NetsController::HitNow() {
    if (NetsController* nets = single.Get()) nets->Contact();
}

void NetsController::Contact() {
    const Pitch* pitch = currentPitch();
    if (!pitch || !ballLive_) return;
    if (!released_) {
        // There is no start time to measure from yet, so the moment is kept for Release to judge.
        contactBeforeRelease_ = true;
        contactAt_ = Now();
        return;
    }
    // The side is the one stored by Swing, since the contact frame carries none.
    Judge(Now() - pitch->PitchStartTime(), pitch->AttemptHit(side_));
}

void NetsController::Judge(float contact, HitType outcome) {
    const Pitch* pitch = currentPitch();
    if (!pitch) return;
    // The record, the card and the strip are filled in before the early return below, so a miss
    // shows up in them as well.
    lastSwing_ = SwingRecord{side_, contact, outcome};
    ++swingsJudged_;
    const OutcomeClass cls = ClassOf(outcome);
    if (SwingFeedback* c = card.Get()) c->Present(cls, TimingWords(JudgeSwing(pitch->strikeTimes, side_, contact)));
    if (SwingStrip* s = strip.Get()) s->Add(FromBestMoment(pitch->strikeTimes, contact), cls);
    if (outcome == HitType::NONE) return;
    HitData* table = hitdata.Get();
    const auto index = static_cast<int32_t>(outcome);
    // The table is indexed by the outcome's value, so fourRightWall uses entry 4; NONE has already
    // returned, and a table that is too short leads to the report.
    if (table && velmora::UtilityExtensions::IsValidIndexFor(index, table->hits) && ball)
        table->hits[static_cast<size_t>(index)].ExecuteForceOnly(ball->Owner());
    else
        Report(std::string("there is no shot launch for ") + HitData::NameOf(outcome) + " or no ball");
}

void RegisterNetsControllerType() {
    using N = NetsController;
    engine::ReflectComponent<N>("NetsController")
        .Base<engine::Script>()
        .StaticField("single", &N::single)
        .Field("pitchData", &N::pitchData)
        .Field("hitdata", &N::hitdata)
        .Field("ball", &N::ball)
        .Field("batter", &N::batter)
        .Field("pitcher", &N::pitcher)
        .Field("swingLeftAnimation", &N::swingLeftAnimation)
        .Field("swingRightAnimation", &N::swingRightAnimation)
        .Field("card", &N::card)
        .Field("strip", &N::strip)
        .Field("deliveryName", &N::deliveryName)
        .Field("slowMotionLabel", &N::slowMotionLabel)
        .Field("oneButtonNote", &N::oneButtonNote)
        .Field("swingControls", &N::swingControls)
        .Field("choice", &N::choice)
        .Method("NextDelivery", &N::NextDelivery)
        .Method("PreviousDelivery", &N::PreviousDelivery)
        .Method("ToggleSlowMotion", &N::ToggleSlowMotion)
        .Method("SwingLeft", &N::SwingLeft)
        .Method("SwingRight", &N::SwingRight)
        .Method("BackToMenu", &N::BackToMenu);
}

}  // namespace cricket
