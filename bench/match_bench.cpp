// Frames of a running match: the real match scene loaded headless with every type the
// program registers and the services it installs, a quick match started with the same
// taps a player gives (BAT on the first card at frame 30, QUICK MATCH at frame 40), the
// autoplay bot batting and a key press now and then to clear the displays that wait for
// one. Timing starts once the first ball is bowled; the match keeps running across
// iterations and repetitions (balls fly and end, the next one comes, a finished match
// reloads the scene and the taps start the next; drawing is warmed up, textures
// uploaded, before its first timed frame). Absolute figures, no baseline:
// BM_MatchFrame is a frame of update and physics with drawing skipped (as --fast does),
// BM_MatchFrameDrawn the whole headless frame, drawn into the software picture. The
// counters tell the deliveries bowled and the warnings logged while timing; an error on
// the log ends the benchmark with that error.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/dev_overlay.h"
#include "demos/demo_components.h"
#include "demos/gallery_demo.h"
#include "demos/kit_demo.h"
#include "demos/physics_demo.h"
#include "demos/season_demo.h"
#include "demos/showcase.h"
#include "engine/engine.h"
#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/adverts/advert_services.h"
#include "engine/os/data_folder.h"
#include "engine/os/screen.h"
#include "engine/assets/resources.h"
#include "engine/reflect/registry.h"
#include "engine/render/graphics.h"
#include "engine/widgets/widget_system.h"
#include "frontend/frontend_types.h"
#include "game/game_manager.h"
#include "game/game_types.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int64_t kBatTap = 30;          // frames after the scene is there
constexpr int64_t kQuickMatchTap = 40;
constexpr int64_t kRetryAfter = 120;     // no match by then: the taps again
constexpr int64_t kKeyEvery = 15;        // frames between presses that clear a display
constexpr int64_t kFirstBallCap = 3000;  // frames allowed to reach the first delivery

// Starts a quick match on every match scene that has none, with the player's taps, and
// while a match runs presses Space now and then (any key clears a display waiting for
// a press; Space does nothing else in the match).
class MatchKeeper : public engine::InputSource {
public:
    void Pump(const engine::InputFrame& frame, engine::InputSystem& input) override {
        if (up_ != engine::KeyCode::None) {
            if (up_ == engine::KeyCode::MouseLeft) input.Queue(engine::InputEvent::MouseMove(point_));
            input.Queue(engine::InputEvent::KeyUp(up_));
            up_ = engine::KeyCode::None;
        }
        cricket::GameManager* game = cricket::GameManager::single.Get();
        if (!game) return;
        if (game->InstanceId() != game_) {
            game_ = game->InstanceId();
            since_ = frame.frame - 1;
            ballsSeen_ = game->ballsThrown;
        }
        if (game->ballsThrown > ballsSeen_) {
            balls_ += game->ballsThrown - ballsSeen_;
            ballsSeen_ = game->ballsThrown;
        }
        const int64_t at = frame.frame - since_;
        if (game->IsMatchRunning()) {
            if (at % kKeyEvery == 0) Press(input, engine::KeyCode::Space);
        } else if (at == kBatTap) {
            Tap(input, {70, 325});
        } else if (at == kQuickMatchTap) {
            Tap(input, {470, 120});
        } else if (at >= kRetryAfter) {
            since_ = frame.frame;
        }
    }

    // Deliveries bowled since the run began, over every match.
    static int64_t Balls() { return balls_; }

private:
    void Press(engine::InputSystem& input, engine::KeyCode key) {
        input.Queue(engine::InputEvent::KeyDown(key));
        up_ = key;
    }
    void Tap(engine::InputSystem& input, engine::Vector2 point) {
        point_ = point;
        input.Queue(engine::InputEvent::MouseMove(point));
        Press(input, engine::KeyCode::MouseLeft);
    }

