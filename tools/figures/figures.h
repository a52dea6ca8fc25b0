#pragma once
// The three figure sheets; each returns its frames as painted (colour and kit mask).

#include <vector>

#include "tools/common/canvas.h"

namespace tools {

struct FigureFrames {
    std::vector<Canvas> colour;
    std::vector<Canvas> mask;
};

// 14 frames: 0–1 stance, 2–7 swing to the picture's left (contact at 4), 8–13 to the right
// (contact at 10).
FigureFrames PaintBatter();
// 8 frames seen from behind: 0–3 run-up, 4 gather, 5 arm coming over, 6 release, 7 follow-through.
FigureFrames PaintBowler();
// 6 frames from the front: 0–1 crouched ready, 2–5 a dive to the picture's left and getting up.
FigureFrames PaintFielder();

}  // namespace tools
