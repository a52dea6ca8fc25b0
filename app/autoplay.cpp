#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/random.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/world.h"
#include "engine/adverts/advert_overlay.h"
#include "engine/widgets/button.h"
#include "engine/widgets/widget_system.h"
#include "frontend/main_menu_script.h"
#include "frontend/team_panel.h"
#include "frontend/tournament_manager.h"
#include "game/game_manager.h"
#include "game/match_setup.h"
#include "game/swing_timing.h"
#include "game/team_data.h"
#include "presentation/animated_sprite.h"

namespace cricket {

namespace {

using StrikeType = Pitch::StrikeType;
using HitType = HitData::HitType;

// How far off a swing's contact lands: a normal error whose standard deviation is this
// many seconds per unit of missing skill. Sixes lie within 40 ms of the ball's arrival,
// fours within 90 ms and outs from 140 ms: at "good" (0.1 s) most swings score, at
// "poor" (0.3 s) most miss or get out.
constexpr float kErrorPerMissingSkill = 0.4f;
// A ball ends this long after its release (the game's end-of-ball routine).
constexpr float kBallSeconds = 3.0f;
// A display takes taps 0.2 s after it begins waiting; the bot waits a little longer,
// and taps again if the display is still waiting a second later.
constexpr double kDisplayPause = 0.35;
constexpr double kDisplayRetry = 1.0;
// Frames between the bot's taps on the selection screen.
constexpr int64_t kSetupTapGap = 10;
// Frames a started match may take to show up before the bot gives up.
constexpr int64_t kStartPatience = 120;
// Frames between the bot's taps on the front end's screens (the menu, the stadium, the
// anthems, the way back).
constexpr int64_t kFrontEndTapGap = 20;
// Frames the bot watches for the contact of a swing.
constexpr int64_t kContactPatience = 120;

const char* SideName(StrikeType side) { return side == StrikeType::Right ? "Right" : "Left"; }

// Runs of an outcome, as the game scores it; an out is worse than nothing.
int ValueOf(HitType type) {
    // The tests run on substrings in this order and the first hit decides, so a name holding both
    // "six" and "out" would count as 6. A name with none of the parts is worth 0, the same as no
    // contact.
    const std::string name = HitData::NameOf(type);
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    if (has("six")) return 6;
    if (has("four")) return 4;
    if (has("three")) return 3;
    if (has("two")) return 2;
    if (has("out")) return -6;
    return 0;
}

// The animation PlayAnimation would play for `name`: the last of that name.
const velmora::SpriteAnimation* FindAnimation(const velmora::SpriteSheet& sheet, const std::string& name) {
    // The result points into the sheet's own list, so it holds only while that list is unchanged.
    // It is null when no animation has the name.
    const velmora::SpriteAnimation* found = nullptr;
    for (const velmora::SpriteAnimation& a : sheet.animations)
        if (a.name == name) found = &a;
    return found;
}

std::optional<int> HitFrameOf(const velmora::SpriteAnimation& animation) {
    // The first "HitNow" message decides if an animation carries several.
    for (const velmora::AnimatedSpriteMessage& m : animation.messages)
        if (m.message == "HitNow") return m.frame;
    return std::nullopt;
}

// Centre of the widget's rectangle in screen pixels (origin bottom-left).
std::optional<engine::Vector2> CentreOf(const engine::SceneObject& object) {
    const engine::RectangleTransform* rt = object.GetRectangleTransform();
    if (!rt) return std::nullopt;
    engine::Vector3 c[4];
    rt->GetWorldCorners(c);
    return engine::Vector2{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The button among `root`'s descendants (itself included) that calls `method`.
engine::Button* ButtonCalling(const engine::SceneObject& root, const std::string& method) {
    for (engine::Button* b : root.GetComponentsInChildren<engine::Button>(true))
        for (const engine::StoredCall& call : b->onClickCalls)
            if (call.method == method) return b;
    return nullptr;
}

// A standard normal draw from the seeded generator; `draws` counts the two it takes.
float Gaussian(std::uint64_t& draws) {
    draws += 2;
    // The Box-Muller transform. The floor of 1e-6 keeps the logarithm finite when the generator
    // gives 0, and it also limits the result to about 5.26 standard deviations. The two draws stay
    // in separate statements so that their order is fixed and a seeded run repeats.
    const float u1 = std::max(engine::Random::Value(), 1e-6f);
    const float u2 = engine::Random::Value();
    return std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2);
}

std::string Seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(s));
    return text;
}

}  // namespace

