// Adverts over the widgets: a button under a full-screen advert is not clicked until
// the advert closes.

#include <gtest/gtest.h>

#include "engine/core/rectangle_transform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/widget_system.h"
#include "tests/engine/adverts/advert_overlay_fixture.h"

namespace engine::testing {
namespace {

TEST_F(AdvertOverlayTest, AButtonUnderAnInterstitialIsNotClicked) {
    SceneObject& canvas = SceneObject::Create("Canvas", true);
    canvas.AddComponent<Canvas>();
    SceneObject& object = SceneObject::Create("Play", true);
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    object.GetRectangleTransform()->SizeDelta({300, 200});
    Image& image = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    button.targetWidget = &image;
    int clicks = 0;
    button.onClick += Delegate<void()>([&] { ++clicks; });
    World::Current().AddSubsystem<WidgetSystem>();  // after the overlay: it reads the pointer the overlay leaves

    Tap({640, 360});
    ASSERT_EQ(clicks, 1);
    ShowInterstitial();
    Tap({640, 360});
    StepSeconds(1.0f);
    Tap(overlay->CloseButton()->Center());
    EXPECT_EQ(clicks, 1);
    Tap({640, 360});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine::testing
