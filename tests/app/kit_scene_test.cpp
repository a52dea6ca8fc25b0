// The interface kit scene, played headless from a script: typing goes into the name field,
// the menu answers clicks and its named controls, the panels follow, and a language change
// loads the scene again in the other language keeping what the player did.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/platform/language.h"
#include "support/temp_path.h"
#include "ui/translator.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr int kKitScene = 8;

struct KitSceneTest : ::testing::Test {
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        velmora::Translator::Language(engine::SystemLanguage::English);
        std::filesystem::remove_all(dir);
    }

    // Runs the kit scene for `frames` with the script's `events`; keeps the final state and the log.
    void Run(const std::string& events, int frames) {
        std::ofstream(dir / "script.json") << R"({"events": [)" << events << "]}";
        Options o;
        o.scene = kKitScene;
        o.frames = frames;
        o.fast = true;
        o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
        o.dataDir = (dir / "data").string();
        o.inputScript = (dir / "script.json").string();
        o.stateFile = (dir / "state.json").string();
        std::ostringstream out;
        ASSERT_EQ(RunHeadless(o, out), 0) << out.str();
        log = out.str();
        EXPECT_THAT(log, Not(HasSubstr("[Error]")));
        state = nlohmann::json::parse(std::ifstream(dir / "state.json"), nullptr, false, true);
        ASSERT_TRUE(state.is_object()) << "no final state";
    }

    // The object named `name` in the final state.
    const nlohmann::json& Object(const std::string& name) const {
        static const nlohmann::json none;
        std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& objects) {
            for (const nlohmann::json& o : objects) {
                if (o.value("name", "") == name) return &o;
                if (o.contains("children"))
                    if (const nlohmann::json* found = find(o["children"])) return found;
            }
            return static_cast<const nlohmann::json*>(nullptr);
        };
        const nlohmann::json* found = find(state["objects"]);
        EXPECT_TRUE(found) << "no object " << name;
        return found ? *found : none;
    }
    // The text of the text mesh on `name`.
    std::string Text(const std::string& name) const {
        for (const nlohmann::json& c : Object(name).value("components", nlohmann::json::array()))
            if (c.value("type", "") == "TextMesh") return c["fields"].value("text", "");
        ADD_FAILURE() << name << " has no text mesh";
        return {};
    }
    std::vector<float> Scale(const std::string& name) const {
        return Object(name)["transform"].value("scale", std::vector<float>{});
    }
    std::vector<float> Position(const std::string& name) const {
        return Object(name)["transform"].value("position", std::vector<float>{});
    }

    std::filesystem::path dir = engine::testing::UniqueTempPath("cricket-kit-scene");
    std::string log;
    nlohmann::json state;
};

// Pixels (bottom-left origin) of the "Smaller" button on the 1280x720 surface.
constexpr const char* kSmaller = "[640, 385]";

TEST_F(KitSceneTest, TypingClicksTouchesAndTheNamedControlDriveTheScene) {
    Run(std::string(R"({"frame": 3, "type": "Ravi"},
                        {"frame": 6, "key": "UpArrow"},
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

TEST_F(KitSceneTest, TheLanguageKeyReloadsInFrenchKeepingTheNameAndSize) {
    Run(R"({"frame": 3, "type": "Ravi"},
           {"frame": 5, "key": "Tab"},
           {"frame": 30, "key": "DownArrow"})",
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