Autoplay::Autoplay(float skill, MatchMode mode, int team, int opponent, float spread)
    : skill_(std::clamp(skill, 0.0f, 1.0f)),
      spread_(spread),
      contactLog_(spread >= 0.0f ? std::make_unique<ContactLog>() : nullptr),
      mode_(mode),
      team_(team),
      opponent_(opponent) {}

// --- the human bot's contacts --------------------------------------------------------------------

namespace {
using ContactHandler = decltype(GameManager::onSwingContact)::Handler;
}  // namespace

Autoplay::ContactLog::ContactLog() {
    GameManager::onSwingContact.Subscribe(ContactHandler::Bind<&ContactLog::OnContact>(this));
}

Autoplay::ContactLog::~ContactLog() {
    GameManager::onSwingContact.Unsubscribe(ContactHandler::Bind<&ContactLog::OnContact>(this));
}

void Autoplay::ContactLog::OnContact(const Pitch& pitch, StrikeType side, float contact, HitType outcome) {
    const GameManager* game = GameManager::single.Get();
    engine::Log::Info("Autoplay: ball " + std::to_string(game ? game->ballsThrown : 0) + " (" + pitch.name +
                      "): met " + SideName(side) + " " + Seconds(contact) + " after release: " +
                      HitData::NameOf(outcome) + " (" + OutcomeWord(ClassOf(outcome)) + ")");
}

// --- choosing the swing ----------------------------------------------------------------------

HitType Autoplay::OutcomeAt(const Pitch& pitch, StrikeType side, float t) {
    // The namespace must be spelled out: a plain OutcomeAt would find this member again and not
    // the free function that takes the strike windows.
    return cricket::OutcomeAt(pitch.strikeTimes, side, t);
}

// Samples the outcome of both sides over the whole span of the windows and groups equal values
// into runs. The run with the highest value wins, then the longest; on a full tie the earlier one
// stays, so Left goes before Right.
Autoplay::SwingPlan Autoplay::BestSwing(const Pitch& pitch) {
    SwingPlan best;
    // Without windows the default plan is returned: Left, contact at 0 s, outcome NONE.
    if (pitch.strikeTimes.empty()) return best;
    float lo = INFINITY, hi = -INFINITY;
    for (const Pitch::StrikeTime& w : pitch.strikeTimes) {
        // Both ends go into both limits, so a window whose min is greater than its max still
        // widens the span correctly.
        lo = std::min({lo, w.time.min, w.time.max});
        hi = std::max({hi, w.time.min, w.time.max});
    }
    // Walk both sides in 1 ms steps, one past each end, and keep the best stretch.
    constexpr float kStep = 0.001f;
    // Sample i stands for lo + (i - 1) ms, so sample 0 lies 1 ms before the first window and the
    // last sample at least about 1 ms after the last one. Windows from 0.500 to 0.540 s give about
    // 42 steps.
    const int steps = static_cast<int>(std::ceil((hi - lo) / kStep)) + 2;
    int bestValue = INT32_MIN, bestLength = -1;
    for (StrikeType side : {StrikeType::Left, StrikeType::Right}) {
        int runStart = 0, runValue = 0;
        for (int i = 0; i <= steps + 1; ++i) {
            // One extra pass beyond the last sample closes the run still open there; without it a
            // run reaching the end would never be compared.
            const bool end = i == steps + 1;
            const int value = end ? INT32_MIN : ValueOf(OutcomeAt(pitch, side, lo + static_cast<float>(i - 1) * kStep));
            if (i > 0 && (end || value != runValue)) {
                const int length = i - runStart;
                if (runValue > bestValue || (runValue == bestValue && length > bestLength)) {
                    bestValue = runValue;
                    bestLength = length;
                    best.side = side;
                    // The run covers samples runStart to i - 1, and their mean less one is the
                    // offset from lo in steps. With lo at 0.500 s, a run of samples 1 to 41 has
                    // its middle at 21 and so gives 0.500 + 20 ms = 0.520 s.
                    best.contactTime = lo + (static_cast<float>(runStart + i - 1) * 0.5f - 1.0f) * kStep;
                }
            }
            if (i == 0 || value != runValue) {
                runStart = i;
                runValue = value;
            }
        }
    }
    // The sampling can start before the release, so a middle below zero is moved to 0. The outcome
    // is then looked up again, since the moved time may lie in another window.
    best.contactTime = std::max(best.contactTime, 0.0f);
    best.outcome = OutcomeAt(pitch, best.side, best.contactTime);
    return best;
}

