// Widgets drawn into a headless picture: sliced images and wrapped, truncated text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

// A headless picture of 320 × 240 pixels behind a canvas laid out for 320 × 240 units
// divided by `scale`, so one canvas unit is `scale` pixels.
class WidgetDrawing : public testing::EngineTest {
protected:
    void Install(int scale) {
        graphics = &world().AddSubsystem<Graphics>(BackendKind::Headless, GraphicsOptions{kWidth, kHeight, "widgets"});
        SceneObject& cam = SceneObject::Create("Camera");
        cam.GetTransform().Position({0, 0, -10});
        cam.AddComponent<Camera>().backgroundColor = Color(0, 0, 0, 1);
        canvas = &SceneObject::Create("Canvas", true);
        Canvas& c = canvas->AddComponent<Canvas>();
        c.referenceResolution = {static_cast<float>(kWidth / scale), static_cast<float>(kHeight / scale)};
        c.Refresh();
        World::Current().AddSubsystem<WidgetSystem>();
    }

    // A widget whose rectangle's lower-left corner is `at` (canvas units from the canvas's).
    template <class T>
    T& Widget(Vector2 at, Vector2 size) {
        auto& object = SceneObject::Create("Widget", true);
        object.GetTransform().SetParent(&canvas->GetTransform(), false);
        auto* rt = object.GetRectangleTransform();
        rt->AnchorMin({0, 0});
        rt->AnchorMax({0, 0});
        rt->Pivot({0, 0});
        rt->SizeDelta(size);
        rt->AnchoredPosition(at);
        return object.AddComponent<T>();
    }

    std::vector<Color32> Frame() {
        StepFrames(1);
        return graphics->ReadPixels();
    }

    static constexpr int kWidth = 320, kHeight = 240;
    Graphics* graphics = nullptr;
    SceneObject* canvas = nullptr;
};

// --- sliced images -------------------------------------------------------------------

class SlicedImage : public WidgetDrawing {
protected:
    // A w × h sprite whose texels show which of the nine pieces of `border` (left,
    // bottom, right, top) they lie in: red = 60 + 80 × column, green = 60 + 80 × row.
    Sprite& PieceSprite(int w, int h, Vector4 border) {
        Texture& t = world().CreateAsset<Texture>("pieces", w, h);
        t.filterMode = Texture::FilterMode::Point;
        std::vector<Color32> pixels;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int col = x < border.x ? 0 : x < w - border.z ? 1 : 2;
                int row = y < border.y ? 0 : y < h - border.w ? 1 : 2;
                pixels.push_back({static_cast<uint8_t>(60 + 80 * col), static_cast<uint8_t>(60 + 80 * row), 255, 255});
            }
        t.SetPixels(pixels);
        return Sprite::Create(t);
    }

    // The piece (column × 10 + row) a picture pixel shows, or -1 for the background.
    int PieceAt(int x, int y) const {
        Color32 c = graphics->ReadPixel(x, y);
        if (c == kBlack) return -1;
        return (c.r - 60) / 80 * 10 + (c.g - 60) / 80;
    }

    // Checks every pixel around the rectangle (xs[0], ys[0]) .. (xs[3], ys[3]) cut at
    // xs[1], xs[2] and ys[1], ys[2]. The outline is exact; at the cuts inside, a pixel may
    // show the piece `tolerance` pixels away, since the software back end's sampling can
    // be a texel off (hence sprites with more texels than the pixels they cover).
    void ExpectPieces(const int (&xs)[4], const int (&ys)[4], int tolerance = 1) {
        auto piece = [](int p, const int (&cuts)[4]) { return p < cuts[1] ? 0 : p < cuts[2] ? 1 : 2; };
        auto near = [&](int p, int found, const int (&cuts)[4]) {
            for (int q = std::max(cuts[0], p - tolerance); q <= std::min(cuts[3] - 1, p + tolerance); ++q)
                if (piece(q, cuts) == found) return true;
            return false;
        };
        for (int y = ys[0] - 2; y < ys[3] + 2; ++y)
            for (int x = xs[0] - 2; x < xs[3] + 2; ++x) {
                const bool inside = x >= xs[0] && x < xs[3] && y >= ys[0] && y < ys[3];
                const int found = PieceAt(x, y);
                ASSERT_EQ(found >= 0, inside) << "at pixel (" << x << ", " << y << ")";
                if (!inside) continue;
                ASSERT_TRUE(near(x, found / 10, xs) && near(y, found % 10, ys))
                    << "piece " << found / 10 << ", " << found % 10 << " at pixel (" << x << ", " << y << ")";
            }
    }
};

