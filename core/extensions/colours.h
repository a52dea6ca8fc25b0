#pragma once
// Colour helpers.

#include "engine/math/color.h"

namespace velmora::UtilityExtensions {

// `power` times in a row, each of r, g and b moves half way to 1; alpha is kept.
engine::Color Desaturated(engine::Color c, int power = 1);

}  // namespace velmora::UtilityExtensions
