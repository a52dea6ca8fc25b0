// make_icon FOLDER: paints the game's desktop icon, a red ball with its seam before a bat
// on a green field, as FOLDER/SIZExSIZE/apps/cricket.png for each of the usual sizes (the
// layout of a desktop icon theme, which the install copies as it is).

#include <algorithm>
#include <filesystem>
#include <string>

#include "tools/common/canvas.h"
#include "tools/common/paint.h"
#include "tools/common/program.h"

namespace tools {
namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The icon on a 256-unit square drawn at `size` pixels: every length is scaled by size/256.
Canvas Icon(int size) {
    const float u = static_cast<float>(size) / 256.0F;
    auto at = [u](float x, float y) { return Vec2{x * u, y * u}; };
    // Small icons keep their outlines thin and their shading soft, so the shapes stay clear.
    const float line = size <= 32 ? 0.6F : 1.1F * u * 2.0F;
    Canvas c(size, size, 4);

    Style field{.fill = Hex(0x3E9A3A), .outlineWidth = line, .depth = 18.0F * u, .verticalGradient = 0.14F};
    FillShape(c, RoundBox(at(128, 128), at(116, 116), 44.0F * u), field);
    // Mown stripes across the field.
    for (int stripe = 0; stripe < 4; ++stripe) {
        const float y = 40.0F + 56.0F * static_cast<float>(stripe);
        FillFlat(c, Intersect(RoundBox(at(128, 128), at(108, 108), 38.0F * u), RoundBox(at(128, y), at(110, 14), 0)),
                 WithAlpha(Hex(0x5DB84A), 0.45F));
    }

    // The bat, its handle to the upper left and its blade down to the ball: the handle
    // carries on from the top of the blade along the bat's axis.
    const float lean = -0.72F;
    const Vec2 bladeCentre = at(104, 150);
    const Vec2 up = Rotated(Vec2{0.0F, -1.0F}, lean);
    Style handle{.fill = Hex(0x2B4C9A), .outlineWidth = line, .depth = 5.0F * u};
    FillShape(c, Capsule(bladeCentre + up * (64.0F * u), bladeCentre + up * (118.0F * u), 9.0F * u), handle);
    Style blade{.fill = Hex(0xE8C98A), .outlineWidth = line, .depth = 10.0F * u, .gloss = 0.2F};
    FillShape(c, RoundBox(bladeCentre, at(24, 72), 12.0F * u, lean), blade);

    // The ball, in front, with its seam.
    Style ball{.fill = Hex(0xC8232C), .outlineWidth = line, .depth = 20.0F * u, .gloss = 0.6F};
    const Vec2 centre = at(168, 170);
    FillShape(c, Circle(centre, 50.0F * u), ball);
    // The seam: a band across the ball (with its two rows of stitches on the larger sizes),
    // cut to the ball's edge.
    const float seam = std::max(2.6F * u, 0.7F);
    const Shape face = Circle(centre, 47.0F * u);
    const Vec2 bend = centre + at(-58, 58);
    const Color thread = Hex(0xF4EFE6);
    FillFlat(c, Intersect(face, Arc(bend, 82.0F * u, seam * 1.6F, -1.5F, -0.07F)), thread);
    if (size >= 48) {
        for (const float r : {71.0F, 93.0F})
            FillFlat(c, Intersect(face, Arc(bend, r * u, seam * 0.6F, -1.5F, -0.07F)), WithAlpha(thread, 0.8F));
    }
    return c.Downsampled();
}

}  // namespace
}  // namespace tools

int main(int argc, char** argv) {
    return tools::RunProgram(argc, argv, [](const std::filesystem::path& folder) {
        for (const int size : tools::kSizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path apps = folder / name / "apps";
            tools::EnsureFolder(apps);
            tools::SavePng(tools::Icon(size), (apps / "cricket.png").string());
        }
    });
}