// Simulates the animation step by step instead of dividing, so that it counts the same whole steps
// that the animator takes. The result is at least 1.
std::optional<int> Autoplay::ContactFrames(const velmora::SpriteSheet& sheet, const std::string& animation,
                                           float frameSeconds) {
    const velmora::SpriteAnimation* a = FindAnimation(sheet, animation);
    // Written as a negated comparison so that a NaN frame time is refused along with zero and
    // negative ones.
    if (!a || a->animationStyle != velmora::AnimationStyle::Simple || !(frameSeconds > 0.0f)) return std::nullopt;
    const std::optional<int> hit = HitFrameOf(*a);
    if (!hit || *hit < a->frameFirst || *hit > a->frameLast) return std::nullopt;
    // As the animator steps a forward play at speed 1: from just below the first frame,
    // the message going out in the first step that shows its frame.
    const float rate = velmora::AnimatedSprite::globalFramerate;
    float position = static_cast<float>(a->frameFirst) - 0.49f;
    // The bound ends the search when the frame rate is zero or so small that the contact frame is
    // not reached.
    for (int frames = 1; frames < 100'000; ++frames) {
        position += rate * frameSeconds;
        const int shown = velmora::AnimatedSprite::Index(position);
        if (shown == *hit) return frames;
        // A step longer than one sheet frame can jump over the contact frame. The frame is then
        // never shown, so there is no count to give and PlanSwing falls back to ballHitTime.
        if (shown > *hit) return std::nullopt;
    }
    return std::nullopt;
}

// --- the frame ---------------------------------------------------------------------------------

void Autoplay::Pump(const engine::InputFrame& frame, engine::InputSystem& input) {
    if (releaseUp_) {
        input.Queue(engine::InputEvent::KeyUp(plan_.side == StrikeType::Right ? engine::KeyCode::Right
                                                                              : engine::KeyCode::Left));
        releaseUp_ = false;
    }
    if (mouseUpFrame_ >= 0 && frame.frame >= mouseUpFrame_) {
        input.Queue(engine::InputEvent::MouseMove(mousePoint_));
        input.Queue(engine::InputEvent::KeyUp(engine::KeyCode::MouseLeft));
        mouseUpFrame_ = -1;
    }
    if (finished_ || failed_ || stoodDown_) return;
    // A full-screen advert hides the game: the bot waits until its cross can be pressed
    // and taps it, as a person does.
    if (const engine::AdvertOverlay* ads = engine::World::Current().GetSubsystem<engine::AdvertOverlay>(); ads && ads->ShowsFullScreen()) {
        if (const std::optional<engine::Rect> cross = ads->CloseButton(); cross && mouseUpFrame_ < 0) {
            engine::Log::Info("Autoplay: closes the advert");
            Press(input, cross->Center());
            mouseUpFrame_ = frame.frame + 1;
        }
        return;
    }

    GameManager* game = GameManager::single.Get();
    if (mode_ != MatchMode::None && !game && !setupDone_) {
        WalkFrontEnd(frame, input, {"LoadScene", "Skip", "Play"});
        return;
    }
    if (homeward_) {
        GoHome(frame, input);
        return;
    }
    if (game) {
        if (game->InstanceId() != game_) {  // a new match scene: nothing of the old ball holds
            game_ = game->InstanceId();
            ball_ = BallState::Idle;
            ballsSeen_ = game->ballsThrown;
            pitch_ = nullptr;
        }
        Bat(frame, input, *game);
    }
    if (mode_ != MatchMode::None) PlayMatches(frame, input, game);
}

