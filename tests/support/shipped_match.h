#pragma once
// The match scene as shipped (assets/scenes/match.json through the build list), played in
// process with the whole engine attached as the program attaches it (input, adverts,
// headless drawing, widgets, sound, physics): the team cards and buttons pressed as a
// player does, balls played on, swings timed against the deliveries' windows, and pictures
// of the current frame drawn on demand, so that a test can tell what a player sees.
// Header-only; for the front end's tests (they link the whole game).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "engine/core/rectangle_transform.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/widgets/drawn_widget.h"
#include "engine/widgets/widget_system.h"
#include "frontend/frontend_types.h"
#include "frontend/team_panel.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "game/match_setup.h"
#include "support/engine_fixture.h"
#include "support/frontend_kit.h"
#include "support/sight.h"

namespace cricket::testing {

class ShippedMatch : public engine::testing::EngineTest {
protected:
    using H = HitData::HitType;
    using S = Pitch::StrikeType;

    // A widget's rectangle on the screen, in pixels from the lower-left corner.
    struct Box {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Inside(float width, float height) const {
            return left >= 0 && bottom >= 0 && right <= width && top <= height && right > left && top > bottom;
        }
    };

    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }

    void SetUp() override {
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        engine::EngineSubsystems attached = engine::AttachEngineSubsystems(world(), engine::BackendKind::Headless);
        input = &attached.input;
        graphics = &attached.graphics;
        // Frames are drawn only when a test asks for a picture (Picture).
        graphics->SkipDrawing(true);
        engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
        ASSERT_TRUE(world().LoadBuildList(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "scenes" / "build.json"));
        LoadMatch();
        GameManager::onSwingContact.Subscribe(capture);
    }
    void TearDown() override {
        GameManager::onSwingContact.Unsubscribe(capture);
        EngineTest::TearDown();
    }

    void LoadMatch() {
        ASSERT_TRUE(world().LoadSceneNow(3));
        StepFrames(2);
        game = GameManager::single.Get();
        ASSERT_NE(game, nullptr);
    }

    // --- as a player -----------------------------------------------------------------
    void Key(engine::KeyCode key) {
        input->Queue(engine::InputEvent::KeyDown(key));
        StepFrames(1);
        input->Queue(engine::InputEvent::KeyUp(key));
        StepFrames(1);
    }
    // The team card showing team `team`.
    TeamPanel* Card(int32_t team) {
        for (TeamPanel* card : engine::SceneObject::FindAll<TeamPanel>())
            if (card->TeamIndex() == team) return card;
        ADD_FAILURE() << "no card for team " << team;
        return nullptr;
    }
    void Bat(int32_t team) {
        if (TeamPanel* card = Card(team)) engine::testing::Press(*card, "SetBattingTeamToThis");
    }
    void Face(int32_t team) {
        if (TeamPanel* card = Card(team)) engine::testing::Press(*card, "SetFieldingTeamToThis");
    }
    // Presses QUICK MATCH (or TOURNAMENT) as its button does.
    void Press(const char* button) {
        auto* setup = engine::SceneObject::FindFirst<MatchSetup>();
        ASSERT_NE(setup, nullptr);
        engine::testing::Press(*setup, button);
    }
    void StartQuickMatch(int32_t team = 0) {
        Bat(team);
        Press("QuickMatch");
        ASSERT_TRUE(game->IsMatchRunning());
    }

