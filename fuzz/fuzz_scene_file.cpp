// Scene and template files from untrusted bytes, read as the program reads them: every
// type the program registers (the engine's, the library's, the game's, the front end's and
// the demos'), assets resolved in the shipped assets folder, and the engine's subsystems
// attached headless (drawing skipped). Parsing, building and a frame of the built objects
// must never crash, leak or leave objects behind, whatever the input. The corpus holds the
// shipped scenes and templates besides the small files here (scripts/fuzz passes them).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/program_types.h"
#include "engine/engine.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/script.h"
#include "engine/core/world.h"
#include "engine/assets/resources.h"

namespace {

using namespace engine;

enum class Side { Either, Left, Right };
struct Window {
    float min = 0, max = 0;
};
class Sample : public Script {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    Side side = Side::Either;
    std::vector<Window> windows;
    std::map<std::string, int> table;
    std::optional<double> extra;
    std::shared_ptr<Window> shared;
    Ref<SceneObject> other;
    Ref<Sample> peer;
    Vector3 at;
};

struct Setup {
    Setup() {
        Log::AddSink([](const LogLine&) {});  // keep the fuzzer's output readable
        cricket::RegisterProgramTypes();
        ReflectEnum<Side>("Side").Value("Either", Side::Either).Value("Left", Side::Left).Value("Right", Side::Right);
        Reflect<Window>("Window").Field("min", &Window::min).Field("max", &Window::max);
        Reflect<Sample>("Sample")
            .Base<Script>()
            .Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("label", &Sample::label)
            .Field("side", &Sample::side)
            .Field("windows", &Sample::windows)
            .Field("table", &Sample::table)
            .Field("extra", &Sample::extra)
            .Field("shared", &Sample::shared)
            .Field("other", &Sample::other)
            .Field("peer", &Sample::peer)
            .Field("at", &Sample::at);
        SceneFile::AssetRoot(CRICKET_SOURCE_ASSETS);
        world = std::make_unique<World>();
        AttachEngineSubsystems(*world, BackendKind::Headless).graphics.SkipDrawing(true);
    }
    std::unique_ptr<World> world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto doc = SceneFile::Parse(text, "fuzz.json")) {
        std::vector<SceneObject*> roots;
        if (SceneFile::Instantiate(*doc, "fuzz.json", setup.world->CurrentScene(), &roots)) {
            setup.world->Step(1.0f / 60.0f);
            for (SceneObject* r : roots)
                if (IsAlive(r)) Destroy(*r);
        }
        setup.world->Step(1.0f / 60.0f);
        // Only the objects kept across scene loads (the library's single instances) may
        // outlive their scene; they go too, so that every input starts from an empty world.
        std::vector<SceneObject*> kept;
        for (SceneObject* r : setup.world->RootObjects()) {
            if (r->Scene() == kKeptScene) {
                kept.push_back(r);
                continue;
            }
            std::fprintf(stderr, "'%s' was left behind after its scene was destroyed\n", r->Name().c_str());
            std::abort();
        }
        for (SceneObject* r : kept) Destroy(*r);
        if (!kept.empty()) setup.world->Step(1.0f / 60.0f);
    }
    return 0;
}
