// Drawing of the interface widgets: every graphic of the active canvases, in drawing
// order, as screen-space items of the graphics overlay.

#include <algorithm>
#include <cmath>

#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"

namespace engine {

namespace {

// The rectangle's corners on the screen (lower-left, upper-left, upper-right, lower-right).
bool ScreenCorners(const Graphic& g, Vector3 (&c)[4]) {
    RectTransform* rt = g.Rect();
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

void DrawImage(const Image& image, Graphics& out) {
    Vector3 c[4];
    if (!ScreenCorners(image, c)) return;
    DrawItem item;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (const Sprite* s = image.sprite.Get()) {
        const Texture* t = s->texture.Get();
        if (t) {
            item.texture = t;
            float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
            uvMin = {s->rect.x / w, s->rect.y / h};
            uvMax = {(s->rect.x + s->rect.width) / w, (s->rect.y + s->rect.height) / h};
        }
    }
    AddQuad(item, c[0], c[1], c[2], c[3], image.DrawnColor(), uvMin, uvMax);
    out.SubmitOverlay(std::move(item));
}

void DrawRawImage(const RawImage& image, Graphics& out) {
    Vector3 c[4];
    if (!ScreenCorners(image, c)) return;
    DrawItem item;
    item.texture = image.texture.Get();
    AddQuad(item, c[0], c[1], c[2], c[3], image.DrawnColor(), {image.uvRect.x, image.uvRect.y},
            {image.uvRect.x + image.uvRect.width, image.uvRect.y + image.uvRect.height});
    out.SubmitOverlay(std::move(item));
}

// Lines of glyphs laid out in the rectangle by the text's anchor, in screen pixels (the
// canvas scale applied to the font size, so text stays sharp at any window size).
void DrawText(const Text& text, Graphics& out) {
    Vector3 c[4];
    if (!ScreenCorners(text, c) || text.text.empty()) return;
    float left = c[0].x, bottom = c[0].y, right = c[2].x, top = c[2].y;
    float scale = (top - bottom) / std::max(1.0f, text.Rect()->GetRect().height);
    int pixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    GlyphAtlas* atlas = GlyphAtlas::Find(GlyphAtlas::DefaultFontFile(text.fontStyle == FontStyle::Bold), pixels);
    if (!atlas) return;

    std::u32string all = DecodeUtf8(text.text);
    std::vector<std::u32string> lines{{}};
    for (char32_t ch : all) {
        if (ch == U'\n') lines.emplace_back();
        else if (ch != U'\r') lines.back() += ch;
    }
    std::vector<int> widths;
    for (const auto& line : lines) {
        int w = 0;
        for (char32_t ch : line) w += atlas->GetGlyph(ch).advance;
        widths.push_back(w);
    }
    const float lineHeight = static_cast<float>(atlas->LineSkip());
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
    Graphics* out = Graphics::Current();
    if (!out || out->SkipsDrawing()) return;
    for (Graphic* g : GraphicsInDrawOrder()) {
        if (auto* text = dynamic_cast<Text*>(g)) DrawText(*text, *out);
        else if (auto* image = dynamic_cast<Image*>(g)) DrawImage(*image, *out);
        else if (auto* raw = dynamic_cast<RawImage*>(g)) DrawRawImage(*raw, *out);
    }
}

}  // namespace engine