TEST_F(SlicedImage, CornersKeepTheirSizeWhileEdgesAndMiddleStretch) {
    Install(2);
    Image& image = Widget<Image>({30, 20}, {60, 40});  // pixels (60, 40) .. (180, 120)
    image.sprite = &PieceSprite(160, 160, {16, 16, 16, 16});
    image.imageType = ImageType::Sliced;
    image.border = {16, 16, 16, 16};
    log.Clear();
    // 16 texture pixels × 2 pixels per canvas unit: 32-pixel corners, edges stretched
    // to fill the 120 × 80 rectangle.
    StepFrames(1);
    ExpectPieces({60, 92, 148, 180}, {40, 72, 88, 120}, 2);
    // The multiplier divides them.
    image.pixelsPerUnitMultiplier = 2;
    StepFrames(1);
    ExpectPieces({60, 76, 164, 180}, {40, 56, 104, 120});
    image.pixelsPerUnitMultiplier = 4;
    StepFrames(1);
    ExpectPieces({60, 68, 172, 180}, {40, 48, 112, 120});

    // Each side on its own (left 8, bottom 24, right 16, top 0 texture pixels).
    image.sprite = &PieceSprite(160, 160, {8, 24, 16, 0});
    image.border = {8, 24, 16, 0};
    image.pixelsPerUnitMultiplier = 2;
    StepFrames(1);
    ExpectPieces({60, 68, 164, 180}, {40, 64, 120, 120});
    EXPECT_TRUE(log.Lines().empty()) << log.Texts().front();
}

TEST_F(SlicedImage, BordersShrinkInProportionInARectangleSmallerThanThem) {
    Install(1);
    // Left 8 + right 24 over 16 units: 4 and 12; bottom 16 + top 16 over 24: 12 and 12.
    // Nothing of the edges or the middle shows.
    Image& image = Widget<Image>({100, 100}, {16, 24});
    image.sprite = &PieceSprite(160, 160, {8, 16, 24, 16});
    image.imageType = ImageType::Sliced;
    image.border = {8, 16, 24, 16};
    StepFrames(1);
    ExpectPieces({100, 104, 104, 116}, {100, 112, 112, 124});
}

TEST_F(SlicedImage, SimpleStretchesTheWholeSpriteWhateverTheBorder) {
    Install(1);
    // Each piece of the 160-pixel sprite at half its size.
    Image& image = Widget<Image>({30, 20}, {80, 80});
    image.sprite = &PieceSprite(160, 160, {16, 16, 16, 16});
    image.border = {16, 16, 16, 16};
    StepFrames(1);
    ExpectPieces({30, 38, 102, 110}, {20, 28, 92, 100});
}

TEST_F(SlicedImage, BordersBeyondTheSpriteAreClampedAndReportedOnce) {
    Install(1);
    Image& image = Widget<Image>({0, 0}, {40, 40});
    image.Owner().Name("Panel");
    image.sprite = &PieceSprite(12, 8, {0, 0, 0, 0});
    image.imageType = ImageType::Sliced;
    struct Case {
        Vector4 border, used;
    };
    for (Case c : {Case{{4, 2, 4, 2}, {4, 2, 4, 2}},    // fits: as given
                   Case{{-3, 2, 5, -1}, {0, 2, 5, 0}},  // negative sides count as 0
                   Case{{9, 2, 9, 2}, {6, 2, 6, 2}},    // too wide: shrunk in proportion
                   Case{{3, 12, 0, 4}, {3, 6, 0, 2}},   // too tall
                   Case{{20, 0, -5, 0}, {12, 0, 0, 0}}}) {
        image.border = c.border;
        EXPECT_EQ(image.SlicedBorder(), c.used) << c.border.x << ", " << c.border.y << ", " << c.border.z << ", "
                                                << c.border.w;
    }
    image.sprite = {};
    EXPECT_EQ(image.SlicedBorder(), Vector4());

    image.sprite = &PieceSprite(12, 8, {0, 0, 0, 0});
    image.border = {9, 2, 9, 2};
    image.pixelsPerUnitMultiplier = 0;
    EXPECT_EQ(image.SlicedMultiplier(), 1.0f);
    log.Clear();
    StepFrames(3);
    ASSERT_EQ(log.Lines().size(), 1u) << "reported once, not every frame";
    const std::string& warning = log.Lines().front().text;
    EXPECT_EQ(log.Lines().front().level, LogLevel::Warning);
    EXPECT_NE(warning.find("Image on 'Panel'"), std::string::npos) << warning;
    EXPECT_NE(warning.find("12 x 8"), std::string::npos) << warning;
    EXPECT_NE(warning.find("drawn with (6, 2, 6, 2)"), std::string::npos) << warning;
    EXPECT_NE(warning.find("pixelsPerUnitMultiplier 0"), std::string::npos) << warning;
}

