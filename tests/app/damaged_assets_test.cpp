// The game with a damaged picture and a damaged sound among its assets: the menu and the
// match still load, with placeholders in their place and one error for each file; and the
// program itself, run on a damaged sound of the bat, plays a bot's match to its end.

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "engine/assets/resources.h"
#include "program_run.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The lines of `log` at the error level.
std::vector<std::string> Errors(const std::string& log) {
    std::istringstream in(log);
    std::vector<std::string> errors;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("[Error]")) errors.push_back(line);
    return errors;
}

class DamagedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(CRICKET_ASSETS_FOR_TESTS, dir_ / "assets", std::filesystem::copy_options::recursive);
        // The menu's round buttons (also the match's pause button) and the sound of bat on ball.
        std::ofstream(dir_ / "assets/resources/art/menu/button_round.png", std::ios::trunc) << "no picture";
        std::ofstream(dir_ / "assets/resources/sounds/bat.wav", std::ios::trunc) << "no sound";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The log of a headless run of `scene` on the damaged assets, as a fresh start of the
    // program (without the resources an earlier run left cached).
    std::string Run(int scene) const {
        engine::Resources::UnloadAll();
        Options o;
        o.headless = true;
        o.fast = true;
        o.scene = scene;
        o.frames = 30;
        o.assets = (dir_ / "assets").string();
        o.dataDir = (dir_ / "data").string();
        std::ostringstream out;
        EXPECT_EQ(RunHeadless(o, out), 0) << out.str();
        return out.str();
    }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-damaged-assets");
};

TEST_F(DamagedAssetsTest, TheMenuAndTheMatchLoadWithOneErrorForEachDamagedFile) {
    struct Case {
        int scene;
        const char* loaded;
        std::vector<const char*> damaged;  // the files named by the run's errors, one each
    };
    for (const Case& c : {Case{0, "Scene 0 ('Menu') loaded", {"button_round.png"}},
                          Case{3, "Scene 3 ('Match') loaded", {"bat.wav", "button_round.png"}}}) {
        SCOPED_TRACE(c.loaded);
        const std::string log = Run(c.scene);
        EXPECT_THAT(log, HasSubstr(c.loaded));
        EXPECT_THAT(log, Not(HasSubstr("was not loaded")));
        const std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), c.damaged.size()) << log;
        for (const char* file : c.damaged)
            EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                    [&](const std::string& e) { return e.find(file) != std::string::npos; }),
                      1)
                << file;
    }
}

// The program, as a player or a script starts it, on the shipped assets with the bat's sound
// damaged.
class DamagedBatSoundRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_);
        std::filesystem::copy(CRICKET_ASSETS_FOR_TESTS, dir_ / "assets", std::filesystem::copy_options::recursive);
        shipped_ = testing::ReadWhole(bat());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path bat() const { return dir_ / "assets/resources/sounds/bat.wav"; }
    void WriteBat(const std::string& bytes) const {
        std::filesystem::remove(bat());
        std::ofstream(bat(), std::ios::binary) << bytes;
    }

    // A bot's quick match, headless, on a sound device that plays into nothing: it ends by
    // itself when the match is over.
    testing::ProgramResult PlayQuickMatch(const std::string& name) const {
        testing::ProgramRun run;
        run.folder = dir_;
        run.args = {"--headless", "--fast", "--autoplay", "--mode", "quick", "--seed", "1", "--assets",
                    (dir_ / "assets").string(), "--data-dir", (dir_ / ("data-" + name)).string()};
        run.environment["SDL_AUDIODRIVER"] = "dummy";
        run.limit = std::chrono::seconds(60);
        return testing::RunProgram(CRICKET_PROGRAM, run);
    }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-damaged-bat");
    std::string shipped_;  // the shipped bat.wav
};

TEST_F(DamagedBatSoundRunTest, ABotsMatchIsPlayedToItsEndWithOneErrorNamingTheFile) {
    ASSERT_GT(shipped_.size(), 1000u);
    const std::string header = shipped_.substr(0, 44);  // RIFF, fmt and the data chunk's header
    const size_t half = shipped_.size() / 2;
    std::string mpeg = shipped_;
    mpeg[20] = 0x55;  // the format's code: MPEG, which no decoder here reads
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string reason;  // what the error says after the file's name, when the engine words it
    };
    const Case cases[] = {
        {"empty", [&] { WriteBat(""); }, ": the file is empty"},
        {"a text", [&] { WriteBat("no sound"); }, ": not a RIFF WAVE file"},
        {"cut after its header", [&] { WriteBat(header); }, "but only 0 follow"},
        {"cut in its samples", [&] { WriteBat(shipped_.substr(0, half)); },
         "but only " + std::to_string(half - header.size()) + " follow"},
        {"an encoding no decoder reads", [&] { WriteBat(mpeg); }, ""},
        // A reader that waited for a writer would wait for good.
        {"a pipe with no writer", [&] {
             std::filesystem::remove(bat());
             ASSERT_EQ(mkfifo(bat().c_str(), 0644), 0);
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        const auto start = std::chrono::steady_clock::now();
        const testing::ProgramResult result = PlayQuickMatch(c.what);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string log = result.out + result.err;
        ASSERT_FALSE(result.overLimit) << "still running after " << seconds << " s:\n" << log.substr(0, 2000);
        EXPECT_EQ(result.status, 0) << log.substr(0, 2000);
        EXPECT_THAT(log, HasSubstr("Autoplay: quick match over")) << "the match was not played to its end";
        const std::vector<std::string> errors = Errors(log);
        ASSERT_EQ(errors.size(), 1u) << log.substr(0, 2000);
        EXPECT_THAT(errors[0], HasSubstr("resources/sounds/bat.wav"));
        EXPECT_THAT(errors[0], HasSubstr(c.reason));
    }
}

}  // namespace
}  // namespace cricket
