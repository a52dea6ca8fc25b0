#include "engine/render/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace engine {

namespace {

constexpr int kFirstSize = 256;
constexpr int kLargestSize = 4096;
constexpr int kPadding = 1;  // transparent pixels between glyphs, so filtering does not bleed

}  // namespace

// The current world's open fonts and atlases (a world asset, so it ends with the world).
class FontCache : public Object {
public:
    // A failed start is only remembered here; Find logs it once for each font file asked for.
    FontCache() : Object("Font cache") { ttfReady_ = TTF_Init() == 0; }
    ~FontCache() override {
        atlases_.clear();  // close the fonts before SDL2_ttf shuts down
        if (ttfReady_) TTF_Quit();
    }

    static FontCache& Current() {
        static Ref<FontCache> current;
        if (FontCache* cache = current.Get()) return *cache;
        FontCache& cache = World::Current().CreateAsset<FontCache>();
        current = &cache;
        return cache;
    }

    // Failures are remembered by file, not by size, so a bad font is logged once and not reopened
    // for each text drawn. Atlases already open are looked up first and stay usable even if
    // another size of that file failed.
    GlyphAtlas* Find(const std::string& fontFile, int pixelSize) {
        auto key = std::make_pair(fontFile, pixelSize);
        if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
        if (failed_.count(fontFile)) return nullptr;
        if (!ttfReady_) {
            failed_.insert(fontFile);
            Log::Error(std::string("Text: cannot start SDL2_ttf: ") + TTF_GetError());
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFont(fontFile.c_str(), pixelSize);
        if (!font) {
            failed_.insert(fontFile);
            Log::Error("Text: cannot open font " + fontFile + ": " + TTF_GetError());
            return nullptr;
        }
        auto& slot = atlases_[key];
        // The atlas takes over the open font and closes it in its destructor. Being held by
        // pointer, it keeps its address as the map grows, until the cache is destroyed.
        slot.reset(new GlyphAtlas(font, fontFile, pixelSize));
        return slot.get();
    }

    // The file a text mesh's font value names below the resources folder; empty (reported
    // once) when the value names a file anywhere else.
    const std::string& FileOf(const std::string& font) {
        auto [known, added] = fonts_.try_emplace(font);
        std::string& file = known->second;
        if (!added) return file;
        const std::filesystem::path rel(font);
        std::vector<std::filesystem::path> candidates;
        if (rel.has_extension())
            candidates = {rel};
        else
            candidates = {font + ".ttf", font + ".otf"};
        std::vector<std::filesystem::path> files;
        for (const std::filesystem::path& candidate : candidates) {
            std::optional<std::filesystem::path> below = SceneFile::ResourceFile(candidate);
            if (!below) {
                Log::Error("Text: font \"" + font +
                           "\" refused: a font is a file below the resources folder (or empty for the default)");
                return file;
            }
            files.push_back(std::move(*below));
        }
        // The first candidate that exists; else the first, whose opening then reports it missing.
        std::error_code ec;
        auto found = std::find_if(files.begin(), files.end(),
                                  [&](const std::filesystem::path& f) { return std::filesystem::is_regular_file(f, ec); });
        file = (found != files.end() ? *found : files.front()).string();
        return file;
    }

private:
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, std::unique_ptr<GlyphAtlas>> atlases_;
    std::set<std::string> failed_;
    // Text mesh font values and the files they name ("" for a refused value).
    std::map<std::string, std::string> fonts_;
};

std::string GlyphAtlas::DefaultFontFile(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

GlyphAtlas* GlyphAtlas::Find(const std::string& fontFile, int pixelSize) {
    if (!World::TryCurrent()) return nullptr;
    // Clamping before the lookup makes out-of-range sizes share an atlas: 600 and 500 both use the
    // one for 500.
    return FontCache::Current().Find(fontFile, std::clamp(pixelSize, 1, 500));
}

GlyphAtlas* GlyphAtlas::FindFont(const std::string& font, bool bold, int pixelSize) {
    if (font.empty()) return Find(DefaultFontFile(bold), pixelSize);
    if (!World::TryCurrent()) return nullptr;
    const std::string& file = FontCache::Current().FileOf(font);
    return file.empty() ? nullptr : Find(file, pixelSize);
}

GlyphAtlas::GlyphAtlas(TTF_Font* font, std::string fontFile, int pixelSize)
    : font_(font), fontFile_(std::move(fontFile)), pixelSize_(pixelSize) {
    ascent_ = TTF_FontAscent(font_);
    descent_ = TTF_FontDescent(font_);
    height_ = TTF_FontHeight(font_);
    lineSkip_ = TTF_FontLineSkip(font_);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string name = fontFile_.substr(fontFile_.find_last_of('/') + 1);
    texture_ = std::make_unique<Texture>(name + " " + std::to_string(pixelSize_) + "px", kFirstSize, kFirstSize);
}

GlyphAtlas::~GlyphAtlas() { TTF_CloseFont(font_); }

bool GlyphAtlas::HasGlyph(char32_t codePoint) const {
    return codePoint != kMissingGlyph && TTF_GlyphIsProvided32(font_, static_cast<Uint32>(codePoint)) != 0;
}

const GlyphAtlas::Glyph& GlyphAtlas::GetGlyph(char32_t codePoint) {
    // All code points the font lacks share one key, so the missing glyph takes up atlas space
    // once. Blank and failed results are cached as well and not tried again.
    char32_t key = HasGlyph(codePoint) ? codePoint : kMissingGlyph;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Any code point the font lacks renders as its missing glyph; U+FFFF is never assigned.
    return glyphs_.emplace(key, Rasterise(key == kMissingGlyph ? 0xFFFF : codePoint)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::Rasterise(char32_t codePoint) {
    Glyph g;
    auto ch = static_cast<Uint32>(codePoint);
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font_, ch, &minX, &maxX, &minY, &maxY, &g.advance) != 0) return g;
    // SDL2_ttf renders a glyph on a surface as tall as the font and as wide as the glyph's
    // advance or ink: a damaged font's metrics could make that gigabytes. What the largest
    // atlas cannot hold stays blank without being rendered.
    if (height_ > kLargestSize || std::max(g.advance, maxX) - std::min(0, minX) > kLargestSize) return g;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;  // blank glyphs (space) have nothing to render
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return g;
    auto alphaAt = [surface](int x, int y) {
        const auto* row = reinterpret_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const Uint32*>(row)[x] >> 24);
    };
    // Crop to the covered pixels; the surface's top row is the font's ascent line and its
    // left column lies at the pen, or at the glyph's left edge when that is left of the pen.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 >= 0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (Place(w, h, ax, ay)) {
            // Texture rows run from the bottom: the bitmap's top row goes to the highest row.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    texture_->SetPixel(ax + x, ay + h - 1 - y, Color32(255, 255, 255, alphaAt(x0 + x, y0 + y)));
            texture_->Apply();
            g.x = ax, g.y = ay, g.width = w, g.height = h;
            g.left = std::min(0, minX) + x0;
            g.top = ascent_ - y0;
        }
    }
    SDL_FreeSurface(surface);
    return g;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    w += kPadding;
    h += kPadding;
    if (w > kLargestSize || h > kLargestSize) return false;
    for (;;) {
        const int width = texture_->Width(), height = texture_->Height();
        // Glyphs fill a shelf from left to right, and the tallest sets where the next shelf
        // starts. In a 256 pixel texture, glyphs 20 wide take 21 each: twelve reach 252, and the
        // thirteenth opens a new shelf. An empty shelf is not skipped, as a new one would be no
        // wider.
        if (shelfX_ + w > width && shelfX_ > 0) {  // start a new shelf above this one
            shelfY_ += shelfHeight_;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfX_ + w <= width && shelfY_ + h <= height) {
            x = shelfX_;
            y = shelfY_;
            shelfX_ += w;
            shelfHeight_ = std::max(shelfHeight_, h);
            return true;
        }
        if (width >= kLargestSize && height >= kLargestSize) {
            // The flag limits the warning to one per atlas.
            if (!reportedFull_) {
                reportedFull_ = true;
                Log::Warning("Text: the glyph atlas of " + fontFile_ + " at " + std::to_string(pixelSize_) +
                             " pixels is full; further glyphs are left blank");
            }
            return false;
        }
        // Doubling keeps every placed glyph at its pixel position (rows grow upwards).
        if (shelfX_ + w > width && width < kLargestSize)
            Grow(width * 2, height);
        else if (height < kLargestSize)
            Grow(width, height * 2);
        else
            Grow(width * 2, height);
    }
}

void GlyphAtlas::Grow(int width, int height) {
    auto larger = std::make_unique<Texture>(texture_->Name(), width, height);
    std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Color32(0, 0, 0, 0));
    const auto& old = texture_->Pixels();
    const int oldWidth = texture_->Width();
    // Rows are copied one by one because the row length changes: going from 256 to 512 wide, row 3
    // moves from index 768 to 1536. The new size must not be smaller than the old in either
    // direction.
    for (int y = 0; y < texture_->Height(); ++y)
        std::copy_n(old.begin() + static_cast<ptrdiff_t>(y) * oldWidth, oldWidth,
                    pixels.begin() + static_cast<ptrdiff_t>(y) * width);
    larger->SetPixels(std::move(pixels));
    larger->filterMode = texture_->filterMode;
    larger->Apply();
    texture_ = std::move(larger);
}

}  // namespace engine
