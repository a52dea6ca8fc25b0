// The start-up baseline: an SDL program linked with the game's shared libraries that
// draws the menu's loading screen by hand and presents it once: a window the game's size,
// the overlay's colour, its two pictures decoded by SDL2_image from the game's files (the
// logo and the ball, at the sizes and places the overlay gives them) and its two lines of
// text set by SDL2_ttf in the fonts the game uses. It says so on standard output and quits.
// Usage: loading_screen_sdl ASSETS_FOLDER

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A rectangle of `w` × `h` centred `x`, `y` pixels from the middle of the window (y up).
SDL_Rect Centred(int w, int h, int x, int y) { return {kWidth / 2 + x - w / 2, kHeight / 2 - y - h / 2, w, h}; }

// Draws the picture file `file` into `place`; false, with the reason on standard error, when it cannot.
bool DrawPicture(SDL_Renderer* renderer, const std::string& file, const SDL_Rect& place) {
    SDL_Texture* texture = IMG_LoadTexture(renderer, file.c_str());
    if (!texture) {
        std::fprintf(stderr, "loading_screen_sdl: %s: %s\n", file.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, texture, nullptr, &place);
    SDL_DestroyTexture(texture);
    return true;
}

// Draws `text` centred at `x`, `y` (as Centred) in `font` at `size` pixels; false when it cannot.
bool DrawText(SDL_Renderer* renderer, const char* font, int size, const char* text, SDL_Color color, int x, int y) {
    TTF_Font* face = TTF_OpenFont(font, size);
    SDL_Surface* surface = face ? TTF_RenderUTF8_Blended(face, text, color) : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (texture) {
        const SDL_Rect place = Centred(surface->w, surface->h, x, y);
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_DestroyTexture(texture);
    } else {
        std::fprintf(stderr, "loading_screen_sdl: %s: %s\n", font, TTF_GetError());
    }
    if (surface) SDL_FreeSurface(surface);
    if (face) TTF_CloseFont(face);
    return texture != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: loading_screen_sdl ASSETS_FOLDER\n");
        return 2;
    }
    const std::string art = std::string(argv[1]) + "/resources/art/menu/";
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "loading_screen_sdl: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("loading", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "loading_screen_sdl: no window or renderer: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    // The overlay: its colour, the logo, the ball, the caption and the tip.
    SDL_SetRenderDrawColor(renderer, 5, 13, 23, 255);
    SDL_RenderClear(renderer);
    const bool drawn = DrawPicture(renderer, art + "logo.png", Centred(480, 160, 0, 150)) &&
                       DrawPicture(renderer, art + "loading_ball.png", Centred(96, 96, 0, -40)) &&
                       DrawText(renderer, kBoldFont, 28, "LOADING...", {255, 214, 77, 255}, 0, -120) &&
                       DrawText(renderer, kFont, 18, "Tip: swing as the ball reaches the bat - early or late costs runs",
                                {209, 224, 255, 255}, 0, -200);
    if (drawn) SDL_RenderPresent(renderer);
    std::printf(drawn ? "presented\n" : "not presented\n");
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return drawn ? 0 : 1;
}
