// The team selection of the shipped match scene at 1280x720 as the player sees it when
// the scene opens: every team card shows its picture (the back and the jersey), its team's
// name and its BAT and FACE buttons with their labels, all drawn (support/sight.h).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/os/screen.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/team_data.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

class TeamCardsSight : public testing::ShippedMatch {
protected:
    void SetUp() override {
        ShippedMatch::SetUp();
        ASSERT_EQ(engine::Screen::Width(), 1280);
        ASSERT_EQ(engine::Screen::Height(), 720);
    }

    template <class Widget>
    Widget* Part(TeamPanel& card, const char* path) {
        engine::Transform* part = card.GetTransform().Find(path);
        if (!part) {
            ADD_FAILURE() << "the card has no '" << path << "'";
            return nullptr;
        }
        auto* widget = part->Owner().GetComponent<Widget>();
        if (!widget) ADD_FAILURE() << "'" << path << "' draws nothing";
        return widget;
    }
    template <class Widget>
    void ExpectSeen(TeamPanel& card, const char* path) {
        SCOPED_TRACE(path);
        if (Widget* widget = Part<Widget>(card, path)) {
            EXPECT_TRUE(Seen(*widget)) << Seen(*widget);
        }
    }
};

TEST_F(TeamCardsSight, EveryCardsPictureNameAndButtonsAreSeen) {
    const TeamData* data = TeamData::single.Get();
    ASSERT_NE(data, nullptr);
    const auto cards = engine::SceneObject::FindAll<TeamPanel>();
    ASSERT_EQ(cards.size(), data->teams.size()) << "one card for each team of the roster";
    for (TeamPanel* card : cards) {
        SCOPED_TRACE(::testing::Message() << "team " << card->TeamIndex());
        ASSERT_GE(card->TeamIndex(), 0);
        ASSERT_LT(static_cast<size_t>(card->TeamIndex()), data->teams.size());
        ASSERT_NE(card->teamName.Get(), nullptr);
        EXPECT_EQ(card->teamName->text, data->teams[static_cast<size_t>(card->TeamIndex())].name);
        ExpectSeen<engine::Image>(*card, "Card Back");
        ExpectSeen<engine::Image>(*card, "Jersey");
        ExpectSeen<engine::Text>(*card, "Card Name");
        ExpectSeen<engine::Image>(*card, "Bat Button");
        ExpectSeen<engine::Text>(*card, "Bat Button/Bat Button Label");
        ExpectSeen<engine::Image>(*card, "Face Button");
        ExpectSeen<engine::Text>(*card, "Face Button/Face Button Label");
    }
}

}  // namespace
}  // namespace cricket
