#pragma once
// Timing feedback after each swing: once the bat meets (or misses) the ball, a small card
// beside the batter names the outcome in words and by a shape ("SIX" with a star), and
// says how far the contact was from the best moment for the side swung ("0.06 s EARLY",
// "PERFECT", "0.03 s LATE", "WRONG SIDE"). The card stays for the rest of the ball and
// goes when the ball ends (a swing after the ball ended keeps it until the next ball
// starts). A swing whose contact comes before the delivery is released reads "EARLY"
// until the release tells by how much. T switches the cards off and on for the session
// (not stored). Beside the over's ball cells, which show runs only, it marks the ball of
// each wicket with a cross. The component only listens to the match controller; the
// timing itself is game/swing_timing.h.
//
// A card that does not follow the match (followsMatch false, as in the nets) listens to
// nobody: it shows what Present gives it until Withdraw, and T still switches it.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/input/key_code.h"
#include "engine/math/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/ball_force.h"
#include "game/swing_timing.h"

namespace cricket {

class GameManager;

class SwingFeedback : public engine::Script {
public:
    // The session's switch: true shows the cards. It outlives scene loads, not the program.
    static inline bool enabled = true;
    static constexpr engine::KeyCode kToggleKey = engine::KeyCode::T;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::SceneObject> card;  // shown while there is a readout
    engine::Ref<engine::Image> badge;      // tinted with the class colour
    engine::Ref<engine::Text> shape;       // the class shape, on the badge
    engine::Ref<engine::Text> outcome;     // the outcome word, in the class colour
    engine::Ref<engine::Text> timing;      // early, late, perfect or wrong side
    // One mark per ball cell of the over, shown on the cell of the ball that took a wicket
    // (the ball of the out edge, or of the broken stumps, even when the batter is given out
    // after that ball has ended) until the over ends.
    std::vector<engine::Ref<engine::SceneObject>> wicketMarks;
    // Colours by class.
    engine::Color sixColor{1.0f, 0.8f, 0.25f, 1.0f};
    engine::Color fourColor{0.35f, 0.85f, 0.55f, 1.0f};
    engine::Color runsColor{0.5f, 0.75f, 1.0f, 1.0f};  // three and two
    engine::Color outColor{0.95f, 0.35f, 0.35f, 1.0f};
    engine::Color missColor{0.7f, 0.74f, 0.8f, 1.0f};
    // True: the card follows the match controller's swings and balls.
    bool followsMatch = true;

    // The colour of class `c`.
    engine::Color ColorOf(OutcomeClass c) const;
    // True while this ball has a readout (shown unless switched off).
    bool HasReadout() const { return hasReadout_; }
    // Fills the card with outcome class `c` and the timing words `timing`, and shows it.
    void Present(OutcomeClass c, const std::string& timing);
    // Takes the readout away.
    void Withdraw() { Clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    friend void RegisterSwingFeedbackTypes();

    // GameManager::onSwingContact: fills the card for this ball.
    void OnContact(const Pitch& pitch, Pitch::StrikeType side, float contact, HitData::HitType result);
    void Clear();
    void ShowCard();
    void ShowOutcome(OutcomeClass c);
    void UpdateWicketMarks(const GameManager* game);
    // Notes the ball of a dismissal that has just happened (given out 1.7 s later).
    void NoteDismissal(const GameManager& game);
    void ShowWicketMark(int32_t over, int32_t cell);
    void ShowTiming(const SwingVerdict& verdict);

    bool hasReadout_ = false;
    // Balls are told apart by their starts: the controller's `bowlIsOver` going back to
    // false, or a match beginning (its first ball starts later, but nothing is bowled
    // in between).
    bool lastBowlOver_ = false;
    bool wasRunning_ = false;
    int32_t ballsStarted_ = 0;
    float ballStartAt_ = -INFINITY;  // game time of the last ball's start; -inf: none seen
    int32_t readoutBall_ = 0;        // ballsStarted_ at the contact
    bool ballWasOver_ = false;       // the ball had already ended at the contact
    // A contact before the delivery's release is early by more than can be told then: its
    // timing is worked out once the ball is released.
    bool awaitingRelease_ = false;
    float contactAt_ = 0.0f;  // game time of the contact
    Pitch::StrikeType side_ = Pitch::StrikeType::Either;
    int32_t outs_ = 0;          // the batting side's batters out, last frame
    int32_t markOver_ = -1;     // the over the wicket marks belong to
    bool stumpsBroken_ = false;  // the stumps picture was the broken one last frame
    // The balls (over, cell) of dismissals not yet given, oldest first.
    struct BallOfWicket {
        int32_t over;
        int32_t cell;
    };
    std::vector<BallOfWicket> pendingWickets_;
};

void RegisterSwingFeedbackTypes();

}  // namespace cricket
