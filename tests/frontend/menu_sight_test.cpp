// The shipped menu at 1280x720 as the player sees it once the loading overlay has gone:
// every button of the main panel (the column PLAY, TEAMS, WORLD CUP and SCHEDULE, the
// settings gear, the round buttons along the bottom and down the left side), with its icon
// and its label, is shown and drawn (support/sight.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/os/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "frontend/main_menu_script.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

using engine::SceneObject;

class MenuSight : public testing::ShippedMatch {
protected:
    void SetUp() override {
        ShippedMatch::SetUp();
        ASSERT_EQ(engine::Screen::Width(), 1280);
        ASSERT_EQ(engine::Screen::Height(), 720);
        ASSERT_TRUE(world().LoadSceneNow(0));
        StepFrames(2);
        menu = SceneObject::FindFirst<MainMenuScript>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->MainPanel.Get(), nullptr);
        // The loading overlay covers the menu for its first five seconds.
        StepSeconds(5.5f);
        ASSERT_FALSE(menu->Loading->ActiveSelf()) << "the loading overlay has gone";
    }

    // Every drawn widget of `button`: its own image, its icon and its label.
    void ExpectSeen(SceneObject& button) {
        SCOPED_TRACE(button.Name());
        auto* face = button.GetComponent<engine::Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(Seen(*face)) << Seen(*face);
        int labels = 0;
        for (engine::Transform* child : button.GetTransform().Children()) {
            if (auto* icon = child->Owner().GetComponent<engine::Image>()) {
                EXPECT_TRUE(Seen(*icon)) << Seen(*icon);
            }
            if (auto* label = child->Owner().GetComponent<engine::Text>()) {
                ++labels;
                EXPECT_TRUE(Seen(*label)) << Seen(*label);
                EXPECT_FALSE(label->text.empty()) << "the label of '" << button.Name() << "' says something";
            }
        }
        EXPECT_EQ(labels, 1) << "'" << button.Name() << "' has one label";
    }

    MainMenuScript* menu = nullptr;
};

TEST_F(MenuSight, EveryButtonOfTheMainPanelAndItsLabelIsSeen) {
    // The buttons a player must find, by the labels they show.
    const std::vector<std::pair<const char*, const char*>> wanted = {
        {"Play Button", "PLAY"},
        {"Quick Match Button", "TEAMS"},
        {"World Cup Button", "WORLD CUP"},
        {"Schedule Button", "SCHEDULE"},
        {"Settings Button", "SETTINGS"},
        {"Options Button", "OPTIONS"},
        {"Records Button", "RECORDS"},
        {"Nets Button", "NETS"},
        {"Rate Button", "RATE US"},
        {"More Games Button", "MORE GAMES"},
        {"Live Button", "LIVE"},
        {"Online Schedule Button", "FIXTURES"},
        {"Privacy Button", "PRIVACY"},
        {"Video Button", "FREE VIDEO"},
        {"Partner Button", "NEW GAME"},
        {"Bonus Button", "BONUS"},
        {"Videos Button", "VIDEOS"},
    };
    SceneObject& panel = *menu->MainPanel;
    for (const auto& [name, label] : wanted) {
        engine::Transform* button = panel.GetTransform().Find(name);
        ASSERT_NE(button, nullptr) << "the main panel has '" << name << "'";
        bool says = false;
        for (engine::Transform* child : button->Children())
            if (auto* text = child->Owner().GetComponent<engine::Text>()) says = says || text->text == label;
        EXPECT_TRUE(says) << "'" << name << "' is labelled " << label;
    }
    // Every button on the panel, those above and any added since.
    int buttons = 0;
    for (engine::Transform* child : panel.GetTransform().Children())
        if (child->Owner().GetComponent<engine::Button>()) {
            ++buttons;
            ExpectSeen(child->Owner());
        }
    EXPECT_GE(buttons, static_cast<int>(wanted.size()));
}

}  // namespace
}  // namespace cricket