void Autoplay::Bat(const engine::InputFrame& frame, engine::InputSystem& input, GameManager& game) {
    // A window's frames vary around their usual length, and now and then one is twice as
    // long: the bot counts frames of the usual length, so that one long frame does not
    // throw its aim. Frames of one length keep it exactly.
    const float dt = engine::World::Current().DeltaTime();
    if (frameSeconds_ <= 0.0f || dt == frameSeconds_)
        frameSeconds_ = dt;
    else
        frameSeconds_ += (std::min(dt, frameSeconds_ * 2.0f) - frameSeconds_) * 0.1f;
    if (game.ballsThrown != ballsSeen_) {  // a delivery was drawn
        ballsSeen_ = game.ballsThrown;
        pitch_ = game.currentPitch();
        ball_ = BallState::Idle;
        if (ballsSeen_ > 0 && pitch_) {
            releaseBefore_ = pitch_->PitchStartTime();
            ball_ = BallState::AwaitRelease;
        }
    }
    switch (ball_) {
        case BallState::Idle: return;
        case BallState::AwaitRelease:
            if (game.currentPitch() != pitch_ || game.bowlIsOver) {
                ball_ = BallState::Idle;
                return;
            }
            if (pitch_->PitchStartTime() == releaseBefore_) return;
            release_ = pitch_->PitchStartTime();
            PlanSwing(game);
            return;
        case BallState::AwaitPress: {
            if (game.swung || game.bowlIsOver) {  // someone else swung, or the ball is over
                ball_ = BallState::Idle;
                return;
            }
            const float dt = frameSeconds_;
            const int delay = std::max(0, delayFrames_ + delayCorrection_);
            const float contact = static_cast<float>(frame.gameTime + delay * static_cast<double>(dt)) - release_;
            if (contact < aim_ - dt * 0.5f) return;
            input.Queue(engine::InputEvent::KeyDown(plan_.side == StrikeType::Right ? engine::KeyCode::Right
                                                                                    : engine::KeyCode::Left));
            releaseUp_ = true;
            pressFrame_ = frame.frame;
            ball_ = BallState::Pressed;
            return;
        }
        case BallState::Pressed: WatchContact(frame, game); return;
    }
}

