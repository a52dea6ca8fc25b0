/*
 * Puts adverts over the game: one full-screen advert at a time with a queue behind it, and banners
 * along the screen's edges. The overlay registers itself as the presenter of AdvertServices, which
 * hands it adverts through Present. BeginFrame then advances the shown advert's time, fires its
 * callbacks, handles presses on close crosses and withholds the pointer from the game, while Gui
 * draws the resulting state. Hit tests and drawing take their rectangles from the same functions,
 * so a cross is pressed where it is seen. Coordinates are pixels with y growing upwards from the
 * bottom of the screen.
 */
#include "engine/adverts/advert_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/base/utf8.h"
#include "engine/input/input_system.h"
#include "engine/os/screen.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

// Against float sums of frame times that fall a hair short of a whole second.
constexpr double kSlack = 1e-4;

// The names go into the messages passed to AdvertServices::Record. The return after the switch
// covers a value that is none of the enumerators.
std::string KindName(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial: return "interstitial";
        case FullScreenKind::ServiceInterstitial: return "service interstitial";
        case FullScreenKind::RewardedVideo: return "rewarded video";
        case FullScreenKind::Video: return "video";
    }
    return "advert";
}

// Sizes are laid out for a screen 720 pixels high; at 1080 the factor is 1.5, so a 44-pixel side
// becomes 66.
float Scale() { return static_cast<float>(Screen::Height()) / 720.0f; }

// The full-screen cross: a square at the top-right of the screen.
Rect FullScreenCross() {
    const float s = Scale(), side = 44.0f * s, margin = 18.0f * s;
    // y grows upwards, so the top edge is Height() and the margin is taken off it. On a 1920x1080
    // screen the square is 66 wide at x = 1920 - 27 - 66 = 1827, y = 987.
    return {static_cast<float>(Screen::Width()) - margin - side, static_cast<float>(Screen::Height()) - margin - side,
            side, side};
}

// The card of a full-screen advert, centred on the screen.
Rect Card() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // The width follows the height at 1.4 to 1 until it would exceed 80% of the screen. At
    // 1920x1080 the card is 777.6 high and 1088.64 wide; at 720x1280 the limit applies and the
    // width is 576.
    const float height = h * 0.72f, width = std::min(w * 0.8f, height * 1.4f);
    return {(w - width) / 2, (h - height) / 2, width, height};
}

// Plain coloured triangles, collected in drawing order.
struct Shapes {
    // Shapes share this one item. Each adds its vertices at the end and offsets its indices by the
    // vertex count found before, so earlier shapes stay intact.
    DrawItem item;

