#pragma once
// A headless run of one scene of the build list from a script of input events, for the
// program's tests: the log and the final state of the scene, with lookups of objects, their
// texts and their transforms in that state. Header-only; for tests that link the app.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "support/temp_path.h"

namespace cricket::testing {

class SceneRun : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs scene `scene` for `frames` with the script's `events` (the entries of its "events"
    // list); keeps the log and the final state, and expects no error on the log.
    void Run(int scene, const std::string& events, int frames) {
        std::ofstream(dir / "script.json") << R"({"events": [)" << events << "]}";
        Options o;
        o.scene = scene;
        o.frames = frames;
        o.fast = true;
        o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
        o.dataDir = (dir / "data").string();
        o.inputScript = (dir / "script.json").string();
        o.stateFile = (dir / "state.json").string();
        std::ostringstream out;
        ASSERT_EQ(RunHeadless(o, out), 0) << out.str();
        log = out.str();
        EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("[Error]")));
        state = nlohmann::json::parse(std::ifstream(dir / "state.json"), nullptr, false, true);
        ASSERT_TRUE(state.is_object()) << "no final state";
    }

    // The first object named `name` in the final state (depth first).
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
        const nlohmann::json* found = state.is_object() ? find(state["objects"]) : nullptr;
        EXPECT_TRUE(found) << "no object " << name;
        return found ? *found : none;
    }
    // The fields of the first component of `type` on `name`.
    const nlohmann::json& Fields(const std::string& name, const std::string& type) const {
        static const nlohmann::json none = nlohmann::json::object();
        const nlohmann::json& o = Object(name);
        if (o.contains("components"))
            for (const nlohmann::json& c : o["components"])
                if (c.value("type", "") == type) return c.contains("fields") ? c["fields"] : none;
        ADD_FAILURE() << name << " has no " << type;
        return none;
    }
    // The text of the text mesh on `name`.
    std::string Text(const std::string& name) const { return Fields(name, "TextMesh").value("text", ""); }
    // The local transform of `name`: "position", "rotation" (x, y, z, w) or "scale".
    std::vector<float> Local(const std::string& name, const char* part) const {
        const nlohmann::json& o = Object(name);
        return o.contains("transform") ? o["transform"].value(part, std::vector<float>{}) : std::vector<float>{};
    }
    std::vector<float> Scale(const std::string& name) const { return Local(name, "scale"); }
    std::vector<float> Position(const std::string& name) const { return Local(name, "position"); }

    std::filesystem::path dir = engine::testing::UniqueTempPath("cricket-scene-run");
    std::string log;
    nlohmann::json state;
};

}  // namespace cricket::testing