void Autoplay::PlanSwing(GameManager& game) {
    plan_ = BestSwing(*pitch_);
    if (skill_ <= 0.0f) plan_.side = Counted(engine::Random::Value()) < 0.5f ? StrikeType::Left : StrikeType::Right;
    swingAnimation_ = plan_.side == StrikeType::Right ? game.swingRightAnimation : game.swingLeftAnimation;

    // The press-to-contact delay of this side's swing.
    const float dt = frameSeconds_;
    std::optional<int> frames;
    hitFrame_ = -1;
    if (velmora::AnimatedSprite* batter = game.batter.Get())
        if (velmora::SpriteSheet* sheet = batter->sheet.Get()) {
            frames = ContactFrames(*sheet, swingAnimation_, dt);
            if (const velmora::SpriteAnimation* a = FindAnimation(*sheet, swingAnimation_))
                hitFrame_ = HitFrameOf(*a).value_or(-1);
        }
    if (!frames) {
        frames = dt > 0.0f ? static_cast<int>(std::lround(game.ballHitTime / dt)) : 0;
        if (!correctionLogged_)
            engine::Log::Warning("Autoplay: the batter's swing '" + swingAnimation_ +
                                 "' has no frame with the HitNow message; the contact is assumed " +
                                 Seconds(game.ballHitTime) + " after the press (ballHitTime)");
        correctionLogged_ = true;
    }
    delayFrames_ = *frames;

    const float delaySeconds = static_cast<float>(std::max(0, delayFrames_ + delayCorrection_)) * dt;
    if (spread_ >= 0.0f)  // the human bot: a normal spread around the best moment
        aim_ = std::max(0.0f, plan_.contactTime + Gaussian(draws_) * spread_);
    else if (skill_ <= 0.0f)
        aim_ = Counted(engine::Random::Range(delaySeconds, kBallSeconds));  // a tap at any moment of the ball
    else if (skill_ < 1.0f)
        aim_ = std::max(0.0f, plan_.contactTime + Gaussian(draws_) * (1.0f - skill_) * kErrorPerMissingSkill);
    else
        aim_ = plan_.contactTime;
    engine::Log::Info("Autoplay: ball " + std::to_string(ballsSeen_) + " (" + pitch_->name + "): swing " +
                      SideName(plan_.side) + " to meet it " + Seconds(aim_) + " after release (" +
                      HitData::NameOf(plan_.outcome) + " at " + Seconds(plan_.contactTime) + ")");
    ball_ = BallState::AwaitPress;
}

void Autoplay::WatchContact(const engine::InputFrame& frame, GameManager& game) {
    // A swing whose contact frame is not seen in time is given up and leaves the learnt correction
    // as it was.
    if (frame.frame - pressFrame_ > kContactPatience) {
        ball_ = BallState::Idle;
        return;
    }
    velmora::AnimatedSprite* batter = game.batter.Get();
    if (!batter || hitFrame_ < 0 || batter->CurrentAnimationName() != swingAnimation_ || batter->Frame() != hitFrame_)
        return;
    // The contact frame was the last one: the state seen now is the one it left.
    const int measured = static_cast<int>(frame.frame - 1 - pressFrame_);
    if (measured != delayFrames_ + delayCorrection_) {
        engine::Log::Info("Autoplay: the contact came " + std::to_string(measured) + " frames after the press, not " +
                          std::to_string(delayFrames_ + delayCorrection_) + "; aiming with " +
                          std::to_string(measured) + " from now on");
        // Only the difference from the prediction is kept, and both sides share it. If 10 frames
        // were predicted and 12 measured, the correction is 2, and a later swing predicted at 11
        // is timed with 13.
        delayCorrection_ = measured - delayFrames_;
    }
    ball_ = BallState::Idle;
}

// --- whole matches ---------------------------------------------------------------------------------

