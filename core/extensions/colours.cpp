#include "core/extensions/colours.h"

namespace velmora::UtilityExtensions {

engine::Color Desaturated(engine::Color c, int power) {
    for (int i = 0; i < power; ++i) {
        c.r += (1.0f - c.r) * 0.5f;
        c.g += (1.0f - c.g) * 0.5f;
        c.b += (1.0f - c.b) * 0.5f;
    }
    return c;
}

}  // namespace velmora::UtilityExtensions
