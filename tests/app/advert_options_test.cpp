// The advert settings of a run (--ads and resources/adverts.json) and the bot closing a
// full-screen advert the way a person does.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/runner.h"
#include "engine/input/input_system.h"
#include "engine/adverts/advert_overlay.h"
#include "support/engine_fixture.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;

TEST(AdvertOptionsTest, AdsTakesAReadinessListAndRefusesABadOne) {
    std::string error;
    auto o = ParseCommandLine({"--ads", "banner,video-skipped"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads, "banner,video-skipped");
    auto settings = AdvertSettingsFor(*o, "/nonexistent/adverts.json", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(settings->bannersLoad);
    EXPECT_FALSE(settings->interstitialsLoad);
    EXPECT_EQ(settings->videoOutcome, engine::VideoOutcome::Skipped);

    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{"--ads"}, "--ads needs a readiness list"},
        {{"--ads", "banner,popup"}, "--ads: The advert readiness list \"banner,popup\" has an unknown word \"popup\""},
        {{"--ads", ""}, "--ads: The advert readiness list \"\" is empty"},
    };
    for (const auto& [args, expected] : bad) {
        EXPECT_FALSE(ParseCommandLine(args, error));
        EXPECT_THAT(error, HasSubstr(expected));
    }
    EXPECT_THAT(HelpText(), HasSubstr("--ads LIST"));
}

class AdvertFileTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove(file); }
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path file = engine::testing::UniqueTempPath("cricket-adverts-test", ".json");
};

TEST_F(AdvertFileTest, TheFileSaysWhatIsReadyUnlessAdsIsGiven) {
    std::string error;
    auto none = ReadAdvertSettings(Write(R"({"comment": "nothing loads", "ready": "none"})"), error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->bannersLoad);
    EXPECT_FALSE(none->videoReadyWhenInitialized);

    Options o;
    o.ads = "all";
    auto flag = AdvertSettingsFor(o, file, error);
    ASSERT_TRUE(flag) << error;
    EXPECT_EQ(*flag, engine::AdvertSettings{});

    std::filesystem::remove(file);
    auto missing = ReadAdvertSettings(file, error);
    ASSERT_TRUE(missing) << error;
    EXPECT_EQ(*missing, engine::AdvertSettings{});

    auto shipped = ReadAdvertSettings(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources" / "adverts.json", error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(*shipped, engine::AdvertSettings{});
}

TEST_F(AdvertFileTest, ABadFileIsAnErrorNamingItAndWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"ready\": ", "is not a JSON object"},
        {"[\"all\"]", "is not a JSON object"},
        {"{}", "needs \"ready\""},
        {"{\"ready\": 3}", "needs \"ready\""},
        {"{\"ready\": \"all\", \"banner\": true}", "unknown key \"banner\""},
        {"{\"ready\": \"banner,sometimes\"}", "unknown word \"sometimes\""},
    };
    for (const auto& [text, says] : cases) {
        std::string error;
        EXPECT_FALSE(ReadAdvertSettings(Write(text), error)) << text;
        EXPECT_THAT(error, HasSubstr(file.string())) << text;
        EXPECT_THAT(error, HasSubstr(says)) << text;
    }
}

TEST(AdvertRunTest, ARunAppliesTheAdvertSettings) {
    Options o;
    o.scene = 4;  // the showcase
    o.frames = 2;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.ads = "banner,partner";
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
    EXPECT_TRUE(engine::AdvertServices::Settings().bannersLoad);
    EXPECT_FALSE(engine::AdvertServices::Settings().interstitialsLoad);
    EXPECT_EQ(engine::AdvertServices::Presenter(), nullptr);  // the overlay ended with the run's world
    engine::AdvertServices::Settings() = {};
}

class AutoplayAdvertTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AdvertServices::Reset();
        auto& input = world().AddSubsystem<engine::InputSystem>();
        input.AddSource<Autoplay>(0.75f, MatchMode::None, 0, -1);
        overlay = &world().AddSubsystem<engine::AdvertOverlay>();
    }
    void TearDown() override {
        engine::AdvertServices::Reset();
        EngineTest::TearDown();
    }
    engine::AdvertOverlay* overlay = nullptr;
};

TEST_F(AutoplayAdvertTest, TheBotTapsTheCrossOnceItCanBePressed) {
    engine::Interstitial ad("unit");
    ad.Load({});
    ad.Show();
    StepSeconds(0.9f);
    EXPECT_TRUE(overlay->ShowsFullScreen());
    StepSeconds(0.2f);
    // Closed by the tap, well before a headless interstitial closes itself.
    EXPECT_FALSE(overlay->ShowsFullScreen());
    EXPECT_EQ(engine::AdvertServices::History().back(), "interstitial closed");
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Autoplay: closes the advert"));
}

}  // namespace
}  // namespace cricket
