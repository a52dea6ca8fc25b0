#include "app/runner.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay.h"
#include "app/dev_overlay.h"
#include "app/program_types.h"
#include "app/run_loops.h"
#include "app/stop_signals.h"
#include "engine/engine.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/adverts/advert_services.h"
#include "engine/os/browser.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/recording_input_source.h"
#include "engine/input/scripted_input_source.h"
#include "engine/input/sdl_input_source.h"
#include "engine/widgets/text.h"
#include "engine/os/data_folder.h"
#include "game/player_keys.h"
#include "game/sound_mte.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "game/game_options.h"

namespace cricket {

namespace {

// --large-text lasts for this run only.
class TextScale {
public:
    explicit TextScale(bool large) {
        GameOptions::largeTextForSession = large;
        engine::Text::SetGlobalScale(large ? kLargeTextScale : 1.0f);
    }
    ~TextScale() {
        GameOptions::largeTextForSession = false;
        engine::Text::SetGlobalScale(1.0f);
    }
    TextScale(const TextScale&) = delete;
    TextScale& operator=(const TextScale&) = delete;
};

// A window run opens addresses in the desktop's browser; headless ones only log them.
class BrowserLauncher {
public:
    explicit BrowserLauncher(engine::BackendKind kind) : set_(kind == engine::BackendKind::Window) {
        if (set_) engine::Browser::SetLauncher(engine::Browser::DesktopLauncher());
    }
    ~BrowserLauncher() {
        if (set_) engine::Browser::SetLauncher({});
    }
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

private:
    bool set_;
};

// How the run begins: the seed, the first scene and the frames to run.
struct RunStart {
    std::optional<engine::ScriptedInputSource> script;  // the --input-script timeline
    engine::TimelineSettings recorded;                  // what the timeline says of its session
    uint64_t seed = 0;
    int scene = 0;
    int64_t frames = 0;
};

// A timeline, read first: a recording says how its session began, and the command line's
// --seed, --scene and --frames win over what it says. False when the timeline cannot be
// read (the error is on the log).
bool ReadRunStart(const Options& options, RunStart& start) {
    if (!options.inputScript.empty()) {
        start.script.emplace();
        if (!start.script->LoadFile(options.inputScript)) return false;
        start.recorded = start.script->Settings();
    }
    const engine::TimelineSettings& recorded = start.recorded;
    start.seed = options.seedGiven ? options.seed : recorded.seed.value_or(options.seed);
    start.scene = options.sceneGiven ? options.scene : recorded.scene.value_or(options.scene);
    start.frames = options.framesGiven ? options.frames : recorded.frames.value_or(options.frames);
    return true;
}

// The advert settings of the run, from --ads or the assets' settings file. False, with
// the error on the log, when --ads is bad; a bad file is an error on the log, and the run
// goes on with the defaults.
bool ApplyAdvertSettings(const Options& options) {
    std::string adsError;
    const std::optional<engine::AdvertSettings> ads =
        AdvertSettingsFor(options, engine::SceneFile::AssetRoot() / "resources" / "adverts.json", adsError);
    if (!adsError.empty()) engine::Log::Error(adsError);
    if (!ads) return false;
    engine::AdvertServices::Settings() = *ads;
    return true;
}

// The window of a recording, or of a replay, runs on the headless run's clock.
bool FixedClock(const Options& options, const RunStart& start) {
    return !options.record.empty() || start.recorded != engine::TimelineSettings{};
}

// A headless replay draws on the screen the recording was made on; --software keeps a
// window off the GPU.
engine::GraphicsOptions DrawingFor(const Options& options, const RunStart& start, engine::BackendKind kind) {
    engine::GraphicsOptions drawing;
    drawing.software = options.software;
    if (start.recorded.screen && kind == engine::BackendKind::Headless) {
        drawing.width = (*start.recorded.screen)[0];
        drawing.height = (*start.recorded.screen)[1];
    }
    return drawing;
}

// The input sources of a run, in the order the input system hears them.
struct InputSources {
    engine::ScriptedInputSource* player = nullptr;  // the --input-script timeline
    Autoplay* bot = nullptr;                        // --autoplay
    engine::SdlInputSource* live = nullptr;         // a window's own input, unless a timeline plays
    engine::RecordingInputSource* recorder = nullptr;  // --record
};

engine::ScriptedInputSource& AddPlayer(const Options& options, RunStart& start, engine::InputSystem& input) {
    engine::ScriptedInputSource& player = input.AddSource<engine::ScriptedInputSource>(std::move(*start.script));
    const engine::TimelineSettings& recorded = start.recorded;
    std::string from = "Input from " + options.inputScript + " (" + std::to_string(player.EntryCount()) + " entries";
    if (recorded.seed || recorded.scene || recorded.frames)
        from += "; a recording: seed " + std::to_string(start.seed) + ", scene " + std::to_string(start.scene) + ", " +
                std::to_string(start.frames) + " frames";
    engine::Log::Info(from + ")");
    return player;
}

Autoplay& AddBot(const Options& options, engine::InputSystem& input) {
    const float spread = options.spreadMs >= 0 ? static_cast<float>(options.spreadMs) * 0.001f : -1.0f;
    Autoplay& bot = input.AddSource<Autoplay>(options.skill, options.mode, options.team, options.opponent, spread);
    bot.Repeat(options.demo);
    static const char* const kModes[] = {"bats only", "plays a quick match", "plays a tournament"};
    char skill[48];
    if (options.spreadMs >= 0)
        std::snprintf(skill, sizeof skill, "human:%d (a spread of %d ms)", options.spreadMs, options.spreadMs);
    else
        std::snprintf(skill, sizeof skill, "%.2f", static_cast<double>(options.skill));
    engine::Log::Info(std::string("Autoplay: the bot ") + kModes[static_cast<int>(options.mode)] + ", skill " + skill +
                      (options.demo ? ", again and again (the demo)" : ""));
    return bot;
}

void WarnOfAnotherScreen(const engine::TimelineSettings& recorded) {
    if (!recorded.screen) return;
    const std::array<int, 2> screen = *recorded.screen;
    if (screen[0] != engine::Screen::Width() || screen[1] != engine::Screen::Height())
        engine::Log::Warning("The recording was made on a " + std::to_string(screen[0]) + "x" +
                             std::to_string(screen[1]) + " screen and replays on " +
                             std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height()) +
                             ": taps may land elsewhere");
}

// The recorder goes last: it hears every applied event and counts the draws that the
// sources before it made.
engine::RecordingInputSource& AddRecorder(const RunStart& start, const InputSources& sources,
                                          engine::InputSystem& input) {
    engine::RecordingInputSource& recorder = input.AddSource<engine::RecordingInputSource>();
    recorder.CountDrawsWith([bot = sources.bot, player = sources.player] {
        return (bot ? bot->RandomDraws() : 0) + (player ? player->RandomDraws() : 0);
    });
    engine::TimelineSettings settings;
    settings.seed = start.seed;
    settings.scene = start.scene;
    settings.screen = std::array<int, 2>{engine::Screen::Width(), engine::Screen::Height()};
    recorder.SetSettings(settings);
    return recorder;
}

InputSources AttachInputSources(const Options& options, RunStart& start, engine::InputSystem& input,
                                const engine::Graphics& graphics) {
    InputSources sources;
    if (start.script) sources.player = &AddPlayer(options, start, input);
    if (options.autoplay) sources.bot = &AddBot(options, input);
    if (!sources.player && graphics.Kind() == engine::BackendKind::Window)
        sources.live = &input.AddSource<engine::SdlInputSource>();
    WarnOfAnotherScreen(start.recorded);
    if (!options.record.empty()) sources.recorder = &AddRecorder(start, sources, input);
    return sources;
}

// A window shows the first scene's loading screen at once, from its own few pictures, before
// the rest of the run is set up and the scene itself is read.
void ShowLoadingScreen(engine::World& world, int scene, engine::BackendKind kind) {
    const std::vector<engine::SceneEntry>& list = world.BuildList();
    if (kind != engine::BackendKind::Window || scene < 0 || scene >= static_cast<int>(list.size()) ||
        list[static_cast<size_t>(scene)].loadingScreen.empty())
        return;
    if (world.LoadLoadingScreenNow(scene)) world.DrawNow();
}

// The first scene; false when it cannot be loaded.
bool LoadFirstScene(engine::World& world, int scene) {
    // The stored sound switch holds from the first sample, before the scene starts any sound.
    SoundMte::ApplyStoredChoice();
    if (!world.LoadSceneNow(scene)) return false;
    engine::Log::Info("Scene " + std::to_string(scene) + " ('" + world.CurrentSceneName() + "') loaded");
    return true;
}

// A screenshot asked for and never written fails the run. False when one was missed.
bool ReportMissedScreenshots(const Options& options, const engine::World& world) {
    bool none = true;
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame > world.FrameCount()) {
            engine::Log::Error("No screenshot written to " + shot.file + ": the run ended after frame " +
                               std::to_string(world.FrameCount()) + ", before frame " + std::to_string(shot.frame));
            none = false;
        }
    return none;
}