void Autoplay::PlayMatches(const engine::InputFrame& frame, engine::InputSystem& input, GameManager* game) {
    if (!setupDone_) {
        // Planning is tried again each frame until the selection screen is ready. Once the start
        // button has been tapped, startTapFrame_ keeps the emptied list from being planned a
        // second time.
        if (taps_.empty() && startTapFrame_ < 0) {
            if (!PlanSetupTaps(frame)) return;
        }
        RunTaps(frame, input);
        if (startTapFrame_ >= 0 && game) {
            if (game->IsMatchRunning()) {
                setupDone_ = true;
                // The matches are tied to this controller's id. A different or missing controller
                // later on is the sign that the play is over.
                matchGame_ = game->InstanceId();
            } else if (frame.frame - startTapFrame_ > kStartPatience) {
                Fail(std::string("the tap on ") + (mode_ == MatchMode::Quick ? "QUICK MATCH" : "TOURNAMENT") +
                     " started no match");
            }
        }
        if (!setupDone_) return;
    }

    // The verdict rests on last_, the result TapDisplays stored before the scene went away. The
    // champions' text needs both a won last match and WonTourney, and a lost last match names the
    // stage it was lost in.
    if (!game || game->InstanceId() != matchGame_) {  // the scene was reloaded: the bot's play is over
        std::string verdict;
        if (mode_ == MatchMode::Quick) {
            verdict = "quick match over: " + (last_ ? Describe(*last_) : std::string("it ended without a result"));
        } else if (last_ && last_->won && TournamentManager::WonTourney()) {
            verdict = "tournament over: champions, " + std::to_string(matches_) + " matches won";
        } else if (last_ && !last_->won) {
            verdict = "tournament over: knocked out in the " + last_->stage + ": " + Describe(*last_);
        } else {
            verdict = "tournament over after " + std::to_string(matches_) + " matches";
        }
        if (walked_) {  // it came from the menu and goes back there with the in-match menu button
            homeward_ = true;
            verdict_ = std::move(verdict);
        } else {
            End(verdict);
        }
        return;
    }
    // inMatch_ falls when the result is recorded, while gameIsOver still holds, so a match on its
    // result display is not counted again. The next one counts once gameIsOver has been cleared.
    if (game->IsMatchRunning() && !game->gameIsOver && !inMatch_) {  // a match begins
        inMatch_ = true;
        ++matches_;
        if (mode_ == MatchMode::Quick) {
            stage_ = "quick match";
        } else if (!TournamentManager::InFinals()) {
            stage_ = "pool stage";
        } else {
            // The stage follows from the knock-out matches this run has begun: the first takes
            // index 0, the quarter-final. Beyond the third, the general name keeps the index
            // inside the array.
            static const char* const kKnockOut[] = {"quarter-final", "semi-final", "final"};
            stage_ = knockOut_ < 3 ? kKnockOut[knockOut_] : "knock-out stage";
            ++knockOut_;
        }
    }
    TapDisplays(frame, input, *game);
}

bool Autoplay::PlanSetupTaps(const engine::InputFrame& frame) {
    GameManager* game = GameManager::single.Get();
    auto* setup = engine::SceneObject::FindFirst<MatchSetup>();
    auto* list = engine::SceneObject::FindFirst<TeamListPanel>();
    if (!game || !setup || !list || game->IsMatchRunning()) return false;
    engine::SceneObject* selection = setup->selection.Get();
    if (!selection || !selection->ActiveInHierarchy()) return false;
    // No cards will ever come: waiting for them would last the whole run.
    if (const TeamData* data = TeamData::single.Get(); data && data->teams.empty()) {
        Fail("the roster has no teams: there is no card to tap");
        return false;
    }
    if (list->Panels().empty()) return false;
    const auto& cards = list->Panels();
    for (const auto& card : cards)
        if (!card) return false;  // still being built
    const int count = static_cast<int>(cards.size());
    auto cardButton = [&](int index, const char* option, const char* method, const char* label) -> std::optional<Tap> {
        if (index < 0 || index >= count) {
            Fail(std::string(option) + " " + std::to_string(index) + " is not a team of the roster, which has " +
                 std::to_string(count) + " (0 to " + std::to_string(count - 1) + ")");
            return std::nullopt;
        }
        engine::Button* b = ButtonCalling(cards[static_cast<size_t>(index)]->Owner(), method);
        const std::string what = std::string("the ") + label + " button of card " + std::to_string(index);
        if (!b) {
            Fail("there is no " + what.substr(4));
            return std::nullopt;
        }
        return Tap{what, b->InstanceId(), 0};
    };
    std::vector<Tap> taps;
    if (auto bat = cardButton(team_, "--team", "SetBattingTeamToThis", "BAT")) taps.push_back(*bat);
    else return false;
    if (opponent_ >= 0) {
        if (auto face = cardButton(opponent_, "--opponent", "SetFieldingTeamToThis", "FACE")) taps.push_back(*face);
        else return false;
    }
    const bool quick = mode_ == MatchMode::Quick;
    engine::Button* start = ButtonCalling(*selection, quick ? "QuickMatch" : "Tournament");
    const std::string label = quick ? "QUICK MATCH" : "TOURNAMENT";
    if (!start) {
        Fail("there is no " + label + " button on the selection screen");
        return false;
    }
    taps.push_back({"the " + label + " button", start->InstanceId(), 0});
    for (size_t i = 0; i < taps.size(); ++i) taps[i].frame = frame.frame + kSetupTapGap * static_cast<int64_t>(i + 1);
    taps_ = std::move(taps);
    return true;
}

