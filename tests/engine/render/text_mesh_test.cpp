// Text meshes: layout (lines, widths, anchors, alignment), glyph atlases shared and grown,
// UTF-8 and missing glyphs, a missing font file, and fonts only from the resources folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/utf8.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/text_mesh.h"
#include "support/engine_fixture.h"
#include "tests/engine/render/fake_draw_context.h"

namespace engine::testing {
namespace {

class TextMeshTest : public EngineTest {
protected:
    // A new "Label" object is made per call, so the texts of one test are separate components;
    // they meet only where their font, size and style lead them to the same atlas.
    TextMesh& MakeText(std::string text, int fontSize = 20) {
        TextMesh& t = SceneObject::Create("Label").AddComponent<TextMesh>();
        t.text = std::move(text);
        t.fontSize = fontSize;
        return t;
    }
    // The drawn quads' x range, in world units.
    static std::pair<float, float> XRange(const DrawItem& item, size_t firstVertex, size_t vertexCount) {
        // The bounds start inverted so that the first vertex replaces both. An empty range would
        // return them as they are, with the low end above the high one.
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = firstVertex; i < firstVertex + vertexCount; ++i) {
            lo = std::min(lo, item.vertices[i].position.x);
            hi = std::max(hi, item.vertices[i].position.x);
        }
        return {lo, hi};
    }
};

TEST_F(TextMeshTest, CountsLinesSplitAtNewlines) {
    // A non-empty text has one line more than it has newlines, so a trailing newline opens a
    // further, empty line: "a\n" gives 2 and "\n\n" gives 3. The empty text is the exception, with
    // 0.
    const std::pair<const char*, int> cases[] = {{"", 0}, {"a", 1}, {"a\nb", 2}, {"a\n", 2}, {"\n\n", 3}};
    for (auto [text, lines] : cases) EXPECT_EQ(MakeText(text).LineCount(), lines) << text;
}

TEST_F(TextMeshTest, SizeGrowsWithTextLinesAndScale) {
    const Vector2 one = MakeText("a").LocalSize();
    EXPECT_GT(one.x, 0.0f);
    EXPECT_GT(MakeText("ab").LocalSize().x, one.x);
    EXPECT_EQ(MakeText("abc\na").LocalSize().x, MakeText("abc").LocalSize().x) << "the widest line decides";

    // Taken from a separate text, yet its metrics serve for the others here, since the same font,
    // size and style lead to one atlas.
    GlyphAtlas* atlas = MakeText("a").Atlas();
    ASSERT_NE(atlas, nullptr);
    // One atlas pixel is characterSize × 0.1 units; lines are a line distance apart.
    EXPECT_FLOAT_EQ(one.y, atlas->Height() * 0.1f);
    // Three lines have two gaps between them, so the height is one atlas height plus two line
    // skips, not three full heights.
    EXPECT_FLOAT_EQ(MakeText("a\nb\nc").LocalSize().y, (atlas->Height() + 2.0f * atlas->LineSkip()) * 0.1f);
    TextMesh& spaced = MakeText("a\nb");
    spaced.lineSpacing = 2.0f;
    // Spacing stretches the gaps and not the lines: one gap at spacing 2 adds as much as the two
    // gaps of the three-line text above.
    EXPECT_FLOAT_EQ(spaced.LocalSize().y, (atlas->Height() + 2.0f * atlas->LineSkip()) * 0.1f);

    TextMesh& big = MakeText("a");
    big.characterSize = 3.0f;
    EXPECT_FLOAT_EQ(big.LocalSize().x, one.x * 3.0f);
    EXPECT_TRUE(MakeText("").LocalSize() == Vector2(0, 0));
}

TEST_F(TextMeshTest, AnchorPutsThatPointOfTheBoxAtThePosition) {
    // Lower-left corner of the box as a multiple of its (width, height).
    const std::pair<TextAnchor, Vector2> cases[] = {
        {TextAnchor::UpperLeft, {0, -1}},       {TextAnchor::UpperCenter, {-0.5f, -1}},
        {TextAnchor::UpperRight, {-1, -1}},     {TextAnchor::MiddleLeft, {0, -0.5f}},
        {TextAnchor::MiddleCenter, {-0.5f, -0.5f}}, {TextAnchor::MiddleRight, {-1, -0.5f}},
        {TextAnchor::LowerLeft, {0, 0}},        {TextAnchor::LowerCenter, {-0.5f, 0}},
        {TextAnchor::LowerRight, {-1, 0}},
    };
    for (auto [anchor, corner] : cases) {
        SCOPED_TRACE(static_cast<int>(anchor));
        TextMesh& t = MakeText("Score\n120/3");
        t.anchor = anchor;
        t.GetTransform().Position({5, 1, 2});
        // The rectangle is relative to the object's position and its x and y are the lower-left
        // corner. With MiddleCenter a box 4 wide starts at x = -2; with UpperLeft its y is minus
        // the full height, so the text hangs below the position.
        Rect r = t.LocalRect();
        EXPECT_NEAR(r.x, corner.x * r.width, 1e-4f);
        EXPECT_NEAR(r.y, corner.y * r.height, 1e-4f);
        Bounds b = t.WorldBounds();
        // No rotation or scale is set, so the world box is the local one moved by the position: a
        // local x of -2 becomes 3.
        EXPECT_NEAR(b.Min().x, 5 + r.x, 1e-4f);
        EXPECT_NEAR(b.Min().y, 1 + r.y, 1e-4f);
        EXPECT_NEAR(b.Size().x, r.width, 1e-4f);

        // The drawn glyphs stay inside the box.
        FakeDrawContext context;
        t.Draw(context);
        ASSERT_EQ(context.items.size(), 1u);
        for (const DrawVertex& v : context.items[0].vertices) {
            // Sideways, 0.2 units of slack equal two atlas pixels at the default character size,
            // because a glyph's ink may reach a little past its advance. Vertically only rounding
            // is allowed for.
            EXPECT_GE(v.position.x, b.Min().x - 0.2f);
            EXPECT_LE(v.position.x, b.Max().x + 0.2f);
            EXPECT_GE(v.position.y, b.Min().y - 1e-3f);
            EXPECT_LE(v.position.y, b.Max().y + 1e-3f);
            EXPECT_FLOAT_EQ(v.position.z, 2.0f);
        }
    }
}

TEST_F(TextMeshTest, AlignmentPlacesShortLinesInTheBox) {
    // The short first line "i" is one quad; its place in the width of "WWWWWW" shows the alignment.
    const std::pair<TextAlignment, float> cases[] = {
        {TextAlignment::Left, 0.0f}, {TextAlignment::Center, 0.5f}, {TextAlignment::Right, 1.0f}};
    for (auto [alignment, where] : cases) {
        SCOPED_TRACE(static_cast<int>(alignment));
        TextMesh& t = MakeText("i\nWWWWWW");
        t.alignment = alignment;
        FakeDrawContext context;
        t.Draw(context);
        ASSERT_EQ(context.items.size(), 1u);
        // Seven glyphs, "i" and six "W", with four corners each; the newline adds no quad.
        ASSERT_EQ(context.items[0].vertices.size(), 7u * 4u);
        // Quads come in text order, so vertices 0 to 3 belong to the "i" of the first line.
        auto [lo, hi] = XRange(context.items[0], 0, 4);
        const float width = t.LocalSize().x;
        // The middle of the "i" is compared with a point in the box. For a box 10 wide that is 0,
        // 5 or 10, give or take 1; the slack covers half the glyph's own width, since at the left
        // and right the glyph's edge, not its middle, meets the side.
        EXPECT_NEAR((lo + hi) * 0.5f, where * width, 0.1f * width) << lo << " .. " << hi;
    }
}

TEST_F(TextMeshTest, DrawsGlyphQuadsFromTheSharedAtlasInTheTextColour) {
    TextMesh& t = MakeText("a b");
    t.color = Color(1, 0, 0, 1);
    // The material's colour multiplies the text's, channel by channel: (1, 0, 0, 1) times 0.5
    // throughout gives the (0.5, 0, 0, 0.5) expected on the vertices below.
    t.OwnMaterial().MainColor(Color(0.5f, 0.5f, 0.5f, 0.5f));
    t.sortingOrder = 3;
    FakeDrawContext context;
    t.Draw(context);
    ASSERT_EQ(context.items.size(), 1u);
    const DrawItem& item = context.items[0];
    EXPECT_EQ(item.texture, &t.Atlas()->AtlasTexture());
    EXPECT_EQ(item.vertices.size(), 8u) << "the space draws no quad";
    // Two quads of two triangles, so 2 × 6 indices.
    EXPECT_EQ(item.indices.size(), 12u);
    EXPECT_EQ(item.sortingOrder, 3);
    EXPECT_EQ(item.vertices[0].color, Color(0.5f, 0, 0, 0.5f));
    // The quad's texture rectangle holds the glyph's coverage.
    const Texture& atlas = *item.texture;
    // Corners 0 and 2 are diagonally opposite, so the mean of their coordinates is the centre of
    // the glyph's rectangle.
    const Vector2 uv = (item.vertices[0].uv + item.vertices[2].uv) * 0.5f;
    // The strongest of the 5 × 5 pixels around the centre is taken, because the exact centre of an
    // "a" may fall in a gap between strokes.
    int maxAlpha = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            maxAlpha = std::max<int>(maxAlpha, atlas.GetPixel(static_cast<int>(uv.x * atlas.Width()) + dx,
                                                              static_cast<int>(uv.y * atlas.Height()) + dy).a);
    EXPECT_GT(maxAlpha, 128);
}

TEST_F(TextMeshTest, AtlasIsSharedPerFontAndSizeAndHoldsEachGlyphOnce) {
    TextMesh& first = MakeText("abc");
    TextMesh& second = MakeText("cab");
    FakeDrawContext context;
    first.Draw(context);
    GlyphAtlas* atlas = first.Atlas();
    ASSERT_NE(atlas, nullptr);
    // Counted after the first draw, when a, b and c are already in. The checks below compare with
    // this number, so glyphs that the atlas might hold for its own use do not matter.
    const size_t glyphs = atlas->GlyphCount();
    const uint64_t version = atlas->AtlasTexture().Version();
    second.Draw(context);
    EXPECT_EQ(second.Atlas(), atlas);
    EXPECT_EQ(atlas->GlyphCount(), glyphs);
    EXPECT_EQ(atlas->AtlasTexture().Version(), version) << "no new pixels for known glyphs";
    EXPECT_EQ(context.items[0].texture, context.items[1].texture);

    second.text = "abcd";
    second.Draw(context);
    // Of "abcd" only the d is new.
    EXPECT_EQ(atlas->GlyphCount(), glyphs + 1);

    TextMesh& bold = MakeText("abc");
    bold.fontStyle = FontStyle::Bold;
    TextMesh& larger = MakeText("abc", 40);
    EXPECT_NE(bold.Atlas(), atlas);
    EXPECT_NE(larger.Atlas(), atlas);
    EXPECT_NE(larger.Atlas(), bold.Atlas());
    // Size 40 against 20 should about double the height; the factor 1.8 leaves room for metrics
    // rounded to whole pixels.
    EXPECT_GT(larger.LocalSize().y, first.LocalSize().y * 1.8f);
}

TEST_F(TextMeshTest, FullAtlasGrowsKeepingItsGlyphs) {
    TextMesh& t = MakeText("A", 96);
    FakeDrawContext context;
    t.Draw(context);
    GlyphAtlas& atlas = *t.Atlas();
    // A copy, so that the place of the "A" before the growth is still known afterwards. The same
    // coordinates are then read from the grown texture, which means that growing may enlarge the
    // atlas but must not move a glyph.
    const GlyphAtlas::Glyph a = atlas.GetGlyph(U'A');
    std::vector<Color32> before;
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x) before.push_back(atlas.AtlasTexture().GetPixel(x, y));

