#pragma once
// Painting one frame of a figure: its colours and, beside them, its kit mask (red = primary,
// green = secondary, blue = skin). Kit parts are painted in light greys so that the game can
// multiply them by the team's colours; everything else keeps its own colours.

#include <vector>

#include "tools/common/canvas.h"
#include "tools/common/geometry.h"
#include "tools/common/paint.h"

namespace tools {

constexpr int kFrameWidth = 96;
constexpr int kFrameHeight = 144;
constexpr int kFrameScale = 3;      // samples per pixel side while painting
constexpr float kGroundY = 138.0F;  // where the soles stand, in frame pixels

enum class Kit { Primary, Secondary, Skin, Own };

class FigurePainter {
public:
    FigurePainter();

    // A kit part: light grey, shaded; `tone` (0..1) darkens it for parts that read as a shade
    // of the kit colour (a cap's peak, the far side of a sleeve).
    void KitPart(const Shape& shape, Kit kit, float depth = 6.0F, float tone = 1.0F);
    // A part in its own colour.
    void OwnPart(const Shape& shape, Color colour, float depth = 6.0F, float gloss = 0.0F);
    // A part with a full style, counted as `kit` in the mask.
    void StyledPart(const Shape& shape, const Style& style, Kit kit);
    // A flat mark (a stripe, a seam) in its own colour over what is painted.
    void Mark(const Shape& shape, Color colour);
    // The soft shadow a part about to be painted casts on what is under it.
    void CastShadow(const Shape& shape, float strength = 0.22F);
    // The soft shadow on the ground under the figure.
    void Ground(Vec2 centre, Vec2 radii, float opacity = 0.32F);

    // Until reset, every part is turned and scaled about `pivot` (heads that tilt or grow).
    void SetTransform(Vec2 pivot, float radians, float scale);
    void ResetTransform() { transformed_ = false; }

    const Canvas& Colour() const { return colour_; }
    const Canvas& Mask() const { return mask_; }

private:
    Canvas colour_;
    Canvas mask_;
    bool transformed_ = false;
    Vec2 pivot_;
    float radians_ = 0.0F;
    float scale_ = 1.0F;

    Shape Place(const Shape& shape) const;
};

// The middle joint of a two-bone limb from `root` to `tip` with bone lengths l1 and l2;
// `side` (+1 or -1) picks which way it bends. A tip out of reach gives a straight limb.
Vec2 Bend(Vec2 root, Vec2 tip, float l1, float l2, float side);

// Lays frames (all of one size) left to right into one sheet and writes it.
void SaveSheet(const std::vector<Canvas>& frames, const std::string& path);

// The colours the figures share.
namespace palette {
inline const Color kWillow = Hex(0xEBCB8F);
inline const Color kGrip = Hex(0x9E2B2B);
inline const Color kPad = Hex(0xF6F4EE);
inline const Color kShoe = Hex(0xF2F2F0);
inline const Color kSole = Hex(0x7C8088);
inline const Color kGlove = Hex(0xF4F3EF);
inline const Color kMetal = Hex(0x8C96A3);
inline const Color kEye = Hex(0x3A2A22);
inline const Color kHair = Hex(0x5A3B26);
inline const Color kBall = Hex(0xC0262B);
inline const Color kShadow = Hex(0x1E3214);
}  // namespace palette

}  // namespace tools