    // The corners must follow the outline in order, since the two triangles share the diagonal
    // from a to c. A second quad starts at base 4 and adds the indices 4, 5, 6, 4, 6, 7.
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
        const auto base = static_cast<int32_t>(item.vertices.size());
        for (Vector2 p : {a, b, c, d}) item.vertices.push_back({{p.x, p.y, 0}, color, {}});
        for (int32_t i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
    }
    void Box(const Rect& r, Color color) {
        Quad({r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}, color);
    }
    // A box with a border of `width` pixels drawn inside it.
    void Frame(const Rect& r, float width, Color color) {
        // The strips overlap in the corners, so a translucent colour would be blended twice there.
        Box({r.x, r.y, r.width, width}, color);
        Box({r.x, r.yMax() - width, r.width, width}, color);
        Box({r.x, r.y, width, r.height}, color);
        Box({r.xMax() - width, r.y, width, r.height}, color);
    }
    void Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
        const auto base = static_cast<int32_t>(item.vertices.size());
        for (Vector2 p : {a, b, c}) item.vertices.push_back({{p.x, p.y, 0}, color, {}});
        for (int32_t i : {0, 1, 2}) item.indices.push_back(base + i);
    }
    // A fan around a centre vertex. The rim has segments + 1 points, the last repeating the first,
    // so that the final triangle closes the circle without wrapping its index: with 28 segments
    // there are 30 vertices, and the last triangle is 0, 28, 29.
    void Disc(Vector2 centre, float radius, Color color, int segments = 28) {
        const auto base = static_cast<int32_t>(item.vertices.size());
        item.vertices.push_back({{centre.x, centre.y, 0}, color, {}});
        for (int i = 0; i <= segments; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
            item.vertices.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0}, color, {}});
        }
        for (int i = 0; i < segments; ++i)
            for (int32_t k : {0, i + 1, i + 2}) item.indices.push_back(base + k);
    }
    // A bar of `width` pixels from a to b.
    void Bar(Vector2 a, Vector2 b, float width, Color color) {
        Vector2 d{b.x - a.x, b.y - a.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // A bar without length has no direction, and the division below would be by zero.
        if (len <= 0) return;
        // The normal of the bar, half its width long. From (0, 0) to (10, 0) with width 4 it is
        // (0, 2), which gives corners at y = 2 and y = -2.
        const Vector2 n{-d.y / len * width / 2, d.x / len * width / 2};
        Quad({a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}, color);
    }
    // A close cross in a round button filling `r`; dim while it cannot be pressed.
    void Cross(const Rect& r, bool usable) {
        const Vector2 c = r.Center();
        const float radius = std::min(r.width, r.height) / 2;
        Disc(c, radius, usable ? Color(0.22f, 0.22f, 0.22f, 0.9f) : Color(0.22f, 0.22f, 0.22f, 0.35f));
        // The minimum of 1.5 pixels keeps the strokes visible on small buttons. A 66-pixel button
        // has radius 33, arms of 14.85 and strokes of 5.94.
        const float arm = radius * 0.45f, width = std::max(1.5f, radius * 0.18f);
        const Color ink = usable ? Color::White() : Color(1, 1, 1, 0.35f);
        Bar({c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, width, ink);
        Bar({c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, width, ink);
    }
    void Submit(Graphics& out) {
        if (!item.vertices.empty()) out.SubmitOverlay(std::move(item));
        // The item has been moved from, so it is replaced with a fresh one before the collector is
        // used again.
        item = DrawItem{};
    }
};

// Draws one line of text centred on `centre` (horizontally on the pen run, vertically
// on the font's ascent and descent); nothing when the font cannot be opened.
void Label(Graphics& out, const std::string& text, float pixels, Vector2 centre, Color color, bool bold = false) {
    GlyphAtlas* atlas =
        GlyphAtlas::Find(GlyphAtlas::DefaultFontFile(bold), std::max(1, static_cast<int>(std::lround(pixels))));
    if (!atlas) return;
    const std::u32string glyphs = DecodeUtf8(text);
    int width = 0;
    // This pass requests the glyphs before any texture coordinate is computed. The coordinates
    // below are divided by the atlas size, which can change while glyphs are being added.
    for (char32_t ch : glyphs) width += atlas->GetGlyph(ch).advance;
    float penX = std::round(centre.x - static_cast<float>(width) / 2);
    // The descent counts as negative here. With ascent 20 and descent -4 the baseline lies 8 below
    // the centre, and the text reaches 12 pixels to either side of it.
    const float baseline = std::round(centre.y - static_cast<float>(atlas->Ascent() + atlas->Descent()) / 2);
    DrawItem item;
    for (char32_t ch : glyphs) {
        const GlyphAtlas::Glyph& g = atlas->GetGlyph(ch);
        // A glyph without a picture, such as a space, adds no quad but still moves the pen.
        if (g.width > 0 && g.height > 0) {
            const Texture& t = atlas->AtlasTexture();
            const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
            const float x0 = penX + static_cast<float>(g.left), y1 = baseline + static_cast<float>(g.top);
            const float x1 = x0 + static_cast<float>(g.width), y0 = y1 - static_cast<float>(g.height);
            const auto base = static_cast<int32_t>(item.vertices.size());
            const float u0 = static_cast<float>(g.x) / tw, u1 = static_cast<float>(g.x + g.width) / tw;
            const float v0 = static_cast<float>(g.y) / th, v1 = static_cast<float>(g.y + g.height) / th;
            item.vertices.push_back({{x0, y0, 0}, color, {u0, v0}});
            item.vertices.push_back({{x0, y1, 0}, color, {u0, v1}});
            item.vertices.push_back({{x1, y1, 0}, color, {u1, v1}});
            item.vertices.push_back({{x1, y0, 0}, color, {u1, v0}});
            for (int32_t i : {0, 1, 2, 0, 2, 3}) item.indices.push_back(base + i);
        }
        penX += static_cast<float>(g.advance);
    }
    if (item.vertices.empty()) return;
    // Read the texture last: adding glyphs may have replaced it with a larger one.
    item.texture = &atlas->AtlasTexture();
    out.SubmitOverlay(std::move(item));
}

}  // namespace

AdvertOverlay::AdvertOverlay() {
    AdvertServices::SetPresenter(this);
}

// Unregisters only if this overlay is still the presenter, so that a later one that took its place
// stays registered.
AdvertOverlay::~AdvertOverlay() {
    if (AdvertServices::Presenter() == this) AdvertServices::SetPresenter(nullptr);
}

std::optional<FullScreenKind> AdvertOverlay::FullScreenShown() const {
    if (!current_) return std::nullopt;
    return current_->advert.kind;
}

// Empty until the advert has been up for kCloseAfter seconds. BeginFrame uses this to accept
// presses and DrawFullScreen to choose between the dim and the bright cross, so both change
// together.
std::optional<Rect> AdvertOverlay::CloseButton() const {
    if (!current_ || current_->elapsed + kSlack < kCloseAfter) return std::nullopt;
    return FullScreenCross();
}

// Returns one rectangle per visible banner, in the order of VisibleBanners. Callers rely on that:
// the same index selects the rectangle, the close button and the banner to dismiss.
std::vector<Rect> AdvertOverlay::BannerRects() const {
    const float s = Scale(), w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    std::vector<Rect> out;
    std::vector<BannerPosition> seen;
    for (const auto& banner : AdvertServices::VisibleBanners()) {
        const float bw = static_cast<float>(banner.size.width) * s, bh = static_cast<float>(banner.size.height) * s;
        // Banners at one position stack inwards from its edge.
        const auto stacked = static_cast<float>(std::count(seen.begin(), seen.end(), banner.position));
        // Added after the count, so the first banner at a position gets 0. Two top banners 50
        // pixels high on a 720-pixel screen get y = 670 and y = 620; at the bottom they get 0 and
        // 50.
        seen.push_back(banner.position);
        float x = 0, y = 0;
        switch (banner.position) {
            case BannerPosition::Top: x = (w - bw) / 2, y = h - bh * (1 + stacked); break;
            case BannerPosition::Bottom: x = (w - bw) / 2, y = bh * stacked; break;
            case BannerPosition::TopLeft: x = 0, y = h - bh * (1 + stacked); break;
            case BannerPosition::TopRight: x = w - bw, y = h - bh * (1 + stacked); break;
            case BannerPosition::BottomLeft: x = 0, y = bh * stacked; break;
            case BannerPosition::BottomRight: x = w - bw, y = bh * stacked; break;
        }
        out.push_back({x, y, bw, bh});
    }
    return out;
}

// An index past the last banner gives no button. The callers here dereference the result unchecked
// because their index comes from the current banner list. A banner 50 pixels high has a button of
// side 20, set 4 pixels in from its top-right corner.
std::optional<Rect> AdvertOverlay::BannerCloseButton(size_t index) const {
    const std::vector<Rect> rects = BannerRects();
    if (index >= rects.size()) return std::nullopt;
    const Rect& r = rects[index];
    const float side = std::max(8.0f, r.height * 0.4f), margin = r.height * 0.08f;
    return Rect{r.xMax() - margin - side, r.yMax() - margin - side, side, side};
}

// Without a drawing backend there is no cross to see and press, so BeginFrame closes adverts by
// itself when this holds.
bool AdvertOverlay::Headless() const {
    const Graphics* g = World::Current().GetSubsystem<Graphics>();
    return !g || g->Kind() == BackendKind::Headless;
}

// Shows the advert at once if the screen is free, otherwise queues it. The message is recorded
// before the move, while the advert's kind can still be read.
void AdvertOverlay::Present(FullScreenAdvert advert) {
    if (current_) {
        AdvertServices::Record(KindName(advert.kind) + " waits behind the " + KindName(current_->advert.kind) +
                               " on the screen");
        waiting_.push_back(std::move(advert));
        return;
    }
    current_ = Showing{std::move(advert)};
}

// Forgets the shown and the queued adverts without calling their callbacks, unlike Close.
void AdvertOverlay::Drop() {
    current_.reset();
    waiting_.clear();
}

// Needs a shown advert, as it dereferences current_ unchecked. The closed advert is moved out
// first, so its callback outlives the slot, which by then is empty or holds the next in the queue.
// An advert presented from the callback therefore shows at once or joins the queue. The callback
// receives true for a non-video, and for a video only if it played to its end.
void AdvertOverlay::Close() {
    Showing closed = std::move(*current_);
    current_.reset();
    if (!waiting_.empty()) {
        current_ = Showing{std::move(waiting_.front())};
        waiting_.pop_front();
        AdvertServices::Record(KindName(current_->advert.kind) + " on the screen after the " +
                               KindName(closed.advert.kind));
    }
    // Last: the callback may show the next advert.
    if (closed.advert.onClose) closed.advert.onClose(!closed.advert.IsVideo() || closed.ended);
}

// Runs before the game reads the frame's input: it looks at the presses first and withholds them
// afterwards.
void AdvertOverlay::BeginFrame() {
    // Remembered from before any closing, so that a frame in which the advert goes away still
    // counts as covered: its presses reach neither a banner nor the game.
    const bool covered = current_.has_value();
    if (current_) {
        const World* world = World::TryCurrent();
        // Unscaled time keeps the advert running while the game's time scale is 0.
        current_->elapsed += world ? static_cast<double>(world->UnscaledDeltaTime()) : 0.0;
        Showing& s = *current_;
        if (s.advert.IsVideo() && !s.ended && s.elapsed + kSlack >= kVideoSeconds) {
            // Set before the callback, so the end is reported once per video and is already known
            // to code the callback runs.
            s.ended = true;
            if (s.advert.onVideoEnd) s.advert.onVideoEnd();
        }
    }
    // Tested again because onVideoEnd may have changed what is shown, for example through Drop;
    // the reference taken above must not be used past that point.
    if (current_) {
        const Showing& s = *current_;
        const bool closable = s.elapsed + kSlack >= kCloseAfter;
        // An advert with viewerSkips closes as soon as its cross would be usable, which for an
        // unfinished video reports false to onClose. Otherwise a headless run waits for a video's
        // end, or kHeadlessCloseAfter for other kinds. At most one of the two branches runs, since
        // Close may leave current_ empty.
        if (s.advert.viewerSkips && closable && !s.ended) Close();
        else if (Headless() && (s.advert.IsVideo() ? s.ended : s.elapsed + kSlack >= kHeadlessCloseAfter)) Close();
    }

    InputSystem* input = World::Current().GetSubsystem<InputSystem>();
    if (!input) return;
    std::vector<Vector2> presses;
    bool pointerActive = false;
    for (const Touch& t : input->Touches()) {
        if (t.phase == TouchPhase::Began) presses.push_back(t.position);
        // Tracks whether a finger or, below, any mouse button is still down, which decides if
        // withholding must go on into the next frame.
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) pointerActive = true;
    }
    // With touch supported the mouse is no touch; its primary button presses too.
    if (input->TouchSupported() && input->WentDown(KeyCode::MouseLeft)) presses.push_back(input->MousePosition());
    for (int b = 0; b < kMouseButtonCount; ++b)
        if (input->Held(*MouseButtonKey(b))) pointerActive = true;

    // holding_ stretches the withholding over a whole press. If a finger closes the advert and
    // stays down for two more frames, those frames are withheld through holding_, and so is the
    // frame of its release; there holding_ turns false, and the next frame belongs to the game
    // again.
    bool take = holding_ || covered || current_.has_value();
    if (current_) {
        if (const std::optional<Rect> cross = CloseButton())
            if (std::any_of(presses.begin(), presses.end(), [&](Vector2 p) { return cross->Contains(p); })) Close();
    } else if (!covered) {
        for (Vector2 p : presses) {
            // Counted anew for each press, because an earlier press may have dismissed a banner.
            const size_t count = AdvertServices::VisibleBanners().size();
            // The decrement sits in the condition because i is unsigned: a count of 3 visits 2, 1,
            // 0, and a count of 0 visits nothing.
            for (size_t i = count; i-- > 0;) {  // the newest banner lies on top
                if (BannerCloseButton(i)->Contains(p)) {
                    AdvertServices::DismissBanner(i);
                    take = true;
                    // One press dismisses at most one banner; the remaining indices may no longer
                    // match the list after a dismissal.
                    break;
                }
            }
        }
    }
    if (!take) return;
    input->WithholdPointer();
    // Updated only in frames that were withheld. A press that began in the game, with no advert up
    // and no banner cross hit, is left to the game until it ends.
    holding_ = pointerActive;
}