TEST_F(SlicedImage, SceneFilesSetTheSlicingAndWrappingFields) {
    auto doc = SceneFile::Parse(R"({ "objects": [ { "name": "Panel", "rect": { "sizeDelta": [100, 50] },
        "components": [
          { "type": "Image", "fields": { "imageType": "Sliced", "border": [16, 8, 4, 2],
                                         "pixelsPerUnitMultiplier": 2 } },
          { "type": "Text", "fields": { "horizontalOverflow": "Overflow", "verticalOverflow": "Truncate" } } ] } ] })",
                                "panel.json");
    ASSERT_TRUE(doc);
    ASSERT_TRUE(SceneFile::Instantiate(*doc, "panel.json", world().CurrentScene())) << log.Texts().back();
    SceneObject* panel = SceneObject::Find("Panel");
    ASSERT_NE(panel, nullptr);
    const Image* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->imageType, ImageType::Sliced);
    EXPECT_EQ(image->border, Vector4(16, 8, 4, 2));
    EXPECT_EQ(image->pixelsPerUnitMultiplier, 2.0f);
    const Text* text = panel->GetComponent<Text>();
    EXPECT_EQ(text->horizontalOverflow, HorizontalOverflow::Overflow);
    EXPECT_EQ(text->verticalOverflow, VerticalOverflow::Truncate);

    // The defaults: simple images, text that wraps and may run below its rectangle.
    EXPECT_EQ(Image().imageType, ImageType::Simple);
    EXPECT_EQ(Text().horizontalOverflow, HorizontalOverflow::Wrap);
    EXPECT_EQ(Text().verticalOverflow, VerticalOverflow::Overflow);
}

// --- wrapped text --------------------------------------------------------------------

// Text at one pixel per canvas unit, white on black. Wrapped layouts are checked
// against the same lines broken by hand with "\n" and drawn without wrapping.
class WrappedText : public WidgetDrawing {
protected:
    void SetUp() override {
        WidgetDrawing::SetUp();
        Install(1);
        atlas = GlyphAtlas::Find(GlyphAtlas::DefaultFontFile(false), kFontSize);
        ASSERT_NE(atlas, nullptr);
    }

    Text& Label(Vector2 at, Vector2 size, std::string s) {
        Text& t = Widget<Text>(at, size);
        t.text = std::move(s);
        t.fontSize = kFontSize;
        t.color = Color::White();
        return t;
    }

    // Pixel width of a line at the test's font size.
    int Width(const std::u32string& s) const {
        int w = 0;
        for (char32_t c : s) w += atlas->GetGlyph(c).advance;
        return w;
    }

    // The width (pixels) of a rectangle that holds each of `lines` (two pixels to spare),
    // checked to be too narrow for a line with the next one's first word added.
    int WidthFor(const std::vector<std::u32string>& lines) const {
        int width = 0;
        for (const auto& l : lines) width = std::max(width, Width(l) + 2);
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            std::u32string longer = lines[i] + U" " + lines[i + 1].substr(0, lines[i + 1].find(U' '));
            EXPECT_GT(Width(longer), width) << "the layout wanted is not the one that fits";
        }
        return width;
    }

    // The picture drawn with `text` laid out as given, no wrapping.
    std::vector<Color32> ByHand(Text& label, const std::string& text) {
        const std::string kept = label.text;
        const HorizontalOverflow mode = label.horizontalOverflow;
        label.text = text;
        label.horizontalOverflow = HorizontalOverflow::Overflow;
        std::vector<Color32> picture = Frame();
        label.text = kept;
        label.horizontalOverflow = mode;
        return picture;
    }

    // Horizontal bands of rows holding ink, bottom first: their inked columns' extent.
    struct Band {
        int bottom, top, left, right;  // inclusive pixels
    };
    std::vector<Band> Bands() const {
        std::vector<Band> bands;
        bool open = false;
        for (int y = 0; y < kHeight; ++y) {
            int left = kWidth, right = -1;
            for (int x = 0; x < kWidth; ++x)
                if (graphics->ReadPixel(x, y).r > 0) left = std::min(left, x), right = std::max(right, x);
            if (right < 0) {
                open = false;
                continue;
            }
            if (!open) bands.push_back({y, y, left, right});
            Band& b = bands.back();
            b.top = y;
            b.left = std::min(b.left, left);
            b.right = std::max(b.right, right);
            open = true;
        }
        return bands;
    }

    static constexpr int kFontSize = 14;
    GlyphAtlas* atlas = nullptr;
};