void LogSummary(const engine::World& world) {
    char summary[160];
    std::snprintf(summary, sizeof summary, "Ran %lld frames (%.2f s of game time) in scene %d ('%s'); %zu objects",
                  static_cast<long long>(world.FrameCount()), world.GameTime(), world.CurrentSceneIndex(),
                  world.CurrentSceneName().c_str(), world.ObjectCount());
    engine::Log::Info(summary);
}

// Writes the recording with the frames the session ran; false when it cannot be written.
bool SaveRecording(const Options& options, engine::RecordingInputSource& recorder, const engine::World& world) {
    engine::TimelineSettings end = recorder.Settings();
    end.frames = world.FrameCount();
    recorder.SetSettings(end);
    const std::array<int, 2> size{engine::Screen::Width(), engine::Screen::Height()};
    if (end.screen && *end.screen != size)
        engine::Log::Warning("The window changed size while recording: a replay may differ from the session");
    const bool saved = recorder.Save(options.record);
    if (saved)
        engine::Log::Info("Recorded " + std::to_string(recorder.EntryCount()) + " input events of " +
                          std::to_string(world.FrameCount()) + " frames to " + options.record);
    if (recorder.SkippedCount() > 0)
        engine::Log::Warning("The recording leaves out " + std::to_string(recorder.SkippedCount()) +
                             " finger touches: a replay may differ from the session");
    return saved;
}

