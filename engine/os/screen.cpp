/*
 * Holds the surface's size and density in atomics that can be read from any thread without a lock;
 * the setters keep sizes at 1 or more and the density positive and finite.
 */
#include "engine/os/screen.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

std::atomic<int> width{1280};
std::atomic<int> height{720};
std::atomic<float> dpi{96.0f};

std::string Text(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

int Screen::Width() { return width.load(); }

int Screen::Height() { return height.load(); }

void Screen::SetSize(int newWidth, int newHeight) {
    width.store(std::max(newWidth, 1));
    height.store(std::max(newHeight, 1));
}

float Screen::Dpi() { return dpi.load(); }

void Screen::SetDpi(float newDpi) {
    // isfinite also catches NaN, which "<= 0" alone would let through.
    if (!std::isfinite(newDpi) || newDpi <= 0) {
        Log::Error("Screen.SetDpi: " + Text(newDpi) + " is not a positive finite number; the DPI stays " +
                   Text(dpi.load()));
        return;
    }
    dpi.store(newDpi);
}

}  // namespace engine