TEST_F(WrappedText, ALongLineBreaksAtSpacesToFitTheRectangle) {
    const int width = WidthFor({U"the quick brown", U"fox jumps over"});
    Text& label = Label({10, 20}, {static_cast<float>(width), 200}, "the quick brown fox jumps over");
    const std::vector<Color32> wrapped = Frame();
    ASSERT_EQ(Bands().size(), 2u);
    for (const Band& b : Bands()) EXPECT_LT(b.right, 10 + width) << "ink past the rectangle's right side";
    EXPECT_EQ(wrapped, ByHand(label, "the quick brown\nfox jumps over"));

    // Spaces at a break are dropped; those inside a line are kept.
    label.text = "the  quick   brown     fox";
    label.Rect()->SizeDelta({static_cast<float>(WidthFor({U"the  quick   brown", U"fox"})), 200});
    EXPECT_EQ(Frame(), ByHand(label, "the  quick   brown\nfox"));

    // A rectangle exactly as wide as a line keeps it whole.
    label.Rect()->SizeDelta({static_cast<float>(Width(U"the quick brown")), 200});
    label.text = "the quick brown fox";
    EXPECT_EQ(Frame(), ByHand(label, "the quick brown\nfox"));

    // Overflow keeps the single line, running past the rectangle.
    label.horizontalOverflow = HorizontalOverflow::Overflow;
    StepFrames(1);
    ASSERT_EQ(Bands().size(), 1u);
    EXPECT_GT(Bands()[0].right, 10 + Width(U"the quick brown"));
}

TEST_F(WrappedText, AWordWiderThanTheRectangleBreaksInsideItself) {
    const int m = Width(U"m");
    Text& label = Label({10, 20}, {static_cast<float>(4 * m), 200}, "mmmmmmmmmm");
    EXPECT_EQ(Frame(), ByHand(label, "mmmm\nmmmm\nmm"));
    // A short word first keeps its own line: the long one is broken only once alone.
    label.text = "ab mmmmmmmmmm";
    EXPECT_EQ(Frame(), ByHand(label, "ab\nmmmm\nmmmm\nmm"));
    // Narrower than one glyph: each line still holds one.
    label.Rect()->SizeDelta({1, 200});
    label.text = "mmm";
    EXPECT_EQ(Frame(), ByHand(label, "m\nm\nm"));
}

TEST_F(WrappedText, ExplicitLineBreaksAreKept) {
    const int width = Width(U"one two");
    Text& label = Label({10, 20}, {static_cast<float>(width + 4), 200}, "one\n\none two three\r\nfour");
    EXPECT_EQ(Frame(), ByHand(label, "one\n\none two\nthree\nfour"));
}

TEST_F(WrappedText, WrappedLinesFollowTheAlignment) {
    const int width = WidthFor({U"a ball right", U"over the top", U"of the stand"});
    const int left = 40, right = left + width;
    Text& label = Label({static_cast<float>(left), 40}, {static_cast<float>(right - left), 160},
                        "a ball right over the top of the stand");
    for (int a = 0; a < 9; ++a) {
        label.alignment = static_cast<TextAnchor>(a);
        SCOPED_TRACE("alignment " + std::to_string(a));
        EXPECT_EQ(Frame(), ByHand(label, "a ball right\nover the top\nof the stand"));
    }
    label.alignment = TextAnchor::MiddleCenter;
    StepFrames(1);
    std::vector<Band> bands = Bands();
    ASSERT_EQ(bands.size(), 3u);
    for (const Band& b : bands) EXPECT_NEAR((b.left + b.right) / 2.0, (left + right) / 2.0, 2.0);
    EXPECT_NEAR((bands.front().bottom + bands.back().top) / 2.0, 40 + 80, 4.0) << "the block is centred too";
    label.alignment = TextAnchor::LowerRight;
    StepFrames(1);
    bands = Bands();
    ASSERT_EQ(bands.size(), 3u);
    for (const Band& b : bands) EXPECT_NEAR(b.right, right - 1, 2.0);
}

TEST_F(WrappedText, TruncateDropsTheLinesBelowTheRectangle) {
    const int line = atlas->LineSkip();
    Text& label = Label({10, 40}, {200, line * 2.5f}, "first\nsecond\nthird\nfourth");
    StepFrames(1);
    EXPECT_EQ(Bands().size(), 4u) << "Overflow draws every line";

    label.verticalOverflow = VerticalOverflow::Truncate;
    for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        label.alignment = a;
        SCOPED_TRACE("alignment " + std::to_string(static_cast<int>(a)));
        // The first lines that wholly fit, placed as a block of their own.
        EXPECT_EQ(Frame(), ByHand(label, "first\nsecond"));
        for (const Band& b : Bands()) EXPECT_TRUE(b.bottom >= 40 && b.top < 40 + line * 2.5f);
    }

    // Lines made by wrapping count the same.
    label.alignment = TextAnchor::UpperLeft;
    label.text = "first second third";
    label.Rect()->SizeDelta({static_cast<float>(Width(U"second")), line * 2.0f});
    EXPECT_EQ(Frame(), ByHand(label, "first\nsecond"));

    // Shorter than one line: nothing at all.
    label.Rect()->SizeDelta({200, line - 1.0f});
    StepFrames(1);
    EXPECT_TRUE(Bands().empty());
}

}  // namespace
}  // namespace engine
