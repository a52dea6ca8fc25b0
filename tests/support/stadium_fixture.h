#pragma once
// A small build list of placeholder scenes for the stadium and presentation components
// (0 the menu, 1 the stadium, 2 the anthems, with the anthem component in its file, 3 the
// match), the menu loaded and one frame run; the advert stand-ins reset around each test.
// Header-only; for the match's tests and the front end's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "engine/core/world.h"
#include "game/game_types.h"
#include "support/engine_fixture.h"

namespace cricket::testing {

class StadiumFixture : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override { RegisterGameTypes(); }

    void SetUp() override {
        engine::AdvertServices::Reset();
        EngineTest::SetUp();
        std::vector<engine::SceneEntry> scenes;
        for (const char* name : {"Menu", "Stadium", "Anthem", "Match"})
            scenes.push_back({name, WriteFile(std::string(name) + ".json",
                                              std::string(R"({"objects": [{"name": "In)") + name + R"("}]})")});
        // The anthem scene as the game has it: the component in the scene file.
        scenes[2].file = WriteFile("Anthem.json", R"({"objects": [{"name": "InAnthem"},
            {"name": "Anthem", "components": [{"type": "anthem"}]}]})");
        world().SetBuildList(scenes);
        ASSERT_TRUE(world().LoadSceneNow(0));
        AddAdverts();
        StepFrames(1);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AdvertServices::Reset();
    }

    // Makes the advert controller once the menu is loaded, before its first frame; none here.
    virtual void AddAdverts() {}

    int Scene() { return world().CurrentSceneIndex(); }
    // How many of `lines` contain `what`.
    static long Count(const std::vector<std::string>& lines, const std::string& what) {
        long n = 0;
        for (const auto& l : lines) n += l.find(what) != std::string::npos;
        return n;
    }
};

}  // namespace cricket::testing
