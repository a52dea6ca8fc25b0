// The engine core against plain C++ doing the same work: per-frame dispatch, by-name
// messages, routines. Ratios are read side by side from one run.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/script.h"
#include "engine/core/world.h"
#include "engine/assets/resources.h"

namespace {

using namespace engine;

int g_sink = 0;
int g_ticks = 0;  // what routines and their baselines count

// Serves two kinds of measurement: OnUpdate is run by the world's frame, and Hit is reached by the
// name given to it in Env.
struct Spinner : Script {
    int turns = 0;
    void OnUpdate() override { turns += 1; }
    void Hit() { ++g_sink; }
};
struct Mover : Script {
    float x = 0;
    void OnUpdate() override { x += 0.5f; }
};
// A script with no frame hooks of its own: what it costs is its routines and calls.
struct Waiter : Script {
    void Hit() { ++g_sink; }
};

// The plain C++ counterpart of a script. The enabled flag is tested by the calling loop, not by
// Update itself.
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
    bool enabled = true;
};
struct RawSpinner : Base {
    int turns = 0;
    void Update() override { turns += 1; }
};
struct RawMover : Base {
    float x = 0;
    void Update() override { x += 0.5f; }
};

struct Env {
    Env() {
        Registry::Reset();
        RegisterEngineTypes();
        ReflectComponent<Spinner>("Spinner")
            .Base<Script>()
            .Method("Hit", &Spinner::Hit)
            .Method("Hit2", &Spinner::Hit)
            .Method("Hit3", &Spinner::Hit)
            .Method("Hit4", &Spinner::Hit)
            .Method("Hit5", &Spinner::Hit);
        ReflectComponent<Mover>("Mover").Base<Script>();
        ReflectComponent<Waiter>("Waiter").Base<Script>().Method("Hit", &Waiter::Hit);
        world = std::make_unique<World>();
    }
    std::unique_ptr<World> world;
};

void BM_FrameDispatch(benchmark::State& state) {
    Env env;
    for (int i = 0; i < 10000; ++i) {
        auto& object = SceneObject::Create("o");
        if (i % 2) object.AddComponent<Spinner>();
        else object.AddComponent<Mover>().Enabled(i % 10 != 0);
    }
    env.world->Step(0.0f);
    for (auto _ : state) env.world->Step(0.0f);
}
BENCHMARK(BM_FrameDispatch);