    // The 94 printable ASCII characters and the accented capitals at size 96 need more room than
    // 256 × 256 pixels, which forces the growth during a single draw.
    std::string many;
    for (char c = '!'; c <= '~'; ++c) many += c;
    many += "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞß";
    t.text = many;
    // Without this, item 0 below would still be the draw made before the growth.
    context.items.clear();
    t.Draw(context);
    const Texture& grown = atlas.AtlasTexture();
    EXPECT_GT(grown.Width() * grown.Height(), 256 * 256);
    EXPECT_EQ(context.items.at(0).texture, &grown);
    std::vector<Color32> after;
    for (int y = a.y; y < a.y + a.height; ++y)
        for (int x = a.x; x < a.x + a.width; ++x) after.push_back(grown.GetPixel(x, y));
    EXPECT_EQ(before, after);
    // Every texture rectangle lies inside the grown texture.
    for (const DrawVertex& v : context.items[0].vertices) {
        // Coordinates are fractions of the texture's size, so quads must be built with the size
        // after the growth: a glyph at pixel 300 divided by an old width of 256 would give about
        // 1.17.
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

TEST_F(TextMeshTest, UnknownCodePointsShareTheMissingGlyph) {
    TextMesh& t = MakeText("x");
    FakeDrawContext context;
    t.Draw(context);
    context.items.clear();
    GlyphAtlas& atlas = *t.Atlas();
    EXPECT_TRUE(atlas.HasGlyph(U'é'));
    EXPECT_FALSE(atlas.HasGlyph(U'\u4E00'));
    const size_t glyphs = atlas.GlyphCount();
    t.text = "\u4E00\u4E01\u4E02";  // CJK, which DejaVu Sans lacks
    t.Draw(context);
    EXPECT_EQ(atlas.GlyphCount(), glyphs + 1);
    ASSERT_EQ(context.items.size(), 1u);
    EXPECT_EQ(context.items[0].vertices.size(), 12u) << "each unknown character is drawn";
    EXPECT_GT(t.LocalSize().x, 0.0f);
}

TEST_F(TextMeshTest, DecodesUtf8AndReplacesMalformedBytes) {
    // Valid sequences are combined, as in C3 A9: 3 × 64 + 41 = 233, which is U+00E9. A malformed
    // sequence gives one U+FFFD per byte, not one per sequence, so the three bytes of a surrogate
    // give three. The literal "a\xFF" "b" is split because the b would otherwise be read as
    // another hex digit of the escape.
    const std::pair<std::string, std::u32string> cases[] = {
        {"ab", U"ab"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8F\x8F", U"\U0001F3CF"},
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\xC0\x80", U"\uFFFD\uFFFD"},          // overlong
        {"\xE2\x82", U"\uFFFD\uFFFD"},          // cut short
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
    };
    for (const auto& [bytes, decoded] : cases) EXPECT_EQ(DecodeUtf8(bytes), decoded);
}

TEST_F(TextMeshTest, MissingFontFileIsOneErrorAndDrawsNothing) {
    TextMesh& t = MakeText("Hello");
    t.font = "fonts/no-such-font.ttf";
    FakeDrawContext context;
    t.Draw(context);
    // The second draw, and the second text with the same font below, must find the failure
    // remembered; trying the file anew would log further errors.
    t.Draw(context);
    MakeText("again").font = t.font;
    StepFrames(2);
    EXPECT_TRUE(context.items.empty());
    EXPECT_EQ(t.Atlas(), nullptr);
    EXPECT_TRUE(t.LocalSize() == Vector2(0, 0));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("Text: cannot open font " + (TempDir() / "resources" / t.font).string()));
}

// A text mesh's font is a file below the resources folder, or empty for the default: the
// field never opens a file elsewhere on the system.
TEST_F(TextMeshTest, FontsAreResourcesOrTheDefaultAndNothingElse) {
    namespace fs = std::filesystem;
    // The copies below are made from a font that is known to load, so a refusal can come only from
    // where the file lies and not from its content.
    const std::string system = GlyphAtlas::DefaultFontFile(false);
    fs::create_directories(TempDir() / "resources" / "fonts");
    fs::create_directories(TempDir() / "outside");
    fs::copy_file(system, TempDir() / "resources" / "fonts" / "sans.ttf");
    fs::copy_file(system, TempDir() / "outside" / "sans.ttf");
    // By its name the link is below the resources folder, but its target is not. It is refused, so
    // the check has to follow links and cannot rest on the text of the path.
    fs::create_symlink(TempDir() / "outside" / "sans.ttf", TempDir() / "resources" / "fonts" / "link.ttf");
    const std::string refused = " refused: a font is a file below the resources folder (or empty for the default)";
    struct Case {
        std::string font;
        const char* error;  // nullptr: the text draws
    };
    // The accepted names also show that the extension may be left out: "fonts/sans" finds
    // sans.ttf. The error pointers refer into `refused`, which must stay unchanged while the cases
    // are in use.
    const Case cases[] = {
        {"", nullptr},
        {"fonts/sans.ttf", nullptr},
        {"fonts/sans", nullptr},
        {system, refused.c_str()},
        {"../outside/sans.ttf", refused.c_str()},
        {"fonts/link.ttf", refused.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        log.Clear();
        TextMesh& t = MakeText("Hello");
        t.font = c.font;
        FakeDrawContext context;
        t.Draw(context);
        t.Draw(context);
        StepFrames(2);
        // Both draws add an item when the font is accepted, and neither does when it is refused.
        EXPECT_EQ(context.items.size(), c.error ? 0u : 2u);
        EXPECT_EQ(t.Atlas() != nullptr, c.error == nullptr);
        // The whole log is compared, so a refusal repeated on the second draw or in the stepped
        // frames would fail here.
        if (c.error)
            EXPECT_EQ(log.Texts(), std::vector<std::string>{"Text: font \"" + c.font + "\"" + c.error});
        else
            EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
    }
}

}  // namespace
}  // namespace engine::testing
