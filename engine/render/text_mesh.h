#pragma once
// A text drawn in the world: lines of UTF-8 text (split at "\n") laid out from glyphs of
// a shared glyph atlas and drawn as textured quads at the object's transform, facing -Z
// (towards a default camera).
//
// Size: glyphs are rasterised at `fontSize` pixels; one atlas pixel is
// `characterSize × 0.1` local units, so a 10-pixel line with characterSize 1 is one
// unit tall. The text box is laid out with its `anchor` point at the object's position;
// `alignment` places each line within the box's width.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/renderer.h"

namespace engine {

class GlyphAtlas;

// Which point of the text box sits at the object's position.
enum class TextAnchor : int32_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// How lines shorter than the box are placed in it.
enum class TextAlignment : int32_t { Left, Center, Right };

enum class FontStyle : int32_t { Normal, Bold };

class TextMesh : public Renderer {
public:
    // Local units per atlas pixel at characterSize 1.
    static constexpr float kUnitsPerPixel = 0.1f;
    // The pixel size used when fontSize is 0 or less.
    static constexpr int kDefaultFontSize = 16;

    std::string text;
    int fontSize = 0;            // atlas pixels per em (0: kDefaultFontSize)
    float characterSize = 1.0f;  // scale: characterSize × 0.1 local units per atlas pixel
    float lineSpacing = 1.0f;    // multiple of the font's line distance
    float tabSize = 4.0f;        // a tab advances this many spaces
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    FontStyle fontStyle = FontStyle::Normal;
    // A font file below the asset folder's "resources/" ("fonts/score.ttf"); empty for
    // DejaVu Sans (Bold with FontStyle::Bold). Other values are refused (see
    // GlyphAtlas::FindFont) and draw nothing.
    std::string font;
    Color color = Color::White();
    // Markup is not interpreted yet: with or without it, tags draw as written.
    bool richText = false;

    // Lines of the text ("" has none; "a\n" has two).
    int LineCount() const;
    // Width and height of the text box in local units (before the transform's scale);
    // (0, 0) without text or without a usable font.
    Vector2 LocalSize() const;
    // The text box in local units, placed by the anchor (x, y its lower-left corner).
    Rect LocalRect() const;
    // The box the text box covers in world space (a point at the position without text).
    Bounds WorldBounds() const override;
    // The atlas the text draws from, made on first use; nullptr when the font cannot be opened.
    GlyphAtlas* Atlas() const;

    void Draw(DrawContext& context) const override;

private:
    struct Quad {
        float x0, y0, x1, y1;  // atlas pixels relative to the box's upper-left corner, y up
        int u, v, w, h;        // atlas rectangle, pixels
    };
    struct Layout {
        float width = 0, height = 0;  // atlas pixels
        std::vector<Quad> quads;
    };
    Layout Arrange(GlyphAtlas& atlas, bool withQuads) const;
    float Scale() const { return characterSize * kUnitsPerPixel; }
};

}  // namespace engine