    static inline int64_t balls_ = 0;
    engine::ObjectId game_ = 0;
    int64_t since_ = 0;
    int32_t ballsSeen_ = 0;
    engine::KeyCode up_ = engine::KeyCode::None;
    engine::Vector2 point_;
};

// The program's headless set-up (as the runner makes it) around the match scene.
class MatchRun {
public:
    explicit MatchRun(engine::BackendKind kind = engine::BackendKind::Headless) : kind_(kind) {
        sink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error && error_.empty()) error_ = line.text;
            if (line.level == engine::LogLevel::Warning) ++warnings_;
        });
        Start();
    }
    ~MatchRun() {
        world_.reset();
        engine::Log::RemoveSink(sink_);
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    MatchRun(const MatchRun&) = delete;
    MatchRun& operator=(const MatchRun&) = delete;

    // The one run, made on first use and kept until Close (a window's run replaces a
    // headless one, and the other way round).
    static MatchRun& Get(engine::BackendKind kind = engine::BackendKind::Headless) {
        if (!current_ || current_->kind_ != kind) {
            current_.reset();
            current_ = std::make_unique<MatchRun>(kind);
        }
        return *current_;
    }
    static void Close() { current_.reset(); }
    // Whether a window was asked for and opened.
    bool Windowed() const { return graphics_ && graphics_->Kind() == engine::BackendKind::Window; }

    // Times drawn frames at `width` × `height`: the manual time is the engine's part of
    // each (the whole frame less the back end's drawing); the counters give the whole
    // frame and the back end's part, in milliseconds.
    void FramesAt(benchmark::State& state, int width, int height) {
        if (!error_.empty()) return state.SkipWithError(error_.c_str());
        graphics_->SkipDrawing(false);
        graphics_->Resize(width, height);
        for (int i = 0; i < 30; ++i) world_->Step(kFrame);  // uploads, and the new size settles
        if (engine::Screen::Width() != width || engine::Screen::Height() != height)
            return state.SkipWithError("the picture is not of the size asked for");
        double whole = 0, backEnd = 0;
        const int64_t uploadsBefore = graphics_->UploadCount();
        for (auto _ : state) {
            const double before = graphics_->BackEndSeconds();
            const auto start = std::chrono::steady_clock::now();
            world_->Step(kFrame);
            const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double drawing = graphics_->BackEndSeconds() - before;
            whole += frame, backEnd += drawing;
            state.SetIterationTime(frame - drawing);
        }
        if (!error_.empty()) return state.SkipWithError(error_.c_str());
        const double n = static_cast<double>(state.iterations());
        state.counters["whole_ms"] = whole / n * 1e3;
        state.counters["back_end_ms"] = backEnd / n * 1e3;
        state.counters["uploads"] = static_cast<double>(graphics_->UploadCount() - uploadsBefore) / n;
    }

    // Times frames with drawing skipped or done; stops at the first error on the log.
    void Frames(benchmark::State& state, bool drawn) {
        if (!error_.empty()) return state.SkipWithError(error_.c_str());
        graphics_->SkipDrawing(!drawn);
        // The first drawn frames upload every texture to the back end: not a frame of play.
        for (; drawn && warmFrames_ > 0; --warmFrames_) world_->Step(kFrame);
        const int64_t ballsBefore = MatchKeeper::Balls(), warningsBefore = warnings_;
        for (auto _ : state) world_->Step(kFrame);
        if (!error_.empty()) return state.SkipWithError(error_.c_str());
        state.counters["balls"] = static_cast<double>(MatchKeeper::Balls() - ballsBefore);
        state.counters["objects"] = static_cast<double>(world_->ObjectCount());
        state.counters["warnings"] = static_cast<double>(warnings_ - warningsBefore);
    }

private:
    // The set-up, on to the first delivery; a failure is kept as the run's error.
    void Start() {
        engine::Registry::Reset();
        engine::RegisterEngineTypes();
        engine::InstallEngineServices();
        cricket::RegisterGameTypes();
        cricket::RegisterFrontendTypes();
        cricket::demo::RegisterDemoTypes();
        cricket::demo::RegisterSeasonDemoTypes();
        cricket::demo::RegisterShowcaseTypes();
        cricket::demo::RegisterPhysicsDemoTypes();
        cricket::demo::RegisterKitDemoTypes();
        cricket::demo::RegisterGalleryDemoTypes();
        cricket::demo::RegisterDevOverlayTypes();

        std::error_code ignored;
        data_ = std::filesystem::temp_directory_path(ignored) / ("cricket-match-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data_, ignored);
        engine::DataFolder::SetOverride(data_);
        engine::SceneFile::AssetRoot(CRICKET_BENCH_ASSETS);
        engine::Random::Seed(1);
        std::string adsError;
        std::optional<engine::AdvertSettings> ads = cricket::AdvertSettingsFor(
            cricket::Options{}, engine::SceneFile::AssetRoot() / "resources" / "adverts.json", adsError);
        if (!ads) return Fail(adsError);
        engine::AdvertServices::Settings() = *ads;

        world_ = std::make_unique<engine::World>();
        auto [input, graphics] = engine::AttachEngineSubsystems(*world_, kind_);
        input.AddSource<MatchKeeper>();
        input.AddSource<cricket::Autoplay>(1.0f, cricket::MatchMode::None, 0, -1);
        graphics_ = &graphics;
        cricket::demo::DevOverlay::Install(false);
        if (!world_->LoadBuildList(engine::SceneFile::AssetRoot() / "scenes" / "build.json"))
            return Fail("the build list did not load");
        if (!world_->LoadSceneNow(cricket::kMatchScene)) return Fail("the match scene did not load");

        // On to the first delivery, drawing nothing.
        graphics_->SkipDrawing(true);
        for (int64_t i = 0; i < kFirstBallCap; ++i) {
            if (MatchKeeper::Balls() > 0) break;
            world_->Step(kFrame);
        }
        if (MatchKeeper::Balls() == 0) return Fail("no ball was bowled within " + std::to_string(kFirstBallCap) + " frames");
    }
    void Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }

    static inline std::unique_ptr<MatchRun> current_;
    engine::BackendKind kind_;
    int sink_ = 0;
    std::string error_;
    int64_t warnings_ = 0;
    std::filesystem::path data_;
    std::unique_ptr<engine::World> world_;
    engine::Graphics* graphics_ = nullptr;
    int warmFrames_ = 30;  // drawn untimed before the first drawn frame is timed
};

