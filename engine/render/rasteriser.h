#pragma once
// The filler of textured triangles: draws straight into a 32-bit ARGB picture (the
// software back end's surface), one horizontal span per row, instead of the software
// renderer's per-pixel general path (which converts, tints and blends every pixel
// through its widest code whatever the texture).
//
// It keeps the software renderer's conventions, so that a picture looks the same:
// positions in picture pixels with rows from the top, cut to whole pixels; a pixel drawn
// when its centre lies inside the triangle (left and top edges inside, right and bottom
// outside); texture coordinates 0..1 with (0, 0) the texture's top-left corner,
// interpolated linearly on screen and sampled at the texel under the pixel centre
// (clamped to the edge); each texel multiplied by the vertex colour, then blended over
// the picture ("source over", alpha included) or copied when the texture does not blend.

#include <cstdint>
#include <vector>

#include <SDL.h>

namespace engine {

class Rasteriser {
public:
    // A texture in the picture's format: ARGB words, rows from the top.
    struct Source {
        const uint32_t* texels = nullptr;
        int width = 0;
        int height = 0;
        bool blend = true;  // false: texels (tinted) replace the picture's pixels
    };

    // Draws into `pixels`, `width` × `height` words with `pitch` words between rows.
    Rasteriser(uint32_t* pixels, int width, int height, int pitch);

    // Limits drawing to `area` (nullptr: the whole picture); parts outside the picture go.
    void Clip(const SDL_Rect* area);

    // Draws the triangles given by `indices` (three per triangle) into `vertices`.
    // Triangles with an index outside 0..vertexCount-1, a corner that is not a finite
    // number, or no area draw nothing; huge triangles draw their part inside the clip.
    void DrawTriangles(const Source& texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);

    // Whether two triangles in a row that make an axis-aligned rectangle at whole texels
    // (each texel on one pixel or on a whole square of them, in one colour, the texture
    // not clamped) are filled row by row, as plain sprites are; on unless turned off. The
    // pixels are the same either way.
    void FillRectangles(bool on) { fillRectangles_ = on; }
    // How many rectangles were filled row by row so far.
    int RectanglesFilled() const { return rectanglesFilled_; }

    // x / 255 rounded down, without a division: exact for every x = a * b with a, b in 0..255.
    static constexpr uint32_t DivideBy255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

    // How a rectangle's side of `pixels` pixels, texture coordinates c0 to c1 over `size`
    // texels, was last found to fall on the texels: sprites of one size and picture ask
    // the same of every rectangle, so the rows remember the answer for each side.
    struct RectangleSide {
        double pixels = -1, c0 = 0, c1 = 0;
        int size = 0;
        bool fits = false;  // its texels fall on whole pixels inside the texture
        int64_t first = 0;
        int perTexel = 1, step = 1;
    };

private:
    void DrawTriangle(const Source& texture, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
    // Fills the rectangle made by the triangles (corners[0..2], corners[3..5]) when they
    // make one that FillRectangles describes; false, drawing nothing, when they do not.
    bool DrawRectangle(const Source& texture, const SDL_Vertex* const (&corners)[6]);

    uint32_t* pixels_;
    int width_;
    int height_;
    int pitch_;
    int clipLeft_ = 0, clipTop_ = 0, clipRight_ = 0, clipBottom_ = 0;  // right and bottom exclusive
    bool fillRectangles_ = true;
    int rectanglesFilled_ = 0;
    RectangleSide lastSides_[2];       // across, down
    std::vector<uint32_t> stretched_;  // a rectangle's row of texels laid out pixel by pixel
};

}  // namespace engine
