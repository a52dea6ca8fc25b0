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
#include "linked_assets.h"
#include "support/engine_fixture.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;

// Checks how a run chooses its advert settings and how adverts behave under them, from single
// function calls up to whole headless runs. A value for --ads takes precedence over the settings
// file; a bad value there stops the run, while a bad file yields the defaults and an error text.
// The last test drives an engine world in which the autoplay input source has to close an advert.
// AdvertServices holds state shared by the whole process, so the tests that change it put it back
// at their end.
TEST(AdvertOptionsTest, AdsTakesAReadinessListAndRefusesABadOne) {
    std::string error;
    auto o = ParseCommandLine({"--ads", "banner,video-skipped"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->ads, "banner,video-skipped");
    // The path does not exist, and a missing file would give the defaults with everything ready,
    // so the false interstitialsLoad below can come from the list alone.
    auto settings = AdvertSettingsFor(*o, "/nonexistent/adverts.json", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(settings->bannersLoad);
    EXPECT_FALSE(settings->interstitialsLoad);
    EXPECT_EQ(settings->videoOutcome, engine::VideoOutcome::Skipped);

    // Covers a missing value, an unknown word and an empty string, which is refused instead of
    // being read as no adverts.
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

std::filesystem::path ShippedAdvertFile() {
    return std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "resources" / "adverts.json";
}

// Gives each test its own temporary settings file. GoogleTest builds a new fixture object per
// test, so the path is fresh each time, while repeated writes within a test replace the previous
// text.
class AdvertFileTest : public ::testing::Test {
protected:
    // Removing a file that is already gone is not an error, which matters because one test deletes
    // it itself.
    void TearDown() override { std::filesystem::remove(file); }
    std::filesystem::path Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the caller gets the path.
        std::ofstream(file) << text;
        return file;
    }
    std::filesystem::path file = engine::testing::UniqueTempPath("cricket-adverts-test", ".json");
};

TEST_F(AdvertFileTest, TheFileSaysWhatIsReadyUnlessAdsIsGiven) {
    std::string error;
    // The "comment" key is accepted here, whereas other unknown keys are errors in the bad-file
    // test.
    auto none = ReadAdvertSettings(Write(R"({"comment": "nothing loads", "ready": "none"})"), error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(none.bannersLoad);
    EXPECT_FALSE(none.videoReadyWhenInitialized);

    Options o;
    // The file still says "none" at this point, so getting the defaults shows that the option
    // wins.
    o.ads = "all";
    auto flag = AdvertSettingsFor(o, file, error);
    ASSERT_TRUE(flag) << error;
    EXPECT_EQ(*flag, engine::AdvertSettings{});

    // A missing file counts as no settings given: the defaults come back and the error stays
    // empty.
    std::filesystem::remove(file);
    EXPECT_EQ(ReadAdvertSettings(file, error), engine::AdvertSettings{});
    EXPECT_EQ(error, "");

    // The shipped file has every service; its pacing is ShippedAdvertPacingTest's.
    auto shipped = ReadAdvertSettings(ShippedAdvertFile(), error);
    EXPECT_EQ(error, "");
    // Sets the two pacing values to their defaults, so the comparison checks the remaining
    // settings alone.
    shipped.fillRate = 1.0;
    shipped.fullScreenEverySeconds = 0.0;
    EXPECT_EQ(shipped, engine::AdvertSettings{});
}

// The shipped file paces adverts as a real network does: some loads come back empty, and a
// full-screen advert holds the next one back. --ads all gives always-ready adverts instead.
TEST(ShippedAdvertPacingTest, ASecondFullScreenAdvertWithinTheCapIsNotReady) {
    using engine::AdvertServices;
    std::string error;
    const engine::AdvertSettings shipped = ReadAdvertSettings(ShippedAdvertFile(), error);
    ASSERT_EQ(error, "");
    // The bounds are strict because a rate of 0 would never fill a load and a rate of 1 would
    // never leave one empty.
    EXPECT_GT(shipped.fillRate, 0.0);
    EXPECT_LT(shipped.fillRate, 1.0);
    EXPECT_GE(shipped.fullScreenEverySeconds, 30.0);
    Options all;
    all.ads = "all";
    EXPECT_EQ(AdvertSettingsFor(all, ShippedAdvertFile(), error), engine::AdvertSettings{}) << "fill 1, no cap";

    AdvertServices::Reset();
    double now = 10.0;
    // The clock reads the local variable by reference, so the test passes time by adding to it
    // instead of waiting.
    AdvertServices::SetClock([&now] { return now; });
    AdvertServices::Settings() = shipped;
    // A fixed seed makes the sequence of filled and empty loads repeatable.
    AdvertServices::Seed(1);
    // Loads until one fills, as the controller asks again after an empty one.
    auto loadFilled = [](engine::Interstitial& interstitial) {
        // The limit turns an endless run of empty loads into a failed assertion instead of a hang.
        for (int i = 0; i < 100; ++i) {
            interstitial.Load({});
            if (AdvertServices::History().back() == "interstitial loaded") return true;
        }
        return false;
    };
    engine::Interstitial first("unit");
    ASSERT_TRUE(loadFilled(first));
    first.Show();
    EXPECT_EQ(AdvertServices::History().back(), "interstitial shown");
    // Loaded at the same clock time as the first was shown, so what holds it back below is the cap
    // and not a missing advert.
    engine::Interstitial second("unit");
    ASSERT_TRUE(loadFilled(second));
    // Stops one second short of the cap. With a cap of 30, the first advert is shown at 10, this
    // check falls at 39 and the one after the next step at 40, where the advert is ready again.
    now += shipped.fullScreenEverySeconds - 1.0;
    EXPECT_FALSE(second.IsLoaded()) << "the controller takes its not-ready branch";
    // Showing a held-back advert records a line in the history but does not use the advert up: it
    // is ready later without another load.
    second.Show();
    EXPECT_EQ(AdvertServices::History().back(), "interstitial held back by the frequency cap; nothing shown");
    now += 1.0;
    EXPECT_TRUE(second.IsLoaded());
    AdvertServices::Reset();
}

// A bad file gives the defaults, with the error to log (the run goes on).
TEST_F(AdvertFileTest, ABadFileIsAnErrorNamingItAndWhatIsWrong) {
    // Each pair is a file text and a phrase its error must contain. In the first, the text ends
    // after 10 characters, so the parser misses the value at column 11.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"ready\": ", "is not valid JSON: parse error at line 1, column 11"},
        {"[\"all\"]", "is not a JSON object"},
        {"{}", "needs \"ready\""},
        {"{\"ready\": 3}", "\"ready\" is an integer"},
        {"{\"ready\": \"all\", \"banner\": true}", "unknown key \"banner\""},
        {"{\"ready\": \"banner,sometimes\"}", "unknown word \"sometimes\""},
    };
    for (const auto& [text, says] : cases) {
        std::string error;
        EXPECT_EQ(ReadAdvertSettings(Write(text), error), engine::AdvertSettings{}) << text;
        EXPECT_THAT(error, HasSubstr(file.string())) << text;
        EXPECT_THAT(error, HasSubstr(says)) << text;
        EXPECT_THAT(error, HasSubstr("the defaults are used")) << text;
        Options o;
        // The result has a value even for a bad file, since no --ads was given and the file alone
        // cannot make this call fail.
        EXPECT_TRUE(AdvertSettingsFor(o, file, error)) << text;
    }
}

// The network's pacing from the file; a bad value is the same error, and the defaults.
TEST_F(AdvertFileTest, TheFileSetsTheFillRateAndTheCap) {
    std::string error;
    auto paced = ReadAdvertSettings(Write(R"({"ready": "all", "fillRate": 0.9, "fullScreenEverySeconds": 60})"), error);
    EXPECT_EQ(error, "");
    // Exact comparison works because the JSON number and the C++ literal round to the same double.
    EXPECT_EQ(paced.fillRate, 0.9);
    EXPECT_EQ(paced.fullScreenEverySeconds, 60.0);
    EXPECT_TRUE(paced.interstitialsLoad);

    // Covers numbers out of range and values of the wrong type; an explicit null is an error, not
    // the same as leaving the key out.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"ready": "all", "fillRate": 1.5})", "\"fillRate\" is 1.5, not a number from 0 to 1"},
        {R"({"ready": "all", "fillRate": "most"})", "\"fillRate\" is a string"},
        {R"({"ready": "all", "fullScreenEverySeconds": -5})", "\"fullScreenEverySeconds\" is -5, not a number of seconds"},
        {R"({"ready": "all", "fullScreenEverySeconds": null})", "\"fullScreenEverySeconds\" is null"},
    };
    for (const auto& [text, says] : bad) {
        EXPECT_EQ(ReadAdvertSettings(Write(text), error), engine::AdvertSettings{}) << text;
        EXPECT_THAT(error, HasSubstr(says)) << text;
        EXPECT_THAT(error, HasSubstr("the defaults are used")) << text;
    }
}

TEST(AdvertRunTest, ARunAppliesTheAdvertSettings) {
    Options o;
    o.scene = 4;  // the showcase
    o.frames = 2;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    // Leaves interstitials out on purpose: they are on by default, so finding them off proves that
    // the run applied this list.
    o.ads = "banner,partner";
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
    EXPECT_TRUE(engine::AdvertServices::Settings().bannersLoad);
    EXPECT_FALSE(engine::AdvertServices::Settings().interstitialsLoad);
    EXPECT_EQ(engine::AdvertServices::Presenter(), nullptr);  // the overlay ended with the run's world
    // The settings outlive the run, so they are reset for the tests that follow.
    engine::AdvertServices::Settings() = {};
}

// A damaged settings file is named on the log, once, and the run goes on with the
// defaults: only a bad --ads stops it.
TEST(AdvertRunTest, ADamagedSettingsFileGivesTheDefaultsAndOneError) {
    // One damaged file: a label for failure messages, the file's text and the parts its error line
    // must contain.
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {"syntax error", "{\n  \"ready\": \"all\",\n}\n", {"line 3, column 1"}},
        {"wrong value type", R"({"ready": 3})", {"\"ready\"", "an integer"}},
        {"unknown key", R"({"ready": "all", "banner": true})", {"unknown key \"banner\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::LinkedAssets assets("adverts.json", c.text);
        Options o;
        o.scene = 4;  // the showcase
        o.frames = 2;
        o.assets = assets.Root().string();
        std::string unused;
        // Starts from settings that differ from the defaults, so finding the defaults afterwards
        // shows that the run set them and did not merely leave them alone.
        engine::AdvertServices::Settings() = engine::AdvertSettings::Parse("none", unused);
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
        EXPECT_EQ(engine::AdvertServices::Settings(), engine::AdvertSettings{});
        std::vector<std::string> errors;
        std::istringstream lines(out.str());
        // Collects the error lines alone, so the count below fails both when the damage goes
        // unreported and when it is reported twice.
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("[Error]")) errors.push_back(line);
        ASSERT_EQ(errors.size(), 1u) << out.str();
        EXPECT_THAT(errors[0], HasSubstr(assets.Resource("adverts.json").string()));
        for (const std::string& part : c.says) EXPECT_THAT(errors[0], HasSubstr(part));
        // Shows that the scene was still reached after the error.
        EXPECT_THAT(out.str(), HasSubstr("Scene 4 ("));
    }
    engine::AdvertServices::Settings() = {};
}

// The counterpart of the damaged file: the same kind of mistake in the option gives exit code 1,
// and the scene line must not appear in the output.
TEST(AdvertRunTest, ABadAdsOptionStillStopsTheRun) {
    Options o;
    o.scene = 4;
    o.frames = 2;
    o.assets = std::filesystem::path(CRICKET_ASSETS_FOR_TESTS).string();
    o.ads = "banner,popup";
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(o, out), 1);
    EXPECT_THAT(out.str(), HasSubstr("[Error] --ads: The advert readiness list \"banner,popup\""));
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr("Scene 4 (")));
}

// Builds a world with the bot as input source and an overlay to show adverts. The base set-up runs
// first because world() is used here, and the base tear-down runs last.
class AutoplayAdvertTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Clears what earlier tests left, so the last history entry belongs to this test.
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
    // The advert must still be up at 0.9 seconds and gone at 1.1, which places the bot's tap
    // between the two.
    StepSeconds(0.9f);
    EXPECT_TRUE(overlay->ShowsFullScreen());
    StepSeconds(0.2f);
    // Closed by the tap, well before a headless interstitial closes itself.
    EXPECT_FALSE(overlay->ShowsFullScreen());
    EXPECT_EQ(engine::AdvertServices::History().back(), "interstitial closed");
    // Ties the closing to the bot, since the history line alone does not say who closed the
    // advert.
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Autoplay: closes the advert"));
}

}  // namespace
}  // namespace cricket
