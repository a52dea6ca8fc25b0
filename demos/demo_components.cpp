/*
 * Plays a short chain of events across separate components. Countdown logs its numbers and sends
 * "Launch" to the rocket, whose routine climbs for a second and then broadcasts "Celebrate" to the
 * crowd. Spawner fills its own object with numbered fans, and each Fan answers the broadcast by
 * reporting on its flag. The components reach each other by method name, so those strings must
 * match the ones in RegisterDemoTypes.
 */
#include "demos/demo_components.h"

#include <cstdio>

#include "engine/base/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/registry.h"

namespace cricket::demo {

using engine::Log;

namespace {
// Text beyond 31 characters is cut to fit the buffer.
std::string Fixed(float v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(v));
    return buf;
}
}  // namespace

void Countdown::OnFirstFrame() { StartRoutine(Count()); }

engine::Routine Countdown::Count() {
    // With from = 3 this logs 3, 2, 1, a second apart, and lifts off after about three seconds;
    // zero or less lifts off at once.
    for (int i = from; i > 0; --i) {
        Log::Info("Countdown " + std::to_string(i));
        co_await engine::Seconds(1.0f);
    }
    Log::Info("Lift off!");
    if (rocket) rocket->Send("Launch", engine::Value(speed), engine::SendOptions::RequireReceiver);
    CallLater("Report", 0.5f);
}

void Countdown::Report() { Log::Info("Countdown finished at " + Fixed(engine::Time::GameTime()) + " s"); }

void Rocket::Launch(float speed) {
    Log::Info("Rocket launched at " + Fixed(speed) + " m/s");
    StartRoutine(Fly(speed));
}

engine::Routine Rocket::Fly(float speed) {
    float start = engine::Time::GameTime();
    // Time is tested before each step, so at 12.5 m/s the climb ends near 12.5 m, the exact height
    // depending on frame lengths.
    while (engine::Time::GameTime() - start < 1.0f) {
        height_ += speed * engine::Time::DeltaTime();
        // Local x and z are forced to 0, and height_ outlives the routine, so another launch
        // continues from the height reached.
        GetTransform().LocalPosition(engine::Vector3(0.0f, height_, 0.0f));
        co_await engine::NextFrame();
    }
    Log::Info("Rocket reached " + Fixed(height_) + " m");
    if (crowd) crowd->Broadcast("Celebrate");
}

void Spawner::OnCreate() {
    if (!fanTemplate) {
        Log::Error("Spawner on '" + Owner().Name() + "' has no fan template");
        return;
    }
    for (int i = 1; i <= count; ++i) {
        // Each copy is parented to the spawner, so the positions below are local to it: 1.5, 3 and
        // 4.5 along x for three fans.
        engine::SceneObject& fan = engine::Copy(*fanTemplate, &GetTransform());
        fan.Name("Fan " + std::to_string(i));
        fan.GetTransform().LocalPosition(engine::Vector3(static_cast<float>(i) * 1.5f, 0.0f, 0.0f));
        if (auto* f = fan.GetComponent<Fan>()) f->number = i;
    }
    Log::Info("Spawned " + std::to_string(count) + " fans");
}

void Fan::Celebrate() {
    // A copy whose reference still pointed at the template's flag would fail this test, as that
    // flag's parent is the template's transform.
    bool own = flag && flag->GetTransform().Parent() == &GetTransform();
    Log::Info("Fan " + std::to_string(number) + (own ? " waves its own flag" : " has lost its flag"));
}

void RegisterDemoTypes() {
    engine::ReflectComponent<Countdown>("Countdown")
        .Base<engine::Script>()
        .Field("from", &Countdown::from)
        .Field("speed", &Countdown::speed)
        .Field("rocket", &Countdown::rocket)
        .Method("Report", &Countdown::Report);
    engine::ReflectComponent<Rocket>("Rocket").Base<engine::Script>().Field("crowd", &Rocket::crowd).Method("Launch", &Rocket::Launch);
    engine::ReflectComponent<Spawner>("Spawner")
        .Base<engine::Script>()
        .Field("fanTemplate", &Spawner::fanTemplate)
        .Field("count", &Spawner::count);
    engine::ReflectComponent<Fan>("Fan")
        .Base<engine::Script>()
        .Field("number", &Fan::number)
        .Field("flag", &Fan::flag)
        .Method("Celebrate", &Fan::Celebrate);
}

}  // namespace cricket::demo
