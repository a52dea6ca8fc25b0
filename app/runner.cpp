#include "app/runner.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/autoplay.h"
#include "app/demo_components.h"
#include "app/dev_overlay.h"
#include "app/season_demo.h"
#include "app/gallery_demo.h"
#include "app/kit_demo.h"
#include "app/physics_demo.h"
#include "app/showcase.h"
#include "engine/engine.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/adverts/advert_overlay.h"
#include "engine/adverts/advert_services.h"
#include "engine/os/browser.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/audio/audio_system.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_system.h"
#include "engine/os/data_folder.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "engine/reflect/registry.h"
#include "frontend/frontend_types.h"
#include "game/game_types.h"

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

int Run(const Options& options, std::ostream& out, engine::BackendKind kind) {
    int sink = engine::Log::AddSink([&out](const engine::LogLine& line) {
        out << "[" << engine::LogLevelName(line.level) << "] " << line.text << "\n";
    });
    struct SinkGuard {
        int id;
        ~SinkGuard() { engine::Log::RemoveSink(id); }
    } guard{sink};

    engine::Registry::Reset();
    engine::RegisterEngineTypes();
    engine::InstallEngineServices();
    RegisterGameTypes();
    RegisterFrontendTypes();
    demo::RegisterDemoTypes();
    demo::RegisterSeasonDemoTypes();
    demo::RegisterShowcaseTypes();
    demo::RegisterPhysicsDemoTypes();
    demo::RegisterKitDemoTypes();
    demo::RegisterGalleryDemoTypes();
    demo::RegisterDevOverlayTypes();

    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    if (!options.assets.empty()) engine::SceneFile::AssetRoot(options.assets);

    // A timeline, read first: a recording says how its session began, and the command
    // line's --seed, --scene and --frames win over what it says.
    std::optional<engine::ScriptedInputSource> script;
    engine::TimelineSettings recorded;
    if (!options.inputScript.empty()) {
        script.emplace();
        if (!script->LoadFile(options.inputScript)) return 1;
        recorded = script->Settings();
    }
    const uint64_t seed = options.seedGiven ? options.seed : recorded.seed.value_or(options.seed);
    const int scene = options.sceneGiven ? options.scene : recorded.scene.value_or(options.scene);
    const int64_t frames = options.framesGiven ? options.frames : recorded.frames.value_or(options.frames);
    engine::Random::Seed(seed);

    // --large-text lasts for this run only.
    engine::Text::SetGlobalScale(options.largeText ? kLargeTextScale : 1.0f);
    struct TextScaleGuard {
        ~TextScaleGuard() { engine::Text::SetGlobalScale(1.0f); }
    } textScale;

    std::string adsError;
    const std::optional<engine::AdvertSettings> ads =
        AdvertSettingsFor(options, engine::SceneFile::AssetRoot() / "resources" / "adverts.json", adsError);
    if (!ads) {
        engine::Log::Error(adsError);
        return 1;
    }
    engine::AdvertServices::Settings() = *ads;

    engine::World world;
    // Services in frame order: input first (the snapshot), the advert overlay (which may
    // take the pointer from everything after it), then drawing, widgets, sound.
    auto& input = world.AddSubsystem<engine::InputSystem>();
    engine::AdvertOverlay::Install(world);
    engine::SdlInputSource* live = nullptr;
    engine::ScriptedInputSource* player = nullptr;
    if (script) {
        player = &input.AddSource<engine::ScriptedInputSource>(std::move(*script));
        std::string from = "Input from " + options.inputScript + " (" + std::to_string(player->EntryCount()) + " entries";
        if (recorded.seed || recorded.scene || recorded.frames)
            from += "; a recording: seed " + std::to_string(seed) + ", scene " + std::to_string(scene) + ", " +
                    std::to_string(frames) + " frames";
        engine::Log::Info(from + ")");
    }
    Autoplay* bot = nullptr;
    if (options.autoplay) {
        bot = &input.AddSource<Autoplay>(options.skill, options.mode, options.team, options.opponent);
        bot->Repeat(options.demo);
        static const char* const kModes[] = {"bats only", "plays a quick match", "plays a tournament"};
        char skill[16];
        std::snprintf(skill, sizeof skill, "%.2f", static_cast<double>(options.skill));
        engine::Log::Info(std::string("Autoplay: the bot ") + kModes[static_cast<int>(options.mode)] + ", skill " + skill +
                          (options.demo ? ", again and again (the demo)" : ""));
    }
    // The window of a recording, or of a replay, runs on the headless run's clock.
    const bool fixedClock = !options.record.empty() || recorded != engine::TimelineSettings{};
    engine::GraphicsOptions drawing;
    if (recorded.screen && kind == engine::BackendKind::Headless) {
        drawing.width = (*recorded.screen)[0];
        drawing.height = (*recorded.screen)[1];
    }
    engine::Graphics& graphics = engine::Graphics::Install(world, kind, drawing);
    if (!player && graphics.Kind() == engine::BackendKind::Window) live = &input.AddSource<engine::SdlInputSource>();
    if (recorded.screen && ((*recorded.screen)[0] != engine::Screen::Width() || (*recorded.screen)[1] != engine::Screen::Height()))
        engine::Log::Warning("The recording was made on a " + std::to_string((*recorded.screen)[0]) + "x" +
                             std::to_string((*recorded.screen)[1]) + " screen and replays on " +
                             std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height()) +
                             ": taps may land elsewhere");
    // The recorder goes last: it hears every applied event and counts the draws that the
    // sources before it made.
    engine::RecordingInputSource* recorder = nullptr;
    if (!options.record.empty()) {
        recorder = &input.AddSource<engine::RecordingInputSource>();
        recorder->CountDrawsWith([bot, player] {
            return (bot ? bot->RandomDraws() : 0) + (player ? player->RandomDraws() : 0);
        });
        engine::TimelineSettings start;
        start.seed = seed;
        start.scene = scene;
        start.screen = std::array<int, 2>{engine::Screen::Width(), engine::Screen::Height()};
        recorder->SetSettings(start);
    }
    // A window run opens addresses in the desktop's browser; headless ones only log them.
    struct LauncherGuard {
        bool set = false;
        ~LauncherGuard() {
            if (set) engine::Browser::SetLauncher({});
        }
    } launcher;
    if (graphics.Kind() == engine::BackendKind::Window) {
        engine::Browser::SetLauncher(engine::Browser::DesktopLauncher());
        launcher.set = true;
    }
    engine::GuiSystem::Install(world);
    engine::WidgetSystem::Get();
    // The developer overlay lives across scene loads, hidden unless --dev asks for it.
    demo::DevOverlay::Install(options.dev);
    // Headless runs make no sound: the silent driver keeps them quiet and the same from
    // run to run (an explicit SDL_AUDIODRIVER still wins).
    if (graphics.Kind() == engine::BackendKind::Headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::AudioSystem::Of(world);

    if (!world.LoadBuildList(engine::SceneFile::AssetRoot() / "scenes" / "build.json")) return 1;
    if (!world.LoadSceneNow(scene)) return 1;
    engine::Log::Info("Scene " + std::to_string(scene) + " ('" + world.CurrentSceneName() + "') loaded");

    // The bot's play is over (or cannot go on): the run ends before the frame cap.
    auto botDone = [bot] { return bot && (bot->Finished() || bot->Failed()); };
    bool shotsOk = true;
    if (graphics.Kind() == engine::BackendKind::Window) {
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
        };
        while (graphics.PumpEvents(onEvent)) {
            const auto now = std::chrono::steady_clock::now();
            world.Step(fixedClock ? 1.0f / 60.0f : static_cast<float>(std::chrono::duration<double>(now - last).count()));
            last = now;
            shotsOk = TakeScreenshots(options, graphics, world.FrameCount()) && shotsOk;
            if (botDone()) break;
            if (!fixedClock) {
                std::this_thread::sleep_until(now + period);
                continue;
            }
            // Held to 60 frames per second: a frame that ran late does not make the next
            // ones hurry.
            std::this_thread::sleep_until(next);
            next = std::max(next + period, std::chrono::steady_clock::now());
        }
    } else {
        constexpr float kFrame = 1.0f / 60.0f;
        for (int64_t i = 0; i < frames && !botDone(); ++i) {
            // --fast: only the frames that are screenshotted are drawn.
            if (options.fast) {
                const int64_t next = world.FrameCount() + 1;
                graphics.SkipDrawing(std::none_of(options.screenshots.begin(), options.screenshots.end(),
                                                  [next](const Screenshot& s) { return s.frame == next; }));
            }
            world.Step(kFrame);
            shotsOk = TakeScreenshots(options, graphics, world.FrameCount()) && shotsOk;
        }
    }
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame > world.FrameCount())
            engine::Log::Warning("No screenshot written to " + shot.file + ": the run ended after frame " +
                                 std::to_string(world.FrameCount()) + ", before frame " + std::to_string(shot.frame));

    char summary[160];
    std::snprintf(summary, sizeof summary, "Ran %lld frames (%.2f s of game time) in scene %d ('%s'); %zu objects",
                  static_cast<long long>(world.FrameCount()), world.GameTime(), world.CurrentSceneIndex(),
                  world.CurrentSceneName().c_str(), world.ObjectCount());
    engine::Log::Info(summary);

    bool recordOk = true;
    if (recorder) {
        engine::TimelineSettings end = recorder->Settings();
        end.frames = world.FrameCount();
        recorder->SetSettings(end);
        const std::array<int, 2> size{engine::Screen::Width(), engine::Screen::Height()};
        if (end.screen && *end.screen != size)
            engine::Log::Warning("The window changed size while recording: a replay may differ from the session");
        recordOk = recorder->Save(options.record);
        if (recordOk)
            engine::Log::Info("Recorded " + std::to_string(recorder->EntryCount()) + " input events of " +
                              std::to_string(world.FrameCount()) + " frames to " + options.record);
        if (recorder->SkippedCount() > 0)
            engine::Log::Warning("The recording leaves out " + std::to_string(recorder->SkippedCount()) +
                                 " finger touches: a replay may differ from the session");
    }

    if (!options.stateFile.empty()) {
        std::vector<const engine::SceneObject*> roots;
        // The developer overlay is a tool over the scene, not part of its state.
        const demo::DevOverlay* overlay = demo::DevOverlay::Current();
        for (engine::SceneObject* r : world.RootObjects())
            if (!overlay || r != &overlay->Owner()) roots.push_back(r);
        std::string error;
        if (!engine::files::WriteFileAtomically(options.stateFile, engine::SceneFile::Write(roots).dump(2) + "\n",
                                                &error)) {
            engine::Log::Error("The final state was not written: " + error);
            return 1;
        }
        engine::Log::Info("Final state written to " + options.stateFile);
    }
    return shotsOk && recordOk && !(bot && bot->Failed()) ? 0 : 1;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out) { return Run(options, out, engine::BackendKind::Headless); }

int RunWindowed(const Options& options, std::ostream& out) { return Run(options, out, engine::BackendKind::Window); }

}  // namespace cricket
