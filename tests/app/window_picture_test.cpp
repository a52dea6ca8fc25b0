// A window draws what a headless run draws: the same frame of the match, drawn on the
// GPU in a window (under an X server: the session's display, or an Xvfb started for the
// test, where Mesa's OpenGL stands in for a GPU) and in the software picture headless,
// differs in only a few pixels, and a window told to draw in software shows the same.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/temp_path.h"
#include "program_run.h"

namespace cricket {
namespace {

// An X display for the tests: the session's, or an Xvfb of the test's own.
class TestDisplay {
public:
    TestDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            ready_ = true;
            return;
        }
        if (!std::filesystem::exists("/usr/bin/Xvfb")) return;
        const int number = 70 + static_cast<int>(getpid() % 200);
        const std::string name = ":" + std::to_string(number);
        server_ = fork();
        if (server_ == 0) {
            execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::filesystem::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ready_ = std::filesystem::exists(socket);
        if (ready_) setenv("DISPLAY", name.c_str(), 1);
    }
    ~TestDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            unsetenv("DISPLAY");
        }
    }
    bool Ready() const { return ready_; }

private:
    pid_t server_ = -1;
    bool ready_ = false;
};

class WindowPictureTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    struct Difference {
        double share = 1.0;  // of the pixels where some channel differs by more than 8 levels
        double mean = 255.0;  // levels, over every channel of every pixel
    };
    static Difference Compare(const std::string& a, const std::string& b) {
        SDL_Surface* pa = IMG_Load(a.c_str());
        SDL_Surface* pb = IMG_Load(b.c_str());
        Difference d;
        if (pa && pb && pa->w == pb->w && pa->h == pb->h) {
            SDL_Surface* ca = SDL_ConvertSurfaceFormat(pa, SDL_PIXELFORMAT_RGB24, 0);
            SDL_Surface* cb = SDL_ConvertSurfaceFormat(pb, SDL_PIXELFORMAT_RGB24, 0);
            long differing = 0;
            double total = 0;
            for (int y = 0; y < ca->h; ++y) {
                const auto* ra = static_cast<const Uint8*>(ca->pixels) + static_cast<ptrdiff_t>(y) * ca->pitch;
                const auto* rb = static_cast<const Uint8*>(cb->pixels) + static_cast<ptrdiff_t>(y) * cb->pitch;
                for (int x = 0; x < ca->w * 3; x += 3) {
                    const int dr = std::abs(ra[x] - rb[x]), dg = std::abs(ra[x + 1] - rb[x + 1]),
                              db = std::abs(ra[x + 2] - rb[x + 2]);
                    total += dr + dg + db;
                    if (dr > 8 || dg > 8 || db > 8) ++differing;
                }
            }
            const double pixels = static_cast<double>(ca->w) * ca->h;
            d.share = static_cast<double>(differing) / pixels;
            d.mean = total / (3 * pixels);
            SDL_FreeSurface(ca);
            SDL_FreeSurface(cb);
        }
        if (pa) SDL_FreeSurface(pa);
        if (pb) SDL_FreeSurface(pb);
        return d;
    }

    // Runs the program as its own process (a fork of the tests could inherit a lock
    // another thread holds, and no state of earlier tests can reach it), drawing frame 100
    // of the match, seed 1, into `name`.png, headless or in a window; a window runs on the
    // fixed clock of a recording, so that its frame 100 is the headless run's. What the
    // display's drivers keep until the process ends is not taken for a leak. Its exit
    // status, and its log in `log`.
    enum class Drawing { Headless, Gpu, Software };
    int RunApart(const std::string& name, Drawing drawing, std::string& log) const {
        testing::ProgramRun run;
        run.folder = dir_;
        run.args = {"--assets", std::string(CRICKET_ASSETS_FOR_TESTS), "--data-dir", (dir_ / ("data-" + name)).string(),
                    "--scene", "3", "--seed", "1", "--frames", "101", "--screenshot", Picture(name) + "@100"};
        if (drawing == Drawing::Headless) {
            // Only the screenshotted frame is drawn, in full (as every frame of a window is).
            run.args.insert(run.args.end(), {"--headless", "--fast"});
        } else {
            run.args.insert(run.args.end(), {"--record", (dir_ / (name + ".recording.json")).string()});
        }
        if (drawing == Drawing::Software) run.args.push_back("--software");
        run.environment["ASAN_OPTIONS"] = "detect_leaks=0";
        const testing::ProgramResult result = testing::RunProgram(CRICKET_PROGRAM, run);
        log = result.out + result.err;
        return result.status;
    }
    std::string Picture(const std::string& name) const { return (dir_ / (name + ".png")).string(); }

    std::filesystem::path dir_ = engine::testing::UniqueTempPath("window-picture");
};

