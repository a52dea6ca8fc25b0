// The menu's loading screen, a scene of its own that a window shows at start-up while the
// menu is read: the same picture as the menu's first frame, whose loading overlay covers it.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/os/screen.h"
#include "support/shipped_match.h"

namespace cricket {
namespace {

class LoadingScreen : public testing::ShippedMatch {
protected:
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        ShippedMatch::TearDown();
    }
};

TEST_F(LoadingScreen, ShowsWhatTheMenusFirstFrameShows) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        graphics->Resize(width, height);
        ASSERT_TRUE(world().LoadLoadingScreenNow(0));
        const std::vector<engine::Color32> loading = Picture();
        ASSERT_TRUE(world().LoadSceneNow(0));
        StepFrames(1);
        const std::vector<engine::Color32> menu = Picture();
        ASSERT_EQ(loading.size(), menu.size());
        int differing = 0;
        for (size_t i = 0; i < menu.size(); ++i) differing += loading[i] != menu[i];
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace cricket
