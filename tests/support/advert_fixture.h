#pragma once
// The library fixture for the front end's advert tests: the advert stand-ins reset around
// each test, the shipped advertising controller template among the test's resources, and
// the stand-ins' history read from a mark on. Header-only; for tests that link the front end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/adverts/advert_services.h"
#include "frontend/ads_controller.h"
#include "support/frontend_kit.h"
#include "support/library_fixture.h"

namespace cricket::testing {

class AdvertTest : public velmora::testing::LibraryTest {
protected:
    void SetUp() override {
        engine::AdvertServices::Reset();
        LibraryTest::SetUp();
        CopyResource("AdsController.json");
    }
    void TearDown() override {
        LibraryTest::TearDown();
        engine::AdvertServices::Reset();
    }

    // Copies the shipped resource `name` to the test's resources, where they are looked for.
    void CopyResource(const char* name) {
        const auto shipped = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources";
        std::filesystem::create_directories(TempDir() / "resources");
        std::filesystem::copy_file(shipped / name, TempDir() / "resources" / name);
    }

    // The controller after its first frame, with the history marked after its start.
    AdsController& StartAds() {
        AdsController* ads = AdsController::Instance();
        EXPECT_NE(ads, nullptr);
        StepFrames(1);
        Mark();
        return *ads;
    }
    void Mark() { history.Mark(); }
    // The loads and shows since the last Mark.
    std::vector<std::string> Since() const { return history.Since(); }

    engine::testing::AdvertHistory history;
};

}  // namespace cricket::testing