    // Plays on until `done`, tapping past the batting order; false after `seconds`.
    bool PlayUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            engine::SceneObject* order = game->uiInfo.batOrderDisplayControl.Get();
            if (order && order->ActiveSelf() && frame % 30 == 29)
                Key(engine::KeyCode::Space);
            else
                StepFrames(1);
        }
        return done();
    }
    // Plays on until the next delivery is released.
    void NextRelease() {
        const int32_t before = game->ballsThrown;
        const auto since = static_cast<float>(world().GameTime());
        ASSERT_TRUE(PlayUntil(
            [&] { return game->ballsThrown > before && game->currentPitch()->PitchStartTime() >= since; }))
            << "no delivery was released";
    }
    double SinceRelease() { return world().GameTime() - game->currentPitch()->PitchStartTime(); }

    // The side and the moment (seconds after release) in the middle of the current
    // delivery's windows that answer `wanted`.
    std::optional<std::pair<S, float>> Aim(const std::function<bool(H)>& wanted) {
        const Pitch* pitch = game->currentPitch();
        if (!pitch) return std::nullopt;
        float lo = 1e9f, hi = -1e9f;
        S side = S::Right;
        for (const Pitch::StrikeTime& w : pitch->strikeTimes)
            if (wanted(w.hitType)) {
                lo = std::min({lo, w.time.min, w.time.max});
                hi = std::max({hi, w.time.min, w.time.max});
                side = w.onInputType == S::Left ? S::Left : S::Right;
            }
        if (lo > hi) return std::nullopt;
        return std::pair{side, (lo + hi) * 0.5f};
    }
    // Swings with the arrow key of `side` so that the contact comes `at` seconds after
    // release (the swing takes about 0.14 s from the press to the contact), and plays on to
    // the contact; its outcome.
    H SwingToMeet(S side, float at) {
        while (SinceRelease() < at - kSwingToContact) StepFrames(1);
        seen = false;
        Key(side == S::Left ? engine::KeyCode::Left : engine::KeyCode::Right);
        for (int frame = 0; frame < 120 && !seen; ++frame) StepFrames(1);
        EXPECT_TRUE(seen) << "no contact";
        return outcome;
    }
    // Plays the next ball for a six; false when the swing missed it.
    bool HitASix() {
        NextRelease();
        auto aim = Aim([](H h) { return h <= H::sixLeftFront; });
        if (!aim) return false;
        return SwingToMeet(aim->first, aim->second) <= H::sixLeftFront;
    }

    // --- what is seen ------------------------------------------------------------------
    // Draws the current frame as the frame loop does (the cameras, then the widgets; not
    // the advert overlay), without advancing anything; its pixels, rows from the bottom up.
    std::vector<engine::Color32> Picture() {
        graphics->SkipDrawing(false);
        graphics->Render();
        if (auto* widgets = world().GetSubsystem<engine::WidgetSystem>()) widgets->Render();
        graphics->EndFrame();
        graphics->SkipDrawing(true);
        return graphics->ReadPixels();
    }
    static Box BoxOf(const engine::SceneObject& object) {
        Box box;
        const engine::RectangleTransform* rt = object.GetRectangleTransform();
        if (!rt) return box;
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        box.left = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        box.right = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        box.bottom = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        box.top = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        return box;
    }
    bool OnScreen(const engine::SceneObject& object) const {
        return BoxOf(object).Inside(static_cast<float>(graphics->PictureWidth()),
                                    static_cast<float>(graphics->PictureHeight()));
    }
    // Pixels that differ between two pictures, inside `box` and outside it.
    struct Difference {
        int inside = 0, outside = 0;
    };
    Difference Compare(const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b, Box box) const {
        Difference d;
        const int w = graphics->PictureWidth(), h = graphics->PictureHeight();
        if (a.size() != b.size() || a.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return d;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const engine::Color32 p = a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                const engine::Color32 q = b[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                const bool in = x + 0.5f >= box.left && x + 0.5f <= box.right && y + 0.5f >= box.bottom &&
                                y + 0.5f <= box.top;
                (in ? d.inside : d.outside) += 1;
            }
        return d;
    }
    // The pixels that `object` changes in the current frame: the picture with it shown
    // against the same frame with it hidden.
    Difference Drawn(engine::SceneObject& object) {
        const bool was = object.ActiveSelf();
        object.SetActive(true);
        const std::vector<engine::Color32> shown = Picture();
        object.SetActive(false);
        const std::vector<engine::Color32> hidden = Picture();
        object.SetActive(was);
        return Compare(shown, hidden, BoxOf(object));
    }

    // Whether the player sees `widget` (a text or an image) in the current frame, and why not.
    engine::testing::Sight Seen(engine::DrawnWidget& widget) {
        return Seen(widget, BoxOf(widget.Owner()), widget.DrawnColor().a);
    }
    // The same for several widgets of one unchanged frame, which is drawn with them all once.
    std::vector<engine::testing::Sight> Seen(const std::vector<engine::DrawnWidget*>& widgets) {
        const std::vector<engine::Color32> shown = Picture();
        std::vector<engine::testing::Sight> sights;
        for (engine::DrawnWidget* widget : widgets)
            sights.push_back(Seen(*widget, BoxOf(widget->Owner()), widget->DrawnColor().a, &shown));
        return sights;
    }
    // Whether the player sees the sprite through the main camera, and why not.
    engine::testing::Sight Seen(engine::SpriteRenderer& sprite) {
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        if (const engine::Camera* camera = engine::Camera::Main()) {
            engine::Vector3 corners[4];
            sprite.DrawnCorners(*camera, corners);
            for (const engine::Vector3& c : corners) {
                const engine::Vector3 p = camera->WorldToScreenPoint(c);
                box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
                box.bottom = std::min(box.bottom, p.y), box.top = std::max(box.top, p.y);
            }
        }
        return Seen(sprite, box, sprite.color.a);
    }

    static constexpr float kSwingToContact = 0.14f;

    // The sight of `drawn`, whose rectangle on the screen is `box`: the state as it is, and
    // the pixels the frame has with it (`shown`, when already drawn) against the same frame
    // with it switched off.
    engine::testing::Sight Seen(engine::SwitchableComponent& drawn, Box box, float alpha,
                                const std::vector<engine::Color32>* shown = nullptr) {
        engine::testing::Sight sight;
        sight.what = drawn.Owner().Name();
        sight.activeInHierarchy = drawn.Owner().ActiveInHierarchy();
        sight.enabled = drawn.Enabled();
        sight.onScreen = box.Inside(static_cast<float>(graphics->PictureWidth()),
                                    static_cast<float>(graphics->PictureHeight()));
        sight.opaque = alpha > 0.0f;
        if (sight.activeInHierarchy && sight.enabled) {
            const std::vector<engine::Color32> drawnNow = shown ? std::vector<engine::Color32>{} : Picture();
            drawn.Enabled(false);
            const std::vector<engine::Color32> hidden = Picture();
            drawn.Enabled(true);
            const Difference d = Compare(shown ? *shown : drawnNow, hidden, box);
            sight.drawnPixels = d.inside;
            sight.strayPixels = d.outside;
        }
        return sight;
    }

    engine::InputSystem* input = nullptr;
    engine::Graphics* graphics = nullptr;
    GameManager* game = nullptr;
    // The last contact the controller announced.
    bool seen = false;
    double contactAt = 0.0;  // game time
    H outcome = H::NONE;
    engine::Event<const Pitch&, S, float, H>::Handler capture{[this](const Pitch&, S, float, H h) {
        seen = true;
        contactAt = world().GameTime();
        outcome = h;
    }};
};

}  // namespace cricket::testing
