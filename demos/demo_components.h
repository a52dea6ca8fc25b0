#pragma once
// Small components of the start-up demo scene: a countdown that launches a rocket,
// and a crowd of fans copied from a template that cheer when it flies.

#include <string>

#include "engine/core/object.h"
#include "engine/core/script.h"

namespace cricket::demo {

// Counts down from `from`, one per second, then sends "Launch" to `rocket`.
class Countdown : public engine::Script {
public:
    int from = 3;
    float speed = 12.5f;
    engine::Ref<engine::SceneObject> rocket;

    void Report();

protected:
    void OnFirstFrame() override;

private:
    engine::Routine Count();
};

// Climbs for a second when launched, then asks the crowd to celebrate.
class Rocket : public engine::Script {
public:
    engine::Ref<engine::SceneObject> crowd;

    void Launch(float speed);

private:
    engine::Routine Fly(float speed);
    float height_ = 0.0f;
};

// Copies `fanTemplate` `count` times under its own object when created.
class Spawner : public engine::Script {
public:
    engine::Ref<engine::SceneObject> fanTemplate;
    int count = 3;

protected:
    void OnCreate() override;
};

// A fan with its own flag (a child inside the template).
class Fan : public engine::Script {
public:
    int number = 0;
    engine::Ref<engine::SceneObject> flag;

    void Celebrate();
};

void RegisterDemoTypes();

}  // namespace cricket::demo