// Writes the final state of the scene to --state; false when it cannot be written.
bool WriteFinalState(const Options& options, const engine::World& world) {
    std::vector<const engine::SceneObject*> roots;
    // The developer overlay is a tool over the scene, not part of its state.
    const demo::DevOverlay* overlay = demo::DevOverlay::Current();
    for (engine::SceneObject* r : world.RootObjects())
        if (!overlay || r != &overlay->Owner()) roots.push_back(r);
    std::string error;
    const std::string text = engine::SceneFile::Write(roots).dump(2) + "\n";
    if (!engine::files::WriteFileAtomically(options.stateFile, text, &error)) {
        engine::Log::Error("The final state was not written: " + error);
        return false;
    }
    engine::Log::Info("Final state written to " + options.stateFile);
    return true;
}

// The end of the run: what it did, the recording and the final state. Answers the exit code;
// a run a stop signal ended still writes what it was asked to, and answers 128 plus the
// signal's number.
int Finish(const Options& options, const engine::World& world, const InputSources& sources, bool shotsOk) {
    const int signal = StopSignal();
    if (signal != 0)
        engine::Log::Warning(std::string("Stopped by ") + StopSignalName(signal) + " after frame " +
                             std::to_string(world.FrameCount()));
    else if (!ReportMissedScreenshots(options, world))
        shotsOk = false;
    LogSummary(world);
    const bool recordOk = !sources.recorder || SaveRecording(options, *sources.recorder, world);
    const bool stateOk = options.stateFile.empty() || WriteFinalState(options, world);
    if (signal != 0) return 128 + signal;
    return shotsOk && recordOk && stateOk && !(sources.bot && sources.bot->Failed()) ? 0 : 1;
}

