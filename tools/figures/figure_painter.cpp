/*
 * Keeps a colour canvas and a mask canvas in step: each fill writes the same shape to both, so a
 * later part replaces the tint of what it covers as well as its colour. Cast shadows darken the
 * colours only. The transform is applied at the moment of each call and so affects later parts
 * only, and the ground shadow ignores it. Finished frames are reduced and joined into a sheet by
 * SaveSheet.
 */
#include "tools/figures/figure_painter.h"

#include <cmath>
#include <stdexcept>

namespace tools {

namespace {

Color MaskOf(Kit kit) {
    switch (kit) {
        case Kit::Primary: return {1, 0, 0, 1};
        case Kit::Secondary: return {0, 1, 0, 1};
        case Kit::Skin: return {0, 0, 1, 1};
        case Kit::Own: break;
    }
    // Parts in their own colour are opaque black in the mask: they belong to the figure but take
    // no team colour.
    return {0, 0, 0, 1};
}

}  // namespace

FigurePainter::FigurePainter()
    : colour_(kFrameWidth, kFrameHeight, kFrameScale), mask_(kFrameWidth, kFrameHeight, kFrameScale) {}

void FigurePainter::KitPart(const Shape& shape, Kit kit, float depth, float tone) {
    Style style;
    style.fill = Scaled(Hex(kit == Kit::Skin ? 0xF4F1EE : 0xF0F0F0), tone);
    style.outlineShade = 0.6F;
    style.depth = depth;
    StyledPart(shape, style, kit);
}

void FigurePainter::OwnPart(const Shape& shape, Color colour, float depth, float gloss) {
    Style style;
    style.fill = colour;
    style.depth = depth;
    style.gloss = gloss;
    StyledPart(shape, style, Kit::Own);
}

// Replaces an earlier transform instead of adding to it.
void FigurePainter::SetTransform(Vec2 pivot, float radians, float scale) {
    transformed_ = true;
    pivot_ = pivot;
    radians_ = radians;
    scale_ = scale;
}

Shape FigurePainter::Place(const Shape& shape) const {
    return transformed_ ? Transformed(shape, pivot_, radians_, scale_) : shape;
}

void FigurePainter::StyledPart(const Shape& shape, const Style& style, Kit kit) {
    FillShape(colour_, Place(shape), style, &mask_, MaskOf(kit));
}

void FigurePainter::Mark(const Shape& shape, Color colour) {
    // Black in the mask takes the marked area out of the tint, so eyes and seams keep their colour
    // on a kit part.
    FillFlat(colour_, Place(shape), colour, &mask_, {0, 0, 0, 1});
}

void FigurePainter::CastShadow(const Shape& shape, float strength) {
    ShadeUnder(colour_, Place(shape), {1.2F, 1.6F}, 1.6F, strength);
}

void FigurePainter::Ground(Vec2 centre, Vec2 radii, float opacity) {
    GroundShadow(colour_, centre, radii, palette::kShadow, opacity, &mask_);
}

Vec2 Bend(Vec2 root, Vec2 tip, float l1, float l2, float side) {
    const Vec2 d = tip - root;
    const float length = Length(d);
    // With root and tip together there is no direction to follow, so the joint goes straight down.
    if (length < 1e-4F) return root + Vec2{0.0F, l1};
    const Vec2 u = d * (1.0F / length);
    // Out of reach, both bones stretch in proportion: lengths 20 and 10 over a distance of 60 put
    // the joint at 40.
    if (length >= l1 + l2) return root + u * (length * l1 / (l1 + l2));
    const float l = std::max(length, std::abs(l1 - l2) + 1e-3F);
    // x is the distance along the root-to-tip line and h the distance off it: two bones of 5 over
    // a distance of 6 give x = 3 and h = 4.
    const float x = (l1 * l1 - l2 * l2 + l * l) / (2.0F * l);
    const float h = std::sqrt(std::max(0.0F, l1 * l1 - x * x));
    const Vec2 perpendicular{-u.y * side, u.x * side};
    return root + u * x + perpendicular * h;
}

void SaveSheet(const std::vector<Canvas>& frames, const std::string& path) {
    if (frames.empty()) throw std::invalid_argument("SaveSheet: no frames for " + path);
    const int w = frames.front().Width();
    const int h = frames.front().Height();
    Canvas sheet(w * static_cast<int>(frames.size()), h, 1);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A frame of another size throws before anything is written to `path`.
        if (frames[i].Width() != w || frames[i].Height() != h) {
            throw std::invalid_argument("SaveSheet: frame " + std::to_string(i) + " of " + path + " differs in size");
        }
        // The sheet has one sample per pixel, so frames painted at a higher scale are reduced
        // first.
        sheet.CopyFrom(frames[i].Scale() == 1 ? frames[i] : frames[i].Downsampled(), w * static_cast<int>(i), 0);
    }
    SavePng(sheet, path);
}

}  // namespace tools
