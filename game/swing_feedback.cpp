/*
 * Shows the outcome and timing of a swing on a card and marks the balls of the over that took
 * wickets. GameManager::onSwingContact calls OnContact, which fills the card; OnUpdate then polls
 * the match controller to count balls, take the readout away and finish a timing that had to wait
 * for the release. Dismissals wait in pendingWickets_ because a batter can be counted out later
 * than the ball that did it. With followsMatch false the card is filled through Present instead.
 */
#include "game/swing_feedback.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/game_manager.h"

namespace cricket {

namespace {

using StrikeType = Pitch::StrikeType;
using HitType = HitData::HitType;
using ContactHandler = decltype(GameManager::onSwingContact)::Handler;

}  // namespace

// --- the component -------------------------------------------------------------------------------

engine::Color SwingFeedback::ColorOf(OutcomeClass c) const {
    switch (c) {
        case OutcomeClass::Six: return sixColor;
        case OutcomeClass::Four: return fourColor;
        case OutcomeClass::Three:
        case OutcomeClass::Two: return runsColor;
        case OutcomeClass::Out: return outColor;
        case OutcomeClass::Miss: break;
    }
    return missColor;
}

void SwingFeedback::OnEnable() {
    if (followsMatch) GameManager::onSwingContact.Subscribe(ContactHandler::Bind<&SwingFeedback::OnContact>(this));
}

void SwingFeedback::OnDisable() {
    // Unsubscribes without looking at followsMatch, so a flag changed since OnEnable cannot leave
    // a handler bound to this object.
    GameManager::onSwingContact.Unsubscribe(ContactHandler::Bind<&SwingFeedback::OnContact>(this));
    Clear();
}

void SwingFeedback::OnFirstFrame() { Clear(); }

void SwingFeedback::OnUpdate() {
    // Read before the followsMatch test, so the key also works on cards filled by Present. The
    // readout is kept while the cards are off, and switching them on again brings it back.
    if (engine::Input::GetKeyDown(kToggleKey)) {
        enabled = !enabled;
        ShowCard();
    }
    if (!followsMatch) return;
    const GameManager* game = GameManager::single.Get();
    const auto now = static_cast<float>(engine::World::Current().GameTime());
    const bool running = game && game->IsMatchRunning();
    // A ball starts when a match begins running or when bowlIsOver falls from true to false
    // between two frames. Its start time later tells this ball's release from an older one.
    if (running && (!wasRunning_ || (lastBowlOver_ && !game->bowlIsOver))) {
        ++ballsStarted_;
        ballStartAt_ = now;
    }
    wasRunning_ = running;
    lastBowlOver_ = running && game->bowlIsOver;
    UpdateWicketMarks(game);
    if (!hasReadout_) return;
    // A contact made while the ball was live loses its readout once bowlIsOver is set; one made
    // after the end lasts until ballsStarted_ moves on. With no game, running is false and the
    // test stops before game is dereferenced.
    const bool ballGone = !running || ballsStarted_ != readoutBall_ ||
                          (game->bowlIsOver && !ballWasOver_);
    if (ballGone) {
        Clear();
        return;
    }
    const Pitch* pitch = game->currentPitch();
    // A release time at or after the ball's start belongs to this ball. Contact at 10.0 and
    // release at 10.4 give JudgeSwing -0.4, so a best stretch starting at 0.5 reads 0.90 s EARLY.
    if (awaitingRelease_ && pitch && pitch->PitchStartTime() >= ballStartAt_) {
        awaitingRelease_ = false;
        ShowTiming(JudgeSwing(pitch->strikeTimes, side_, contactAt_ - pitch->PitchStartTime()));
    }
}

void SwingFeedback::OnContact(const Pitch& pitch, StrikeType side, float contact, HitType result) {
    const GameManager* game = GameManager::single.Get();
    readoutBall_ = ballsStarted_;
    ballWasOver_ = game && game->bowlIsOver;
    contactAt_ = static_cast<float>(engine::World::Current().GameTime());
    side_ = side;
    // The delivery's release time is older than this ball: it is still to be bowled.
    awaitingRelease_ = pitch.PitchStartTime() < ballStartAt_;
    const OutcomeClass cls = ClassOf(result);
    ShowOutcome(cls);
    if (cls == OutcomeClass::Out && game) NoteDismissal(*game);
    // The pitch still holds an older release time, so `contact` is not used here; OnUpdate judges
    // from contactAt_ instead.
    if (awaitingRelease_) {
        if (engine::Text* t = timing.Get()) t->text = "EARLY";
    } else {
        ShowTiming(JudgeSwing(pitch.strikeTimes, side, contact));
    }
    hasReadout_ = true;
    ShowCard();
}

void SwingFeedback::ShowOutcome(OutcomeClass cls) {
    const engine::Color colour = ColorOf(cls);
    if (engine::Text* t = outcome.Get()) {
        t->text = OutcomeWord(cls);
        t->color = colour;
    }
    if (engine::Text* t = shape.Get()) t->text = OutcomeShape(cls);
    if (engine::Image* b = badge.Get()) b->color = colour;
}

void SwingFeedback::Present(OutcomeClass c, const std::string& words) {
    ShowOutcome(c);
    if (engine::Text* t = timing.Get()) t->text = words;
    hasReadout_ = true;
    ShowCard();
}

void SwingFeedback::ShowTiming(const SwingVerdict& verdict) {
    if (engine::Text* t = timing.Get()) t->text = TimingWords(verdict);
}

void SwingFeedback::NoteDismissal(const GameManager& game) {
    // A ball that has ended (its end counted it in the over) is the cell before the
    // counter; the last ball of an over belongs to the over before.
    int32_t over = game.currentOver;
    int32_t cell = game.currentPitchInOver();
    // With bowlIsOver set in over 3 and the counter at 0, the cell becomes -1, which turns into
    // over 2, cell 5, the last of six.
    if (game.bowlIsOver && --cell < 0) {
        over -= 1;
        cell = 5;
    }
    // One ball takes one wicket at most: its striker is given out once.
    if (!pendingWickets_.empty() && pendingWickets_.back().over == over && pendingWickets_.back().cell == cell) return;
    pendingWickets_.push_back({over, cell});
}

void SwingFeedback::ShowWicketMark(int32_t over, int32_t cell) {
    if (over != markOver_ || cell < 0 || static_cast<size_t>(cell) >= wicketMarks.size()) return;
    if (engine::SceneObject* object = wicketMarks[static_cast<size_t>(cell)].Get()) object->SetActive(true);
}

void SwingFeedback::UpdateWicketMarks(const GameManager* game) {
    // outs_ holds last frame's count until the end of this method: a fall resets the marks, and a
    // rise gives the number of batters just out.
    int32_t outs = 0;
    if (const Team* team = game ? game->playerTeam() : nullptr)
        for (const Player& p : team->players) outs += p.isOut ? 1 : 0;
    const bool running = game && game->IsMatchRunning();
    // A new over, a new match (fewer out) or no match: the cells start afresh.
    if (!running || game->currentOver != markOver_ || outs < outs_)
        for (const auto& mark : wicketMarks)
            if (engine::SceneObject* object = mark.Get()) object->SetActive(false);
    // A new over alone leaves the queue standing, since a dismissal from the last ball may still
    // be waiting for its batter to be given out.
    if (!running || outs < outs_) pendingWickets_.clear();
    markOver_ = running ? game->currentOver : -1;
    // The stumps broken (HitWicket): a dismissal of the ball being bowled.
    const bool broken = running && game->uiInfo.wicketImage && game->uiInfo.wicketHit &&
                        game->uiInfo.wicketImage->sprite.Get() == game->uiInfo.wicketHit.Get();
    if (broken && !stumpsBroken_) NoteDismissal(*game);
    stumpsBroken_ = broken;
    // Each batter given out marks the ball of the oldest dismissal not yet given, when it
    // belongs to the over shown; without one (given out otherwise), the ball now counted.
    for (int32_t given = outs - outs_; running && given > 0; --given) {
        if (pendingWickets_.empty()) {
            ShowWicketMark(game->currentOver, game->currentPitchInOver());
            continue;
        }
        // The entry is removed even when ShowWicketMark refuses it for belonging to another over,
        // which keeps later entries paired with later batters.
        ShowWicketMark(pendingWickets_.front().over, pendingWickets_.front().cell);
        pendingWickets_.erase(pendingWickets_.begin());
    }
    outs_ = outs;
}

void SwingFeedback::Clear() {
    hasReadout_ = false;
    ShowCard();
}

void SwingFeedback::ShowCard() {
    // The two conditions meet only here, so a change to enabled or hasReadout_ has to be followed
    // by this call.
    if (engine::SceneObject* object = card.Get()) object->SetActive(enabled && hasReadout_);
}

void RegisterSwingFeedbackTypes() {
    using F = SwingFeedback;
    // Registers the fields set in the scene; the static switch and the running state are left out.
    engine::ReflectComponent<F>("SwingFeedback")
        .Base<engine::Script>()
        .Field("card", &F::card)
        .Field("badge", &F::badge)
        .Field("shape", &F::shape)
        .Field("outcome", &F::outcome)
        .Field("timing", &F::timing)
        .Field("wicketMarks", &F::wicketMarks)
        .Field("sixColor", &F::sixColor)
        .Field("fourColor", &F::fourColor)
        .Field("runsColor", &F::runsColor)
        .Field("outColor", &F::outColor)
        .Field("missColor", &F::missColor)
        .Field("followsMatch", &F::followsMatch);
}

}  // namespace cricket
