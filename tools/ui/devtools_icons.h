#pragma once
// The array editor's button icons for the developer tools: 16×16, light strokes with a
// dark rim on a clear ground so that they read on a dark GUI.

#include "tools/common/canvas.h"

namespace tools {

// A tray with an arrow going down into it (copy to the clipboard).
Canvas IconToBin();
// A tray with an arrow coming up out of it (paste from the clipboard).
Canvas IconFromBin();
// A solid triangle pointing down (move down) or up (move up).
Canvas IconDownTriangle();
Canvas IconUpTriangle();
// Two overlapping sheets (duplicate).
Canvas IconDuplicate();
// A green plus with a bar above it (insert a new entry before this one).
Canvas IconInsertNew();
// A red cross (remove).
Canvas IconRemove();

}  // namespace tools
