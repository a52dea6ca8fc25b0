#pragma once
// Style helpers: a development view of a skin's custom styles.

#include "engine/gui/skin.h"
#include "engine/math/vector2.h"

namespace velmora::UtilityExtensions {

// For the GUI pass: a scroll view (its position kept per skin, starting at (0, 0)) with one
// row per custom style of `skin`, a text field 250 wide showing the style's name and then a
// box in that style reading "text TEXT text". A null skin is reported on the log.
void PreviewStyles(const engine::gui::Skin* skin);
// The scroll position PreviewStyles keeps for `skin`; (0, 0) before its first showing.
engine::Vector2 PreviewStylesScroll(const engine::gui::Skin* skin);

}  // namespace velmora::UtilityExtensions