void Autoplay::RunTaps(const engine::InputFrame& frame, engine::InputSystem& input) {
    if (taps_.empty() || taps_.front().frame > frame.frame || mouseUpFrame_ >= 0) return;
    const Tap tap = taps_.front();
    taps_.erase(taps_.begin());
    auto* button = dynamic_cast<engine::Button*>(engine::Object::Find(tap.button));
    if (!button || !button->IsActiveAndEnabled()) {
        Fail("cannot tap " + tap.what + ": it is gone or hidden");
        return;
    }
    engine::DrawnWidget* target = button->targetWidget.Get();
    const engine::SceneObject& shown = target ? target->Owner() : button->Owner();
    const std::optional<engine::Vector2> point = CentreOf(shown);
    engine::DrawnWidget* hit = point ? engine::World::Current().AddSubsystem<engine::WidgetSystem>().Raycast(*point) : nullptr;
    if (!point || !hit || hit->Owner().GetComponentInParent<engine::Button>() != button) {
        char where[64] = "";
        if (point) std::snprintf(where, sizeof where, " at (%.0f, %.0f)", point->x, point->y);
        Fail("cannot tap " + tap.what + where + ": " +
             (hit ? "'" + hit->Owner().Name() + "' is on top of it" : std::string("nothing there takes a press")));
        return;
    }
    Press(input, *point);
    mouseUpFrame_ = frame.frame + 1;
    if (taps_.empty()) startTapFrame_ = frame.frame;
}

void Autoplay::TapDisplays(const engine::InputFrame& frame, engine::InputSystem& input, GameManager& game) {
    // A display waits for a tap while the controller's hints are on; the one shown is it.
    engine::SwitchableComponent* hint = nullptr;
    if (game.IsMatchRunning())
        for (const auto& h : game.uiInfo.enableWhileMenuOpen)
            if (engine::SwitchableComponent* b = h.Get(); b && b->IsActiveAndEnabled()) {
                hint = b;
                break;
            }
    if (!hint) {
        waitingHint_ = 0;
        waitingSince_ = -1.0;
        lastDisplayTap_ = -1.0;
        return;
    }
    if (hint->InstanceId() != waitingHint_) {  // another display (one may follow another at once)
        waitingHint_ = hint->InstanceId();
        waitingSince_ = frame.gameTime;
        lastDisplayTap_ = -1.0;
    }
    // Once the innings is over, a display other than the batting order shows the result
    // (a ball that passes the target late still lets the next ball begin).
    engine::SceneObject* order = game.uiInfo.batOrderDisplayControl.Get();
    const bool showsOrder = order && hint->GetTransform().IsChildOf(order->GetTransform());
    if (game.gameIsOver && inMatch_ && !showsOrder) {
        inMatch_ = false;
        Result r;
        r.won = game.won;
        r.runs = game.currentRuns();
        if (Team* team = game.playerTeam())
            r.wickets = static_cast<int>(std::count_if(team->players.begin(), team->players.end(),
                                                       [](const Player& p) { return p.isOut; }));
        r.target = game.Target();
        r.opponent = game.fieldTeam() ? game.fieldTeam()->name : std::string("nobody");
        r.stage = stage_;
        last_ = r;
        if (mode_ == MatchMode::Tournament)
            engine::Log::Info("Autoplay: match " + std::to_string(matches_) + " (" + r.stage + "): " + Describe(r));
    }
    if (mouseUpFrame_ >= 0 || frame.gameTime - waitingSince_ < kDisplayPause) return;
    if (lastDisplayTap_ >= 0.0 && frame.gameTime - lastDisplayTap_ < kDisplayRetry) return;
    const std::optional<engine::Vector2> point = CentreOf(hint->Owner());
    Press(input, point.value_or(engine::Vector2{640.0f, 360.0f}));
    mouseUpFrame_ = frame.frame + 1;
    lastDisplayTap_ = frame.gameTime;
}

