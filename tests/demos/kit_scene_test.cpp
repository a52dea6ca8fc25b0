// The interface kit scene, played headless from a script: typing goes into the name field,
// the menu answers clicks and its named controls, the panels follow, and a language change
// loads the scene again in the other language keeping what the player did.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/os/language.h"
#include "support/scene_run.h"
#include "ui/translator.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kKitScene = 8;

struct KitSceneTest : testing::SceneRun {
    void TearDown() override {
        velmora::Translator::Language(engine::Language::English);
        SceneRun::TearDown();
    }
    void Run(const std::string& events, int frames) { SceneRun::Run(kKitScene, events, frames); }
};

// Pixels (bottom-left origin) of the "Smaller" button on the 1280x720 surface.
constexpr const char* kSmaller = "[640, 385]";

TEST_F(KitSceneTest, TypingClicksTouchesAndTheNamedControlDriveTheScene) {
    Run(std::string(R"({"frame": 3, "type": "Ravi"},
                        {"frame": 6, "key": "Up"},
                        {"frame": 8, "key": "Home"},
                        {"frame": 9, "type": "Captain "},
                        {"frame": 15, "tap": )") + kSmaller + R"(},
                        {"frame": 20, "tap": )" + kSmaller + R"(, "finger": 0})",
        90);
    EXPECT_EQ(Text("Name"), "Captain Ravi") << "typed at the end, then at the start after Home";
    EXPECT_EQ(Text("Greeting"), "Hello, Captain Ravi!");
    EXPECT_EQ(Text("Title"), "Interface kit");
    EXPECT_EQ(Text("Stretched Label"), "Stretched");

    // One step up from the second size, then a click and a touch down: the smallest size, reached.
    EXPECT_THAT(log, HasSubstr("Kit: panels grow to 5.4"));
    EXPECT_THAT(log, HasSubstr("Kit: panels shrink to 3.8"));
    for (const char* panel : {"Stretched Panel", "Tiled Panel"}) {
        const std::vector<float> s = Scale(panel);
        ASSERT_EQ(s.size(), 3u);
        EXPECT_FLOAT_EQ(s[0], 3.8f) << panel;
        EXPECT_FLOAT_EQ(s[1], 2.0f) << panel;
    }
    EXPECT_EQ(Text("Tiled Size"), "3.8 \xC3\x97 2.0");
    // The ring follows the item the pointer pressed.
    EXPECT_NEAR(Position("Highlight").at(1), Position("Smaller").at(1), 1e-4);
    // The paragraph is wrapped into lines.
    EXPECT_THAT(Text("Paragraph"), AllOf(StartsWith("Long texts wrap"), HasSubstr("\n")));
}

TEST_F(KitSceneTest, EscapeInTheNameFieldTakesTheTypingBack) {
    Run(R"({"frame": 3, "type": "Ravi"},
           {"frame": 6, "key": "Escape"},
           {"frame": 9, "type": "Dev"})",
        30);
    EXPECT_EQ(Text("Name"), "") << "the text it had when typing began, and the field no longer types";
}

TEST_F(KitSceneTest, TheLanguageKeyReloadsInFrenchKeepingTheNameAndSize) {
    Run(R"({"frame": 3, "type": "Ravi"},
           {"frame": 5, "key": "Tab"},
           {"frame": 30, "key": "Down"})",
        70);
    EXPECT_THAT(log, HasSubstr("Kit: language French"));
    EXPECT_EQ(Text("Title"), "Kit d'interface");
    EXPECT_EQ(Text("Tiled Label"), "R\xC3\xA9p\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Text("Language Name"), "Fran\xC3\xA7" "ais");
    EXPECT_EQ(Text("Name"), "Ravi") << "kept across the reload";
    EXPECT_EQ(Text("Greeting"), "Bonjour, Ravi !");
    EXPECT_THAT(Text("Paragraph"), StartsWith("Les textes longs"));
    EXPECT_FLOAT_EQ(Scale("Stretched Panel").at(0), 3.8f) << "the second size kept, then one down";
    // The key's item is highlighted as a click would have done.
    EXPECT_NEAR(Position("Highlight").at(1), Position("Smaller").at(1), 1e-4);
}

}  // namespace
}  // namespace cricket
