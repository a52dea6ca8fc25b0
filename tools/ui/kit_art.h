#pragma once
// The interface kit's pictures: nine-slice frames, a two-look button atlas and a highlight ring.

#include "tools/common/canvas.h"

namespace tools {

// 128×128: a panel frame for nine-slice with 32-pixel borders; a gold and dark teal rim with a
// rivet in each corner, two studs on each edge strip (so tiling and stretching read apart) and a
// translucent blue centre with a diamond pattern of period 32, seamless when tiled.
Canvas KitFrame();
// 256×256: a warm orange button; the raised look fills the top half (rows 0..127) and the
// pressed look the bottom half (rows 128..255), each without text.
Canvas KitButtons();
// 128×256: a slate-blue key for nine-slice with 32-pixel borders, its raised look in the top
// square and its pressed look in the bottom one, so that it stretches to any width.
Canvas KitKey();
// 96×96: a near-white text-field box for nine-slice with 24-pixel borders, a slate outline and a
// faint inner shadow under its top edge.
Canvas KitField();
// 96×96: a white-gold glowing rounded outline for nine-slice with 32-pixel borders, transparent
// inside and out, to be tinted.
Canvas KitGlow();

}  // namespace tools
