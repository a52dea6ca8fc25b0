#pragma once
// The advert overlay: puts the advert stand-ins (engine/adverts/advert_services.h) on
// the screen as placeholders a person can see and close.
//
//   - Banners: every banner of AdvertServices::VisibleBanners() as a box of its size
//     (density-independent pixels, scaled with the screen height against 720) at its
//     position, banners at the same position stacked inwards from the edge; the word
//     "Advert", the unit id and a small close cross, whose press dismisses the banner
//     until its next load.
//   - Full-screen adverts, one at a time; a show while one is on the screen waits behind
//     it and comes on when it closes, in order. An interstitial is a card over a dark
//     backdrop; its cross (top-right of the screen) can be pressed after kCloseAfter
//     seconds. A video plays kVideoSeconds with a progress bar and a countdown, then says
//     "Reward earned" or "Video finished"; its cross too can be pressed after kCloseAfter
//     seconds, and a press before the end ends it early (Skipped, no reward). Times are
//     real (unscaled) seconds counted from the first frame after the show.
//   - Headless (no Graphics, or a headless one) nobody can press: an interstitial closes
//     itself after kHeadlessCloseAfter seconds and a video at its end. A video whose
//     stand-in viewer skips (the Skipped outcome setting) closes itself as soon as its
//     cross can be pressed, in a window too.
//
// Input: while a full-screen advert is on the screen the overlay takes the pointer
// (InputSystem::WithholdPointer in its BeginFrame, so install it after the InputSystem and
// before everything that reads the pointer). A press it takes (a cross) stays taken until
// the pointer is let go. Drawing: screen-space overlay items in the Gui phase, over the
// scene and its widgets.

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/adverts/advert_services.h"

namespace engine {

class Graphics;

class AdvertOverlay : public Subsystem, public AdvertPresenter {
public:
    // Seconds before a full-screen advert's cross can be pressed.
    static constexpr double kCloseAfter = 1.0;
    // Seconds after which a headless interstitial closes itself.
    static constexpr double kHeadlessCloseAfter = 2.0;
    // Length of a video, seconds.
    static constexpr double kVideoSeconds = 5.0;
    // The house colour of the placeholders.
    static constexpr Color32 kHouseColour{34, 139, 130, 255};

    // Becomes the advert services' presenter until destroyed.
    AdvertOverlay();
    ~AdvertOverlay() override;
    AdvertOverlay(const AdvertOverlay&) = delete;
    AdvertOverlay& operator=(const AdvertOverlay&) = delete;

    // True while a full-screen advert is on the screen.
    bool ShowsFullScreen() const { return current_.has_value(); }
    // The kind of the full-screen advert on the screen, if any.
    std::optional<FullScreenKind> FullScreenShown() const;
    // Shows waiting behind the one on the screen.
    size_t WaitingCount() const { return waiting_.size(); }
    // Real seconds the full-screen advert has been on the screen; 0 without one.
    double ShownSeconds() const { return current_ ? current_->elapsed : 0.0; }
    // The full-screen advert's close cross, in screen pixels from the lower-left corner,
    // while it can be pressed; nullopt otherwise.
    std::optional<Rect> CloseButton() const;
    // Each visible banner's box, in the order of AdvertServices::VisibleBanners().
    std::vector<Rect> BannerRects() const;
    // The close cross of banner `index`; nullopt when there is no such banner.
    std::optional<Rect> BannerCloseButton(size_t index) const;

    // Advances the clock of the advert on the screen, closes what closes itself, and
    // handles the presses of this frame's pointer.
    void BeginFrame() override;
    // Draws the banners and the full-screen advert.
    void Gui() override;

    void Present(FullScreenAdvert advert) override;
    void Drop() override;

private:
    struct Showing {
        FullScreenAdvert advert;
        double elapsed = 0.0;  // real seconds on the screen
        bool ended = false;    // a video that reached its end
    };

    bool Headless() const;
    void Close();
    void DrawBanners(Graphics& out) const;
    void DrawFullScreen(Graphics& out) const;

    std::optional<Showing> current_;
    std::deque<FullScreenAdvert> waiting_;
    bool holding_ = false;  // a press the overlay took is still held
};

}  // namespace engine
