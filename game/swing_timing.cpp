/*
 * Judges a contact time against a delivery's strike windows and words the result. OutcomeAt gives
 * the outcome at one moment, and BestFor samples it along the timeline to find a side's best class
 * and the stretches that give it. JudgeSwing, BestSide and FromBestMoment build on BestFor, and
 * the remaining functions turn classes and verdicts into text. There is no shared state: results
 * depend on the arguments alone.
 */
#include "game/swing_timing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/extensions/maths.h"

namespace cricket {

namespace {

using StrikeType = Pitch::StrikeType;
using HitType = HitData::HitType;

// A side of Either matches only Either windows, not Left or Right ones.
bool OpenTo(const Pitch::StrikeTime& window, StrikeType side) {
    return window.onInputType == side || window.onInputType == StrikeType::Either;
}

// A stretch of contact times of one class, ends included.
struct Stretch {
    float from = 0.0f;
    float to = 0.0f;
};

// The class a side reaches at its best, and the stretches where it does. The outcome can
// only change at the ends of the side's windows, so it is read at each end and between
// neighbouring ends; pieces of the best class that follow one another join.
struct SideBest {
    OutcomeClass best = OutcomeClass::Miss;
    // In time order; empty when best is Miss.
    std::vector<Stretch> stretches;
};

// Windows listed as six from 0.50 to 0.54, then four from 0.44 to 0.60, give the ends 0.44, 0.50,
// 0.54 and 0.60, best Six and one stretch, 0.50 to 0.54. Listed the other way round, the four
// hides the six: best is Four and the stretch 0.44 to 0.60.
SideBest BestFor(const std::vector<Pitch::StrikeTime>& windows, StrikeType side) {
    std::vector<float> ends;
    // Windows with an end that is not finite add no ends: a NaN would break the sort's ordering,
    // and an infinity the midpoints.
    for (const Pitch::StrikeTime& w : windows)
        if (OpenTo(w, side) && std::isfinite(w.time.min) && std::isfinite(w.time.max)) {
            ends.push_back(w.time.min);
            ends.push_back(w.time.max);
        }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    // Pieces in time order: each end on its own, then the open span up to the next end.
    struct Piece {
        float from, to;
        OutcomeClass cls;
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < ends.size(); ++i) {
        pieces.push_back({ends[i], ends[i], ClassOf(OutcomeAt(windows, side, ends[i]))});
        if (i + 1 < ends.size()) {
            // No listed end lies inside the span, so its middle speaks for all of it.
            const float middle = ends[i] + (ends[i + 1] - ends[i]) * 0.5f;
            pieces.push_back({ends[i], ends[i + 1], ClassOf(OutcomeAt(windows, side, middle))});
        }
    }
    SideBest result;
    for (const Piece& p : pieces) result.best = std::max(result.best, p.cls);
    if (result.best == OutcomeClass::Miss) return result;
    bool open = false;
    for (const Piece& p : pieces) {
        if (p.cls != result.best) {
            // A break: the next piece of the best class starts a new stretch.
            open = false;
            continue;
        }
        if (open)
            result.stretches.back().to = p.to;
        else
            result.stretches.push_back({p.from, p.to});
        open = true;
    }
    return result;
}

// At least 1, so a contact 0.004 s off does not read as 0.00 s.
int32_t Hundredths(float seconds) { return std::max<int32_t>(1, static_cast<int32_t>(std::lround(seconds * 100.0f))); }

}  // namespace

OutcomeClass ClassOf(HitType type) {
    const std::string name = HitData::NameOf(type);
    auto has = [&](const char* part) { return name.find(part) != std::string::npos; };
    // The tests run in rank order, so a name holding two of the words takes the higher class. A
    // name with none of them counts as Miss.
    if (has("six")) return OutcomeClass::Six;
    if (has("four")) return OutcomeClass::Four;
    if (has("three")) return OutcomeClass::Three;
    if (has("two")) return OutcomeClass::Two;
    if (has("out")) return OutcomeClass::Out;
    return OutcomeClass::Miss;
}

HitType OutcomeAt(const std::vector<Pitch::StrikeTime>& windows, StrikeType side, float contact) {
    for (const Pitch::StrikeTime& w : windows)
        if (OpenTo(w, side) && velmora::UtilityExtensions::BetweenInclusive(contact, w.time.min, w.time.max))
            return w.hitType;
    return HitType::NONE;
}

SwingVerdict JudgeSwing(const std::vector<Pitch::StrikeTime>& windows, StrikeType side, float contact) {
    SwingVerdict verdict;
    verdict.outcome = OutcomeAt(windows, side, contact);
    const SideBest mine = BestFor(windows, side);
    OutcomeClass reachable = mine.best;
    // The side swung may be Either, so Left and Right are both tried as well.
    for (StrikeType other : {StrikeType::Left, StrikeType::Right})
        reachable = std::max(reachable, BestFor(windows, other).best);
    if (reachable == OutcomeClass::Miss || !std::isfinite(contact)) return verdict;  // NoWindow
    // Tested before the distances, so a contact inside this side's own best stretch still reads
    // WrongSide; outcome keeps what the windows gave.
    if (mine.best < reachable) {
        verdict.timing = SwingTiming::WrongSide;
        return verdict;
    }
    // The nearest best stretch decides; the first of two as near.
    float nearest = INFINITY;
    // With a stretch of 0.50 to 0.54, contact at 0.44 gives Early with 6 hundredths, and 0.57
    // gives Late with 3.
    for (const Stretch& s : mine.stretches) {
        if (velmora::UtilityExtensions::BetweenInclusive(contact, s.from, s.to)) {
            verdict.timing = SwingTiming::Perfect;
            verdict.hundredths = 0;
            return verdict;
        }
        const bool early = contact < s.from;
        const float distance = early ? s.from - contact : contact - s.to;
        if (distance < nearest) {
            nearest = distance;
            verdict.timing = early ? SwingTiming::Early : SwingTiming::Late;
            verdict.hundredths = Hundredths(distance);
        }
    }
    return verdict;
}

StrikeType BestSide(const std::vector<Pitch::StrikeTime>& windows) {
    return BestFor(windows, StrikeType::Left).best > BestFor(windows, StrikeType::Right).best ? StrikeType::Left
                                                                                             : StrikeType::Right;
}

float FromBestMoment(const std::vector<Pitch::StrikeTime>& windows, float contact) {
    const SideBest best = BestFor(windows, BestSide(windows));
    float nearest = NAN;
    for (const Stretch& s : best.stretches) {
        // Measured from the middle, not from the edge as in JudgeSwing: with a stretch of 0.50 to
        // 0.54, contact at 0.51 is Perfect there yet -0.01 here.
        const float offset = contact - (s.from + (s.to - s.from) * 0.5f);
        if (std::isnan(nearest) || std::fabs(offset) < std::fabs(nearest)) nearest = offset;
    }
    return nearest;
}

const char* OutcomeWord(OutcomeClass c) {
    switch (c) {
        case OutcomeClass::Six: return "SIX";
        case OutcomeClass::Four: return "FOUR";
        case OutcomeClass::Three: return "THREE";
        case OutcomeClass::Two: return "TWO";
        case OutcomeClass::Out: return "OUT";
        case OutcomeClass::Miss: break;
    }
    return "MISS";
}

// Escapes in plain literals become UTF-8 only when the compiler's execution character set is
// UTF-8.
const char* OutcomeShape(OutcomeClass c) {
    switch (c) {
        case OutcomeClass::Six: return "\u2605";    // black star
        case OutcomeClass::Four: return "\u25C6";   // black diamond
        case OutcomeClass::Three:
        case OutcomeClass::Two: return "\u25CF";    // black circle
        case OutcomeClass::Out: return "\u2716";    // heavy multiplication x
        case OutcomeClass::Miss: break;
    }
    return "\u2014";  // em dash
}

std::string TimingWords(const SwingVerdict& verdict) {
    char text[32];
    switch (verdict.timing) {
        case SwingTiming::Perfect: return "PERFECT";
        case SwingTiming::WrongSide: return "WRONG SIDE";
        case SwingTiming::NoWindow: return "";
        case SwingTiming::Early:
        case SwingTiming::Late:
            // The word carries the direction, so the number has no sign: 123 gives 1.23 s and 6
            // gives 0.06 s. The largest int32_t still fits the 32 bytes.
            std::snprintf(text, sizeof text, "%d.%02d s %s", verdict.hundredths / 100, verdict.hundredths % 100,
                          verdict.timing == SwingTiming::Early ? "EARLY" : "LATE");
            return text;
    }
    return "";
}

}  // namespace cricket