// Where no display answers, SDL falls back to a window drawn off screen, which nobody sees:
// no window at all, unless SDL_VIDEODRIVER asked for it.
bool UnseenWindow() {
    const char* const driver = SDL_GetCurrentVideoDriver();
    const char* const asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && *asked)) return false;
    return std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
}

// A window was asked for and none could be opened (the engine has said why, and draws
// headless), or only one nobody sees: the run stops and says how to run without one.
bool WindowAsAsked(engine::BackendKind kind, const engine::Graphics& graphics) {
    if (kind != engine::BackendKind::Window) return true;
    if (graphics.Kind() == engine::BackendKind::Window && !UnseenWindow()) return true;
    engine::Log::Error(
        "No window can be opened (no display?). To run without one, add --headless, for example: "
        "cricket --headless --scene 3 --frames 600");
    return false;
}

int Run(const Options& options, Console console, engine::BackendKind kind) {
    const ConsoleLog log(console, ConsoleLevel(options));
    RegisterLoadingScreenTypes();
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    if (!options.assets.empty()) engine::SceneFile::AssetRoot(options.assets);

    RunStart start;
    if (!ReadRunStart(options, start)) return 1;
    engine::Random::Seed(start.seed);
    // The advert services draw their fill from a generator of their own, seeded alike.
    engine::AdvertServices::Seed(start.seed);
    const TextScale textScale(options.largeText);
    // The stored options; --large-text and --fullscreen add to them for this run.
    const GameOptions stored = GameOptions::Read();
    stored.Apply();
    if (!ApplyAdvertSettings(options)) return 1;

    engine::World world;
    auto [input, graphics] = engine::AttachEngineSubsystems(world, kind, DrawingFor(options, start, kind));
    if (!WindowAsAsked(kind, graphics)) return 1;
    if (options.fullScreen || stored.fullScreen) graphics.FullScreen(true);
    if (!world.LoadBuildList(engine::SceneFile::AssetRoot() / "scenes" / "build.json")) return 1;
    ShowLoadingScreen(world, start.scene, graphics.Kind());
    RegisterGameAndDemoTypes();
    const InputSources sources = AttachInputSources(options, start, input, graphics);
    world.AddSubsystem<PlayerKeys>();
    const BrowserLauncher launcher(graphics.Kind());
    // The developer overlay lives across scene loads, hidden unless --dev asks for it.
    demo::DevOverlay::Install(options.dev);
    if (!LoadFirstScene(world, start.scene)) return 1;

    const RunLoop loop{world,        graphics, sources.live, sources.bot, FixedClock(options, start), start.frames,
                       options.framesGiven ? start.frames : 0};
    const bool shotsOk = graphics.Kind() == engine::BackendKind::Window ? RunWindowLoop(options, loop)
                                                                        : RunHeadlessLoop(options, loop);
    return Finish(options, world, sources, shotsOk);
}

}  // namespace

int RunHeadless(const Options& options, Console console) {
    return Run(options, console, engine::BackendKind::Headless);
}

int RunHeadless(const Options& options, std::ostream& out) { return RunHeadless(options, Console{out, out}); }

int RunWindowed(const Options& options, Console console) { return Run(options, console, engine::BackendKind::Window); }

int RunWindowed(const Options& options, std::ostream& out) { return RunWindowed(options, Console{out, out}); }

}  // namespace cricket
