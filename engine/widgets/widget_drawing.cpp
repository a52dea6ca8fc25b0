// Drawing of the interface widgets: every drawn widget of the active canvases, in drawing
// order, as screen-space items of the graphics overlay.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"

namespace engine {

namespace {

// The rectangle's corners on the screen (lower-left, upper-left, upper-right, lower-right).
bool ScreenCorners(const DrawnWidget& g, Vector3 (&c)[4]) {
    RectangleTransform* rt = g.Rect();
    if (!rt) return false;
    rt->GetWorldCorners(c);
    return true;
}

void AddQuad(DrawItem& item, const Vector3& ll, const Vector3& ul, const Vector3& ur, const Vector3& lr, Color color,
             Vector2 uvMin, Vector2 uvMax) {
    int32_t base = static_cast<int32_t>(item.vertices.size());
    item.vertices.push_back({ll, color, {uvMin.x, uvMin.y}});
    item.vertices.push_back({ul, color, {uvMin.x, uvMax.y}});
    item.vertices.push_back({ur, color, {uvMax.x, uvMax.y}});
    item.vertices.push_back({lr, color, {uvMax.x, uvMin.y}});
    for (int32_t i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
}

// A point of the rectangle given as fractions of its width and height.
Vector3 RectPoint(const Vector3 (&c)[4], float fx, float fy) {
    return c[0] + (c[3] - c[0]) * fx + (c[1] - c[0]) * fy;
}

// Where one axis is cut for slicing, as fractions of the rectangle: the two border
// sizes (local units) shrink in proportion when together longer than `length`.
void SliceCuts(float first, float second, float length, float (&cuts)[4]) {
    const float sum = first + second;
    if (sum > length && sum > 0) {
        const float k = std::max(0.0f, length) / sum;
        first *= k;
        second *= k;
    }
    const float safe = length > 0 ? length : 1.0f;
    cuts[0] = 0.0f;
    cuts[1] = first / safe;
    cuts[2] = 1.0f - second / safe;
    cuts[3] = 1.0f;
}

// Nine pieces: the corners at the border's size, the edges stretched along their
// length, the middle both ways. Texture coordinates keep the whole border even when
// the pieces shrink to fit a small rectangle.
void AddSlicedQuads(DrawItem& item, const Image& image, const Sprite& s, const Texture& t, const Vector3 (&c)[4]) {
    const Vector4 b = image.SlicedBorder();
    const float perUnit = image.SlicedMultiplier();
    const engine::Rect local = image.Rect()->GetRect();
    float fx[4], fy[4];
    SliceCuts(b.x / perUnit, b.z / perUnit, local.width, fx);
    SliceCuts(b.y / perUnit, b.w / perUnit, local.height, fy);
    const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    const float u[4] = {s.rect.x / tw, (s.rect.x + b.x) / tw, (s.rect.xMax() - b.z) / tw, s.rect.xMax() / tw};
    const float v[4] = {s.rect.y / th, (s.rect.y + b.y) / th, (s.rect.yMax() - b.w) / th, s.rect.yMax() / th};
    const Color color = image.DrawnColor();
    for (int row = 0; row < 3; ++row) {
        if (!(fy[row + 1] > fy[row])) continue;
        for (int col = 0; col < 3; ++col) {
            if (!(fx[col + 1] > fx[col])) continue;
            AddQuad(item, RectPoint(c, fx[col], fy[row]), RectPoint(c, fx[col], fy[row + 1]),
                    RectPoint(c, fx[col + 1], fy[row + 1]), RectPoint(c, fx[col + 1], fy[row]), color,
                    {u[col], v[row]}, {u[col + 1], v[row + 1]});
        }
    }
}

void DrawImage(const Image& image, Graphics& out) {
    Vector3 c[4];
    if (!ScreenCorners(image, c)) return;
    DrawItem item;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    const Sprite* s = image.sprite.Get();
    const Texture* t = s ? s->texture.Get() : nullptr;
    if (t) {
        item.texture = t;
        if (image.imageType == ImageType::Sliced) {
            image.ReportClampedSlicing();
            AddSlicedQuads(item, image, *s, *t, c);
            if (!item.vertices.empty()) out.SubmitOverlay(std::move(item));
            return;
        }
        float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
        uvMin = {s->rect.x / w, s->rect.y / h};
        uvMax = {(s->rect.x + s->rect.width) / w, (s->rect.y + s->rect.height) / h};
    }
    AddQuad(item, c[0], c[1], c[2], c[3], image.DrawnColor(), uvMin, uvMax);
    out.SubmitOverlay(std::move(item));
}

void DrawTextureImage(const TextureImage& image, Graphics& out) {
    Vector3 c[4];
    if (!ScreenCorners(image, c)) return;
    DrawItem item;
    item.texture = image.texture.Get();
    AddQuad(item, c[0], c[1], c[2], c[3], image.DrawnColor(), {image.uvRect.x, image.uvRect.y},
            {image.uvRect.x + image.uvRect.width, image.uvRect.y + image.uvRect.height});
    out.SubmitOverlay(std::move(item));
}

// Breaks one line (no "\n" in it) into lines no wider than `maxWidth` pixels: at the
// last space that lets the line fit (the spaces at a break are dropped), or inside a
// word that alone is wider. A line always keeps its first character, so a glyph wider
// than the rectangle still shows.
void WrapLine(const std::u32string& line, const std::vector<int>& advances, float maxWidth,
              std::vector<std::u32string>& out, std::vector<int>& widths) {
    const size_t n = line.size();
    size_t start = 0;
    for (;;) {
        int width = 0, widthAtBreak = 0;
        size_t i = start, spaceBreak = std::u32string::npos;
        bool seenWord = false;
        for (; i < n; ++i) {
            const int a = advances[i];
            if (line[i] == U' ') {
                if (seenWord && line[i - 1] != U' ') spaceBreak = i, widthAtBreak = width;
            } else {
                if (seenWord && static_cast<float>(width + a) > maxWidth) break;
                seenWord = true;
            }
            width += a;
        }
        if (i == n) {
            out.push_back(line.substr(start));
            widths.push_back(width);
            return;
        }
        size_t end = i;
        if (spaceBreak != std::u32string::npos) {
            end = spaceBreak;
            width = widthAtBreak;
        } else {
            width = 0;
            for (size_t k = start; k < end; ++k) width += advances[k];
        }
        out.push_back(line.substr(start, end - start));
        widths.push_back(width);
        start = end;
        while (start < n && line[start] == U' ') ++start;
    }
}

// The share of its rectangle's width an enlarged text may fill.
constexpr float kEnlargedWidth = 0.9f;

// A text's lines at one pixel size, before any are left out for the height.
struct TextLayout {
    GlyphAtlas* atlas = nullptr;
    std::vector<std::u32string> lines;
    std::vector<int> widths;
    float Widest() const { return widths.empty() ? 0.0f : static_cast<float>(*std::max_element(widths.begin(), widths.end())); }
    float Height() const { return static_cast<float>(atlas->LineSkip()) * static_cast<float>(lines.size()); }
};

// Explicit lines, each wrapped to `maxWidth` when the text wraps; no atlas, no layout.
std::optional<TextLayout> LayOut(const Text& text, int pixels, float maxWidth) {
    TextLayout out;
    out.atlas = GlyphAtlas::Find(GlyphAtlas::DefaultFontFile(text.fontStyle == FontStyle::Bold), pixels);
    if (!out.atlas) return std::nullopt;
    const bool wrap = text.horizontalOverflow == HorizontalOverflow::Wrap;
    std::u32string line;
    std::vector<int> advances;
    auto endLine = [&] {
        if (wrap) {
            WrapLine(line, advances, maxWidth, out.lines, out.widths);
        } else {
            out.lines.push_back(line);
            int w = 0;
            for (int a : advances) w += a;
            out.widths.push_back(w);
        }
        line.clear();
        advances.clear();
    };
    for (char32_t ch : DecodeUtf8(text.text)) {
        if (ch == U'\n') {
            endLine();
        } else if (ch != U'\r') {
            line += ch;
            advances.push_back(out.atlas->GetGlyph(ch).advance);
        }
    }
    endLine();
    return out;
}

// Lines of glyphs laid out in the rectangle by the text's anchor, in screen pixels (the
// canvas scale applied to the font size, so text stays sharp at any window size).
void DrawText(const Text& text, Graphics& out) {
    Vector3 c[4];
    if (!ScreenCorners(text, c) || text.text.empty()) return;
    float left = c[0].x, bottom = c[0].y, right = c[2].x, top = c[2].y;
    float scale = (top - bottom) / std::max(1.0f, text.Rect()->GetRect().height);
    const int basePixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    // A little slack, so a line exactly as wide as the rectangle is not broken by rounding.
    const float maxWidth = right - left + 0.01f;
    std::optional<TextLayout> layout = LayOut(text, basePixels, maxWidth);
    if (!layout) return;
    if (const float global = Text::GlobalScale(); global != 1.0f) {
        // Larger (or smaller) text, but a larger one may spill no further out of the
        // rectangle than the text at its own size does, and its lines keep off the
        // outer twentieths of the width (icons and borders sit at the sides): it steps
        // back towards its own size until it fits, in tenths of the factor, starting
        // where the widest line fits.
        const float roomX = std::max(maxWidth * kEnlargedWidth, layout->Widest()) + 0.5f;
        const float roomY = std::max(top - bottom, layout->Height()) + 0.5f;
        float factor = global;
        if (global > 1.0f && layout->Widest() > 0.0f) factor = std::clamp(roomX / layout->Widest(), 1.0f, global);
        for (;; factor = std::max(1.0f, factor - 0.1f)) {
            const int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(basePixels) * factor)));
            if (pixels == basePixels) break;
            std::optional<TextLayout> larger = LayOut(text, pixels, maxWidth);
            if (!larger) return;
            if (global < 1.0f || (larger->Widest() <= roomX && larger->Height() <= roomY)) {
                layout = std::move(larger);
                break;
            }
            if (factor <= 1.0f) break;
        }
    }
    GlyphAtlas* atlas = layout->atlas;
    std::vector<std::u32string>& lines = layout->lines;
    std::vector<int>& widths = layout->widths;

