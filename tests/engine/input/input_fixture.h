#pragma once
// A headless world with an input system, and a way to queue raw events before a frame.

#include <initializer_list>
#include <string>

#include "support/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/core/time.h"

namespace engine::testing {

// This frame's edges, touches and text in one line ("f3 down0 +Space touch0:Began@1,2"),
// so that a whole run reads as a list.
inline std::string DescribeFrame() {
    std::string s = "f" + std::to_string(Time::FrameCount());
    for (int b = 0; b < kMouseButtonCount; ++b) {
        if (Input::GetMouseButtonDown(b)) s += " down" + std::to_string(b);
        if (Input::GetMouseButtonUp(b)) s += " up" + std::to_string(b);
    }
    for (const auto& [key, name] : KeyCodeNames()) {
        if (IsMouseButton(key)) continue;
        if (Input::GetKeyDown(key)) s += " +" + std::string(name);
        if (Input::GetKeyUp(key)) s += " -" + std::string(name);
    }
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        s += " touch" + std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)] + "@" +
             std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y));
    }
    if (!Input::TypedText().empty()) s += " text:" + Input::TypedText();
    return s;
}

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input_ = &world().AddSubsystem<InputSystem>();
    }

    InputSystem& input() { return *input_; }
    // Queues the events and runs one frame.
    void Frame(std::initializer_list<InputEvent> events = {}, float delta = kFrame) {
        for (const auto& e : events) input_->Queue(e);
        StepFrames(1, delta);
    }

private:
    InputSystem* input_ = nullptr;
};

}  // namespace engine::testing
