// The scenes before the match as shipped: no panel over the menu lets the menu show
// through its card, and the anthems' line-up stands upright, wholly on the screen and
// clear of the interface, at any screen shape and wherever the pointer turns the camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/main_menu_script.h"
#include "game/touch_look.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

using engine::SceneObject;

class FrontScenesLayout : public testing::ShippedMatch {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        ShippedMatch::TearDown();
    }
    static bool Overlap(const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
    }
};

TEST_F(FrontScenesLayout, NothingBehindAMenuPanelShowsThroughItsCard) {
    ASSERT_TRUE(world().LoadSceneNow(0));
    StepFrames(2);
    auto* menu = SceneObject::FindFirst<MainMenuScript>();
    ASSERT_NE(menu, nullptr);
    menu->Loading->SetActive(false);
    SceneObject* reward = nullptr;
    SceneObject* records = nullptr;
    for (SceneObject* root : world().RootObjects()) {
        if (engine::Transform* t = root->GetTransform().Find("Reward Notice")) reward = &t->Owner();
        if (engine::Transform* t = root->GetTransform().Find("Records")) records = &t->Owner();
    }
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(records, nullptr);
    SceneObject* behind[] = {menu->MainPanel.Get(), menu->MatchDisplay.Get()};
    for (SceneObject* panel : {menu->MatchDisplay.Get(), menu->TeamSelection.Get(), menu->SettingPanel.Get(),
                               menu->Schedule.Get(), menu->PslSchedule.Get(), menu->TeamSchedule.Get(),
                               menu->CommingSoon.Get(), reward, records}) {
        ASSERT_NE(panel, nullptr);
        SCOPED_TRACE(panel->Name());
        engine::Transform* card = panel->GetTransform().Find(panel->Name() + " Card");
        ASSERT_NE(card, nullptr);
        panel->SetActive(true);
        // The menu's buttons (and the pitch choice, which the settings open over) shown
        // behind the panel, then hidden: inside the card, clear of its rounded corners,
        // nothing may change.
        auto show = [&](bool shown) {
            for (SceneObject* b : behind)
                if (b != panel) b->SetActive(shown);
            panel->SetActive(true);
        };
        show(true);
        const auto with = Picture();
        show(false);
        const auto without = Picture();
        Box inside = BoxOf(card->Owner());
        const float corner = 28.0f * static_cast<float>(engine::Screen::Height()) / 720.0f;
        inside = {inside.left + corner, inside.bottom + corner, inside.right - corner, inside.top - corner};
        EXPECT_EQ(Compare(with, without, inside).inside, 0);
        EXPECT_GT(Compare(with, without, inside).outside, 0) << "the menu is still there, dimmed, around the card";
        show(true);
        panel->SetActive(false);
    }
}

TEST_F(FrontScenesLayout, TheAnthemLineUpStandsOnTheScreenClearOfTheInterface) {
    ASSERT_TRUE(world().LoadSceneNow(2));
    StepFrames(2);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* look = camera->Owner().GetComponent<TouchLook>();
    ASSERT_NE(look, nullptr);
    std::vector<engine::SpriteRenderer*> players;
    for (engine::SpriteRenderer* r : SceneObject::FindAll<engine::SpriteRenderer>())
        if (r->Owner().Name().starts_with("Line ")) players.push_back(r);
    ASSERT_EQ(players.size(), 12u);
    struct Shape {
        int width, height;
    };
    for (Shape s : {Shape{1280, 720}, Shape{1920, 1080}, Shape{960, 720}, Shape{1280, 1024}, Shape{2560, 1080}}) {
        engine::Screen::SetSize(s.width, s.height);
        StepFrames(1);  // the interface lays itself out for the screen
        std::vector<Box> interface;
        for (const char* name : {"Anthem Banner", "Anthem Line", "Skip", "Sound Switch"}) {
            SceneObject* widget = SceneObject::Find(name);
            ASSERT_NE(widget, nullptr) << name;
            interface.push_back(BoxOf(*widget));
        }
        // The pointer at each corner of the screen turns the camera to its furthest.
        for (float pitch : {-0.5f, 0.5f})
            for (float yaw : {-0.5f, 0.5f}) {
                camera->GetTransform().EulerAngles({pitch * look->xRange, yaw * look->yRange, 0.0f});
                for (engine::SpriteRenderer* player : players) {
                    SCOPED_TRACE(::testing::Message() << s.width << "x" << s.height << ", pitch " << pitch * look->xRange
                                                      << ", yaw " << yaw * look->yRange << ", "
                                                      << player->Owner().Name());
                    engine::Vector3 corners[4];
                    player->DrawnCorners(*camera, corners);
                    // Upright: its sides stand along the world's up axis.
                    EXPECT_NEAR(corners[3].x, corners[0].x, 1e-3f);
                    EXPECT_NEAR(corners[3].z, corners[0].z, 1e-3f);
                    EXPECT_GT(corners[3].y, corners[0].y);
                    Box box{1e9f, 1e9f, -1e9f, -1e9f};
                    for (const engine::Vector3& c : corners) {
                        const engine::Vector3 p = camera->WorldToScreenPoint(c);
                        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x),
                               std::max(box.top, p.y)};
                    }
                    EXPECT_TRUE(box.Inside(static_cast<float>(s.width), static_cast<float>(s.height)))
                        << box.left << ".." << box.right << " x " << box.bottom << ".." << box.top;
                    for (const Box& widget : interface) EXPECT_FALSE(Overlap(box, widget));
                }
            }
    }
}

}  // namespace
}  // namespace cricket