    const float lineHeight = static_cast<float>(atlas->LineSkip());
    if (text.verticalOverflow == VerticalOverflow::Truncate) {
        // The lines that wholly fit, from the first (a little slack against rounding).
        const float room = (top - bottom + 0.01f) / std::max(1.0f, lineHeight);
        const size_t fit = room > 0 ? static_cast<size_t>(room) : 0;
        if (fit < lines.size()) lines.resize(fit);
        if (lines.empty()) return;
    }
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int anchor = static_cast<int>(text.alignment);  // UpperLeft .. LowerRight, row by row
    const int column = anchor % 3, row = anchor / 3;
    float firstBaseline;
    if (row == 0) firstBaseline = top - static_cast<float>(atlas->Ascent());
    else if (row == 1) firstBaseline = (top + bottom) / 2 + blockHeight / 2 - static_cast<float>(atlas->Ascent());
    else firstBaseline = bottom + blockHeight - static_cast<float>(atlas->Ascent());

    DrawItem item;
    const Color color = text.DrawnColor();
    for (size_t i = 0; i < lines.size(); ++i) {
        float penX = column == 0 ? left : column == 1 ? (left + right - widths[i]) / 2 : right - widths[i];
        float baseline = std::round(firstBaseline - lineHeight * static_cast<float>(i));
        penX = std::round(penX);
        for (char32_t ch : lines[i]) {
            const GlyphAtlas::Glyph& g = atlas->GetGlyph(ch);
            if (g.width > 0 && g.height > 0) {
                const Texture& t = atlas->AtlasTexture();
                float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
                float x0 = penX + g.left, y1 = baseline + g.top;
                float x1 = x0 + g.width, y0 = y1 - g.height;
                AddQuad(item, {x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, color,
                        {g.x / tw, g.y / th}, {(g.x + g.width) / tw, (g.y + g.height) / th});
            }
            penX += static_cast<float>(g.advance);
        }
    }
    if (item.vertices.empty()) return;
    // Read the texture last: adding glyphs may have replaced it with a larger one.
    item.texture = &atlas->AtlasTexture();
    out.SubmitOverlay(std::move(item));
}

}  // namespace

void WidgetSystem::Render() {
    Graphics* out = World::Current().GetSubsystem<Graphics>();
    if (!out || out->SkipsDrawing()) return;
    for (DrawnWidget* g : DrawnWidgetsInDrawOrder()) {
        if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, *out);
        else if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, *out);
        else if (auto* raw = dynamic_cast<TextureImage*>(g)) DrawTextureImage(*raw, *out);
    }
}

}  // namespace engine
