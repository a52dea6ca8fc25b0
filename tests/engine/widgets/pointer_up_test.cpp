/*
 * Sends presses and releases to the widget system and checks which handlers hear the release. Each
 * test lays centred widgets on a canvas and puts listeners on them that write to one shared list,
 * so its content and order show who was told and when. A release needs a press before it, goes to
 * the topmost graphic under the point or its nearest ancestor with an enabled handler, and comes
 * after a button's click.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/pointer_up_handler.h"
#include "engine/widgets/widget_system.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// Notes the releases it hears, with a name, in one shared list.
struct Ear : Script, PointerUpHandler {
    std::string name;
    // Must be set before a release arrives, since OnPointerUp uses it unchecked; EarOn does so.
    std::vector<std::string>* heard = nullptr;
    void OnPointerUp(Vector2 point) override {
        heard->push_back(name + " at " + std::to_string(static_cast<int>(point.x)));
    }
};

class PointerUp : public testing::EngineTest {
protected:
    void SetUp() override {
        // The base class goes first, because the canvas is created in the world it prepares.
        EngineTest::SetUp();
        canvas = &SceneObject::Create("Canvas", true);
        canvas->AddComponent<Canvas>();
    }
    // A centred widget of `size` under `parent` (the canvas when null).
    SceneObject& Widget(const char* name, Vector2 size, SceneObject* parent = nullptr, bool withImage = true) {
        auto& object = SceneObject::Create(name, true);
        object.GetTransform().SetParent(&(parent ? parent : canvas)->GetTransform(), false);
        auto* rt = object.GetRectangleTransform();
        rt->AnchorMin({0.5f, 0.5f});
        rt->AnchorMax({0.5f, 0.5f});
        rt->SizeDelta(size);
        if (withImage) object.AddComponent<Image>();
        return object;
    }
    Ear& EarOn(SceneObject& object, const char* name) {
        Ear& ear = object.AddComponent<Ear>();
        ear.name = name;
        ear.heard = &heard;
        return ear;
    }
    void Tap(Vector2 down, Vector2 up) {
        // Both calls must reach the same system, since a release counts only if that system saw
        // the press.
        World::Current().AddSubsystem<WidgetSystem>().PointerDown(0, down);
        World::Current().AddSubsystem<WidgetSystem>().PointerUp(0, up);
    }

    SceneObject* canvas = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PointerUp, AReleaseReachesTheHandlersOfTheTopMostGraphicsObjectOnly) {
    SceneObject& below = Widget("Below", {600, 600});
    SceneObject& above = Widget("Above", {200, 200});
    EarOn(below, "below");
    EarOn(above, "above");
    EarOn(above, "above too");
    Tap({640, 360}, {650, 360});
    EXPECT_EQ(heard, (std::vector<std::string>{"above at 650", "above too at 650"}));
    heard.clear();
    // Above spans x from 540 to 740 and Below from 340 to 940, so 400 lies on Below alone. The
    // place of the release decides, not that of the press.
    Tap({640, 360}, {400, 360});  // a press that began on one widget, released on another
    EXPECT_EQ(heard, (std::vector<std::string>{"below at 400"}));
    heard.clear();
    Tap({640, 360}, {10, 10});  // released over nothing
    EXPECT_TRUE(heard.empty());
}

TEST_F(PointerUp, AReleaseOverAChildWithoutHandlersGoesToTheNearestParentWithSome) {
    SceneObject& card = Widget("Card", {400, 200});
    // The label lies over the middle of the card and takes the hit there, but has no handler yet.
    SceneObject& label = Widget("Label", {100, 50}, &card);
    EarOn(card, "card");
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(heard, (std::vector<std::string>{"card at 640"}));
    // A disabled handler does not count: the release goes on upwards.
    heard.clear();
    Ear& own = EarOn(label, "label");
    own.Enabled(false);
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(heard, (std::vector<std::string>{"card at 640"}));
}

TEST_F(PointerUp, OnlyPressesThatReachedTheWidgetsAreHeard) {
    EarOn(Widget("Advert", {200, 200}), "advert");
    World::Current().AddSubsystem<WidgetSystem>().PointerUp(0, {640, 360});  // no press went down
    EXPECT_TRUE(heard.empty());
    Tap({640, 360}, {640, 360});
    World::Current().AddSubsystem<WidgetSystem>().PointerUp(0, {640, 360});  // the same press ends only once
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PointerUp, AButtonClickAndAHandlerOnTheSameWidgetBothHappenTheClickFirst) {
    SceneObject& object = Widget("Store", {200, 200});
    Button& button = object.AddComponent<Button>();
    button.onClick += [this] { heard.push_back("click"); };
    EarOn(object, "store");
    Tap({640, 360}, {640, 360});
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "store at 640"}));
}

TEST_F(PointerUp, AHandlerThatTheClickDestroysOrDisablesHearsNothing) {
    SceneObject& object = Widget("Close", {200, 200});
    Button& button = object.AddComponent<Button>();
    Ear& ear = EarOn(object, "close");
    // The handler is still enabled at the press and when the click begins, so its state has to be
    // looked at after the click has run.
    button.onClick += [&ear] { ear.Enabled(false); };
    Tap({640, 360}, {640, 360});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine
