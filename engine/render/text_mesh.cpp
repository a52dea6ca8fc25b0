/*
 * Lays out UTF-8 text as glyph quads and submits them as one draw item. Arrange works in atlas
 * pixels, from the upper-left corner of the text block with y up; LocalRect scales the block's
 * size and places it by the anchor, and Draw moves the quads into that box and on to world space.
 * Empty text, or a font that is not found, gives an empty rectangle and draws nothing.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/core/transform.h"
#include "engine/render/glyph_atlas.h"

namespace engine {

namespace {

// Splits decoded text into lines at '\n'.
std::vector<std::u32string_view> SplitLines(const std::u32string& text) {
    // The views point into `text`, so the decoded string must outlive them. A trailing newline
    // gives a last, empty line: "a\n" becomes "a" and "".
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(U'\n', start);
        lines.emplace_back(std::u32string_view(text).substr(start, end == std::u32string::npos ? end : end - start));
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

GlyphAtlas* TextMesh::Atlas() const {
    return GlyphAtlas::FindFont(font, fontStyle == FontStyle::Bold, fontSize > 0 ? fontSize : kDefaultFontSize);
}

int TextMesh::LineCount() const {
    if (text.empty()) return 0;
    // Counting bytes works on undecoded text, as no multi-byte UTF-8 sequence contains the byte
    // for '\n'. The result agrees with SplitLines.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TextMesh::Layout TextMesh::Arrange(GlyphAtlas& atlas, bool withQuads) const {
    Layout layout;
    if (text.empty()) return layout;
    const std::u32string decoded = DecodeUtf8(text);
    const auto lines = SplitLines(decoded);
    const float lineStep = static_cast<float>(atlas.LineSkip()) * lineSpacing;
    // A tab moves the pen by a fixed width rather than to the next tab stop.
    const float tab = static_cast<float>(atlas.GetGlyph(U' ').advance) * tabSize;

    // Pen advance of one character; 0 for control characters other than tab.
    auto advanceOf = [&](char32_t c) -> float {
        if (c == U'\t') return tab;
        // A carriage return falls here, so "\r\n" measures the same as "\n".
        if (c < 0x20 || c == 0x7F) return 0.0f;
        return static_cast<float>(atlas.GetGlyph(c).advance);
    };
    // Widths come first: centred and right-aligned lines need the widest one before their quads
    // can be placed.
    std::vector<float> widths;
    for (auto line : lines) {
        float w = 0;
        for (char32_t c : line) w += advanceOf(c);
        widths.push_back(w);
        layout.width = std::max(layout.width, w);
    }
    // The first line takes the full height and later ones a step each: height 20, step 24 and
    // three lines give 68.
    layout.height = static_cast<float>(atlas.Height()) + static_cast<float>(lines.size() - 1) * lineStep;
    if (!withQuads) return layout;

    for (size_t i = 0; i < lines.size(); ++i) {
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or right.
        float pen = alignment == TextAlignment::Left     ? 0.0f
                    : alignment == TextAlignment::Center ? (layout.width - widths[i]) * 0.5f
                                                         : layout.width - widths[i];
        // Baselines go down from the block's top at 0: with ascent 16 and step 24 they are -16,
        // -40 and so on.
        const float baseline = -static_cast<float>(atlas.Ascent()) - static_cast<float>(i) * lineStep;
        for (char32_t c : lines[i]) {
            if (c >= 0x20 && c != 0x7F) {
                const GlyphAtlas::Glyph& g = atlas.GetGlyph(c);
                // A glyph without a picture gets no quad, but the pen still advances below.
                if (g.width > 0) {
                    float x0 = pen + static_cast<float>(g.left), y1 = baseline + static_cast<float>(g.top);
                    layout.quads.push_back({x0, y1 - static_cast<float>(g.height), x0 + static_cast<float>(g.width),
                                            y1, g.x, g.y, g.width, g.height});
                }
            }
            pen += advanceOf(c);
        }
    }
    return layout;
}

Vector2 TextMesh::LocalSize() const {
    Rect r = LocalRect();
    return {r.width, r.height};
}

Rect TextMesh::LocalRect() const {
    GlyphAtlas* atlas = text.empty() ? nullptr : Atlas();
    if (!atlas) return {};
    Layout layout = Arrange(*atlas, false);
    const float w = layout.width * Scale(), h = layout.height * Scale();
    const auto index = static_cast<int>(anchor);
    // Relies on the anchor's values running row by row, three to a row. Index 4 gives column 1,
    // row 1, so a box 10 by 4 has left -5 and top 2, centred on the origin.
    const int column = index % 3, row = index / 3;  // row 0 upper, 2 lower
    const float left = -static_cast<float>(column) * w * 0.5f;
    const float top = static_cast<float>(row) * h * 0.5f;
    return {left, top - h, w, h};
}

Bounds TextMesh::WorldBounds() const {
    const Transform& t = GetTransform();
    Rect r = LocalRect();
    // All four corners are needed, as under a rotation any of them may be the outermost.
    Bounds box(t.TransformPoint({r.x, r.y, 0}), Vector3());
    box.Encapsulate(t.TransformPoint({r.xMax(), r.y, 0}));
    box.Encapsulate(t.TransformPoint({r.xMax(), r.yMax(), 0}));
    box.Encapsulate(t.TransformPoint({r.x, r.yMax(), 0}));
    return box;
}

void TextMesh::Draw(DrawContext& context) const {
    GlyphAtlas* atlas = text.empty() ? nullptr : Atlas();
    if (!atlas) return;
    Layout layout = Arrange(*atlas, true);
    // Text of spaces alone can have a size and still leave nothing to draw.
    if (layout.quads.empty()) return;
    const Rect box = LocalRect();
    const float scale = Scale();
    const float originX = box.x, originY = box.yMax();  // the box's upper-left corner

    const Material* material = DrawnMaterial();
    Color tint = color;
    if (material && material->HasColor("_Color")) tint = tint * material->MainColor();
    // Read the texture after arranging: new glyphs may have grown it.
    const Texture& texture = atlas->AtlasTexture();
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const Matrix4 toWorld = GetTransform().LocalToWorldMatrix();

    DrawItem item;
    item.texture = &texture;
    item.vertices.reserve(layout.quads.size() * 4);
    item.indices.reserve(layout.quads.size() * 6);
    for (const Quad& q : layout.quads) {
        auto at = [&](float x, float y) {
            return toWorld.MultiplyPointAffine({originX + x * scale, originY + y * scale, 0.0f});
        };
        const float u0 = static_cast<float>(q.u) / tw, v0 = static_cast<float>(q.v) / th;
        const float u1 = static_cast<float>(q.u + q.w) / tw, v1 = static_cast<float>(q.v + q.h) / th;
        const auto base = static_cast<int32_t>(item.vertices.size());
        item.vertices.push_back({at(q.x0, q.y0), tint, {u0, v0}});
        item.vertices.push_back({at(q.x1, q.y0), tint, {u1, v0}});
        item.vertices.push_back({at(q.x1, q.y1), tint, {u1, v1}});
        item.vertices.push_back({at(q.x0, q.y1), tint, {u0, v1}});
        // Indices count from this quad's first vertex: the third quad has base 8 and adds 8, 9,
        // 10, 8, 10, 11.
        for (int32_t k : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + k);
    }
    item.renderQueue = material ? material->RenderQueue() : Material::kGeometryQueue;
    item.sortingOrder = sortingOrder;
    // Sorting uses the object's position, so the anchor does not affect it.
    item.sortPoint = GetTransform().Position();
    context.Submit(std::move(item));
}

}  // namespace engine