void BM_MatchFrame(benchmark::State& state) { MatchRun::Get().Frames(state, false); }
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_MatchFrameDrawn(benchmark::State& state) { MatchRun::Get().Frames(state, true); }
BENCHMARK(BM_MatchFrameDrawn)->Unit(benchmark::kMillisecond);

// The match drawn at the sizes of the screens players own, on each path: the software
// picture headless, and a window's accelerated renderer where a display is there (under
// Xvfb, Mesa's OpenGL draws on the CPU too). The time is the engine's part of a frame, up
// to the hand-over of its triangles; whole_ms is the whole frame.
constexpr int kSizes[][2] = {{1280, 720}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

void BM_MatchBySizeSoftware(benchmark::State& state) {
    const auto* size = kSizes[state.range(0)];
    MatchRun::Get().FramesAt(state, size[0], size[1]);
}
BENCHMARK(BM_MatchBySizeSoftware)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MatchBySizeGpu(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return state.SkipWithError("no display for a window");
    MatchRun& run = MatchRun::Get(engine::BackendKind::Window);
    if (!run.Windowed()) return state.SkipWithError("no window could be opened");
    const auto* size = kSizes[state.range(0)];
    run.FramesAt(state, size[0], size[1]);
}
BENCHMARK(BM_MatchBySizeGpu)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    MatchRun::Close();
    benchmark::Shutdown();
    return 0;
}
