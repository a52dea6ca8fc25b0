#pragma once
// Lettering for the pictures, through SDL_ttf and the DejaVu fonts that the build installs.

#include <string>
#include <vector>

namespace tools {

// The coverage (0..1) of `text` set in the bold DejaVu font at `pixelHeight` pixels.
struct TextCoverage {
    int width = 0;
    int height = 0;
    std::vector<float> coverage;  // row by row

    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0F;
        return coverage[static_cast<std::size_t>(y) * width + x];
    }
};

// Throws std::runtime_error naming the font file when it is missing or unreadable.
TextCoverage SetText(const std::string& text, int pixelHeight);

}  // namespace tools
