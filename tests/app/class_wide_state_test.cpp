// The class-wide state put back between tests (tests/support/class_wide_state.h) holds all
// that one in-process run of the program leaves for the next: after a bot's whole quick
// match and the reset, a frame of the match drawn in process is the picture a fresh process
// draws, pixel for pixel.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/runner.h"
#include "program_run.h"
#include "support/class_wide_state.h"
#include "support/temp_path.h"

namespace cricket {
namespace {

class ClassWideStateTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Frame 100 of the match, seed 1, headless, written to `name`.png.
    std::vector<std::string> FrameArguments(const std::string& name) const {
        return {"--headless", "--fast", "--assets", std::string(CRICKET_ASSETS_FOR_TESTS), "--data-dir",
                (dir_ / ("data-" + name)).string(), "--scene", "3", "--seed", "1", "--frames", "101",
                "--screenshot", Picture(name) + "@100"};
    }
    // Runs the program in process with `args`; its exit code.
    static int RunInProcess(const std::vector<std::string>& args) {
        std::string error;
        const std::optional<Options> options = ParseCommandLine(args, error);
        EXPECT_TRUE(options) << error;
        if (!options) return -1;
        std::ostringstream log;
        const int status = RunHeadless(*options, log);
        EXPECT_EQ(status, 0) << log.str().substr(0, 2000);
        return status;
    }
    std::string Picture(const std::string& name) const { return (dir_ / (name + ".png")).string(); }

    // Pixels that differ between the pictures `a` and `b` (all of them when either cannot be read).
    static long Differing(const std::string& a, const std::string& b) {
        SDL_Surface* la = IMG_Load(a.c_str());
        SDL_Surface* lb = IMG_Load(b.c_str());
        SDL_Surface* pa = la ? SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
        SDL_Surface* pb = lb ? SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_RGB888, 0) : nullptr;
        long differing = -1;
        if (pa && pb && pa->w == pb->w && pa->h == pb->h) {
            differing = 0;
            for (int y = 0; y < pa->h; ++y)
                for (int x = 0; x < pa->w; ++x)
                    if (static_cast<const Uint32*>(pa->pixels)[y * (pa->pitch / 4) + x] !=
                        static_cast<const Uint32*>(pb->pixels)[y * (pb->pitch / 4) + x])
                        ++differing;
        }
        for (SDL_Surface* s : {la, lb, pa, pb})
            if (s) SDL_FreeSurface(s);
        return differing;
    }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("cricket-class-wide");
};

TEST_F(ClassWideStateTest, AfterAWholeMatchInProcessAndTheResetAFrameIsAFreshProcesssOwn) {
    testing::ProgramRun fresh;
    fresh.folder = dir_;
    fresh.args = FrameArguments("fresh");
    ASSERT_EQ(testing::RunProgram(CRICKET_PROGRAM, fresh).status, 0);

    // The bot picks the sides (the match puts their kits on its materials) and plays to the end.
    ASSERT_EQ(RunInProcess({"--headless", "--fast", "--autoplay", "--mode", "quick", "--team", "3", "--assets",
                            std::string(CRICKET_ASSETS_FOR_TESTS), "--data-dir", (dir_ / "data-match").string()}),
              0);
    engine::testing::ClassWideState::Reset();  // as between two tests
    ASSERT_EQ(RunInProcess(FrameArguments("after")), 0);
    EXPECT_EQ(Differing(Picture("fresh"), Picture("after")), 0);
}

}  // namespace
}  // namespace cricket
