/*
 * Renders a string to a grid of coverage values by opening a font, drawing white blended text and
 * keeping the alpha channel. The font and surfaces live for one call, while SDL_ttf stays started
 * for later calls. A step that fails throws std::runtime_error.
 */
#include "tools/common/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <stdexcept>

namespace tools {

namespace {

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

}  // namespace

TextCoverage SetText(const std::string& text, int pixelHeight) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("SetText: SDL_ttf would not start: ") + TTF_GetError());
    }
    std::string file;
    // The first file present wins, so the list is in order of preference.
    for (const char* candidate : kFontFiles) {
        if (std::filesystem::exists(candidate)) {
            file = candidate;
            break;
        }
    }
    if (file.empty()) {
        throw std::runtime_error(
            "SetText: no bold DejaVu font in /usr/share/fonts/truetype/dejavu (scripts/install-deps installs it)");
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelHeight);
    if (font == nullptr) throw std::runtime_error("SetText: cannot open " + file + ": " + TTF_GetError());
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    // The rendered surface does not depend on the font, so closing it before the null test
    // releases it on both paths.
    TTF_CloseFont(font);
    if (rendered == nullptr) throw std::runtime_error("SetText: cannot set \"" + text + "\": " + TTF_GetError());
    // This format puts alpha at byte 3 of a pixel on any platform, which the copy below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr)
        throw std::runtime_error(std::string("SetText: cannot convert the lettering: ") + SDL_GetError());
    TextCoverage out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // Rows may be padded, so the step between them is pitch rather than width * 4.
            out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                static_cast<float>(pixels[static_cast<std::ptrdiff_t>(y) * rgba->pitch + x * 4 + 3]) / 255.0F;
        }
    }
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace tools
