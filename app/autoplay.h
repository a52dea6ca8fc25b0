#pragma once
// The autoplay bot: an input source that bats, and optionally starts and plays a whole
// quick match or tournament run, through the input a player gives. It reads the match
// state (the delivery being bowled, the displays waiting for a tap, the buttons'
// rectangles) and answers only with input events: the Left / Right arrow key to
// swing, and taps (primary mouse button, which is touch 0) on the team cards, the
// match buttons and the displays. It never calls a game operation.
//
// Batting: once a delivery is released, the bot picks the side and the moment whose
// swing windows score most (the middle of the longest stretch of the best outcome),
// moves that moment by an aiming error that grows as the skill falls (drawn from the
// seeded engine::Random, so runs repeat), and presses the key in the frame whose
// contact frame lands nearest to it. The contact comes a fixed number of frames after
// the press: the frames the swing animation needs, at AnimatedSprite::globalFramerate,
// from its start position to the frame carrying the "HitNow" message; the bot checks
// that against the contact it sees and corrects itself.
//
// The human bot (a spread given): instead of the skill's error, the moment is moved by a
// normal error with that standard deviation, drawn the same way; it also logs the outcome
// each of its swings actually scored, for the playtest's tallies.
//
// Adverts: while a full-screen advert covers the game (engine::AdvertOverlay) the bot
// does nothing else; once the advert's close cross can be pressed it taps it.
//
// The front end: with a mode, before the match scene the bot taps its way on (PLAY and
// START MATCH in the menu once nothing covers them, WALK OUT in the stadium, SKIP in the
// anthems: the buttons calling Play, LoadScene and Skip); a bot that came that way goes
// back with the in-match menu button (the one calling Menu) when its play is over, and
// its run ends once the menu is back.
//
// The demo loop (Repeat): back at the menu, the bot does not end its run but starts the
// same play again, for as long as the run lasts; StandDown stops it for good (a player
// took over) once it has let go of what it holds.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/object.h"
#include "engine/input/input_system.h"
#include "engine/math/vector2.h"
#include "game/ball_force.h"
#include "presentation/sprite_sheet.h"

namespace engine {
class Button;
}

namespace cricket {

class GameManager;

class Autoplay : public engine::InputSource {
public:
    // A swing to aim for: the side, the contact time in seconds after release, and
    // the outcome the windows give there.
    struct SwingPlan {
        Pitch::StrikeType side = Pitch::StrikeType::Left;
        float contactTime = 0.0f;
        HitData::HitType outcome = HitData::HitType::NONE;
    };

    // `skill` from 0 (random taps) to 1 (perfect); `mode` what it plays beyond batting;
    // `team` and `opponent` (-1: none) the cards it taps; `spread` in seconds, when not
    // negative, makes it the human bot (the skill then goes unused).
    Autoplay(float skill, MatchMode mode, int team, int opponent, float spread = -1.0f);

    // Reads the state left by the last frame and queues this frame's presses.
    void Pump(const engine::InputFrame& frame, engine::InputSystem& input) override;

    // Back at the menu, start again instead of ending (the demo loop).
    void Repeat(bool repeat) { repeat_ = repeat; }
    // Plays no more from the next frame on, after releasing a key or button it holds.
    void StandDown() { stoodDown_ = true; }
    // Plays that began (a walk out from the menu) since the bot started.
    int Rounds() const { return rounds_; }
    // Draws the bot has taken from engine::Random, so that a recording can replay them.
    std::uint64_t RandomDraws() const { return draws_; }

    // True once the bot's match or tournament run is over (never without a mode).
    bool Finished() const { return finished_; }
    // True when the bot cannot go on (a roster without teams, a team index outside the
    // roster, a button it cannot reach); the reason is on the log.
    bool Failed() const { return failed_; }

    // The best swing at `pitch`: of the stretches of contact time in which a side's
    // swing gives the highest-scoring outcome (six 6 ... two 2, nothing 0, out -6, the
    // first matching window deciding as in the game), the longest, aimed at its middle.
    static SwingPlan BestSwing(const Pitch& pitch);
    // The outcome of a swing of `side` whose contact comes `t` seconds after release.
    static HitData::HitType OutcomeAt(const Pitch& pitch, Pitch::StrikeType side, float t);
    // Frames from the press to the contact frame of `animation` in `sheet` (the frame of
    // its "HitNow" message) with frames of `frameSeconds`, when the animation starts
    // advancing in the frame after the press; nullopt when the animation or its message
    // is missing.
    static std::optional<int> ContactFrames(const velmora::SpriteSheet& sheet, const std::string& animation,
                                            float frameSeconds);

private:
    enum class BallState { Idle, AwaitRelease, AwaitPress, Pressed };
    struct Tap {
        std::string what;  // for errors: "the BAT button of card 2"
        engine::ObjectId button = 0;
        int64_t frame = 0;  // the frame of the press
    };
    struct Result {
        bool won = false;
        int runs = 0;
        int wickets = 0;
        int target = 0;
        std::string opponent;
        std::string stage;
    };

