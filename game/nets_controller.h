#pragma once
// The controller of the practice nets: the bowler bowls one delivery after another (the
// one the player picked from the match's deliveries, or one drawn at random), and the
// player bats with the match's controls against the match's timing windows. After each
// swing the timing card tells the outcome and the timing, and the swing strip keeps the
// last twelve swings. Slow motion halves the game's time scale (engine::Time::TimeScale),
// so the ball flies at half speed in real time while every window, measured in game
// time, stays as it is. Nothing is scored or stored; leaving restores the time scale.
//
// One-button batting (game/one_button_batting.h) is read when the nets load.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ref_traits.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/widgets/text.h"
#include "game/ball.h"
#include "game/ball_force.h"
#include "game/hit_data.h"
#include "game/pitch_data.h"
#include "game/swing_feedback.h"
#include "game/swing_strip.h"
#include "presentation/animated_sprite.h"

namespace cricket {

class NetsController : public engine::Script {
public:
    static constexpr float kSlowMotionScale = 0.5f;
    static constexpr float kBetweenBalls = 1.5f;  // game seconds from one ball's end to the next delivery
    static constexpr float kBallSeconds = 3.0f;   // game seconds from the release to the ball's end
    static constexpr int32_t kRandom = -1;        // `choice` of a delivery drawn at random

    // A swing as it met (or missed) the ball.
    struct SwingRecord {
        Pitch::StrikeType side = Pitch::StrikeType::Either;
        float contact = 0.0f;  // game seconds after the release (negative before it)
        HitData::HitType outcome = HitData::HitType::NONE;
    };

    // The live instance; empty once it is gone.
    static inline engine::Ref<NetsController> single;

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<PitchData> pitchData;
    engine::Ref<HitData> hitdata;
    engine::Ref<Ball> ball;
    engine::Ref<velmora::AnimatedSprite> batter;
    engine::Ref<velmora::AnimatedSprite> pitcher;
    std::string swingLeftAnimation;
    std::string swingRightAnimation;
    engine::Ref<SwingFeedback> card;                  // the timing card (not following a match)
    engine::Ref<SwingStrip> strip;                    // the last twelve swings
    engine::Ref<engine::Text> deliveryName;           // the delivery picked, or "Random"
    engine::Ref<engine::Text> slowMotionLabel;        // "SLOW MOTION ON" or "SLOW MOTION OFF"
    engine::Ref<engine::SceneObject> oneButtonNote;   // shown while one-button batting is on
    engine::Ref<engine::SceneObject> swingControls;   // shown while a swing can be played
    int32_t choice = kRandom;                         // index in pitchData's pitches, or kRandom

    // --- buttons and keys --------------------------------------------------------------
    // Steps the choice through Random and the deliveries, for the next ball on.
    void NextDelivery();
    void PreviousDelivery();
    // Switches slow motion on and off.
    void ToggleSlowMotion();
    bool SlowMotion() const { return slowMotion_; }
    // The swings: one per ball, from the delivery's draw to its end.
    void SwingLeft();
    void SwingRight();
    // Back to the menu scene.
    void BackToMenu();

    // The bowler's release frame: launches the ball (on the live controller).
    static void PitchNow();
    // The batter's contact frame: resolves the swing (on the live controller).
    static void HitNow();

    // --- state ---------------------------------------------------------------------------
    // The delivery of this ball (or of the last); nullptr before the first.
    Pitch* currentPitch() const;
    bool OneButtonBatting() const { return oneButton_; }
    // Balls that have ended.
    int32_t BallsBowled() const { return ballsBowled_; }
    // From this ball's release to its end.
    bool BallInFlight() const { return ballLive_ && released_; }
    // Swings judged since the nets loaded.
    int32_t SwingsJudged() const { return swingsJudged_; }
    // The last swing judged; nullopt before the first.
    const std::optional<SwingRecord>& LastSwing() const { return lastSwing_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend void RegisterNetsControllerType();

    engine::Routine Bowling();
    void Bowl();
    void Swing(Pitch::StrikeType side);
    void Release();
    void Contact();
    // Judges a swing of this ball, shows it on the card and the strip, and sends the ball
    // away on a hit.
    void Judge(float contact, HitData::HitType outcome);
    void ShowChoice();
    void Report(const std::string& text);

    bool oneButton_ = false;
    bool slowMotion_ = false;
    int32_t pitchIndex_ = -1;  // the delivery being bowled; -1 before the first
    bool ballLive_ = false;    // from the draw to the ball's end
    bool swung_ = true;        // this ball's swing is used up
    bool released_ = false;
    float releasedAt_ = 0.0f;  // game time of the release
    bool contactBeforeRelease_ = false;
    float contactAt_ = 0.0f;   // game time of a contact that came before the release
    Pitch::StrikeType side_ = Pitch::StrikeType::Either;
    int32_t ballsBowled_ = 0;
    int32_t swingsJudged_ = 0;
    std::optional<SwingRecord> lastSwing_;
};

void RegisterNetsControllerType();

}  // namespace cricket