void AdvertOverlay::Gui() {
    Graphics* out = World::Current().GetSubsystem<Graphics>();
    if (!out || out->SkipsDrawing()) return;
    // Banners are submitted first, so that a full-screen advert covers them.
    DrawBanners(*out);
    if (current_) DrawFullScreen(*out);
}

void AdvertOverlay::DrawBanners(Graphics& out) const {
    const auto banners = AdvertServices::VisibleBanners();
    const std::vector<Rect> rects = BannerRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        Shapes shapes;
        shapes.Box(r, kHouseColour);
        shapes.Frame(r, std::max(1.0f, r.height * 0.05f), Color(0.07f, 0.35f, 0.33f));
        // A small picture at the left: a ball on a stripe.
        const float pad = r.height * 0.15f;
        shapes.Box({r.x + pad, r.y + pad, r.height - 2 * pad, r.height - 2 * pad}, Color(0.98f, 0.85f, 0.25f));
        shapes.Disc({r.x + r.height / 2, r.y + r.height / 2}, r.height * 0.22f, Color(0.8f, 0.15f, 0.15f), 18);
        // Drawn as usable from the start: banner crosses have no waiting time, unlike the
        // full-screen one.
        shapes.Cross(*BannerCloseButton(i), true);
        // Submitted before the labels, so that the text lies on top of the box.
        shapes.Submit(out);
        // The middle of the space between the square picture and the close button, for which 0.6
        // of the height is kept free. For a banner of 320x50 at x = 0 the text is centred at 50 +
        // (320 - 80) / 2 = 170.
        const float textX = r.x + r.height + (r.width - r.height * 1.6f) / 2;
        Label(out, "Advert", r.height * 0.42f, {textX, r.y + r.height * 0.62f}, Color::White(), true);
        Label(out, banners[i].unitId, r.height * 0.22f, {textX, r.y + r.height * 0.24f}, Color(0.9f, 0.97f, 0.96f));
    }
}

