#pragma once
// The timing of a swing against a delivery's windows: the outcome a contact gets, and how
// far it was from the best moment for the side swung, with the words and shapes that name
// the outcome classes. Pure functions of the windows, the side and the contact time.
//
// The best windows of a delivery for a side are the windows open to that side (its own
// and Either) whose outcome is of the highest class that side can reach (six > four >
// three > two > out > none), taken as the match scores them: the first window holding a
// moment decides it. Touching or overlapping best windows make one stretch. A swing is
// of the WRONG SIDE when the other side can reach a higher class than the side swung.

#include <cstdint>
#include <string>
#include <vector>

#include "game/ball_force.h"
#include "game/hit_data.h"

namespace cricket {

// The classes of outcome, in rank order (a higher value is better).
enum class OutcomeClass : int32_t { Miss = 0, Out = 1, Two = 2, Three = 3, Four = 4, Six = 5 };

// How a contact stood against the best windows for the side swung.
enum class SwingTiming : int32_t {
    Perfect,    // inside a best stretch
    Early,      // before the nearest best stretch
    Late,       // after it
    WrongSide,  // the other side reaches a better class
    NoWindow,   // no window of the delivery is open to any side
};

struct SwingVerdict {
    HitData::HitType outcome = HitData::HitType::NONE;  // what the windows give at the contact
    SwingTiming timing = SwingTiming::NoWindow;
    // Early and Late: the distance to the nearest best stretch in hundredths of a second,
    // rounded, and at least 1; 0 otherwise.
    int32_t hundredths = 0;
};

// The class of an outcome, by its name as the match scores it; Miss for NONE.
OutcomeClass ClassOf(HitData::HitType type);
// The outcome of a swing of `side` whose contact comes `contact` seconds after release:
// the first window open to that side holding the moment, ends included (as Pitch does).
HitData::HitType OutcomeAt(const std::vector<Pitch::StrikeTime>& windows, Pitch::StrikeType side, float contact);
// The verdict on a swing of `side` whose contact comes `contact` seconds after release.
SwingVerdict JudgeSwing(const std::vector<Pitch::StrikeTime>& windows, Pitch::StrikeType side, float contact);
// The side a delivery is best played on: the one reaching the higher class; Right when
// both reach the same (as on a delivery whose windows are all open to Either).
Pitch::StrikeType BestSide(const std::vector<Pitch::StrikeTime>& windows);
// How far `contact` (seconds after release) lies from the delivery's best moment, the
// middle of the best side's nearest best stretch: negative early, positive late, in
// seconds; NaN when no window is open to any side.
float FromBestMoment(const std::vector<Pitch::StrikeTime>& windows, float contact);

// "SIX", "FOUR", "THREE", "TWO", "OUT" or "MISS".
const char* OutcomeWord(OutcomeClass c);
// The shape that marks a class beside its colour (UTF-8): a star for a six, a diamond for
// a four, a circle for three and two, a cross for an out, a dash for a miss.
const char* OutcomeShape(OutcomeClass c);
// "PERFECT", "0.06 s EARLY", "0.03 s LATE", "WRONG SIDE"; empty for NoWindow.
std::string TimingWords(const SwingVerdict& verdict);

}  // namespace cricket
