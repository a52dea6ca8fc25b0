#include "app/run_loops.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "app/autoplay.h"
#include "app/stop_signals.h"
#include "engine/base/log.h"
#include "engine/core/world.h"
#include "engine/input/sdl_input_source.h"
#include "engine/render/graphics.h"
#include "game/player_keys.h"

namespace cricket {

namespace {

// Writes the screenshots asked for after frame `frame`; false when one failed.
bool TakeScreenshots(const Options& options, const engine::Graphics& graphics, int64_t frame) {
    bool ok = true;
    for (const Screenshot& shot : options.screenshots) {
        if (shot.frame != frame) continue;
        if (graphics.SaveScreenshot(shot.file))
            engine::Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + shot.file);
        else
            ok = false;
    }
    return ok;
}

// Whether a screenshot is asked for after frame `frame`.
bool ScreenshotAfter(const Options& options, int64_t frame) {
    return std::any_of(options.screenshots.begin(), options.screenshots.end(),
                       [frame](const Screenshot& s) { return s.frame == frame; });
}

// The bot's play is over (or cannot go on): the run ends before the frame cap.
bool BotDone(const Autoplay* bot) { return bot && (bot->Finished() || bot->Failed()); }

}  // namespace

bool RunWindowLoop(const Options& options, const RunLoop& loop) {
    engine::World& world = loop.world;
    engine::Graphics& graphics = loop.graphics;
    Autoplay* const bot = loop.bot;
    engine::SdlInputSource* const live = loop.live;
    const bool fixedClock = loop.fixedClock;
    PlayerKeys* const keys = world.GetSubsystem<PlayerKeys>();
    bool shotsOk = true;
    // The display's rate; 60 when it does not say. A fixed clock steps 1/60 s at 60
    // frames per second whatever the display does.
    SDL_DisplayMode mode{};
    int rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    if (fixedClock) rate = 60;
    const auto period =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
    auto last = std::chrono::steady_clock::now();
    auto next = last + period;
    // A demo runs until the player presses a key, a mouse or gamepad button, or touches the screen:
    // that press is the bot's cue to stand down and goes no further.
    bool demoOn = options.demo && bot;
    auto onEvent = [&](const SDL_Event& event) {
        if (demoOn) {
            const bool press = (event.type == SDL_KEYDOWN && !event.key.repeat) || event.type == SDL_MOUSEBUTTONDOWN ||
                               event.type == SDL_FINGERDOWN || event.type == SDL_CONTROLLERBUTTONDOWN;
            if (press) {
                demoOn = false;
                bot->StandDown();
                engine::Log::Info("Demo: the player takes over");
            }
            // Gamepads plugged in during the demo are opened, so that their buttons
            // can end it.
            const bool device = event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED ||
                                event.type == SDL_JOYDEVICEADDED || event.type == SDL_JOYDEVICEREMOVED;
            if (device && live) live->HandleEvent(event);
            return;
        }
        if (live) live->HandleEvent(event);
        // Away from the window a match would play on unseen: it pauses.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && keys) keys->FocusLost();
    };
    while (graphics.PumpEvents(onEvent)) {
        if ((keys && keys->QuitAsked()) || StopSignal() != 0) break;
        const auto now = std::chrono::steady_clock::now();
        // The GPU's picture can be read only before it is shown.
        if (ScreenshotAfter(options, world.FrameCount() + 1)) graphics.KeepNextPicture();
        world.Step(fixedClock ? 1.0f / 60.0f : static_cast<float>(std::chrono::duration<double>(now - last).count()));
        last = now;
        shotsOk = TakeScreenshots(options, graphics, world.FrameCount()) && shotsOk;
        if (BotDone(bot) || (loop.windowFrames > 0 && world.FrameCount() >= loop.windowFrames)) break;
        if (!fixedClock) {
            // A renderer in step with the display has waited for it while presenting; a
            // frame that came back much sooner shows it does not (some drivers ignore vsync).
            const auto took = std::chrono::steady_clock::now() - now;
            if (!graphics.PacedByDisplay() || took < period / 2) std::this_thread::sleep_until(now + period);
            continue;
        }
        // Held to 60 frames per second: a frame that ran late does not make the next
        // ones hurry.
        std::this_thread::sleep_until(next);
        next = std::max(next + period, std::chrono::steady_clock::now());
    }
    return shotsOk;
}

bool RunHeadlessLoop(const Options& options, const RunLoop& loop) {
    constexpr float kFrame = 1.0f / 60.0f;
    engine::World& world = loop.world;
    bool shotsOk = true;
    for (int64_t i = 0; i < loop.frames && !BotDone(loop.bot) && StopSignal() == 0; ++i) {
        // --fast: only the frames that are screenshotted are drawn.
        if (options.fast) loop.graphics.SkipDrawing(!ScreenshotAfter(options, world.FrameCount() + 1));
        world.Step(kFrame);
        shotsOk = TakeScreenshots(options, loop.graphics, world.FrameCount()) && shotsOk;
    }
    return shotsOk;
}

}  // namespace cricket
