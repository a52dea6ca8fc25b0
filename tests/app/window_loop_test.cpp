// The window's frame loop, run in process on a window of SDL's dummy video driver (which
// shows nothing and draws exactly, in software; unlike the offscreen driver it leaves no
// allocations of the libraries it loads for the leak check at the process's end) with the
// shipped match loaded: it draws and writes the screenshots asked for, the picture follows
// the window to a new size, a quit event ends it, and in the demo the player's first key
// press stops the bot and goes no further, while the presses after it reach the game.
// Events come through SDL's own queue, as a desktop's do; the loop is run in stretches,
// and each stretch's events are queued before it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/run_loops.h"
#include "engine/core/scene_file.h"
#include "engine/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_input_source.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "frontend/frontend_types.h"
#include "game/game_manager.h"
#include "game/game_types.h"
#include "game/player_keys.h"
#include "program_run.h"
#include "support/engine_fixture.h"

namespace cricket {
namespace {

class WindowLoopTest : public engine::testing::EngineTest {
protected:
    void RegisterTypes() override {
        RegisterGameTypes();
        RegisterFrontendTypes();
    }
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineTest::SetUp();
        engine::EngineSubsystems attached = engine::AttachEngineSubsystems(world(), engine::BackendKind::Window);
        input_ = &attached.input;
        graphics_ = &attached.graphics;
        if (graphics_->Kind() != engine::BackendKind::Window) GTEST_SKIP() << "SDL opens no dummy window here";
        live_ = &input_->AddSource<engine::SdlInputSource>(false);
        world().AddSubsystem<PlayerKeys>();
        engine::SceneFile::AssetRoot(CRICKET_ASSETS_FOR_TESTS);
        ASSERT_TRUE(world().LoadBuildList(std::filesystem::path(CRICKET_ASSETS_FOR_TESTS) / "scenes" / "build.json"));
        ASSERT_TRUE(world().LoadSceneNow(3));
    }
    void TearDown() override {
        EngineTest::TearDown();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Runs the window's loop on the fixed clock (60 frames a second) until frame `until`;
    // true when every screenshot asked for was written.
    bool RunUntil(int64_t until) {
        const RunLoop loop{world(), *graphics_, live_, bot_, true, 0, until};
        return RunWindowLoop(options_, loop);
    }
    void AskScreenshot(const std::string& name, int64_t frame) {
        options_.screenshots.push_back({(TempDir() / name).string(), frame});
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        Push(event);
    }
    // The program's one window.
    static SDL_Window* Window() {
        for (Uint32 id = 1; id < 64; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
        return nullptr;
    }

    // The size of the picture in `file`, and how many colours it holds (0 when it cannot be read).
    struct Shot {
        int width = 0, height = 0;
        size_t colours = 0;
    };
    Shot Read(const std::string& name) const {
        Shot shot;
        SDL_Surface* loaded = IMG_Load((TempDir() / name).c_str());
        if (!loaded) return shot;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        if (!rgb) return shot;
        shot.width = rgb->w, shot.height = rgb->h;
        std::set<Uint32> colours;
        for (int y = 0; y < rgb->h; y += 4)
            for (int x = 0; x < rgb->w; x += 4)
                colours.insert(static_cast<const Uint32*>(rgb->pixels)[static_cast<size_t>(y) * (rgb->pitch / 4) +
                                                                       static_cast<size_t>(x)]);
        shot.colours = colours.size();
        SDL_FreeSurface(rgb);
        return shot;
    }

    Options options_;
    engine::InputSystem* input_ = nullptr;
    engine::Graphics* graphics_ = nullptr;
    engine::SdlInputSource* live_ = nullptr;
    Autoplay* bot_ = nullptr;
};

TEST_F(WindowLoopTest, DrawsFollowsTheWindowToANewSizeAndEndsOnQuit) {
    AskScreenshot("first.png", 5);
    AskScreenshot("resized.png", 12);
    ASSERT_TRUE(RunUntil(8));
    EXPECT_EQ(world().FrameCount(), 8);
    const Shot first = Read("first.png");
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    EXPECT_GT(first.colours, 50u) << "the match was drawn";

    // The desktop resizes the window: the loop hears of it at its next frame.
    ASSERT_NE(Window(), nullptr);
    SDL_SetWindowSize(Window(), 800, 600);
    ASSERT_TRUE(RunUntil(14));
    EXPECT_EQ(engine::Screen::Width(), 800);
    EXPECT_EQ(engine::Screen::Height(), 600);
    const Shot resized = Read("resized.png");
    EXPECT_EQ(resized.width, 800);
    EXPECT_EQ(resized.height, 600);
    EXPECT_GT(resized.colours, 50u) << "the match was drawn at the new size";

    // The close button: the loop ends before it steps another frame.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_TRUE(RunUntil(30));
    EXPECT_EQ(world().FrameCount(), 14);
    EXPECT_TRUE(graphics_->QuitRequested());
}

TEST_F(WindowLoopTest, InTheDemoTheFirstKeyPressHandsTheGameToThePlayerAndGoesNoFurther) {
    options_.demo = true;
    bot_ = &input_->AddSource<Autoplay>(0.9f, MatchMode::Quick, 0, -1);
    bot_->Repeat(true);
    // The bot picks the sides and starts the match.
    for (int64_t until = 30; until <= 300 && !GameManager::single->IsMatchRunning(); until += 30) RunUntil(until);
    ASSERT_TRUE(GameManager::single->IsMatchRunning()) << "the bot did not start the match";
    EXPECT_FALSE(log.Has("Demo: the player takes over"));
    // The player presses two keys in a frame: the first hands the game over, the second is
    // the player's own.
    PushKey(SDLK_g);
    PushKey(SDLK_h);
    RunUntil(world().FrameCount() + 2);
    const std::vector<std::string> lines = log.Texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Demo: the player takes over"), 1);
    EXPECT_FALSE(input_->Held(engine::KeyCode::G)) << "the press that ended the demo reached the game";
    EXPECT_TRUE(input_->Held(engine::KeyCode::H)) << "the player's next press did not reach the game";
}

TEST_F(WindowLoopTest, WhatEndsTheDemoIsAPressNotAnyEvent) {
    options_.demo = true;
    bot_ = &input_->AddSource<Autoplay>(0.9f, MatchMode::Quick, 0, -1);
    struct Case {
        const char* what;
        Uint32 type;
        bool handsOver;
    };
    const Case cases[] = {
        {"a key", SDL_KEYDOWN, true},
        {"a mouse button", SDL_MOUSEBUTTONDOWN, true},
        {"a touch", SDL_FINGERDOWN, true},
        {"a gamepad button", SDL_CONTROLLERBUTTONDOWN, true},
        {"a held key repeating", SDL_KEYDOWN, false},
        {"a key let go", SDL_KEYUP, false},
        {"the mouse moving", SDL_MOUSEMOTION, false},
        {"the mouse wheel", SDL_MOUSEWHEEL, false},
    };
    // Each run of the loop starts with the demo on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        SDL_Event event{};
        event.type = c.type;
        if (c.type == SDL_KEYDOWN || c.type == SDL_KEYUP) {
            event.key.keysym.sym = SDLK_j;
            event.key.repeat = c.type == SDL_KEYDOWN && !c.handsOver ? 1 : 0;
        }
        if (c.type == SDL_MOUSEBUTTONDOWN) event.button.button = SDL_BUTTON_LEFT;
        Push(event);
        RunUntil(world().FrameCount() + 1);
        EXPECT_EQ(log.Has("Demo: the player takes over"), c.handsOver);
    }
}

// The program itself: asked for SDL's offscreen driver, it runs its window loop there (where
// it would take the driver SDL falls back to for no window at all).
TEST_F(WindowLoopTest, TheProgramRunsItsWindowOnTheOffscreenDriverWhenAskedFor) {
    testing::ProgramRun run;
    run.folder = TempDir();
    run.args = {"--assets", std::string(CRICKET_ASSETS_FOR_TESTS), "--data-dir", (TempDir() / "data").string(),
                "--scene", "3", "--frames", "20", "--screenshot", (TempDir() / "program.png").string() + "@10"};
    run.environment["SDL_VIDEODRIVER"] = "offscreen";
    run.environment["ASAN_OPTIONS"] = "detect_leaks=0";
    run.limit = std::chrono::seconds(60);
    const testing::ProgramResult result = testing::RunProgram(CRICKET_PROGRAM, run);
    const std::string log = result.out + result.err;
    ASSERT_EQ(result.status, 0) << log.substr(0, 2000);
    EXPECT_NE(log.find("Graphics: drawing with software at 1280x720, scaled to the window (SDL's offscreen video "
                       "driver shows nothing)"),
              std::string::npos)
        << log.substr(0, 2000);
    EXPECT_NE(log.find("Ran 20 frames"), std::string::npos) << log.substr(0, 2000);
    const Shot shot = Read("program.png");
    EXPECT_EQ(shot.width, 1280);
    EXPECT_GT(shot.colours, 50u);
}

}  // namespace
}  // namespace cricket
