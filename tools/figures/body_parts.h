#pragma once
// Parts the three figures share: limbs, heads, shoes and the half-plane used to cut shapes.

#include "tools/figures/figure_painter.h"

namespace tools {

// A limb of two tapered bones root→joint→tip as one smooth shape.
Shape Limb(Vec2 root, Vec2 joint, Vec2 tip, float r0, float r1, float r2);

// A face seen from the front at head centre `h` (skin, eyes, nose and mouth); `look` moves
// the eyes sideways (pixels).
void PaintFace(FigurePainter& p, Vec2 h, float look = 0.0F, bool mouth = true);
// A cap seen from the front: crown and a peak that comes towards the camera.
void PaintCapFront(FigurePainter& p, Vec2 h);
// A shoe seen from the front or back standing at `ankle`; `toe` leans it sideways (pixels).
void PaintShoe(FigurePainter& p, Vec2 ankle, float toe, bool soleUp = false);
// A hand in skin: a small mitten with a thumb pointing along `thumb`.
void PaintHand(FigurePainter& p, Vec2 at, float radius, Vec2 thumb);

}  // namespace tools
