// The team selection of the shipped match scene at 1280x720 as the player sees it when
// the scene opens: every team card shows its picture (the back and the jersey), its team's
// name and its BAT and FACE buttons with their labels, all drawn (support/sight.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

    // The drawn widget at `path` below `card`.
    template <class Widget>
    engine::DrawnWidget* Part(TeamPanel& card, const char* path) {
        engine::Transform* part = card.GetTransform().Find(path);
        if (!part) {
            ADD_FAILURE() << "team " << card.TeamIndex() << ": the card has no '" << path << "'";
            return nullptr;
        }
        auto* widget = part->Owner().GetComponent<Widget>();
        if (!widget) ADD_FAILURE() << "team " << card.TeamIndex() << ": '" << path << "' draws nothing";
        return widget;
    }
};

TEST_F(TeamCardsSight, EveryCardsPictureNameAndButtonsAreSeen) {
    const TeamData* data = TeamData::single.Get();
    ASSERT_NE(data, nullptr);
    const auto cards = engine::SceneObject::FindAll<TeamPanel>();
    ASSERT_EQ(cards.size(), data->teams.size()) << "one card for each team of the roster";
    // Every card's picture (its back and the jersey), its name and its buttons with their labels.
    std::vector<engine::DrawnWidget*> parts;
    std::vector<int32_t> teamOf;
    for (TeamPanel* card : cards) {
        SCOPED_TRACE(::testing::Message() << "team " << card->TeamIndex());
        ASSERT_GE(card->TeamIndex(), 0);
        ASSERT_LT(static_cast<size_t>(card->TeamIndex()), data->teams.size());
        ASSERT_NE(card->teamName.Get(), nullptr);
        EXPECT_EQ(card->teamName->text, data->teams[static_cast<size_t>(card->TeamIndex())].name);
        for (engine::DrawnWidget* part :
             {Part<engine::Image>(*card, "Card Back"), Part<engine::Image>(*card, "Jersey"),
              Part<engine::Text>(*card, "Card Name"), Part<engine::Image>(*card, "Bat Button"),
              Part<engine::Text>(*card, "Bat Button/Bat Button Label"), Part<engine::Image>(*card, "Face Button"),
              Part<engine::Text>(*card, "Face Button/Face Button Label")})
            if (part) {
                parts.push_back(part);
                teamOf.push_back(card->TeamIndex());
            }
    }
    const std::vector<engine::testing::Sight> sights = Seen(parts);
    for (size_t i = 0; i < sights.size(); ++i) EXPECT_TRUE(sights[i]) << "team " << teamOf[i] << ": " << sights[i];
}

}  // namespace
}  // namespace cricket
