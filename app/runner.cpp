#include "app/runner.h"

#include <SDL.h>

#include <algorithm>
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
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/advert_overlay.h"
#include "engine/platform/advert_services.h"
#include "engine/platform/browser.h"
#include "engine/platform/resources.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/audio/audio_system.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/widgets/widget_system.h"
#include "engine/platform/data_folder.h"
#include "engine/render/graphics.h"
#include "engine/reflect/registry.h"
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
    engine::InstallPlatformServices();
    RegisterGameTypes();
    demo::RegisterDemoTypes();
    demo::RegisterSeasonDemoTypes();
    demo::RegisterShowcaseTypes();
    demo::RegisterPhysicsDemoTypes();
    demo::RegisterKitDemoTypes();
    demo::RegisterGalleryDemoTypes();
    demo::RegisterDevOverlayTypes();

    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    if (!options.assets.empty()) engine::SceneFile::AssetRoot(options.assets);
    engine::Random::Seed(options.seed);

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
    if (!options.inputScript.empty()) {
        auto& script = input.AddSource<engine::ScriptedInputSource>();
        if (!script.LoadFile(options.inputScript)) return 1;
        engine::Log::Info("Input from " + options.inputScript + " (" + std::to_string(script.EntryCount()) + " entries)");
    }
    Autoplay* bot = nullptr;
    if (options.autoplay) {
        bot = &input.AddSource<Autoplay>(options.skill, options.mode, options.team, options.opponent);
        static const char* const kModes[] = {"bats only", "plays a quick match", "plays a tournament"};
        char skill[16];
        std::snprintf(skill, sizeof skill, "%.2f", static_cast<double>(options.skill));
        engine::Log::Info(std::string("Autoplay: the bot ") + kModes[static_cast<int>(options.mode)] + ", skill " + skill);
    }
    engine::Graphics& graphics = engine::Graphics::Install(world, kind);
    if (options.inputScript.empty() && graphics.Kind() == engine::BackendKind::Window)
        live = &input.AddSource<engine::SdlInputSource>();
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
    if (!world.LoadSceneNow(options.scene)) return 1;
    engine::Log::Info("Scene " + std::to_string(options.scene) + " ('" + world.CurrentSceneName() + "') loaded");

    // The bot's play is over (or cannot go on): the run ends before the frame cap.
    auto botDone = [bot] { return bot && (bot->Finished() || bot->Failed()); };
    bool shotsOk = true;
    if (graphics.Kind() == engine::BackendKind::Window) {
        // The display's rate; 60 when it does not say.
        SDL_DisplayMode mode{};
        int rate = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        const auto period = std::chrono::duration<double>(1.0 / rate);
        auto last = std::chrono::steady_clock::now();
        auto onEvent = [live](const SDL_Event& event) {
            if (live) live->HandleEvent(event);
        };
        while (graphics.PumpEvents(onEvent)) {
            auto now = std::chrono::steady_clock::now();
            world.Step(static_cast<float>(std::chrono::duration<double>(now - last).count()));
            last = now;
            shotsOk = TakeScreenshots(options, graphics, world.FrameCount()) && shotsOk;
            if (botDone()) break;
            std::this_thread::sleep_until(now + period);
        }
    } else {
        constexpr float kFrame = 1.0f / 60.0f;
        for (int64_t i = 0; i < options.frames && !botDone(); ++i) {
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

    if (!options.stateFile.empty()) {
        std::vector<const engine::GameObject*> roots;
        // The developer overlay is a tool over the scene, not part of its state.
        const demo::DevOverlay* overlay = demo::DevOverlay::Current();
        for (engine::GameObject* r : world.RootObjects())
            if (!overlay || r != &overlay->Owner()) roots.push_back(r);
        std::string error;
        if (!engine::files::WriteFileAtomically(options.stateFile, engine::SceneFile::Write(roots).dump(2) + "\n",
                                                &error)) {
            engine::Log::Error("The final state was not written: " + error);
            return 1;
        }
        engine::Log::Info("Final state written to " + options.stateFile);
    }
    return shotsOk && !(bot && bot->Failed()) ? 0 : 1;
}

}  // namespace

int RunHeadless(const Options& options, std::ostream& out) { return Run(options, out, engine::BackendKind::Headless); }

int RunWindowed(const Options& options, std::ostream& out) { return Run(options, out, engine::BackendKind::Window); }

}  // namespace cricket
