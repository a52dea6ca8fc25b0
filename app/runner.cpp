#include "app/runner.h"

#include <cstdio>
#include <ostream>

#include "app/demo_components.h"
#include "app/season_demo.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "engine/core/random.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/reflect/registry.h"
#include "game/game_types.h"

namespace cricket {

int RunHeadless(const Options& options, std::ostream& out) {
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

    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    if (!options.assets.empty()) engine::SceneFile::AssetRoot(options.assets);
    engine::Random::Seed(options.seed);

    engine::World world;
    if (!world.LoadBuildList(engine::SceneFile::AssetRoot() / "scenes" / "build.json")) return 1;
    if (!world.LoadSceneNow(options.scene)) return 1;
    engine::Log::Info("Scene " + std::to_string(options.scene) + " ('" + world.CurrentSceneName() + "') loaded");

    constexpr float kFrame = 1.0f / 60.0f;
    for (int64_t i = 0; i < options.frames; ++i) world.Step(kFrame);

    char summary[160];
    std::snprintf(summary, sizeof summary, "Ran %lld frames (%.2f s of game time) in scene %d ('%s'); %zu objects",
                  static_cast<long long>(world.FrameCount()), world.GameTime(), world.CurrentSceneIndex(),
                  world.CurrentSceneName().c_str(), world.ObjectCount());
    engine::Log::Info(summary);

    if (!options.stateFile.empty()) {
        std::vector<const engine::GameObject*> roots;
        for (engine::GameObject* r : world.RootObjects()) roots.push_back(r);
        std::string error;
        if (!engine::files::WriteFileAtomically(options.stateFile, engine::SceneFile::Write(roots).dump(2) + "\n",
                                                &error)) {
            engine::Log::Error("The final state was not written: " + error);
            return 1;
        }
        engine::Log::Info("Final state written to " + options.stateFile);
    }
    return 0;
}

}  // namespace cricket
