#pragma once
// The component gallery's pictures: a numbered animation grid, a bunting sprite sheet, an arrow,
// a wheel, a turret with its barrel and a corner badge.

#include "tools/common/canvas.h"

namespace tools {

// 256×256: a 4×4 grid of 64×64 animation frames, each a rounded tile in its own hue (the hues
// going round the colour wheel in reading order) numbered 1 (top left) to 16 (bottom right) in
// bold white with a dark outline; every tile keeps 2 clear pixels inside its cell.
Canvas FrameGrid();
// 256×32: four 64×32 frames side by side (frame 0 at the left) of a taut string at y = 6, meeting
// both frame edges at that height so frames tile end to end, with a red and a gold pennant whose
// tips swing through a four-frame loop.
Canvas Bunting();
// 96×48: a bold gold arrow with a dark outline pointing to +x, its shaft centred on y = 24 and
// its tip 2 pixels in from the right edge.
Canvas Arrow();
// 96×96: a wheel seen side on, centred: dark tyre, silver rim, six spokes (the one pointing up
// painted red) and a hub.
Canvas Wheel();
// 96×96: a slate grey domed turret base seen from the front, its barrel mount (a dark socket in
// a collar) at the centre (48, 48).
Canvas Turret();
// 96×24: a gun barrel pointing to +x along y = 12, its breech's left end (the pivot) at x = 4 and
// its muzzle at x = 93.
Canvas Barrel();
// 64×64: a round gold badge with a white five-pointed star.
Canvas Badge();

}  // namespace tools