// Needs a shown advert; Gui checks for one. The drawing depends only on the advert, its elapsed
// time and the screen size, so it changes no state.
void AdvertOverlay::DrawFullScreen(Graphics& out) const {
    const Showing& s = *current_;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height()), k = Scale();
    const Rect card = Card();
    const float t = static_cast<float>(s.elapsed);
    Shapes shapes;
    if (!s.advert.IsVideo()) {
        // Translucent, so the game remains faintly visible around the card; a video gets an opaque
        // black background instead.
        shapes.Box({0, 0, w, h}, Color(0.02f, 0.02f, 0.05f, 0.85f));
        shapes.Box(card, Color(0.96f, 0.96f, 0.94f));
        shapes.Frame(card, 4 * k, kHouseColour);
        // The picture: a sky, a sun, hills, a pitch with stumps, a ball.
        const Rect pic{card.x + card.width * 0.06f, card.y + card.height * 0.16f, card.width * 0.88f,
                       card.height * 0.64f};
        shapes.Box(pic, Color(0.45f, 0.72f, 0.95f));
        shapes.Disc({pic.x + pic.width * 0.8f, pic.y + pic.height * 0.75f}, pic.height * 0.13f,
                    Color(1.0f, 0.85f, 0.2f));
        shapes.Triangle({pic.x, pic.y}, {pic.x + pic.width * 0.3f, pic.y + pic.height * 0.55f},
                        {pic.x + pic.width * 0.6f, pic.y}, Color(0.25f, 0.55f, 0.3f));
        shapes.Triangle({pic.x + pic.width * 0.35f, pic.y}, {pic.x + pic.width * 0.7f, pic.y + pic.height * 0.45f},
                        {pic.xMax(), pic.y}, Color(0.18f, 0.45f, 0.24f));
        // Painted after the hills, so that it covers their feet; the picture is built from back to
        // front.
        shapes.Box({pic.x, pic.y, pic.width, pic.height * 0.18f}, Color(0.35f, 0.65f, 0.25f));
        shapes.Box({pic.x + pic.width * 0.42f, pic.y, pic.width * 0.16f, pic.height * 0.18f}, Color(0.85f, 0.75f, 0.5f));
        for (int i = 0; i < 3; ++i)
            shapes.Box({pic.x + pic.width * (0.475f + 0.02f * static_cast<float>(i)), pic.y + pic.height * 0.1f,
                        pic.width * 0.008f, pic.height * 0.2f},
                       Color(0.95f, 0.93f, 0.85f));
        shapes.Disc({pic.x + pic.width * 0.3f, pic.y + pic.height * 0.4f}, pic.height * 0.06f,
                    Color(0.8f, 0.1f, 0.12f));
        shapes.Frame(pic, 2 * k, Color(0.2f, 0.2f, 0.2f));
        shapes.Cross(FullScreenCross(), CloseButton().has_value());
        // Shapes go out before the labels here as well, or the card would cover its own text.
        shapes.Submit(out);
        Label(out, "Advert", card.height * 0.09f, {card.Center().x, card.y + card.height * 0.89f},
              Color(0.1f, 0.1f, 0.1f), true);
        Label(out, s.advert.unitId, card.height * 0.045f, {card.Center().x, card.y + card.height * 0.08f},
              Color(0.35f, 0.35f, 0.35f));
        return;
    }

    // A video: a fake picture of moving shapes, a progress bar and a countdown.
    shapes.Box({0, 0, w, h}, Color(0, 0, 0, 1));
    // Fills the card from 15% to 94% of its height, leaving room for the progress bar and
    // countdown below and the unit id above.
    const Rect screen{card.x, card.y + card.height * 0.15f, card.width, card.height * 0.79f};
    shapes.Box(screen, Color(0.08f, 0.1f, 0.25f));
    const float phase = t * 1.7f;
    for (int i = 0; i < 4; ++i) {
        const float fi = static_cast<float>(i);
        // Each shape has its own phase offset, so they drift apart. The centres stay between 12%
        // and 88% of the width and between 18% and 82% of the height.
        const Vector2 c{screen.x + screen.width * (0.5f + 0.38f * std::sin(phase + fi * 1.6f)),
                        screen.y + screen.height * (0.5f + 0.32f * std::cos(phase * 0.8f + fi * 2.1f))};
        const Color colour = i == 0 ? Color(0.95f, 0.3f, 0.3f)
                             : i == 1 ? Color(0.3f, 0.85f, 0.45f)
                             : i == 2 ? Color(0.98f, 0.8f, 0.2f)
                                      : Color(kHouseColour);
        if (i % 2 == 0) {
            shapes.Disc(c, screen.height * 0.09f, colour, 20);
        } else {
            const float r = screen.height * 0.08f, a = phase * 1.3f + fi;
            // e is d turned by a quarter, so c ± d and c ± e are the corners of a square that
            // spins as the phase grows.
            const Vector2 d{r * std::cos(a), r * std::sin(a)}, e{-d.y, d.x};
            shapes.Quad({c.x + d.x, c.y + d.y}, {c.x + e.x, c.y + e.y}, {c.x - d.x, c.y - d.y}, {c.x - e.x, c.y - e.y},
                        colour);
        }
    }
    // Time keeps running after the video's end until the advert is closed, so the bar is clamped
    // to its full width.
    const float progress = std::clamp(t / static_cast<float>(kVideoSeconds), 0.0f, 1.0f);
    const Rect track{card.x, card.y + card.height * 0.05f, card.width, std::max(4.0f, 8 * k)};
    shapes.Box(track, Color(0.3f, 0.3f, 0.3f));
    shapes.Box({track.x, track.y, track.width * progress, track.height}, Color(0.95f, 0.75f, 0.15f));
    if (s.ended) shapes.Box({screen.x, screen.y + screen.height * 0.38f, screen.width, screen.height * 0.24f},
                            Color(0, 0, 0, 0.7f));
    shapes.Cross(FullScreenCross(), CloseButton().has_value());
    shapes.Submit(out);
    if (s.ended) {
        // The reward text needs both the rewarded kind and earnsReward; a rewarded video without
        // the latter reads like a plain one.
        const bool reward = s.advert.kind == FullScreenKind::RewardedVideo && s.advert.earnsReward;
        Label(out, reward ? "Reward earned" : "Video finished", screen.height * 0.11f, screen.Center(), Color::White(),
              true);
    } else {
        // The slack matches the one in BeginFrame: with 2.00005 seconds left the text says 2, not
        // 3. The lower limit keeps a running video from showing 0.
        const int left = std::max(1, static_cast<int>(std::ceil(kVideoSeconds - s.elapsed - kSlack)));
        Label(out, "Video ends in " + std::to_string(left), 22 * k,
              {card.Center().x, track.yMax() + card.height * 0.05f}, Color::White());
    }
    // Shown both during the video and after it, in the strip between the picture and the card's
    // top edge.
    Label(out, "Advert  " + s.advert.unitId, 16 * k, {card.Center().x, screen.yMax() + card.height * 0.03f},
          Color(0.75f, 0.75f, 0.75f));
}

}  // namespace engine