bool Autoplay::TapReachable(const engine::InputFrame& frame, engine::InputSystem& input,
                            const std::vector<std::string>& methods) {
    if (mouseUpFrame_ >= 0 || frame.frame - lastFrontEndTap_ < kFrontEndTapGap) return false;
    for (const std::string& method : methods)
        for (engine::SceneObject* root : engine::World::Current().RootObjects()) {
            if (!root->ActiveInHierarchy()) continue;
            for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(false)) {
                if (!b->IsActiveAndEnabled()) continue;
                const bool calls = std::any_of(b->onClickCalls.begin(), b->onClickCalls.end(),
                                               [&](const engine::StoredCall& c) { return c.method == method; });
                if (!calls) continue;
                engine::DrawnWidget* target = b->targetWidget.Get();
                const std::optional<engine::Vector2> point = CentreOf(target ? target->Owner() : b->Owner());
                engine::DrawnWidget* hit = point ? engine::World::Current().AddSubsystem<engine::WidgetSystem>().Raycast(*point) : nullptr;
                // Something on top of it (the loading overlay, a panel): not yet.
                if (!hit || hit->Owner().GetComponentInParent<engine::Button>() != b) continue;
                engine::Log::Info("Autoplay: taps '" + b->Owner().Name() + "'");
                Press(input, *point);
                mouseUpFrame_ = frame.frame + 1;
                lastFrontEndTap_ = frame.frame;
                return true;
            }
        }
    return false;
}

void Autoplay::WalkFrontEnd(const engine::InputFrame& frame, engine::InputSystem& input,
                            const std::vector<std::string>& methods) {
    // Counts one round per walk, on its first frame. The bot that GoHome starts afresh has walked_
    // cleared, so its walk counts as a new round.
    if (!walked_) ++rounds_;
    walked_ = true;
    TapReachable(frame, input, methods);
}

void Autoplay::GoHome(const engine::InputFrame& frame, engine::InputSystem& input) {
    if (engine::SceneObject::FindFirst<MainMenuScript>()) {
        if (!repeat_) {
            End(verdict_ + "; back at the menu");
            return;
        }
        engine::Log::Info("Autoplay: " + verdict_ + "; back at the menu, and again");
        // A fresh start that keeps what the bot learnt, what it still holds and its counts.
        Autoplay again(skill_, mode_, team_, opponent_, spread_);
        again.repeat_ = true;
        again.rounds_ = rounds_;
        again.draws_ = draws_;
        again.delayCorrection_ = delayCorrection_;
        again.correctionLogged_ = correctionLogged_;
        again.plan_ = plan_;
        again.releaseUp_ = releaseUp_;
        again.mouseUpFrame_ = mouseUpFrame_;
        again.mousePoint_ = mousePoint_;
        again.lastFrontEndTap_ = lastFrontEndTap_;
        *this = std::move(again);
        return;
    }
    TapReachable(frame, input, {"Menu"});
}

void Autoplay::Press(engine::InputSystem& input, engine::Vector2 point) {
    mousePoint_ = point;
    input.Queue(engine::InputEvent::MouseMove(point));
    input.Queue(engine::InputEvent::KeyDown(engine::KeyCode::MouseLeft));
}

std::string Autoplay::Describe(const Result& r) const {
    // Gives text such as "won 54/3 against X, target 50", with runs before wickets.
    return std::string(r.won ? "won " : "lost ") + std::to_string(r.runs) + "/" + std::to_string(r.wickets) +
           " against " + r.opponent + ", target " + std::to_string(r.target);
}

void Autoplay::Fail(const std::string& why) {
    engine::Log::Error("Autoplay: " + why);
    // The flag takes effect at the next Pump, which then only releases held inputs. The current
    // call goes on, so callers have to return by themselves.
    failed_ = true;
}

void Autoplay::End(const std::string& how) {
    engine::Log::Info("Autoplay: " + how);
    finished_ = true;
}

}  // namespace cricket
