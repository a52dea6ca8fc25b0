#include "tools/ui/devtools_icons.h"

#include "tools/common/geometry.h"
#include "tools/common/paint.h"

namespace tools {

namespace {

constexpr int kSize = 16;
constexpr int kSamples = 4;

const Color kLight = Hex(0xE6E9EE);
const Color kRim = Hex(0x15181D, 0.85F);
const Color kGreen = Hex(0x6BD17A);
const Color kRed = Hex(0xF06A5F);
const Color kGold = Hex(0xF2C14E);

// Paints `shape` in `colour` over a dark rim one pixel wide, so it stands off any ground.
void Mark(Canvas& c, const Shape& shape, Color colour) {
    FillFlat(c, Grow(shape, 0.9F), kRim);
    FillFlat(c, shape, colour);
}

// The open tray of the clipboard icons: a U from (3, 9) down to the bottom and up to (13, 9).
Shape Tray() {
    const Shape left = Capsule({3.0F, 9.0F}, {3.0F, 13.0F}, 0.9F);
    const Shape bottom = Capsule({3.0F, 13.0F}, {13.0F, 13.0F}, 0.9F);
    const Shape right = Capsule({13.0F, 13.0F}, {13.0F, 9.0F}, 0.9F);
    return Union(Union(left, bottom), right);
}

// A vertical arrow at x = 8 from `tail` to the tip at `tip` (y grows downwards).
Shape VerticalArrow(float tail, float tip) {
    const float dir = tip > tail ? 1.0F : -1.0F;
    const Shape shaft = Capsule({8.0F, tail}, {8.0F, tip - dir * 2.5F}, 0.9F);
    const Shape head = Polygon({{8.0F, tip}, {4.8F, tip - dir * 3.6F}, {11.2F, tip - dir * 3.6F}}, 0.3F);
    return Union(shaft, head);
}

Canvas Blank() { return Canvas(kSize, kSize, kSamples); }

}  // namespace

Canvas IconToBin() {
    Canvas c = Blank();
    Mark(c, Tray(), kLight);
    Mark(c, VerticalArrow(1.5F, 11.0F), kGold);
    return c;
}

Canvas IconFromBin() {
    Canvas c = Blank();
    Mark(c, Tray(), kLight);
    Mark(c, VerticalArrow(11.0F, 1.5F), kGold);
    return c;
}

Canvas IconDownTriangle() {
    Canvas c = Blank();
    Mark(c, Polygon({{2.5F, 4.5F}, {13.5F, 4.5F}, {8.0F, 12.0F}}, 0.6F), kLight);
    return c;
}

Canvas IconUpTriangle() {
    Canvas c = Blank();
    Mark(c, Polygon({{2.5F, 11.5F}, {13.5F, 11.5F}, {8.0F, 4.0F}}, 0.6F), kLight);
    return c;
}

Canvas IconDuplicate() {
    Canvas c = Blank();
    // The back sheet as an outline, the front one filled and offset down and right.
    const Shape back = Subtract(RoundBox({6.0F, 6.0F}, {4.0F, 4.0F}, 1.2F), RoundBox({6.0F, 6.0F}, {2.6F, 2.6F}, 0.4F));
    Mark(c, back, kLight);
    Mark(c, RoundBox({10.0F, 10.0F}, {4.0F, 4.0F}, 1.2F), kLight);
    return c;
}

Canvas IconInsertNew() {
    Canvas c = Blank();
    Mark(c, Capsule({2.5F, 2.5F}, {13.5F, 2.5F}, 0.8F), kLight);  // the row it goes before
    const Shape plus = Union(Capsule({8.0F, 6.0F}, {8.0F, 14.0F}, 1.1F), Capsule({4.0F, 10.0F}, {12.0F, 10.0F}, 1.1F));
    Mark(c, plus, kGreen);
    return c;
}

Canvas IconRemove() {
    Canvas c = Blank();
    const Shape cross = Union(Capsule({4.0F, 4.0F}, {12.0F, 12.0F}, 1.2F), Capsule({12.0F, 4.0F}, {4.0F, 12.0F}, 1.2F));
    Mark(c, cross, kRed);
    return c;
}

}  // namespace tools