    void Bat(const engine::InputFrame& frame, engine::InputSystem& input, GameManager& game);
    void PlanSwing(GameManager& game);
    void WatchContact(const engine::InputFrame& frame, GameManager& game);
    void PlayMatches(const engine::InputFrame& frame, engine::InputSystem& input, GameManager* game);
    bool PlanSetupTaps(const engine::InputFrame& frame);
    void RunTaps(const engine::InputFrame& frame, engine::InputSystem& input);
    void TapDisplays(const engine::InputFrame& frame, engine::InputSystem& input, GameManager& game);
    // Taps the first button, visible and not covered, that calls one of `methods` (in
    // their order); false when there is none yet (or a tap is too recent).
    bool TapReachable(const engine::InputFrame& frame, engine::InputSystem& input,
                      const std::vector<std::string>& methods);
    // Before the match scene: through the menu, the stadium and the anthems.
    void WalkFrontEnd(const engine::InputFrame& frame, engine::InputSystem& input,
                      const std::vector<std::string>& methods);
    // After the play: the in-match menu button, until the menu is back.
    void GoHome(const engine::InputFrame& frame, engine::InputSystem& input);
    void Press(engine::InputSystem& input, engine::Vector2 point);
    void Fail(const std::string& why);
    void End(const std::string& how);
    // Counts one draw of engine::Random and answers it.
    float Counted(float drawn) {
        ++draws_;
        return drawn;
    }
    std::string Describe(const Result& r) const;

    // The human bot's ear for the game's contacts: it logs the outcome of each. On the
    // heap, so that the subscription keeps its address when the bot is moved (the demo
    // loop starts it afresh by assignment).
    struct ContactLog {
        ContactLog();
        ~ContactLog();
        ContactLog(const ContactLog&) = delete;
        ContactLog& operator=(const ContactLog&) = delete;
        void OnContact(const Pitch& pitch, Pitch::StrikeType side, float contact, HitData::HitType outcome);
    };

    float skill_;
    float spread_;  // seconds; negative: not the human bot
    std::unique_ptr<ContactLog> contactLog_;
    MatchMode mode_;
    int team_;
    int opponent_;
    bool finished_ = false;
    bool failed_ = false;
    bool repeat_ = false;
    bool stoodDown_ = false;
    int rounds_ = 0;
    std::uint64_t draws_ = 0;

    // Batting.
    engine::ObjectId game_ = 0;  // the controller the ball state belongs to
    BallState ball_ = BallState::Idle;
    int32_t ballsSeen_ = 0;
    const Pitch* pitch_ = nullptr;
    float releaseBefore_ = 0.0f;  // the delivery's release time before this ball
    float release_ = 0.0f;
    SwingPlan plan_;
    float aim_ = 0.0f;           // the planned contact time, error included
    int delayFrames_ = 0;        // press to contact, as predicted
    int delayCorrection_ = 0;    // learnt from the contacts seen
    float frameSeconds_ = 0.0f;  // the frames' usual length, smoothed; 0 before the first
    bool correctionLogged_ = false;
    int64_t pressFrame_ = 0;
    std::string swingAnimation_;
    int hitFrame_ = -1;  // the sheet frame of the swing's "HitNow"; -1 unknown
    bool releaseUp_ = false;  // the key goes up in the next frame

    // Matches (with a mode).
    std::vector<Tap> taps_;
    int64_t mouseUpFrame_ = -1;  // the frame the primary button goes up again; -1 none
    engine::Vector2 mousePoint_;
    bool setupDone_ = false;
    int64_t startTapFrame_ = -1;  // when the match button was tapped
    engine::ObjectId matchGame_ = 0;  // the controller the bot's matches run on
    bool inMatch_ = false;
    int matches_ = 0;
    int knockOut_ = 0;  // knock-out matches begun
    std::string stage_;
    std::optional<Result> last_;
    engine::ObjectId waitingHint_ = 0;  // the hint of the display waiting for a tap
    double waitingSince_ = -1.0;  // game time it began waiting; < 0 none
    double lastDisplayTap_ = -1.0;

    // The front end (a run that starts before the match scene).
    bool walked_ = false;    // the bot came through the menu: it goes back there at the end
    bool homeward_ = false;  // the play is over; on the way back to the menu
    std::string verdict_;    // how the play ended, logged once the menu is back
    int64_t lastFrontEndTap_ = -1000;
};

}  // namespace cricket