// Shows the fixed cost of a step that is also contained in the other figures that call Step.
void BM_EmptyFrame(benchmark::State& state) {
    Env env;
    for (auto _ : state) env.world->Step(0.0f);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameDispatchOneObject(benchmark::State& state) {
    Env env;
    auto& object = SceneObject::Create("o");
    for (int i = 0; i < 10000; ++i) {
        if (i % 2) object.AddComponent<Spinner>();
        else object.AddComponent<Mover>().Enabled(i % 10 != 0);
    }
    env.world->Step(0.0f);
    for (auto _ : state) env.world->Step(0.0f);
}
BENCHMARK(BM_FrameDispatchOneObject);

// Baseline for the dispatch benchmarks, with the same 5,000 to 5,000 mix and the same 1,000
// disabled entries.
void BM_RawVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Base>> all;
    for (int i = 0; i < 10000; ++i) {
        if (i % 2) all.push_back(std::make_unique<RawSpinner>());
        else {
            all.push_back(std::make_unique<RawMover>());
            all.back()->enabled = i % 10 != 0;
        }
    }
    // The list only borrows its pointers; the vector above owns the objects and must stay alive
    // and unchanged.
    std::vector<Base*> list;
    for (auto& b : all) list.push_back(b.get());
    for (auto _ : state) {
        for (Base* b : list)
            if (b->enabled) b->Update();
        // Makes the compiler assume memory is read here, so the updates cannot be dropped or
        // merged across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawVirtualLoop);

// An interned name made once beside the call, as components do.
void BM_MessageByName(benchmark::State& state) {
    Env env;
    auto& object = SceneObject::Create("o");
    object.AddComponent<Spinner>();
    static const MessageName kHit("Hit");
    for (auto _ : state) object.Send(kHit);
}
BENCHMARK(BM_MessageByName);

// A string name: its route is found by comparing the text.
void BM_MessageByString(benchmark::State& state) {
    Env env;
    auto& object = SceneObject::Create("o");
    object.AddComponent<Spinner>();
    for (auto _ : state) object.Send("Hit");
}
BENCHMARK(BM_MessageByString);

// Five names in turn on one object that remembers four routes: every send finds no
// route and builds one.
void BM_MessageNotRouted(benchmark::State& state) {
    Env env;
    auto& object = SceneObject::Create("o");
    object.AddComponent<Spinner>();
    static const MessageName kNames[] = {MessageName("Hit"), MessageName("Hit2"), MessageName("Hit3"),
                                         MessageName("Hit4"), MessageName("Hit5")};
    size_t next = 0;
    for (auto _ : state) {
        object.Send(kNames[next]);
        next = next == 4 ? 0 : next + 1;
    }
    if (g_sink == 0) state.SkipWithError("no receiver was called");
}
BENCHMARK(BM_MessageNotRouted);

// Read anew for every call, so the call can be neither devirtualised nor removed; a
// global rather than a local, so that where the stack lies does not change the figure.
Base* volatile g_target = nullptr;

void BM_VirtualCall(benchmark::State& state) {
    std::unique_ptr<Base> b = std::make_unique<RawSpinner>();
    g_target = b.get();
    for (auto _ : state) g_target->Update();
    g_target = nullptr;
}
BENCHMARK(BM_VirtualCall);

// Never finishes: each resume adds one and suspends until the next frame. The counter must outlive
// the last resume.
Routine WaitForever(int* n) {
    while (true) {
        ++*n;
        co_await NextFrame();
    }
}

void BM_RoutinesOneFrame(benchmark::State& state) {
    Env env;
    auto& s = SceneObject::Create("o").AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) s.StartRoutine(WaitForever(&g_ticks));
    for (auto _ : state) env.world->Step(0.0f);
}
BENCHMARK(BM_RoutinesOneFrame);

Routine WaitASecond(int* n) {
    while (true) {
        ++*n;
        co_await Seconds(1.0f);
    }
}

// Every frame is a second long: all 10,000 waits come due together.
void BM_RoutinesWokenBySeconds(benchmark::State& state) {
    Env env;
    auto& s = SceneObject::Create("o").AddComponent<Spinner>();
    g_ticks = 0;
    for (int i = 0; i < 10000; ++i) s.StartRoutine(WaitASecond(&g_ticks));
    for (auto _ : state) env.world->Step(1.0f);
    if (g_ticks < 10000 * 2) state.SkipWithError("the waits did not come due");
}
BENCHMARK(BM_RoutinesWokenBySeconds);

// 1,000 delayed calls due in every frame, each asking for the next at once.
void BM_DelayedCallsDue(benchmark::State& state) {
    Env env;
    auto& s = SceneObject::Create("o").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) s.CallRepeating("Hit", 1.0f, 1.0f);
    g_sink = 0;
    for (auto _ : state) env.world->Step(1.0f);
    if (g_sink < 1000) state.SkipWithError("the calls did not come due");
}
BENCHMARK(BM_DelayedCallsDue);

Routine WaitLong() {
    while (true) co_await Seconds(1000.0f);
}

void BM_WaitsNotDue(benchmark::State& state) {
    Env env;
    auto& s = SceneObject::Create("o").AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) s.StartRoutine(WaitLong());
    env.world->Step(0.0f);
    for (auto _ : state) env.world->Step(0.0f);
}
BENCHMARK(BM_WaitsNotDue);

void BM_DelayedCallsNotDue(benchmark::State& state) {
    Env env;
    auto& s = SceneObject::Create("o").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) s.CallLater("Hit", 1000.0f);
    env.world->Step(0.0f);
    for (auto _ : state) env.world->Step(0.0f);
}
BENCHMARK(BM_DelayedCallsNotDue);

void BM_StdFunctions(benchmark::State& state) {
    std::vector<std::function<void()>> fs;
    for (int i = 0; i < 10000; ++i) fs.emplace_back([] { ++g_ticks; });
    for (auto _ : state) {
        for (auto& f : fs) f();
        benchmark::DoNotOptimize(g_ticks);
    }
}
BENCHMARK(BM_StdFunctions);

// 1,000 std::function calls of a member function: the delayed calls' baseline.
void BM_StdFunctionsToMembers(benchmark::State& state) {
    Env env;
    std::vector<std::function<void()>> fs;
    auto& s = SceneObject::Create("o").AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) fs.emplace_back([&s] { s.Hit(); });
    for (auto _ : state) {
        for (auto& f : fs) f();
        benchmark::DoNotOptimize(g_sink);
    }
}
BENCHMARK(BM_StdFunctionsToMembers);

}  // namespace

BENCHMARK_MAIN();
