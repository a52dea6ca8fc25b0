/*
 * Keeps the last kMarks swings in marks_, newest first, and paints them onto a fixed set of cloned
 * images. OnFirstFrame makes the clones, Add changes the list, and both end in Layout, which pairs
 * images_[i] with marks_[i]. Swings added before the first frame are kept and appear once the
 * clones exist.
 */
#include "game/swing_strip.h"

#include <algorithm>
#include <cmath>

#include "core/extensions/components.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/widgets/text.h"

namespace cricket {

namespace UE = velmora::UtilityExtensions;

void SwingStrip::OnFirstFrame() {
    engine::Image* templ = markTemplate.Get();
    if (!templ || !track) {
        engine::Log::Error("SwingStrip on '" + Owner().Name() + "': there is no " + (templ ? "track" : "mark template") +
                           "; the strip shows no marks");
        return;
    }
    templ->Owner().SetActive(false);
    images_.clear();
    for (int32_t i = 0; i < kMarks; ++i) {
        engine::Image* mark = UE::Instantiate(templ);
        if (!mark) continue;
        mark->GetTransform().SetParent(track.Get(), false);
        images_.push_back(mark);
    }
    Layout();
}

float SwingStrip::XOf(float fromBest) const {
    if (std::isnan(fromBest)) fromBest = 0.0f;
    // A span of zero or less counts as one second, which avoids dividing by zero. With the
    // defaults 0.2 and 260, -0.05 gives -65 and 0.3 is clamped to 260.
    const float span = spanSeconds > 0.0f ? spanSeconds : 1.0f;
    return std::clamp(fromBest / span, -1.0f, 1.0f) * halfWidth;
}

void SwingStrip::Add(float fromBest, OutcomeClass outcome) {
    marks_.push_front({std::isnan(fromBest) ? 0.0f : fromBest, outcome});
    while (marks_.size() > static_cast<size_t>(kMarks)) marks_.pop_back();
    Layout();
}

void SwingStrip::Layout() {
    for (size_t i = 0; i < images_.size(); ++i) {
        engine::Image* image = images_[i].Get();
        if (!image) continue;
        // Images past the end of marks_ are hidden, and marks past the end of images_ are not
        // drawn, as when a clone failed.
        const bool shown = i < marks_.size();
        image->Owner().SetActive(shown);
        if (!shown) continue;
        const Mark& mark = marks_[i];
        engine::Color colour = palette ? palette->ColorOf(mark.outcome) : engine::Color::White();
        // Scales the palette's own alpha: row 0 keeps it whole, and row 11 keeps 1 - 0.495 = 0.505
        // of it.
        colour.a *= 1.0f - 0.045f * static_cast<float>(i);  // older marks fade
        image->color = colour;
        if (auto* rect = image->Owner().GetRectangleTransform())
            rect->AnchoredPosition({XOf(mark.fromBest), topRow - rowStep * static_cast<float>(i)});
        if (engine::Text* shape = image->Owner().GetComponentInChildren<engine::Text>(true))
            shape->text = OutcomeShape(mark.outcome);
    }
}

void RegisterSwingStripType() {
    using S = SwingStrip;
    engine::ReflectComponent<S>("SwingStrip")
        .Base<engine::Script>()
        .Field("track", &S::track)
        .Field("markTemplate", &S::markTemplate)
        .Field("palette", &S::palette)
        .Field("spanSeconds", &S::spanSeconds)
        .Field("halfWidth", &S::halfWidth)
        .Field("topRow", &S::topRow)
        .Field("rowStep", &S::rowStep);
}

}  // namespace cricket
