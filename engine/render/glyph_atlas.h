#pragma once
// Glyph atlases: the glyphs of one font file at one pixel size, rasterised with SDL2_ttf
// into one shared Texture as characters are first asked for. Every text mesh drawing
// with the same font and size shares one atlas. Atlases belong to the current world and
// end with it; SDL2_ttf needs no video subsystem, so they work headless.
//
// The atlas texture is white; a glyph's coverage is its alpha. When the texture is full
// it is replaced by one twice as large (up to 4096 × 4096 pixels) holding the same glyphs
// at the same pixel positions, so read Texture() again after adding glyphs.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

struct _TTF_Font;

namespace engine {

class GlyphAtlas {
public:
    // One glyph: where it sits in the atlas and where it goes relative to the pen.
    struct Glyph {
        int advance = 0;  // pixels the pen moves right after this glyph
        // The glyph's pixels in the atlas (x, y of the lower-left corner); 0 × 0 for blanks.
        int x = 0, y = 0, width = 0, height = 0;
        int left = 0;  // from the pen to the bitmap's left edge, pixels
        int top = 0;   // from the baseline up to the bitmap's top edge, pixels
    };

    // Stands in for every code point the font lacks: the font's own missing-glyph shape.
    static constexpr char32_t kMissingGlyph = 0xFFFFFFFFu;
    // DejaVu Sans, or DejaVu Sans Bold.
    static std::string DefaultFontFile(bool bold);

    // The current world's atlas of `fontFile` at `pixelSize` (clamped to 1..500), made on
    // first use. nullptr when the font cannot be opened: reported once per file and world
    // on the log.
    static GlyphAtlas* Find(const std::string& fontFile, int pixelSize);
    // The same for a font named as text meshes name theirs: empty for the default (see
    // DefaultFontFile), else a font file below the asset folder's "resources/"
    // ("fonts/score.ttf"; without an extension .ttf and .otf are tried). Any other value
    // (absolute, with "..", or through a link leading out of the folder) is refused:
    // nullptr, reported once per value and world on the log.
    static GlyphAtlas* FindFont(const std::string& font, bool bold, int pixelSize);

    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point, rasterised into the atlas on first use.
    const Glyph& GetGlyph(char32_t codePoint);
    // True when the font has its own glyph for the code point.
    bool HasGlyph(char32_t codePoint) const;
    // Glyphs held so far (the missing glyph counts once).
    size_t GlyphCount() const { return glyphs_.size(); }

    const engine::Texture& AtlasTexture() const { return *texture_; }
    int PixelSize() const { return pixelSize_; }
    // Font metrics in pixels: above the baseline, below it (negative), their span, and the
    // distance from one baseline to the next.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return height_; }
    int LineSkip() const { return lineSkip_; }

private:
    friend class FontCache;
    GlyphAtlas(_TTF_Font* font, std::string fontFile, int pixelSize);
    Glyph Rasterise(char32_t codePoint);
    // Room for a w × h bitmap (growing the texture as needed); false when the largest
    // texture is full.
    bool Place(int w, int h, int& x, int& y);
    void Grow(int width, int height);

    _TTF_Font* font_;
    std::string fontFile_;
    int pixelSize_;
    int ascent_ = 0, descent_ = 0, height_ = 0, lineSkip_ = 0;
    std::map<char32_t, Glyph> glyphs_;
    std::unique_ptr<engine::Texture> texture_;
    // Shelf packing from the bottom row up: the current shelf's bottom, height and pen.
    int shelfY_ = 0, shelfHeight_ = 0, shelfX_ = 0;
    bool reportedFull_ = false;
};

}  // namespace engine