TEST_F(WindowPictureTest, TheWindowsPictureIsTheHeadlessOneOnTheGpuAndInSoftware) {
    std::string headlessLog;
    ASSERT_EQ(RunApart("headless", Drawing::Headless, headlessLog), 0) << headlessLog;

    const TestDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no X display and no Xvfb to make one";

    std::string gpuLog;
    ASSERT_EQ(RunApart("gpu", Drawing::Gpu, gpuLog), 0) << gpuLog;
    if (gpuLog.find("Graphics: no window can be opened") != std::string::npos)
        GTEST_SKIP() << "the display opens no window: " << gpuLog;
    if (gpuLog.find("Graphics: drawing with SDL's") == std::string::npos)
        GTEST_SKIP() << "no accelerated renderer here: " << gpuLog.substr(0, 300);
    EXPECT_NE(gpuLog.find(" at 1280x720"), std::string::npos) << gpuLog.substr(0, 300);
    // The GPU samples textures with its own filtering and rounding, which shows on the
    // finest texture detail (the grass blades, the boards' lettering) and on edges; the
    // picture is otherwise the same: about 2.8% of pixels differ by more than 8 levels,
    // and the mean difference is under 2 levels.
    const Difference onGpu = Compare(Picture("headless"), Picture("gpu"));
    EXPECT_LE(onGpu.share, 0.04);
    EXPECT_LE(onGpu.mean, 3.0);

    std::string softwareLog;
    ASSERT_EQ(RunApart("software", Drawing::Software, softwareLog), 0) << softwareLog;
    EXPECT_NE(softwareLog.find("Graphics: drawing with software at 1280x720, scaled to the window"), std::string::npos)
        << softwareLog.substr(0, 300);
    EXPECT_EQ(Compare(Picture("headless"), Picture("software")).share, 0.0) << "the same picture";
}

// A window's first picture is the menu's loading screen, drawn before the menu is read,
// and the menu's first frame shows the same under its loading overlay (SDL's dummy video
// driver saves every presented picture; no advert banner comes over the menu's).
TEST_F(WindowPictureTest, AWindowFirstShowsTheMenusLoadingScreen) {
    testing::ProgramRun run;
    run.folder = dir_;
    run.args = {"--assets", std::string(CRICKET_ASSETS_FOR_TESTS), "--data-dir", (dir_ / "data").string(), "--frames",
                "1", "--ads", "none"};
    run.environment = {{"SDL_VIDEODRIVER", "dummy"},
                       {"SDL_VIDEO_DUMMY_SAVE_FRAMES", "1"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"ASAN_OPTIONS", "detect_leaks=0"}};
    const testing::ProgramResult result = testing::RunProgram(CRICKET_PROGRAM, run);
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const std::string loading = (dir_ / "SDL_window1-00000001.bmp").string();
    const std::string menu = (dir_ / "SDL_window1-00000002.bmp").string();
    ASSERT_TRUE(std::filesystem::exists(loading) && std::filesystem::exists(menu)) << result.out;
    EXPECT_EQ(Compare(loading, menu).share, 0.0);
    EXPECT_EQ(Compare(loading, menu).mean, 0.0);
}

}  // namespace
}  // namespace cricket
