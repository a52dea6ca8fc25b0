#pragma once
// The strip of the nets: the last twelve swings as marks on a timeline around the best
// moment of each delivery, early to the left and late to the right, each mark tinted with
// its outcome's colour and carrying its shape, the newest on the top row and older ones
// fading below it, so that a pattern shows rather than one ball. A swing further off than
// the strip reaches sits at its end.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ref_traits.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/script.h"
#include "engine/widgets/image.h"
#include "game/swing_feedback.h"
#include "game/swing_timing.h"

namespace cricket {

class SwingStrip : public engine::Script {
public:
    static constexpr int32_t kMarks = 12;

    // One swing on the strip.
    struct Mark {
        float fromBest = 0.0f;  // seconds from the best moment: negative early, positive late
        OutcomeClass outcome = OutcomeClass::Miss;
    };

    // --- set in the scene ------------------------------------------------------------
    engine::Ref<engine::RectangleTransform> track;  // the timeline; its middle is the best moment
    // A round badge with a Text child for the shape, cloned into the marks (it stays hidden).
    engine::Ref<engine::Image> markTemplate;
    engine::Ref<SwingFeedback> palette;  // the outcome colours
    float spanSeconds = 0.2f;            // from the middle of the track to either end
    float halfWidth = 260.0f;            // canvas units from the middle to either end
    float topRow = 30.0f;                // the newest mark's height above the track's middle
    float rowStep = 5.5f;                // each older mark this much lower

    // Puts a swing on the strip as the newest mark; the oldest beyond twelve leaves. A
    // NaN `fromBest` (a delivery without windows) counts as a swing at the best moment.
    void Add(float fromBest, OutcomeClass outcome);
    // The marks shown, newest first.
    std::vector<Mark> Marks() const { return {marks_.begin(), marks_.end()}; }
    // Where the mark of `fromBest` sits across the track, in canvas units from its middle.
    float XOf(float fromBest) const;

protected:
    void OnFirstFrame() override;

private:
    void Layout();

    std::deque<Mark> marks_;
    std::vector<engine::Ref<engine::Image>> images_;
};

void RegisterSwingStripType();

}  // namespace cricket
