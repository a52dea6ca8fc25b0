// The stadium's pictures: the LED sign boards, the anthem banner and the soft spotlight.

#include <cmath>
#include <string>
#include <vector>

#include "tools/menu/menu_art.h"

namespace tools {

namespace {

// Distance between the centres of neighbouring dots, in pixels; it also sets how softly a word's
// edge lights them.
constexpr float kDotPitch = 3.0F;

// The shape is used twice: painted as a glow, and measured at each dot to decide how brightly it
// is lit.
struct LitWord {
    Shape text;
    Color colour;
};

// A 512×128 board: a metal frame, a black face of unlit dots, and the dots under the words
// lit in their colours, with the light bleeding softly around them.
Canvas LedBoard(const std::vector<LitWord>& words) {
    Canvas c(512, 128, 2);
    const Shape board = RoundBox({256.0F, 64.0F}, {254.0F, 62.0F}, 10.0F);
    Style frame = Glossy(Hex(0x6A7482), 5.0F);
    frame.outline = Hex(0x1A1E24);
    frame.gloss = 0.7F;
    FillShape(c, board, frame);
    const Shape face = RoundBox({256.0F, 64.0F}, {244.0F, 52.0F}, 5.0F);
    FillWith(c, face, [](Vec2 p, float d) {
        const Color base = Mix(Hex(0x14181E), Hex(0x07090C), p.y / 128.0F);
        return Scaled(base, 1.0F - 0.5F * (1.0F - SmoothStep(-5.0F, 0.0F, d)));
    });
    // The glow goes down before the dots, so it shows in the gaps between them and does not tint
    // the unlit ones.
    for (const LitWord& w : words) Glow(c, w.text, 5.0F, WithAlpha(w.colour, 0.32F));
    // The face is 488 by 104, which gives 162 columns and 34 rows. Centring them puts the first
    // dot at 14.5, 14.5 and the last at 497.5, 113.5, so the margin is 2.5 pixels all round.
    const int cols = static_cast<int>((488.0F - 2.0F) / kDotPitch);
    const int rows = static_cast<int>((104.0F - 2.0F) / kDotPitch);
    const float x0 = 256.0F - kDotPitch * static_cast<float>(cols - 1) * 0.5F;
    const float y0 = 64.0F - kDotPitch * static_cast<float>(rows - 1) * 0.5F;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const Vec2 at{x0 + kDotPitch * static_cast<float>(i), y0 + kDotPitch * static_cast<float>(j)};
            float lit = 0.0F;
            Color colour = Hex(0x000000);
            for (const LitWord& w : words) {
                // A dot on the letter's edge is half lit; it is fully lit from 1.5 pixels inside
                // and dark from 1.5 pixels outside. This keeps slanted and curved strokes smooth
                // on the coarse grid.
                const float k = Clamp01(0.5F - w.text(at) / kDotPitch);
                // Where words come close, the one that lights the dot most gives its colour; on a
                // tie the earlier word wins.
                if (k > lit) {
                    lit = k;
                    colour = w.colour;
                }
            }
            const Shape dot = Circle(at, 1.25F);
            // Dots lit 5% or less are drawn as plain unlit ones, skipping the halo and core.
            if (lit <= 0.05F) {
                FillFlat(c, dot, Hex(0x262B33));
                continue;
            }
            // A lit dot: the colour, paling to white at the core.
            FillFlat(c, Circle(at, 1.45F), WithAlpha(colour, 0.5F * lit));
            FillFlat(c, dot, Mix(Hex(0x262B33), colour, lit));
            FillFlat(c, Circle(at, 0.55F), WithAlpha(Mix(colour, Hex(0xFFFFFF), 0.7F), lit));
        }
    }
    // A glassy reflection across the top of the face.
    FillWith(c, Intersect(face, Above(40.0F)),
             [](Vec2 p, float) { return Hex(0xFFFFFF, 0.06F * (1.0F - Clamp01((p.y - 12.0F) / 28.0F))); });
    return c;
}

Canvas WelcomeSign() {
    return LedBoard({{TextShape("WELCOME TO", {256.0F, 40.0F}, 50.0F, 440.0F), Hex(0xFFB020)},
                     {TextShape("THE STADIUM", {256.0F, 89.0F}, 50.0F, 440.0F), Hex(0xFFB020)}});
}

// Works in two passes: the words are measured at full height, then made again at the size that
// fits.
Canvas SixSign() {
    // The words side by side, each in its own colour, the line centred on the board.
    const struct {
        const char* text;
        unsigned colour;
    } parts[] = {{"SIX!", 0x3CFF5A}, {"FOUR!", 0x38D8FF}, {"OUT!", 0xFF3838}};
    const float height = 66.0F;
    const float gap = 26.0F;
    std::vector<Shape> shapes;
    float total = 0.0F;
    for (const auto& part : parts) {
        shapes.push_back(TextShape(part.text, {0.0F, 64.0F}, height));
        total += shapes.back().bounds.x1 - shapes.back().bounds.x0;
    }
    // Two gaps for three words; adding a word to `parts` means changing this count too.
    total += gap * 2.0F;
    // The line may take 452 pixels, 18 short of the face at each side. A total of 565 gives a fit
    // of 0.8, so the height becomes 52.8 and the gaps 20.8; a shorter line is never enlarged.
    const float fit = std::min(1.0F, 452.0F / total);
    std::vector<LitWord> words;
    float x = 256.0F - total * fit * 0.5F;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const float w = (shapes[i].bounds.x1 - shapes[i].bounds.x0) * fit;
        // TextShape centres its ink, so each word is placed half its width to the right of the
        // running left edge `x`.
        words.push_back({TextShape(parts[i].text, {x + w * 0.5F, 64.0F}, height * fit), Hex(parts[i].colour)});
        x += w + gap * fit;
    }
    return LedBoard(words);
}

Canvas AnthemBanner() {
    Canvas c(640, 96, 2);
    PaintRibbon(c, {4.0F, 8.0F, 636.0F, 90.0F}, Hex(0xB3202E), "NATIONAL ANTHEMS", 40.0F);
    return c;
}

Canvas Spotlight() {
    Canvas c(256, 256, 1);
    // The picture is white throughout and only its alpha varies.
    c.Paint({0.0F, 0.0F, 256.0F, 256.0F}, [](Vec2 p) {
        const float r = Length(p - Vec2{128.0F, 128.0F}) / 128.0F;
        // A wide glow and a tight core add up to 1 at the centre; halfway out only the wide one is
        // left, at about 0.26.
        const float glow = std::exp(-r * r * 4.5F) * 0.8F + std::exp(-r * r * 40.0F) * 0.2F;
        // The wide glow is still near 0.01 at the rim, so this fades it to exactly zero by r = 1,
        // leaving no visible square edge.
        const float edge = 1.0F - SmoothStep(0.8F, 1.0F, r);
        return Color{1.0F, 1.0F, 1.0F, Clamp01(glow * edge)};
    });
    return c;
}

}  // namespace

void MakeStadiumSigns(const std::filesystem::path& folder) {
    SavePng(WelcomeSign(), (folder / "sign_welcome.png").string());
    SavePng(SixSign(), (folder / "sign_six.png").string());
    SavePng(AnthemBanner(), (folder / "anthem_banner.png").string());
    SavePng(Spotlight(), (folder / "spotlight.png").string());
}

}  // namespace tools
